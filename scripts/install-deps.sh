#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need, when any is missing.
#   With no argument every list in scripts/deps/ is installed; with names (e.g. `core`), only those.
set -euo pipefail
deps_dir="$(dirname "$0")/deps"
lists=()
if [ $# -eq 0 ]; then
  lists=("$deps_dir"/*.txt)
else
  for name in "$@"; do lists+=("$deps_dir/$name.txt"); done
fi
packages=()
for list in "${lists[@]}"; do
  while read -r line; do
    line=${line%%#*}
    for p in $line; do packages+=("$p"); done
  done <"$list"
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
