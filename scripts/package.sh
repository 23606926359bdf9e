#!/usr/bin/env bash
# Builds the Debian package of the window and the command-line tool in build/package and checks
# it with lintian; prints the path of the .deb last.
#   POMVALE_PACKAGE_BUILD_TYPE (default Release) sets the build type; the test command gives the
#   normal build's, so that the compiler cache already holds most of the objects.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the package's path goes to standard output; the build and lintian talk on stderr.
exec 3>&1 1>&2
build=build/package
jobs=${POMVALE_JOBS:-$(nproc)}
build_type=${POMVALE_PACKAGE_BUILD_TYPE:-Release}

# Section games puts the programs where Debian keeps games' programs.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DPOMVALE_WERROR=ON \
  -DPOMVALE_BUILD_TESTS=OFF -DPOMVALE_BUILD_BENCH=OFF -DPOMVALE_PACKAGE=ON \
  -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$build" -j "$jobs" --target pomvale pomvale-cli pomvale_installed_extras
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/*.deb)

# Errors fail the build; warnings and notes are shown for whoever reads the log.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "$deb" >&3
