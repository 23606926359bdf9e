#!/usr/bin/env bash
# Builds pomvale-cli.exe for 64-bit Windows with MinGW-w64 and packs it with the README into
# build/windows/pomvale-cli-<version>-windows-x64.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh core windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "${JOBS:-$(nproc)}"

exe=build/windows/src/cli/pomvale-cli.exe
# Static and self-contained: any DLL beyond the system's own would be missing on a player's PC.
imports="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')"
unexpected="$(grep -viE '^(kernel32|msvcrt|shell32|advapi32|user32|ucrtbase|api-ms-win-.*)\.dll$' \
  <<<"$imports" || true)"
if [ -n "$unexpected" ]; then
  echo "pomvale-cli.exe needs DLLs that Windows does not ship: $unexpected" >&2
  exit 1
fi

# The version as the build configured it into the program.
version="$(sed -n 's/.*kVersion\[\] = "\(.*\)";/\1/p' build/windows/src/version/include/version/version.h)"
package="pomvale-cli-$version-windows-x64"
staging="build/windows/$package"
rm -rf "$staging" "build/windows/$package.zip"
mkdir -p "$staging"
cp "$exe" README.md "$staging/"
for licence in LICENSE LICENSE.md LICENSE.txt COPYING; do
  if [ -f "$licence" ]; then cp "$licence" "$staging/"; fi
done
(cd build/windows && zip -q -r -X "$package.zip" "$package")
echo "build/windows/$package.zip: $(stat -c %s "$exe") bytes of pomvale-cli.exe, imports" \
  $imports
