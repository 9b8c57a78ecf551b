// The stand-in drivers on the board: the peripheral models of Platform/soc
// driven by SoC time from the system tick, their interrupts raised in the
// interrupt controller at the SDK calls. No console: the stand-in has no
// UART, so the debug console's characters go nowhere. The chip SDK's
// drivers replace all of this (see README).
#include "start_hooks.h"

#include "board_sdk.h"
#include "rt1052_board.h"
#include "soc_elcdif.h"
#include "soc_gpio.h"
#include "soc_host.h"
#include "soc_pxp.h"
#include "soc_reset.h"

SysTick_Type* const SysTick =
    reinterpret_cast<SysTick_Type*>(rt1052::SysTickAddress);
SCB_Type* const SCB = reinterpret_cast<SCB_Type*>(rt1052::ScbAddress);
CoreDebug_Type* const CoreDebug =
    reinterpret_cast<CoreDebug_Type*>(rt1052::DemcrAddress);
DWT_Type* const DWT = reinterpret_cast<DWT_Type*>(rt1052::DwtAddress);

namespace {

const uint32_t CyclesPerUs = rt1052::CoreClockHz / 1000000;

volatile uint64_t TickNs;
// The latest time handed out: the counter may be seen reloaded a moment
// before its interrupt is taken.
volatile uint64_t LatestNs;

volatile uint32_t& NvicWord(uintptr_t aBase, int aIrq) {
  return rt1052::Register(aBase + 4 * uintptr_t(aIrq / 32));
}

uint32_t Bit(int aIrq) {
  return 1u << (aIrq % 32);
}

void Raise(IRQn_Type aIrq) {
  NvicWord(rt1052::NvicIsprAddress, aIrq) = Bit(aIrq);
}

} // namespace

namespace rt1052 {

// The peripheral models at reset.
void PowerUp() {
  // No battery keeps the models' clock: the firmware takes its default.
  soc::PeripheralsReset(0);
}

// SoC time is kept beside the firmware's own counter.
void SysTickEntry() {
  TickNs = TickNs + uint64_t(SysTick->LOAD + 1) * 1000 / CyclesPerUs;
  SysTick_Handler();
}

} // namespace rt1052

namespace soc {

uint64_t NowNs() {
  uint32_t primask;
  asm volatile("mrs %0, primask\n\tcpsid i" : "=r"(primask)::"memory");
  const uint32_t counted = SysTick->LOAD - SysTick->VAL;
  uint64_t now = TickNs + uint64_t(counted) * 1000 / CyclesPerUs;
  if (now < LatestNs) now = LatestNs;
  LatestNs = now;
  asm volatile("msr primask, %0" ::"r"(primask) : "memory");
  return now;
}

// From the firmware's thread only, as the models expect.
void CallPoint() {
  uint32_t ipsr;
  asm volatile("mrs %0, ipsr" : "=r"(ipsr));
  if (ipsr != 0) return;
  const uint64_t now = NowNs();
  if (now >= ElcdifNextFrameEndNs()) ElcdifFrameEnd();
  if (now >= PxpNextEventNs()) PxpComplete();
  if (ElcdifInterruptPending()) Raise(LCDIF_IRQn);
  if (PxpInterruptPending()) Raise(PXP_IRQn);
  if (GpioPendingInterrupts(GPIO5, 0xFFFFu)) Raise(GPIO5_Combined_0_15_IRQn);
}

void Wait(uint64_t aNs) {
  const uint64_t end = NowNs() + aNs;
  do
    CallPoint();
  while (NowNs() < end);
}

} // namespace soc

status_t EnableIRQ(IRQn_Type aIrq) {
  if (aIrq < 0 || aIrq >= rt1052::InterruptVectors) return kStatus_Fail;
  NvicWord(rt1052::NvicIserAddress, aIrq) = Bit(aIrq);
  return kStatus_Success;
}

status_t DisableIRQ(IRQn_Type aIrq) {
  if (aIrq < 0 || aIrq >= rt1052::InterruptVectors) return kStatus_Fail;
  NvicWord(rt1052::NvicIcerAddress, aIrq) = Bit(aIrq);
  return kStatus_Success;
}

// The SDK's board files do this set-up on the board; the models need none.
void BOARD_ConfigMPU() {}
void BOARD_InitPins() {}
void BOARD_InitI2C1Pins() {}
void BOARD_InitSemcPins() {}
void BOARD_BootClockRUN() {}
void BOARD_InitDebugConsole() {}

int DbgConsole_Putchar(int aChar) {
  return aChar;
}

uint32_t CLOCK_GetFreq(clock_name_t aClock) {
  switch (aClock) {
  case kCLOCK_CpuClk:
    return rt1052::CoreClockHz;
  case kCLOCK_Usb1PllClk:
    return rt1052::Usb1PllHz;
  }
  return 0;
}
