#!/usr/bin/env bash
# The libFuzzer build and a short run of each target.
set -euo pipefail
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
scripts/fuzz-short.sh
