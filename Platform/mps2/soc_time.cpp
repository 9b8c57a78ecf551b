#include "soc_time.h"

#include "board_sdk.h"
#include "console.h"
#include "device_events.h"
#include "mps2_board.h"
#include "semihosting.h"
#include "soc_host.h"

namespace {

constexpr uint32_t NsPerCycle = 1000000000u / mps2::CoreClockHz;
static_assert(NsPerCycle * mps2::CoreClockHz == 1000000000u);

constexpr uint32_t IcsrPendStSet = 1u << 26;

// Core clock cycles counted by the tick up to its last interrupt.
volatile uint64_t TickCycles;
// The latest time handed out: the counter may be seen reloaded a moment
// before its interrupt is raised.
volatile uint64_t LatestNs;
uint64_t RunEndNs;

} // namespace

namespace mps2 {

void SetRunEnd(uint64_t aEndNs) {
  RunEndNs = aEndNs;
}

bool TickRunning() {
  const uint32_t wanted = SysTick_CTRL_ENABLE_Msk | SysTick_CTRL_TICKINT_Msk;
  uint32_t primask;
  asm volatile("mrs %0, primask" : "=r"(primask));
  return (SysTick->CTRL & wanted) == wanted && !(primask & 1);
}

} // namespace mps2

// The vector table points the tick here: SoC time is kept beside the
// firmware's own counter, then the firmware's handler runs.
extern "C" void Mps2_SysTickEntry() {
  TickCycles = TickCycles + SysTick->LOAD + 1;
  SysTick_Handler();
  // The wake-up stops short of the next tick.
  mps2::ArmForDeviceEvents();
  if (RunEndNs && soc::NowNs() >= RunEndNs) {
    mps2::ConsoleFlush();
    mps2::HostExit(0);
  }
}

namespace soc {

uint64_t NowNs() {
  // Masked, so the tick's interrupt cannot change the counts half-read.
  const uint32_t primask = mps2::MaskInterrupts();

  uint64_t cycles = TickCycles;
  const uint32_t reload = SysTick->LOAD;
  if (SysTick->CTRL & SysTick_CTRL_ENABLE_Msk) {
    const uint32_t value = SysTick->VAL;
    cycles += reload - (value <= reload ? value : reload);
    // Reloaded while its interrupt waits: masked, or below the caller.
    if ((mps2::Register(mps2::IcsrAddress) & IcsrPendStSet) &&
        value > reload / 2)
      cycles += reload + 1;
  }
  uint64_t ns = cycles * NsPerCycle;
  if (ns < LatestNs) ns += uint64_t(reload + 1) * NsPerCycle;
  if (ns < LatestNs) ns = LatestNs;
  LatestNs = ns;

  mps2::RestoreInterrupts(primask);
  return ns;
}

} // namespace soc
