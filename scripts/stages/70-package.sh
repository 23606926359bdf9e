#!/usr/bin/env bash
# The Debian package: built and linted, then unpacked into a scratch root where both programs
# must run and report the package's version, and its metadata must validate.
set -euo pipefail
deb=$(POMVALE_PACKAGE_BUILD_TYPE=RelWithDebInfo scripts/package.sh | tail -n 1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)

expect_version() {
  local program=$1 expected=$2 actual
  actual=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/games/$program" --version)
  if [ "$actual" != "$expected" ]; then
    echo "package: $program --version printed \"$actual\", expected \"$expected\"" >&2
    exit 1
  fi
  echo "$actual"
}
expect_version pomvale-cli "pomvale-cli $version"
expect_version pomvale "Pomvale $version"

appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$root"/usr/share/applications/pomvale.desktop
for size in 48 64 128 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/pomvale.png" | grep -q "$size x $size" ||
    { echo "package: no ${size}x${size} icon" >&2; exit 1; }
done
echo "package: $(basename "$deb") is whole"
