// The processor's waits. On the board 23,600 iterations of the empty loop
// take a millisecond at 600 MHz. Under the emulator's instruction counting
// every instruction costs the same fixed time, so a counted loop would wait
// the wrong time, and spinning through an hour of board time would take
// hours. The wait is for the board's duration instead, measured on SoC
// time: the core sleeps, and the emulator skips each sleep straight to the
// wake-up timer's interrupt.
#include "board_sdk.h"
#include "device_events.h"
#include "mps2_board.h"
#include "soc_host.h"
#include "soc_time.h"
#include "wake_timer.h"

static const uint64_t IterationsPerMs = 23600;
static const uint64_t NsPerMs = 1000000;
static const uint32_t NsPerCycle = 1000000000u / mps2::CoreClockHz;
// Busy-loop time short of a whole nanosecond, in 1/23,600 ns.
static uint64_t NsFraction;

static uint32_t CyclesFor(uint64_t aNs) {
  const uint64_t cycles = (aNs + NsPerCycle - 1) / NsPerCycle;
  return cycles < 0xFFFFFFFFu ? static_cast<uint32_t>(cycles) : 0xFFFFFFFFu;
}

static void Sleep(uint32_t aCycles) {
  mps2::StartSleep(aCycles);
  while (!mps2::WakeTimerFired())
    asm volatile("wfi");
  mps2::EndSleep();
}

// Without the tick SoC time stands still; the emulator's time still passes.
static void SleepWithoutTick(uint64_t aNs) {
  while (aNs) {
    const uint32_t cycles = CyclesFor(aNs);
    Sleep(cycles);
    const uint64_t slept = uint64_t(cycles) * NsPerCycle;
    aNs = slept < aNs ? aNs - slept : 0;
  }
}

namespace soc {

void Wait(uint64_t aNs) {
  CallPoint();
  if (aNs == 0) return;
  if (!mps2::TickRunning()) {
    SleepWithoutTick(aNs);
    return;
  }

  // A sleep that the tick's own interrupt ends moves the emulator's clock
  // on by two tick periods but counts one. So each sleep ends two cycles
  // short of the next tick, and the core runs into the tick. The devices'
  // events end a sleep too, and are delivered on the way.
  const uint64_t endNs = NowNs() + aNs;
  for (uint64_t now; (now = NowNs()) < endNs;) {
    mps2::DeliverDeviceEvents();
    const uint32_t toTick = SysTick->VAL;
    const uint32_t toEnd =
        mps2::CyclesToDeviceEvent(CyclesFor(endNs - now));
    if (toTick > 2 && toTick - 2 < toEnd)
      Sleep(toTick - 2);
    else if (toEnd < toTick)
      Sleep(toEnd);
  }
  CallPoint();
}

} // namespace soc

void BOARD_BusyLoop(uint32_t aCount) {
  const uint64_t scaled = NsFraction + uint64_t(aCount) * NsPerMs;
  NsFraction = scaled % IterationsPerMs;
  soc::Wait(scaled / IterationsPerMs);
}
