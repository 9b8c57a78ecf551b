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
. "$(dirname "$0")/callgrind_common.sh"

# Runs benchmark $1 with collection inside function $2; sets frames.
run() {
  run_callgrind views "$1" "$2"
  frames=$(iterations views)
  show_profile views
}

update() {
  run "BM_TreeUpdateCounted/background:$2" CountedTreePass
  pass=$(firmware_per_call views)
  drawing=$(($(inclusive views 'CoreRoot_UpdateGE20') + $(inclusive views 'VqEndUpdate')))
  echo "$1: $((drawing / frames)) instructions per update" \
    "(whole pass $pass; $frames frames)"
}

update "one 20 x 20 view changing" 0
update "full-screen redraw        " 1

run 'BM_TreeIdlePassCounted' CountedIdlePass
echo "idle pass, nothing dirty: $(firmware_per_call views) instructions ($frames passes)"

run 'BM_TreeHitTestCounted' CountedHitTest
echo "hit test under 50 views: $(firmware_per_call views) instructions ($frames tests)"
