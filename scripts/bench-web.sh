#!/usr/bin/env bash
# Builds the page and measures it on the demo park: open-to-map time and the size of what it loads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh >/dev/null
cmake --preset normal >/dev/null
cmake --build --preset normal --target pomvale-make-demo >/dev/null
mkdir -p build/web-bench
build/normal/tests/support/pomvale-make-demo build/web-bench/demo.SV4
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null
node web/bench/open_time.js build/web-bench/demo.SV4 "${1:-21}"
