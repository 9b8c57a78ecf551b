// Board start-up, clocks and the processor stop.
#include "board_sdk.h"
#include "console.h"
#include "mps2_board.h"
#include "semihosting.h"

// The machine comes out of reset ready: no memory protection, pin muxing,
// external memory controller or clock tree to set up.
void BOARD_ConfigMPU() {}
void BOARD_InitPins() {}
void BOARD_InitI2C1Pins() {}
void BOARD_InitSemcPins() {}
void BOARD_BootClockRUN() {}

uint32_t CLOCK_GetFreq(clock_name_t aClock) {
  switch (aClock) {
  case kCLOCK_CpuClk:
    return mps2::CoreClockHz;
  case kCLOCK_Usb1PllClk:
    return mps2::Usb1PllHz;
  }
  return 0;
}

void BOARD_StopProcessor() {
  asm volatile("cpsid i" ::: "memory");
  mps2::ConsoleFlush();
  mps2::HostExit(3);
}
