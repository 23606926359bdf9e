#!/usr/bin/env bash
# Measures whole pomvale-cli processes as a user starts them, built as the normal preset builds
# what ships: `info` on the demo park beside `--help`, which does no work of its own. Prints
# their wall times and CPU times (user + system) from repeated runs, the ratio of the two, and
# each one's peak memory, with the machine's load average.
#   POMVALE_PROCESS_RUNS  runs of each command (default 200)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${POMVALE_PROCESS_RUNS:-200}
scripts/install-deps.sh measure >/dev/null

cmake --preset normal >/dev/null
cmake --build --preset normal --target pomvale-cli pomvale-make-demo >/dev/null
cli=build/normal/src/cli/pomvale-cli
out=build/normal/process-ratios
mkdir -p "$out"
build/normal/tests/support/pomvale-make-demo "$out/demo.SV4" >/dev/null

# The runs come in rounds that take both commands in turn, so that a change in the machine's load
# while the script runs weighs on both alike instead of on whichever ran last.
rounds=10
per_round=$(( (runs + rounds - 1) / rounds ))
rm -f "$out"/times*.json
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for round in $(seq 1 "$rounds"); do
  hyperfine --shell=none --warmup "$(( round == 1 ? 20 : 3 ))" --runs "$per_round" --style none \
    --export-json "$out/times-$round.json" \
    -n help "$cli --help" -n info "$cli info $out/demo.SV4" >/dev/null
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# Peak resident memory of each command, the largest over a few runs.
peak() {
  local largest=0 kb
  for _ in 1 2 3 4 5; do
    kb=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1)
    [ "$kb" -gt "$largest" ] && largest=$kb
  done
  echo "$largest"
}
help_peak=$(peak "$cli" --help)
info_peak=$(peak "$cli" info "$out/demo.SV4")

echo "Load average (1, 5, 15 min): before $load_before, after $load_after; $(nproc) processors."
echo "$(( per_round * rounds )) runs of each in $rounds rounds, after 20 unmeasured ones" \
  "(JSON in $out/times-*.json)."
# hyperfine's JSON has one field per line: each command's wall time of every run, one per line in
# "times", and its mean user and system times over the round's runs.
awk -v help_peak="$help_peak" -v info_peak="$info_peak" '
  function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
  function median_of(name,   n, i, j, t, sorted) {
    n = count[name]
    for (i = 1; i <= n; i++) sorted[i] = wall[name, i]
    for (i = 2; i <= n; i++) { t = sorted[i]; for (j = i - 1; j > 0 && sorted[j] > t; j--) sorted[j + 1] = sorted[j]; sorted[j + 1] = t }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
  }
  /"command":/ { name = value($0) }
  /"times": \[/ { in_times = 1; next }
  in_times && /\]/ { in_times = 0; next }
  in_times { wall[name, ++count[name]] = value($0) * 1000; next }
  /"user":/ { cpu_sum[name] += value($0) * 1000; rounds_of[name]++ }
  /"system":/ { cpu_sum[name] += value($0) * 1000 }
  END {
    for (name in count) median[name] = median_of(name)
    for (name in rounds_of) cpu[name] = cpu_sum[name] / rounds_of[name]
    printf "  %-8s %14s %20s %14s\n", "", "median wall ms", "mean CPU ms (usr+sys)", "peak memory"
    printf "  %-8s %14.2f %20.2f %11.1f MB\n", "--help", median["help"], cpu["help"], help_peak / 1024
    printf "  %-8s %14.2f %20.2f %11.1f MB\n", "info", median["info"], cpu["info"], info_peak / 1024
    wall_ratio = median["info"] / median["help"]
    cpu_ratio = cpu["info"] / cpu["help"]
    printf "  info / --help: wall %.2f, CPU %.2f  (goal <= 1.5: %s)\n", wall_ratio, cpu_ratio,
           wall_ratio <= 1.5 && cpu_ratio <= 1.5 ? "met" : "MISSED"
    printf "  info peak memory %.1f MB  (goal < 8 MB: %s)\n", info_peak / 1024,
           info_peak < 8 * 1024 ? "met" : "MISSED"
  }' "$out"/times-*.json
