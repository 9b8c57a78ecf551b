#include "device_events.h"

#include "board_sdk.h"
#include "mps2_board.h"
#include "interrupts.h"
#include "soc_elcdif.h"
#include "soc_host.h"
#include "soc_pxp.h"
#include "wake_timer.h"

namespace {

constexpr uint32_t NsPerCycle = 1000000000u / mps2::CoreClockHz;
constexpr uint32_t IcsrPendStSet = 1u << 26;
// The model's state changes after the call point of the SDK call that
// changes it, so while the accelerator is on the wake-up comes soon after
// each call, before a start's completion can be due.
constexpr uint32_t LookAgainCycles = soc::PxpSetupNs / NsPerCycle;
// How close to the tick a sleep may end and the core still run into it.
constexpr uint32_t TickMargin = 2;

// A delivery is under way; one that comes on top of it leaves everything
// to it, so that no event is run twice or out of order.
volatile bool Delivering;
// The timer is ours, armed for this event.
volatile bool BackgroundArmed;
volatile uint64_t ArmedEventNs;
volatile uint64_t ArmedWakeNs;

uint64_t NextEventNs() {
  const uint64_t frame = soc::ElcdifNextFrameEndNs();
  const uint64_t pxp = soc::PxpNextEventNs();
  return frame < pxp ? frame : pxp;
}

bool TickInterrupts() {
  const uint32_t wanted = SysTick_CTRL_ENABLE_Msk | SysTick_CTRL_TICKINT_Msk;
  return (SysTick->CTRL & wanted) == wanted;
}

uint32_t CyclesUntil(uint64_t aNs, uint64_t aNow, uint32_t aLimit) {
  if (aNs == soc::NeverNs) return aLimit;
  if (aNs <= aNow) return 1;
  const uint64_t cycles = (aNs - aNow + NsPerCycle - 1) / NsPerCycle;
  return cycles < aLimit ? static_cast<uint32_t>(cycles) : aLimit;
}

} // namespace

namespace mps2 {

// Masked, but for the accelerator's pixels: on the board the block writes
// them beside the core, here the core does, for milliseconds of a
// full-screen operation, and the tick must get through meanwhile. The
// completion flag goes up after the last pixel, and the interrupts are
// raised after that. A caller's own mask is kept.
void DeliverDeviceEvents() {
  const uint32_t primask = mps2::MaskInterrupts();
  if (Delivering) {
    mps2::RestoreInterrupts(primask);
    return;
  }
  Delivering = true;
  if (NextEventNs() != soc::NeverNs) {
    const uint64_t now = soc::NowNs();
    // In time order; at the same moment the frame end first, as in the
    // simulator.
    for (;;) {
      const uint64_t frame = soc::ElcdifNextFrameEndNs();
      const uint64_t pxp = soc::PxpNextEventNs();
      if (frame > now && pxp > now) break;
      if (frame <= pxp) {
        soc::ElcdifFrameEnd();
      } else {
        mps2::RestoreInterrupts(primask);
        soc::PxpComplete();
        mps2::MaskInterrupts();
      }
    }
  }
  if (soc::ElcdifInterruptPending()) RaiseInterrupt(LCDIF_IRQn);
  if (soc::PxpInterruptPending()) RaiseInterrupt(PXP_IRQn);
  Delivering = false;
  mps2::RestoreInterrupts(primask);
}

void ArmForDeviceEvents(bool aLookAgain) {
  const uint32_t primask = mps2::MaskInterrupts();
  const uint64_t event = NextEventNs();
  const bool lookAgain = aLookAgain && PXP->enabled;
  // A delivery's caller arms once it is over: a wake-up for an event that
  // fell due meanwhile would only find it busy, again and again.
  if (WakeTimerSleeping() || Delivering) {
  } else if (event == soc::NeverNs && !lookAgain) {
    if (BackgroundArmed) DisarmWakeTimer();
    BackgroundArmed = false;
  } else {
    const uint64_t now = soc::NowNs();
    uint32_t cycles = CyclesUntil(event, now, 0xFFFFFFFFu);
    if (lookAgain && cycles > LookAgainCycles) cycles = LookAgainCycles;
    if (TickInterrupts()) {
      const uint32_t toTick = SysTick->VAL;
      if (toTick > TickMargin && toTick - TickMargin < cycles)
        cycles = toTick - TickMargin;
    }
    ArmWakeTimer(cycles);
    BackgroundArmed = true;
    ArmedEventNs = event;
    ArmedWakeNs = now + uint64_t(cycles) * NsPerCycle;
  }
  mps2::RestoreInterrupts(primask);
}

bool ArmedForNextDeviceEvent() {
  const uint64_t event = NextEventNs();
  if (PXP->enabled)
    return BackgroundArmed && !WakeTimerFired() && !WakeTimerSleeping() &&
           ArmedWakeNs <= soc::NowNs() + soc::PxpSetupNs;
  if (event == soc::NeverNs) return !BackgroundArmed;
  // A sleep since has taken the timer over.
  return BackgroundArmed && ArmedEventNs == event && !WakeTimerFired() &&
         !WakeTimerSleeping();
}

uint32_t CyclesToDeviceEvent(uint32_t aLimit) {
  return CyclesUntil(NextEventNs(), soc::NowNs(), aLimit);
}

} // namespace mps2

// Ends a sleep, or delivers what is due and arms for what comes next. When
// it fired short of the tick it lets the tick come first, so that the core
// is awake for it.
extern "C" void Mps2_WakeTimerHandler() {
  const bool sleeping = mps2::WakeTimerSleeping();
  mps2::DisarmWakeTimer();
  BackgroundArmed = false;
  mps2::DeliverDeviceEvents();
  if (sleeping) return;
  if (TickInterrupts() && SysTick->LOAD > TickMargin)
    while (SysTick->VAL <= TickMargin &&
           !(mps2::Register(mps2::IcsrAddress) & IcsrPendStSet)) {
    }
  mps2::ArmForDeviceEvents();
}
