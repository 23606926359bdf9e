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

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
hyperfine --shell=none --warmup 20 --runs "$runs" --style none --export-json "$out/times.json" \
  -n help "$cli --help" -n info "$cli info $out/demo.SV4" >/dev/null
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
echo "$runs runs of each, after 20 unmeasured ones (JSON in $out/times.json)."
# hyperfine's JSON has one field per line; each command has a median, a user and a system time.
awk -v help_peak="$help_peak" -v info_peak="$info_peak" '
  function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
  /"command":/ { name = value($0) }
  /"median":/ { median[name] = value($0) * 1000 }
  /"user":/ { user[name] = value($0) * 1000 }
  /"system":/ { sys[name] = value($0) * 1000 }
  END {
    printf "  %-8s %14s %20s %14s\n", "", "median wall ms", "mean CPU ms (usr+sys)", "peak memory"
    printf "  %-8s %14.2f %20.2f %11.1f MB\n", "--help", median["help"], user["help"] + sys["help"], help_peak / 1024
    printf "  %-8s %14.2f %20.2f %11.1f MB\n", "info", median["info"], user["info"] + sys["info"], info_peak / 1024
    wall = median["info"] / median["help"]
    cpu = (user["info"] + sys["info"]) / (user["help"] + sys["help"])
    printf "  info / --help: wall %.2f, CPU %.2f  (goal <= 1.5: %s)\n", wall, cpu,
           wall <= 1.5 && cpu <= 1.5 ? "met" : "MISSED"
    printf "  info peak memory %.1f MB  (goal < 8 MB: %s)\n", info_peak / 1024,
           info_peak < 8 * 1024 ? "met" : "MISSED"
  }' "$out/times.json"
