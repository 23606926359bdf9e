#!/usr/bin/env bash
# Builds and runs the benchmark program several times and prints the median ratios: our codec
# against libtiff's PackBits and memcpy, the whole open against decoding, each edit against one
# memcpy of the grid.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
repetitions=${POMVALE_BENCH_REPETITIONS:-9}
min_time=${POMVALE_BENCH_MIN_TIME:-0.2}

cmake -S . -B "$build" -G Ninja -DPOMVALE_WERROR=ON -DPOMVALE_BUILD_UI=OFF \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target pomvale_bench -j 4 >/dev/null

results="$build/bench-results.json"
# Repetitions run in random order, so that a slow spell of a shared machine spreads over every
# benchmark instead of falling on the few that happen to run during it.
"$build/bench/pomvale_bench" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_min_time="$min_time" --benchmark_report_aggregates_only=true \
  --benchmark_out="$results" --benchmark_out_format=json >/dev/null 2>"$build/bench-context.txt"
grep -v WARNING "$build/bench-context.txt" || true
echo "Medians of $repetitions repetitions (all figures: $results)"

# The JSON has one field per line; each median row gives a name and a wall-clock time.
awk '
  function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
  /"name":/ { name = value($0); sub(/_median$/, "", name); median = 0; seconds = "" }
  /"aggregate_name": "median"/ { median = 1 }
  /"real_time":/ { seconds = value($0) }
  /^    }/ { if (median) time[name] = seconds; median = 0 }
  function need(name) {
    if (!(name in time)) { printf "missing benchmark %s\n", name; failed = 1; return 0 }
    return 1
  }
  # Throughput ratio on the same bytes, from wall-clock times (the expansion encoder sums on a
  # second thread, which CPU time would leave out): above 1 means ours is faster.
  function faster(title, ours, theirs, goal) {
    if (!need(ours) || !need(theirs)) return
    ratio = time[theirs] / time[ours]
    verdict = goal == "" ? "" : (ratio >= goal ? sprintf("  (goal >= %.1f: met)", goal) \
                                               : sprintf("  (goal >= %.1f: MISSED)", goal))
    printf "  %-44s %6.2f%s\n", title, ratio, verdict
  }
  # Time ratio: how many times as long the first takes as the second.
  function slower(title, first, second, goal, strict) {
    if (!need(first) || !need(second)) return
    ratio = time[first] / time[second]
    met = strict ? ratio < goal : ratio <= goal
    verdict = sprintf("  (goal %s %.1f: %s)", strict ? "<" : "<=", goal, met ? "met" : "MISSED")
    printf "  %-44s %6.2f%s\n", title, ratio, verdict
  }
  END {
    print "Decode throughput, ours / libtiff:"
    faster("demo park", "BM_Decode/demo/ours", "BM_Decode/demo/libtiff", 1.5)
    faster("all literals", "BM_Decode/literals/ours", "BM_Decode/literals/libtiff", "")
    faster("all runs", "BM_Decode/runs/ours", "BM_Decode/runs/libtiff", "")
    faster("short packets", "BM_Decode/short/ours", "BM_Decode/short/libtiff", "")
    print "Encode throughput, ours / libtiff:"
    faster("demo park (expansion save)", "BM_Encode/demo/ours", "BM_Encode/demo/libtiff", 2)
    faster("demo park (base-game save)", "BM_Encode/demo-base/ours", "BM_Encode/demo-base/libtiff", 2)
    faster("all literals", "BM_Encode/literals/ours", "BM_Encode/literals/libtiff", "")
    faster("all runs", "BM_Encode/runs/ours", "BM_Encode/runs/libtiff", "")
    faster("short packets", "BM_Encode/short/ours", "BM_Encode/short/libtiff", "")
    print "Decode throughput, ours / memcpy of the image:"
    faster("demo park", "BM_Decode/demo/ours", "BM_Memcpy/image", "")
    print "Time, whole open / decode alone:"
    slower("demo park", "BM_Open/demo/ours", "BM_Decode/demo/ours", 3, 0)
    print "Time, edit on the full grid / memcpy of the grid:"
    split("roads houses vandalism water fences underground", edits, " ")
    for (i = 1; i <= 6; ++i) {
      slower(edits[i], "BM_Edit/" edits[i] "/ours", "BM_Memcpy/grid", 1, 1)
    }
    exit failed
  }' "$results"
