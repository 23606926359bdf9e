#!/usr/bin/env bash
# Builds the core and its test suites with gcc's coverage counters, runs every suite, and prints
# the line coverage of each core folder; with --missing, also the lines of codec, park, edits
# and history that no test runs.
#   COVERAGE_BUILD (default build/coverage) sets the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh core coverage
build=${COVERAGE_BUILD:-build/coverage}
jobs=$(( $(nproc) < 5 ? $(nproc) : 5 ))

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOMVALE_WERROR=ON \
  -DPOMVALE_BUILD_UI=OFF -DPOMVALE_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS=--coverage -DCMAKE_EXE_LINKER_FLAGS=--coverage >/dev/null
# Counts from an earlier run would add to this one's.
find "$build" -name '*.gcda' -delete
cmake --build "$build" -j "$jobs" >/dev/null
ctest --test-dir "$build" -j "$jobs" --output-on-failure >/dev/null

summary="$build/coverage.json"
gcovr --root . --object-directory "$build" --filter 'src/' --exclude 'src/(ui|mapview|cli)/' \
  --json-summary "$summary" --json-summary-pretty 2>/dev/null
python3 - "$summary" <<'PY'
import json, re, sys
files = json.load(open(sys.argv[1]))["files"]
folders = {}
for entry in files:
    # Headers are reached through each library's include wall, a link to its own folder.
    name = re.sub(r"^.*/walls/pomvale_\w+/(\w+)/", r"src/\1/", entry["filename"])
    folder = "/".join(name.split("/")[:2])
    covered, total = folders.get(folder, (0, 0))
    folders[folder] = (covered + entry["line_covered"], total + entry["line_total"])
print(f"{'folder':<16}{'lines':>8}{'run':>8}{'coverage':>10}")
for folder in sorted(folders):
    covered, total = folders[folder]
    print(f"{folder:<16}{total:>8}{covered:>8}{100.0 * covered / max(total, 1):>9.1f}%")
PY
if [ "${1:-}" = "--missing" ]; then
  # gcovr puts a long name on a line of its own; the figures follow on the next.
  gcovr --root . --object-directory "$build" --filter 'src/(codec|park|edits|history)/' \
    2>/dev/null | awk '/%/ { if ($1 ~ /^[0-9]+$/) $0 = name " " $0; if ($0 !~ / 100%/) print; next }
                     NF == 1 { name = $1 }'
fi
