#!/usr/bin/env bash
# The Windows build: pomvale-cli.exe cross-built with MinGW-w64, and the command-line suites run
# against it under Wine in a scratch prefix.
set -euo pipefail
scripts/build-windows.sh

# The suites are the Linux ones (the normal stage builds them; built here when run alone).
cmake --preset normal >/dev/null
cmake --build --preset normal -j "${JOBS:-$(nproc)}" --target cli_tests damaged_tests pomvale-make-demo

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
# Under Wine a run once ended with status 1 and nothing on standard error, which our tool never
# does (every failure prints its sentence), and it did not recur in some 1,700 runs here. So a
# failed test gets one more try; a fault of ours fails both.
ctest --test-dir build/normal/tests/cli -j "$jobs" --repeat until-pass:2 --output-on-failure
ctest --test-dir build/normal/tests/damaged -R Cli -j "$jobs" --repeat until-pass:2 \
  --output-on-failure

# What only Windows has: the attributes of a replaced save pass on to the file that replaces it.
demo="$scratch/demo.SV4"
build/normal/tests/support/pomvale-make-demo "$demo"
cp "$demo" "$scratch/hidden.SV4"
wine attrib +h "$scratch/hidden.SV4"
scripts/wine-cli.sh edit "$demo" -o "$scratch/hidden.SV4" --roads >/dev/null
if ! wine attrib "$scratch/hidden.SV4" | grep -q '^A *H '; then
  echo "windows: saving over a hidden file lost its attributes" >&2
  exit 1
fi
echo "windows: a replaced file's attributes are kept"
