#!/usr/bin/env bash
# Builds the web page into build/web/: the core compiled to WebAssembly beside the page's files.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
echo "The page is build/web/index.html"
