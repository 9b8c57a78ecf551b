#!/bin/sh
# Instructions counted by callgrind for the clock screen as the firmware
# draws it (clock_screen_bench.cpp), with the accelerator on (as the board
# runs) and off (the CPU doing all pixel work):
#  - per full-screen redraw with the six digits half way through their
#    first morph, of it the engine carrying out the tasks (wherever a full
#    issue or the update's end flushes them: rasterising polygons, copying
#    and blending), the stroke outlines of the paths and the digits' morph
#    steps that fall into the frame, and beside it each part of the screen
#    drawn alone in an update of its own;
#  - per typical second of the main loop, its frames through the dirty
#    regions, and per frame.
# The simulated board's own code (everything below soc::CallPoint, the
# PXP's pixel work included) is left out, as in callgrind_update.sh. The
# runs go in parallel.
# Usage: bench/callgrind_clock_screen.sh [build folder]
set -e
build=${1:-build/sim}
. "$(dirname "$0")/callgrind_common.sh"

# Runs the one benchmark named $2 with collection inside function $3 as run $1.
run() {
  run_callgrind "$1" "$2\$" "$3"
}

# The benchmark's line of run $1: name, time, CPU time, iterations, then
# its counters or label.
result() {
  grep '^BM_Clock' "$out/$1.log" | head -1 | sed 's/ ns / /g' | tr -s ' '
}

# Two waves of at most eleven runs, so that the machine's memory holds them.
parts="0 1 2 3 4 5 6 7"
run frame1 "BM_ClockFrameCounted/accelerator:1/iterations:[0-9]*" CountedClockFrame &
run frame0 "BM_ClockFrameCounted/accelerator:0/iterations:[0-9]*" CountedClockFrame &
run second "BM_ClockSecondCounted/iterations:[0-9]*" CountedClockSecond &
for a in 1 0; do
  for p in $parts; do
    run "part$p-$a" "BM_ClockPartCounted/part:$p/accelerator:$a/iterations:[0-9]*" CountedClockPart &
  done
  wait
done

echo "Clock screen, one full-screen redraw with six digits half way through a morph:"
printf '  %-28s %14s %14s\n' "" "accelerator on" "accelerator off"
line() {
  printf '  %-28s %14s %14s\n' "$1" "$2" "$3"
}
frame1=$(firmware_per_call frame1)
frame0=$(firmware_per_call frame0)
line "whole frame (the goal: 1.3 M)" "$frame1" "$frame0"
# Of the frame, by where the instructions go (inclusive counts).
share() {
  line "$1" $(($(inclusive frame1 "$2") / $(iterations frame1))) \
    $(($(inclusive frame0 "$2") / $(iterations frame0)))
}
# With the accelerator on, the board's model (the PXP's pixel work) runs
# almost all inside the tasks' execution; it is taken off there too.
model1=$(inclusive frame1 'soc::CallPoint()')
model0=$(inclusive frame0 'soc::CallPoint()')
line "  tasks carried out" \
  $((($(inclusive frame1 'VqExecuteTasks(XIssue*)') - model1) / $(iterations frame1))) \
  $((($(inclusive frame0 'VqExecuteTasks(XIssue*)') - model0) / $(iterations frame0)))
share "    polygons rasterised" 'VqEmulateFillPolygon('
share "    copies and blends" 'VqEmulateCopy('
share "  stroke outlines built" 'BuildStrokeOutline('
share "  digits' morph steps" 'TempixDigit_updatePath('
echo "  each part drawn alone in an update of its own:"
sum1=0
sum0=0
for p in $parts; do
  name=$(result "part$p-1" | cut -d' ' -f5-)
  n1=$(firmware_per_call "part$p-1")
  n0=$(firmware_per_call "part$p-0")
  sum1=$((sum1 + n1))
  sum0=$((sum0 + n0))
  line "    $name" "$n1" "$n0"
done
line "    sum of the parts" "$sum1" "$sum0"

frames=$(result second | awk '{ print $5 }')
second=$(firmware_per_call second)
echo "A typical second of the main loop (seconds digit morphing, bubble drifting):"
echo "  $second instructions per second of clock time, $frames frames," \
  "$(awk -v s="$second" -v f="$frames" 'BEGIN { printf "%d", s / f }') per frame"
echo "  ($(result second | awk '{ print $6 " passes, " $7 " pixels of their own regions per frame" }'))"
if [ -n "$VERBOSE" ]; then
  for f in frame1 frame0 second; do
    echo "--- $f, inclusive"
    callgrind_annotate --inclusive=yes "$out/$f.out" | head -60
  done
fi
