#!/usr/bin/env bash
# The release build with warnings as errors, and every test suite on it.
set -euo pipefail
cmake --preset normal >/dev/null
cmake --build --preset normal -j "$(nproc)"
ctest --preset normal -j "$(nproc)"
