// The frame budget's schedule (budget_schedule.h) on the simulated board in
// real time, where the host's work takes time: the board support's CPU-load
// marks then split the cycle counter into working and sleeping cycles as
// they do on the board, and their busy share per phase stands beside the
// emulated core's in bench/budget_report.sh. One line per phase:
//   budget|sim|<phase>|<frames>|<busy 0.01 %>
// Runs the whole schedule once, some 40 s of wall time.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "budget_schedule.h"
#include "clock_screen.h"
#include "sim_soc.h"
#include "vq_bsp_clock.h"

namespace {

// The simulated core's cycle counter runs at 600 MHz.
constexpr uint64_t NsPerThreeCycles = 5;

class Meter {
public:
  uint64_t NowNs() { return sim::NowNs(); }
  // WorkingTime holds 32 bits of cycles, some 7 s; taken after every pass,
  // each of which is far shorter, its steps add up without a wrap.
  uint64_t BusyNs() {
    cycles += static_cast<XUInt32>(WorkingTime - last);
    last = WorkingTime;
    return cycles * NsPerThreeCycles / 3;
  }

private:
  XUInt32 last = WorkingTime;
  uint64_t cycles = 0;
};

void Report(const budget::Phase* aPhase, const budget::Figures& aFigures) {
  const uint64_t busy =
      aFigures.elapsedNs ? aFigures.busyNs * 10000 / aFigures.elapsedNs : 0;
  VqPrint("budget|sim|%s|%u|%u\n", aPhase ? aPhase->name : "whole run",
          aFigures.frames, static_cast<unsigned>(busy));
}

void Print(char aChar, void*) {
  std::putchar(aChar);
}

bool RunOnBoard() {
  sim::Config config;
  config.time = sim::TimeMode::Real;
  config.rtcSeconds = clock_screen::StartTime;
  config.console = Print;
  sim::PowerUp(config);
  if (!VqInit()) return false;
  Meter meter;
  const bool ran = budget::RunSchedule(meter, Report);
  VqDone();
  std::fflush(stdout);
  return ran;
}

void BM_BudgetCpuLoadMarks(benchmark::State& aState) {
  for (auto _ : aState)
    if (!RunOnBoard())
      aState.SkipWithError("the schedule did not run, see the console");
}
BENCHMARK(BM_BudgetCpuLoadMarks)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
