#!/usr/bin/env bash
# Sets up, builds and shows Pomvale on the generated demo park: the window where there is a
# display, the command-line tool in any case.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh core
cmake --preset normal >/dev/null
# Only what this script runs: the two programs and the demo park's maker.
cmake --build --preset normal -j "$(nproc)" --target pomvale-cli pomvale pomvale-make-demo

bin=build/normal
cli="$bin/src/cli/pomvale-cli"
demo_dir="$bin/demo"
demo="$demo_dir/Demo Park.SV4"
edited="$demo_dir/Demo Park edited.SV4"
mkdir -p "$demo_dir"
"$bin/tests/support/pomvale-make-demo" "$demo"

echo "== pomvale-cli info =="
"$cli" info "$demo"
echo "== pomvale-cli rides =="
"$cli" rides "$demo"
echo "== pomvale-cli edit --roads --water 6 =="
"$cli" edit "$demo" -o "$edited" --roads --water 6
echo "== pomvale-cli render =="
"$cli" render "$edited" -o "$demo_dir/Demo Park edited.png" --water 6
echo "Map picture: $demo_dir/Demo Park edited.png"

window="$bin/src/ui/pomvale"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$window" ]; then
  echo "== starting the window on the demo park =="
  exec "$window" "$demo"
else
  echo "No display is available here, so the window was not started;" \
    "the command-line demo above shows the same park."
fi
