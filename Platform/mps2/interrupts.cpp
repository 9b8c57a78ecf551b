#include "interrupts.h"

#include "board_sdk.h"
#include "device_events.h"
#include "mps2_board.h"
#include "soc_gpio.h"
#include "soc_host.h"
#include "vectors.h"

using mps2::InterruptVectors;
using mps2::Register;

namespace {

constexpr int Words = (InterruptVectors + 31) / 32;

// Interrupts beyond the controller's lines.
volatile uint32_t RelayEnabled[Words];
volatile uint32_t RelayPending[Words];

int ControllerLines() {
  return 32 * static_cast<int>((Register(mps2::IctrAddress) & 0x0F) + 1);
}

uint32_t Bit(int aIrq) {
  return 1u << (aIrq % 32);
}

volatile uint32_t& NvicWord(uintptr_t aBase, int aIrq) {
  return Register(aBase + 4 * static_cast<uintptr_t>(aIrq / 32));
}

void Barrier() {
  asm volatile("dsb\n\tisb" ::: "memory");
}

} // namespace

namespace mps2 {

void RaiseInterrupt(int aIrq) {
  if (aIrq < 0 || aIrq >= InterruptVectors) return;
  if (aIrq < ControllerLines()) {
    NvicWord(NvicIsprAddress, aIrq) = Bit(aIrq);
  } else {
    __atomic_fetch_or(&RelayPending[aIrq / 32], Bit(aIrq), __ATOMIC_SEQ_CST);
    Register(IcsrAddress) = IcsrPendSvSet;
  }
  Barrier();
}

} // namespace mps2

status_t EnableIRQ(IRQn_Type aIrq) {
  const int irq = aIrq;
  if (irq < 0 || irq >= InterruptVectors) return kStatus_Fail;
  if (irq < ControllerLines()) {
    NvicWord(mps2::NvicIserAddress, irq) = Bit(irq);
  } else {
    __atomic_fetch_or(&RelayEnabled[irq / 32], Bit(irq), __ATOMIC_SEQ_CST);
    if (RelayPending[irq / 32] & Bit(irq))
      Register(mps2::IcsrAddress) = mps2::IcsrPendSvSet;
  }
  Barrier();
  return kStatus_Success;
}

status_t DisableIRQ(IRQn_Type aIrq) {
  const int irq = aIrq;
  if (irq < 0 || irq >= InterruptVectors) return kStatus_Fail;
  if (irq < ControllerLines())
    NvicWord(mps2::NvicIcerAddress, irq) = Bit(irq);
  else
    __atomic_fetch_and(&RelayEnabled[irq / 32], ~Bit(irq), __ATOMIC_SEQ_CST);
  Barrier();
  return kStatus_Success;
}

// PendSV keeps its reset priority, as the board's interrupts do.
extern "C" void PendSV_Handler() {
  for (int word = 0; word < Words; word++) {
    uint32_t due;
    while ((due = RelayPending[word] & RelayEnabled[word]) != 0) {
      const int bit = __builtin_ctz(due);
      __atomic_fetch_and(&RelayPending[word], ~(1u << bit), __ATOMIC_SEQ_CST);
      Mps2_VectorTable.interrupts[32 * word + bit]();
    }
  }
}

namespace soc {

// Interrupt lines are sampled at SDK calls on the firmware's thread (a
// handler's own calls must not raise its interrupt again before it clears
// the flag), and the devices' timed events also come from the wake-up
// timer's interrupt.
void CallPoint() {
  uint32_t ipsr;
  asm volatile("mrs %0, ipsr" : "=r"(ipsr));
  if (ipsr != 0) return;
  if (soc::GpioPendingInterrupts(GPIO5, 0xFFFFu))
    mps2::RaiseInterrupt(GPIO5_Combined_0_15_IRQn);
  // A start or stop may have moved the next event.
  mps2::DeliverDeviceEvents();
  if (!mps2::ArmedForNextDeviceEvent()) mps2::ArmForDeviceEvents(true);
}

} // namespace soc
