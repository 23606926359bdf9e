#!/usr/bin/env bash
# The Windows build: pomvale-cli.exe cross-built with MinGW-w64, and the command-line suites run
# against it under Wine in a scratch prefix.
set -euo pipefail
scripts/build-windows.sh

# The suites are the Linux ones (the normal stage builds them; built here when run alone).
cmake --preset normal >/dev/null
cmake --build --preset normal -j "${JOBS:-$(nproc)}" --target cli_tests damaged_tests

scratch="$(mktemp -d)"
export WINEPREFIX="$scratch/prefix" WINEARCH=win64 WINEDEBUG=-all
# No browser and no .NET in the prefix: the tool needs neither, and fetching them would stall.
export WINEDLLOVERRIDES="mscoree,mshtml="
export POMVALE_WINDOWS_CLI="$PWD/build/windows/src/cli/pomvale-cli.exe"
export POMVALE_CLI_UNDER_TEST="$PWD/scripts/wine-cli.sh"
stop_wine() {
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap stop_wine EXIT
mkdir -p "$WINEPREFIX"
# One server for every run of the tool, instead of one started and stopped per run.
wineserver -p
wineboot -i >/dev/null 2>&1

jobs="${JOBS:-$(nproc)}"
ctest --test-dir build/normal/tests/cli -j "$jobs" --output-on-failure
ctest --test-dir build/normal/tests/damaged -R Cli -j "$jobs" --output-on-failure
