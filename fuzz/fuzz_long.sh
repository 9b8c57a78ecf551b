#!/usr/bin/env bash
# Runs every fuzz target for MINUTES minutes on all cores, one target after
# the other, from its seeds and what earlier runs found (build/fuzz/corpus),
# and prints the executions each reached.
#   fuzz/fuzz_long.sh MINUTES [BUILD_DIR]   (default build/fuzz)
set -eu
cd "$(dirname "$0")/.."
minutes="${1:?usage: fuzz_long.sh MINUTES [BUILD_DIR]}"
build="${2:-build/fuzz}"
seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60); print s < 1 ? 1 : s }')
jobs=$(nproc)
summary=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  work="$build/fuzz/corpus/$name"
  seeds="fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=
  mkdir -p "$work"
  log="$build/fuzz/$name.long.log"
  echo "== $name: $seconds s on $jobs workers"
  status=0
  "$target" -fork="$jobs" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 "$work" $seeds > "$log" 2>&1 || status=$?
  # The fork mode's progress lines start with #executions.
  runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  runs=${runs:-0}
  summary+=("$(printf '%-22s %12s executions %8s per second per worker  status %s' \
    "$name" "$runs" "$((runs / seconds / jobs))" "$status")")
  [ "$status" -eq 0 ] || echo "   failed: see $log"
done
printf '%s\n' "${summary[@]}"
