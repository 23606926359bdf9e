#!/usr/bin/env bash
# Every tracked C++ file is already as clang-format would write it; nothing is rewritten here.
set -euo pipefail
clang-format --version
git ls-files -z -- src tests fuzz bench web \
  | grep -zE '\.(c|cc|cpp|h|hpp)$' \
  | xargs -0 --no-run-if-empty clang-format --dry-run --Werror \
  || { echo "format: run clang-format -i on the files named above" >&2; exit 1; }
