// The frame budget on the emulated core: the firmware's own start-up, then
// the schedule of budget_schedule.h, in instructions per frame (median and
// worst) and per second of clock time, and the share of the board's core
// that works, counted at one instruction per cycle of its 600 MHz. The work
// is the time between the CPU-load marks' active and idle marks
// (frame_meter.h), which the emulator's instruction counting turns into
// instructions. One line per phase for bench/budget_report.sh:
//   budget|M7|<phase>|<frames>|<median>|<worst>|<per second>|<busy 0.01 %>
#include "budget_schedule.h"
#include "frame_meter.h"
#include "soc_host.h"
#include "vq_bsp_console.h"
#include "vq_bsp_system.h"

#ifndef TEMPIX_QEMU_ICOUNT_SHIFT
#error "the run's -icount shift is needed to turn time into instructions"
#endif

namespace {

constexpr uint64_t CoreHz = 600000000;
constexpr uint64_t NsPerSecond = 1000000000;

struct Meter {
  uint64_t NowNs() { return soc::NowNs(); }
  uint64_t BusyNs() { return frame_meter::WorkNs(); }
};

unsigned Instructions(uint64_t aNs) {
  return static_cast<unsigned>(aNs >> TEMPIX_QEMU_ICOUNT_SHIFT);
}

void Report(const budget::Phase* aPhase, const budget::Figures& aFigures) {
  const uint64_t perSecond =
      aFigures.elapsedNs
          ? (aFigures.busyNs >> TEMPIX_QEMU_ICOUNT_SHIFT) * NsPerSecond /
                aFigures.elapsedNs
          : 0;
  VqPrint("budget|M7|%s|%u|%u|%u|%u|%u\n",
          aPhase ? aPhase->name : "whole run", aFigures.frames,
          Instructions(aFigures.medianNs), Instructions(aFigures.worstNs),
          static_cast<unsigned>(perSecond),
          static_cast<unsigned>(perSecond * 10000 / CoreHz));
}

} // namespace

int main() {
  VqBspSystemInit();
  VqBspConsoleInit();
  if (!VqInit()) return 1;
  frame_meter::Start();
  Meter meter;
  const bool ran = budget::RunSchedule(meter, Report);
  VqDone();
  VqBspSystemDone();
  return ran ? 0 : 1;
}
