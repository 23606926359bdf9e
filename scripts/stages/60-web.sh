#!/usr/bin/env bash
# The web page: built with Emscripten, then used in headless Chromium and its downloads compared
# with the command line's saves.
set -euo pipefail
if ! command -v npm >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq npm
fi
scripts/build-web.sh
# The tests compare with the command line and open the generated demo park.
cmake --preset normal >/dev/null
cmake --build --preset normal -j "$(nproc)" --target pomvale-cli pomvale-make-demo
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund
node --test web/tests/page.test.js
