#!/usr/bin/env bash
# Builds the benchmark program as the normal preset builds what ships, runs it one or more times
# and prints, for every run and as medians over the runs, the ratios that the speed goals are set
# in: by wall time and by the CPU time of all the process's threads, with the machine's load
# average beside each run.
#   POMVALE_BENCH_RUNS         runs of the whole program (default 1)
#   POMVALE_BENCH_REPETITIONS  repetitions of each benchmark within a run (default 9)
#   POMVALE_BENCH_MIN_TIME     seconds each repetition runs at least (default 0.2)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${POMVALE_BENCH_RUNS:-1}
repetitions=${POMVALE_BENCH_REPETITIONS:-9}
min_time=${POMVALE_BENCH_MIN_TIME:-0.2}

cmake --preset normal >/dev/null
cmake --build --preset normal --target pomvale_bench >/dev/null
program=build/normal/bench/pomvale_bench
out=build/normal/bench-ratios
mkdir -p "$out"
rm -f "$out"/run-*.json "$out"/run-*.load

for ((run = 1; run <= runs; ++run)); do
  before=$(cut -d' ' -f1 /proc/loadavg)
  # Repetitions run in random order, so that a slow spell of a shared machine spreads over every
  # benchmark instead of falling on the few that happen to run during it.
  "$program" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_min_time="$min_time" --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/run-$run.json" --benchmark_out_format=json \
    >/dev/null 2>"$out/run-$run.log"
  after=$(cut -d' ' -f1 /proc/loadavg)
  echo "$before $after" >"$out/run-$run.load"
  if grep -q '"error_occurred": true' "$out/run-$run.json"; then
    echo "run $run: a benchmark's result was wrong:" >&2
    grep -B3 '"error_message"' "$out/run-$run.json" >&2
    exit 1
  fi
done

echo "$(nproc) processors; each figure the median of $repetitions repetitions (JSON in $out)."
echo "Cells: by wall time / by CPU time of all threads. Goals are checked on the medians."

# The JSON has one field per line. Each median row gives a name, a wall time and a CPU time.
awk -v runs="$runs" -v out="$out" '
  function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
  FNR == 1 { ++run; getline load < (out "/run-" run ".load"); split(load, l, " ");
             loadBefore[run] = l[1]; loadAfter[run] = l[2] }
  /"name":/ { name = value($0); sub(/_median$/, "", name); sub(/\/process_time$/, "", name);
              median = 0; wall = ""; cpu = "" }
  /"aggregate_name": "median"/ { median = 1 }
  /"real_time":/ { wall = value($0) }
  /"cpu_time":/ { cpu = value($0) }
  /^    }/ { if (median) { wallTime[run, name] = wall; cpuTime[run, name] = cpu } median = 0 }

  function sorted_median(values, n,    i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && values[j - 1] > values[j]; --j) {
      t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  # kind "faster": theirs / ours, above 1 means ours is faster; "slower": first / second.
  function row(title, kind, first, second, goal,    r, w, c, cell, ws, cs, mw, mc, verdict, met) {
    line = sprintf("  %-40s", title)
    for (r = 1; r <= runs; ++r) {
      if (!((r, first) in wallTime) || !((r, second) in wallTime)) {
        printf "missing benchmark %s or %s\n", first, second; failed = 1; return
      }
      if (kind == "faster") {
        w = wallTime[r, second] / wallTime[r, first]; c = cpuTime[r, second] / cpuTime[r, first]
      } else {
        w = wallTime[r, first] / wallTime[r, second]; c = cpuTime[r, first] / cpuTime[r, second]
      }
      ws[r] = w; cs[r] = c
      line = line sprintf(" %5.2f/%-5.2f", w, c)
    }
    mw = sorted_median(ws, runs); mc = sorted_median(cs, runs)
    line = line sprintf(" | %5.2f/%-5.2f", mw, mc)
    if (goal != "") {
      if (kind == "faster") met = mw >= goal && mc >= goal
      else if (goal ~ /^</) met = mw < substr(goal, 2) + 0 && mc < substr(goal, 2) + 0
      else met = mw <= goal && mc <= goal
      verdict = kind == "faster" ? ">= " goal : (goal ~ /^</ ? "< " substr(goal, 2) : "<= " goal)
      line = line sprintf("  (goal %s: %s)", verdict, met ? "met" : "MISSED")
      if (!met) missed = 1
    }
    print line
  }
  function header(title,    r, line) {
    line = sprintf("%-42s", title)
    for (r = 1; r <= runs; ++r) line = line sprintf(" %-11s", "run " r)
    print line " | median"
  }
  END {
    line = sprintf("  %-40s", "load average (1 min), before/after")
    for (r = 1; r <= runs; ++r) line = line sprintf(" %5.2f/%-5.2f", loadBefore[r], loadAfter[r])
    print line
    split("demo literals runs short", kinds, " ")
    split("2M 16M", sizes, " ")
    header("Decode, ours / libtiff:")
    for (s = 1; s <= 2; ++s) for (k = 1; k <= 4; ++k) {
      base = "BM_Decode/" kinds[k] "/" sizes[s]
      row(kinds[k] " " sizes[s], "faster", base "/ours", base "/libtiff", 1.5)
    }
    # Every input above is decoded again and again, by both decoders alike; these two files in
    # turn show the lead on files that the processor has not just learned.
    row("demo and trimmed demo in turn", "faster", "BM_Decode/parks-in-turn/ours",
        "BM_Decode/parks-in-turn/libtiff", 1.5)
    header("Encode, ours / libtiff:")
    row("demo park, expansion save", "faster", "BM_Encode/demo/ours", "BM_Encode/demo/libtiff", 2)
    row("demo park, base-game save", "faster", "BM_Encode/demo-base/ours",
        "BM_Encode/demo-base/libtiff", 2)
    row("all literals", "faster", "BM_Encode/literals/ours", "BM_Encode/literals/libtiff", "")
    row("all runs", "faster", "BM_Encode/runs/ours", "BM_Encode/runs/libtiff", "")
    row("short packets", "faster", "BM_Encode/short/ours", "BM_Encode/short/libtiff", "")
    header("Decode, ours / memcpy of the image:")
    row("demo park 2M", "faster", "BM_Decode/demo/2M/ours", "BM_Memcpy/image/2M", "")
    row("all literals 2M", "faster", "BM_Decode/literals/2M/ours", "BM_Memcpy/image/2M", "")
    header("Copies and fills of the image into new memory / the decode by libtiff (below 1.5: no decode can reach the goal):")
    for (s = 1; s <= 2; ++s) {
      row("memcpy, literals " sizes[s], "faster", "BM_Memcpy/new-image/" sizes[s],
          "BM_Decode/literals/" sizes[s] "/libtiff", "")
      row("streamed, literals " sizes[s], "faster", "BM_Memcpy/new-image-streamed/" sizes[s],
          "BM_Decode/literals/" sizes[s] "/libtiff", "")
      row("fill, runs " sizes[s], "faster", "BM_Fill/new-image/" sizes[s],
          "BM_Decode/runs/" sizes[s] "/libtiff", "")
      row("streamed fill, runs " sizes[s], "faster", "BM_Fill/new-image-streamed/" sizes[s],
          "BM_Decode/runs/" sizes[s] "/libtiff", "")
    }
    # The window opens the two parks in turn, so its open is set against the decode of the same
    # two in turn: a processor that decodes one file again and again learns the order of its
    # packets, which no open of a file the window has not just decoded can use.
    header("Time, whole open / decode of the same files in the same order:")
    row("window (two parks in turn)", "slower", "BM_Open/window/demo",
        "BM_Decode/parks-in-turn/ours", 2.5)
    row("  the same / decode of one park again", "slower", "BM_Open/window/demo",
        "BM_Decode/demo/2M/ours", "")
    row("  yardstick: two parks in turn / one again", "slower", "BM_Decode/parks-in-turn/ours",
        "BM_Decode/demo/2M/ours", "")
    row("command line: info, rides, decode", "slower", "BM_Open/cli/demo",
        "BM_Decode/demo/2M/ours", 2.5)
    row("  yardstick: the outer checksum alone", "slower", "BM_Validate/demo",
        "BM_Decode/demo/2M/ours", "")
    row("  yardstick: reading the file", "slower", "BM_Read/demo", "BM_Decode/demo/2M/ours", "")
    row("  yardstick: the map check", "slower", "BM_CheckMap/demo", "BM_Decode/demo/2M/ours", "")
    row("  the same, first touch of memory", "slower", "BM_Open/cli-first-touch/demo",
        "BM_Decode/demo/2M/ours", "")
    row("command line: edit, render (new grid)", "slower", "BM_Open/cli-grid/demo",
        "BM_Decode/demo/2M/ours", "")
    row("  yardstick: first touch of a new grid", "slower", "BM_FirstTouch/grid",
        "BM_Decode/demo/2M/ours", "")
    row("save with its copy / encode", "slower", "BM_Save/window/demo", "BM_Encode/demo/ours", "")
    header("Time, edit with its undo log / memcpy of the grid:")
    split("roads houses vandalism water fences underground", edits, " ")
    for (i = 1; i <= 6; ++i) {
      row(edits[i], "slower", "BM_Edit/" edits[i] "/ours", "BM_Memcpy/grid", "<1")
    }
    exit failed ? 2 : 0
  }' $(for ((run = 1; run <= runs; ++run)); do echo "$out/run-$run.json"; done)
