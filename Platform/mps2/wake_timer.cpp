#include "wake_timer.h"

#include "mps2_board.h"

namespace {

struct Counter {
  volatile uint32_t LOAD;
  volatile uint32_t VALUE;
  volatile uint32_t CONTROL;
  volatile uint32_t INTCLR;
  volatile uint32_t RIS;
  volatile uint32_t MIS;
  volatile uint32_t BGLOAD;
};

constexpr uint32_t OneShot = 1u << 0;
constexpr uint32_t Size32 = 1u << 1;
constexpr uint32_t InterruptEnable = 1u << 5;
constexpr uint32_t Enable = 1u << 7;

// The machine's interrupt controller keeps all eight bits of a priority,
// the board's the top four. Below all the firmware can set, the tick's
// lowest included: the devices' work done in this interrupt, an
// accelerator's pixels, lets the firmware's interrupts through, as the
// block beside the core does on the board.
constexpr uint8_t BelowTheFirmware = 0xFF;

// One-shot: a periodic timer that ends a sleep moves the emulator's clock on
// by two of its periods (the single timers and the system tick do).
Counter& WakeCounter() {
  return *reinterpret_cast<Counter*>(mps2::DualTimerAddress);
}

volatile bool Armed;
volatile bool Sleeping;

} // namespace

namespace mps2 {

void ResetWakeTimer() {
  DisarmWakeTimer();
  Sleeping = false;
  *reinterpret_cast<volatile uint8_t*>(NvicIprAddress + DualTimerIrq) =
      BelowTheFirmware;
}

void ArmWakeTimer(uint32_t aCycles) {
  Counter& counter = WakeCounter();
  counter.CONTROL = 0;
  counter.INTCLR = 1;
  counter.LOAD = aCycles ? aCycles : 1;
  Register(NvicIserAddress) = 1u << DualTimerIrq;
  Armed = true;
  counter.CONTROL = Enable | InterruptEnable | Size32 | OneShot;
}

void DisarmWakeTimer() {
  Counter& counter = WakeCounter();
  counter.CONTROL = 0;
  counter.INTCLR = 1;
  Armed = false;
}

bool WakeTimerFired() {
  return !Armed || (WakeCounter().RIS & 1);
}

void StartSleep(uint32_t aCycles) {
  Sleeping = true;
  ArmWakeTimer(aCycles);
}

void EndSleep() {
  DisarmWakeTimer();
  Sleeping = false;
}

bool WakeTimerSleeping() {
  return Sleeping;
}

} // namespace mps2
