#!/bin/sh
# Instructions counted by callgrind over the view tree of
# view_tree_bench.cpp (200 rectangle views on a full-screen background, the
# CPU doing all pixel work), each from the entry of its Counted function
# over a fixed number of calls:
#  - per main-loop pass that redraws one 20 x 20 view, and per pass that
#    redraws the whole screen: the whole pass and, of it, the update (the
#    root drawing its dirty regions, CoreRoot_UpdateGE20, and the engine
#    carrying out the tasks, VqEndUpdate);
#  - per idle pass with nothing dirty, which must draw nothing;
#  - per hit test of the root at a point that 50 touchable views cover.
# The simulated board's own code (everything below soc::CallPoint) is left
# out of the passes, as in callgrind_update.sh.
# Usage: bench/callgrind_views.sh [build folder]
set -e
build=${1:-build/sim}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Largest inclusive count of the functions matching $1.
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 --auto=no \
    "$out/callgrind.out" 2>/dev/null |
    awk -v name="$1" 'index($0, name) {
        n = $1; gsub(",", "", n); if (n + 0 > max) max = n + 0 }
      END { print max + 0 }'
}

# Runs benchmark $1 with collection inside function $2; sets frames.
run() {
  # Without address randomisation the SDRAM's board address stays free.
  setarch -R valgrind --tool=callgrind \
    --callgrind-out-file="$out/callgrind.out" --toggle-collect="$2*" \
    "$build/bench/tempix_bench" --benchmark_filter="$1" \
    >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
  frames=$(sed -n 's/.*iterations:\([0-9]*\).*/\1/p' "$out/log" | head -1)
  if [ -z "$frames" ] || grep -q 'ERROR OCCURRED' "$out/log"; then
    cat "$out/log"
    exit 1
  fi
  if [ -n "$VERBOSE" ]; then
    callgrind_annotate --inclusive=no "$out/callgrind.out" | head -30
  fi
}

# The firmware's share of each call: the total less the board model.
per_call() {
  total=$(inclusive 'PROGRAM TOTALS')
  model=$(inclusive 'soc::CallPoint()')
  echo $(((total - model) / frames))
}

update() {
  run "BM_TreeUpdateCounted/background:$2" CountedTreePass
  pass=$(per_call)
  drawing=$(($(inclusive 'CoreRoot_UpdateGE20') + $(inclusive 'VqEndUpdate')))
  echo "$1: $((drawing / frames)) instructions per update" \
    "(whole pass $pass; $frames frames)"
}

update "one 20 x 20 view changing" 0
update "full-screen redraw        " 1

run 'BM_TreeIdlePassCounted' CountedIdlePass
echo "idle pass, nothing dirty: $(per_call) instructions ($frames passes)"

run 'BM_TreeHitTestCounted' CountedHitTest
echo "hit test under 50 views: $(per_call) instructions ($frames tests)"
