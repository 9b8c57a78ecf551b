#!/bin/sh
# The frame budget: the schedule of bench/budget_schedule.h on the emulated
# Cortex-M7 (bench/mps2/budget_bench.cpp, instructions) and on the simulated
# board in real time (bench/budget_bench.cpp, the CPU-load marks' cycles on
# this host), one table with both, and the goals checked against the core's
# figures.
# Usage: bench/budget_report.sh [mps2 build folder] [sim build folder]
set -e
mps2=${1:-build/mps2}
sim=${2:-build/sim}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! cmake --build "$mps2" --target run_mps2_budget_bench > "$out/m7.log" 2>&1 ||
   ! grep -q '^budget|M7|whole run|' "$out/m7.log"; then
  echo "budget: the emulated core's run failed:"
  cat "$out/m7.log"
  exit 1
fi
if ! "$sim/bench/tempix_bench" --benchmark_filter=BudgetCpuLoadMarks \
     > "$out/sim.log" 2>&1 ||
   ! grep -q '^budget|sim|whole run|' "$out/sim.log"; then
  echo "budget: the simulator's run failed:"
  cat "$out/sim.log"
  exit 1
fi

grep -h '^budget|' "$out/m7.log" "$out/sim.log" | awk -F'|' '
  function grouped(n,   s) {
    s = sprintf("%d", n)
    while (s ~ /[0-9][0-9][0-9][0-9]/) sub(/[0-9][0-9][0-9](,|$)/, ",&", s)
    return s
  }
  function share(bp) { return sprintf("%6.2f %%", bp / 100) }
  $2 == "M7" {
    order[++phases] = $3
    frames[$3] = $4; median[$3] = $5; worst[$3] = $6; second[$3] = $7
    busy[$3] = $8
  }
  $2 == "sim" { simframes[$3] = $4; simbusy[$3] = $5 }
  END {
    print "Frame budget: the Cortex-M7 under the emulator in instructions, a"
    print "frame being the main-loop pass that drew it; asleep: the share of"
    print "the 600 MHz core left at one instruction per cycle, beside the share"
    print "the CPU-load marks count on the simulator (real time, this host)."
    print "The emulated board writes the accelerator'"'"'s pixels on the core itself,"
    print "far slower than the block beside the core on the board: the slides"
    print "draw fewer frames there than on the simulator (sim), so their"
    print "instructions per second are low by that ratio; per frame they hold."
    printf "%-18s %6s %6s %11s %11s %12s %10s %10s\n", "", "frames",
      "sim", "median", "worst", "per second", "asleep M7", "asleep sim"
    for (i = 1; i <= phases; i++) {
      p = order[i]
      printf "%-18s %6d %6d %11s %11s %12s %10s %10s\n", p, frames[p],
        simframes[p], p == "whole run" ? "" : grouped(median[p]), grouped(worst[p]),
        grouped(second[p]), share(10000 - busy[p]),
        share(10000 - simbusy[p])
      if (p != "whole run" && worst[p] + 0 > worstframe) {
        worstframe = worst[p] + 0; worstphase = p
      }
    }
    printf "goal: no frame above 10,000,000 instructions: worst %s (%s): %s\n",
      grouped(worstframe), worstphase,
      worstframe <= 10000000 ? "met" : "MISSED"
    rest = busy["clock at rest"] + 0
    printf "goal: clock at rest at most 5 %% of the core busy: %s busy: %s\n",
      share(rest), rest <= 500 ? "met" : "MISSED"
  }'
