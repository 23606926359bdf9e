#!/usr/bin/env bash
# The address and undefined-behaviour sanitizer build, and every test suite on it.
set -euo pipefail
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)"
ctest --preset sanitize -j "$(nproc)"
