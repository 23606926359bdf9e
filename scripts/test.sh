#!/usr/bin/env bash
# Sets up, builds and runs every test: each stage in scripts/stages/ in the order of its number.
#   STAGES="20-normal 40-fuzz" runs only the stages named.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
# Repeated builds of the same sources (several presets, a later run) reuse their objects.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD"
fi
stages=()
if [ -n "${STAGES:-}" ]; then
  for name in $STAGES; do stages+=("scripts/stages/$name.sh"); done
else
  stages=(scripts/stages/*.sh)
fi
for stage in "${stages[@]}"; do
  echo "== $(basename "$stage" .sh) =="
  bash "$stage"
done
