#!/usr/bin/env bash
# Runs the Windows build of pomvale-cli under Wine with the arguments given, so that tests written
# for the Linux tool can drive it (POMVALE_CLI_UNDER_TEST=scripts/wine-cli.sh).
#   POMVALE_WINDOWS_CLI names the .exe; by default the one the `windows` preset builds.
exe="${POMVALE_WINDOWS_CLI:-$(dirname "$0")/../build/windows/src/cli/pomvale-cli.exe}"
exec wine "$exe" "$@"
