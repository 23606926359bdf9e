#!/usr/bin/env bash
# Runs each built fuzz target for a short, bounded time on a copy of its seed corpus; any finding
# fails the run and is kept under build/fuzz/findings/<target>/ for replaying.
#   FUZZ_SECONDS (default 10) sets the time per target; FUZZ_BUILD (default build/fuzz) the build.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-10}
build=${FUZZ_BUILD:-build/fuzz}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Undefined behaviour stops the run like a crash, so that it counts as a finding.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

status=0
for target in fuzz_decode fuzz_validate fuzz_encode fuzz_map fuzz_edits fuzz_open; do
  binary=$build/fuzz/$target
  if [ ! -x "$binary" ]; then
    echo "fuzz: $binary is not built" >&2
    exit 1
  fi
  mkdir -p "$work/$target/corpus" "$work/$target/findings"
  cp fuzz/corpus/"$target"/* "$work/$target/corpus/"
  echo "== $target for ${seconds}s =="
  if "$binary" -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$work/$target/findings/" "$work/$target/corpus" >"$work/$target/log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$work/$target/log" || true
  else
    status=1
    tail -n 60 "$work/$target/log"
    mkdir -p "$build/findings/$target"
    cp "$work/$target/findings/"* "$build/findings/$target/" 2>/dev/null || true
    echo "fuzz: $target found a fault; inputs kept in $build/findings/$target" >&2
  fi
done
exit $status
