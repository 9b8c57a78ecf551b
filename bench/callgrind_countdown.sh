#!/bin/sh
# Instructions counted by callgrind per frame of the timer screen while its
# countdown runs (countdown_bench.cpp): the passes up to and including one
# screen update, alone on the root and over the application's background.
# Counted from the entry of CountedCountdownFrame over a fixed number of
# frames; the simulated board's own code (everything below soc::CallPoint)
# is left out, as in callgrind_update.sh.
# Usage: bench/callgrind_countdown.sh [build folder]
set -e
build=${1:-build/sim}
. "$(dirname "$0")/callgrind_common.sh"

# Runs the counted benchmark with argument $2 and prints its line, $1.
frame() {
  run_callgrind frame "BM_CountdownFrameCounted/background:$2" \
    CountedCountdownFrame
  frames=$(iterations frame)
  firmware=$(firmware_per_call frame)
  model=$(inclusive frame 'soc::CallPoint()')
  echo "countdown, $1: $firmware instructions per frame" \
    "(board model left out: $((model / frames)); $frames frames)"
}

frame "screen alone       " 0
frame "over the background" 1
