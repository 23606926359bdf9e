#!/usr/bin/env bash
# The core built with the plain C++ fallbacks of every compiler extension (what MSVC gets), and
# its suites on that build: the fallbacks must compute what the extensions do.
set -euo pipefail
cmake --preset portable >/dev/null
cmake --build --preset portable -j "${JOBS:-$(nproc)}"
ctest --preset portable -j "${JOBS:-$(nproc)}"
