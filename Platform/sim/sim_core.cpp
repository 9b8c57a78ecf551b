// The Cortex-M7 core services: system tick, cycle counter, interrupt
// controller, and the delivery of interrupts at the firmware's call points.
//
// The firmware writes the core registers directly; the model looks at them
// at each call point, which in virtual time is exact because time only
// moves inside calls.
#include "sim_internal.h"
#include "sim_probe.h"
#include "soc_elcdif.h"
#include "soc_gpio.h"
#include "soc_host.h"
#include "soc_pxp.h"

using namespace sim::internal;

static SysTick_Type SysTickRegisters;
static SCB_Type ScbRegisters;
static CoreDebug_Type CoreDebugRegisters;
static DWT_Type DwtRegisters;

SysTick_Type* const SysTick = &SysTickRegisters;
SCB_Type* const SCB = &ScbRegisters;
CoreDebug_Type* const CoreDebug = &CoreDebugRegisters;
DWT_Type* const DWT = &DwtRegisters;

static const int IrqCount = 160;
static const uint32_t SysTickLoadMask = 0x00FFFFFF;
static const uint32_t Gpio5Low16Pins = 0x0000FFFF;

static bool IrqEnabledBits[IrqCount];
static uint8_t IrqPriorities[IrqCount];
static bool Delivering;

// 600 MHz: three cycles every five nanoseconds.
static uint64_t CyclesAt(uint64_t aNs) {
  return aNs * 3 / 5;
}
static uint64_t FirstNsOfCycle(uint64_t aCycle) {
  return (aCycle * 5 + 2) / 3;
}

// --- Cycle counter --------------------------------------------------------

struct DwtShadow {
  uint32_t ctrl;
  uint32_t cyccnt;
  uint64_t cycles; // core cycles at the last look
};
static DwtShadow Dwt;

static bool DwtCounts() {
  return (CoreDebugRegisters.DEMCR & CoreDebug_DEMCR_TRCENA_Msk) &&
         (DwtRegisters.CTRL & DWT_CTRL_CYCCNTENA_Msk);
}

static void SyncDwt(uint64_t aNow) {
  // The lock register is write-only: the key unlocks, anything else locks.
  if (DwtRegisters.LAR != 0) {
    if (DwtRegisters.LAR == DWT_LAR_KEY)
      DwtRegisters.LSR = DwtRegisters.LSR & ~DWT_LSR_Access_Msk;
    else
      DwtRegisters.LSR = DwtRegisters.LSR | DWT_LSR_Access_Msk;
    DwtRegisters.LAR = 0;
  }
  // A locked unit ignores what was written to it.
  if (DwtRegisters.LSR & DWT_LSR_Access_Msk) {
    DwtRegisters.CTRL = Dwt.ctrl;
    DwtRegisters.CYCCNT = Dwt.cyccnt;
  }

  const uint64_t cycles = CyclesAt(aNow);
  if (DwtCounts())
    DwtRegisters.CYCCNT =
        DwtRegisters.CYCCNT + static_cast<uint32_t>(cycles - Dwt.cycles);
  Dwt = DwtShadow{DwtRegisters.CTRL, DwtRegisters.CYCCNT, cycles};
}

// --- System tick ------------------------------------------------------------
// Only the processor clock is modelled as its source.

struct TickSchedule {
  bool running;
  uint32_t period; // LOAD + 1 cycles
  uint64_t nextCycle;
  uint32_t val; // what the model last put into VAL
};
static TickSchedule Tick;

static void SyncSysTick(uint64_t aNow) {
  const uint32_t load = SysTickRegisters.LOAD & SysTickLoadMask;
  if (!(SysTickRegisters.CTRL & SysTick_CTRL_ENABLE_Msk) || load == 0) {
    Tick.running = false;
    return;
  }
  const uint64_t cycles = CyclesAt(aNow);
  // Enabling, a new reload value or a write to VAL starts a fresh period.
  if (!Tick.running || Tick.period != load + 1 ||
      SysTickRegisters.VAL != Tick.val)
    Tick = TickSchedule{true, load + 1, cycles + load + 1, 0};
  // Without its interrupt the counter just wraps.
  if (!(SysTickRegisters.CTRL & SysTick_CTRL_TICKINT_Msk) &&
      cycles >= Tick.nextCycle)
    Tick.nextCycle +=
        ((cycles - Tick.nextCycle) / Tick.period + 1) * Tick.period;

  const uint64_t left = Tick.nextCycle > cycles ? Tick.nextCycle - cycles : 1;
  Tick.val = static_cast<uint32_t>(left - 1);
  SysTickRegisters.VAL = Tick.val;
}

static bool TickInterrupts() {
  return Tick.running && (SysTickRegisters.CTRL & SysTick_CTRL_TICKINT_Msk);
}

static uint64_t NextTickNs() {
  return TickInterrupts() ? FirstNsOfCycle(Tick.nextCycle) : Never;
}

// --- Delivery -------------------------------------------------------------

// The display and accelerator raise level interrupts: a handler that leaves
// the flag raised runs again, and a flag raised while the line is masked is
// taken once it is enabled.
static void DeliverDevices() {
  if (IrqEnabledBits[LCDIF_IRQn] && soc::ElcdifInterruptPending())
    LCDIF_IRQHandler();
  if (IrqEnabledBits[PXP_IRQn] && soc::PxpInterruptPending())
    PXP_IRQHandler();
}

// Timed events in time order; at the same moment the tick first, then the
// display, the accelerator and the actions.
static void DeliverTimed(uint64_t aNow) {
  for (;;) {
    SyncSysTick(aNow);
    const uint64_t tick = NextTickNs();
    const uint64_t frame = soc::ElcdifNextFrameEndNs();
    const uint64_t pxp = soc::PxpNextEventNs();
    const uint64_t action = NextActionNs();
    uint64_t first = tick;
    if (frame < first) first = frame;
    if (pxp < first) first = pxp;
    if (action < first) first = action;
    if (first > aNow) return;

    if (tick == first) {
      Tick.nextCycle += Tick.period;
      SysTick_Handler();
    } else if (frame == first) {
      soc::ElcdifFrameEnd();
      DeliverDevices();
    } else if (pxp == first) {
      soc::PxpComplete();
      DeliverDevices();
    } else {
      RunNextAction();
    }
  }
}

// A handler that leaves its flag raised runs again at the next call point,
// as a level interrupt would.
static void DeliverGpio() {
  if (IrqEnabledBits[GPIO5_Combined_0_15_IRQn] &&
      soc::GpioPendingInterrupts(GPIO5, Gpio5Low16Pins))
    GPIO5_Combined_0_15_IRQHandler();
}

namespace soc {

void CallPoint() {
  const uint64_t now = Now();
  SyncDwt(now);
  if (!Delivering) {
    Delivering = true;
    DeliverTimed(now);
    DeliverDevices();
    DeliverGpio();
    SyncDwt(Now());
    SyncSysTick(Now());
    Delivering = false;
  }
  StopWhenOver(Now());
}

} // namespace soc

namespace sim::internal {

void CoreReset() {
  SysTickRegisters = SysTick_Type{};
  ScbRegisters = SCB_Type{};
  CoreDebugRegisters = CoreDebug_Type{};
  DwtRegisters = DWT_Type{};
  // The unit comes out of reset locked.
  DwtRegisters.LSR = DWT_LSR_Present_Msk | DWT_LSR_Access_Msk;
  Dwt = DwtShadow{};
  Tick = TickSchedule{};
  for (bool& enabled : IrqEnabledBits)
    enabled = false;
  for (uint8_t& priority : IrqPriorities)
    priority = 0;
  Delivering = false;
}

uint64_t NextEventNs() {
  uint64_t next = NextTickNs();
  const uint64_t others[] = {soc::ElcdifNextFrameEndNs(),
                             soc::PxpNextEventNs(), NextActionNs(), StopNs()};
  for (uint64_t other : others)
    if (other < next) next = other;
  return next;
}

bool CanDeliver() {
  return !Delivering;
}

void AfterStop() {
  Delivering = false;
}

} // namespace sim::internal

// Only device interrupts go through the interrupt controller. The number is
// compared as an int: callers may pass any number, whatever the enum names.
static bool IsDeviceIrq(IRQn_Type aIrq) {
  const int number = aIrq;
  return number >= 0 && number < IrqCount;
}

namespace sim {

bool IrqEnabled(IRQn_Type aIrq) {
  return IsDeviceIrq(aIrq) && IrqEnabledBits[aIrq];
}

uint8_t IrqPriority(IRQn_Type aIrq) {
  return IsDeviceIrq(aIrq) ? IrqPriorities[aIrq] : 0;
}

} // namespace sim

static status_t SetIrq(IRQn_Type aIrq, bool aEnabled) {
  soc::CallPoint();
  if (!IsDeviceIrq(aIrq)) return kStatus_Fail;
  IrqEnabledBits[aIrq] = aEnabled;
  return kStatus_Success;
}

status_t EnableIRQ(IRQn_Type aIrq) {
  return SetIrq(aIrq, true);
}
status_t DisableIRQ(IRQn_Type aIrq) {
  return SetIrq(aIrq, false);
}

// Only the implemented top bits of the byte are kept.
void NVIC_SetPriority(IRQn_Type aIrq, uint32_t aPriority) {
  soc::CallPoint();
  if (!IsDeviceIrq(aIrq)) return;
  IrqPriorities[aIrq] =
      static_cast<uint8_t>(aPriority << (8 - __NVIC_PRIO_BITS));
}
