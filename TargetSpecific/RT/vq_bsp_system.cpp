/*
 * Runs the board's start-up steps in order, the debug console after pins and clocks.
 */
#include "vq_bsp_system.h"

#include "board_sdk.h"

void VqBspSystemInit() {
  BOARD_ConfigMPU();
  BOARD_InitPins();
  BOARD_InitI2C1Pins();
  BOARD_InitSemcPins();
  BOARD_BootClockRUN();
  BOARD_InitDebugConsole();
}

void VqBspSystemDone() {}
