#!/usr/bin/env bash
# Sets up, builds and shows Pomvale on the generated demo park.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset normal >/dev/null
cmake --build --preset normal -j "$(nproc)"
bin=build/normal
demo="$bin/demo/Demo Park.SV4"
mkdir -p "$bin/demo"
"$bin/tests/support/pomvale-make-demo" "$demo"
echo "== pomvale-cli info =="
"$bin/src/cli/pomvale-cli" info "$demo"
echo "== pomvale-cli rides =="
"$bin/src/cli/pomvale-cli" rides "$demo"
