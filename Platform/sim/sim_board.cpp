// Power-up, board start-up, clocks, the debug UART and the processor halt.
#include <stdio.h>
#include <unistd.h>

#include "board_sdk.h"
#include "sim_internal.h"
#include "soc_host.h"
#include "soc_reset.h"

static sim::Config Current;

static const uint32_t CpuClockHz = 600000000;
static const uint32_t Usb1PllClockHz = 480000000;

namespace sim::internal {

const Config& CurrentConfig() {
  return Current;
}

} // namespace sim::internal

namespace sim {

void PowerUp(const Config& aConfig) {
  Current = aConfig;
  internal::ClockReset(aConfig.time);
  internal::ActionsReset();
  internal::CoreReset();
  soc::PeripheralsReset(aConfig.rtcSeconds);
  internal::CacheReset();
  internal::MapSdram();
}

} // namespace sim

// Memory protection, pins and clock trees need no model: the simulated
// board is ready as soon as it is powered.
void BOARD_ConfigMPU() {
  soc::CallPoint();
}
void BOARD_InitPins() {
  soc::CallPoint();
}
void BOARD_InitI2C1Pins() {
  soc::CallPoint();
}
void BOARD_InitSemcPins() {
  soc::CallPoint();
}
void BOARD_BootClockRUN() {
  soc::CallPoint();
}
void BOARD_InitDebugConsole() {
  soc::CallPoint();
}

uint32_t CLOCK_GetFreq(clock_name_t aClock) {
  soc::CallPoint();
  switch (aClock) {
  case kCLOCK_CpuClk:
    return CpuClockHz;
  case kCLOCK_Usb1PllClk:
    return Usb1PllClockHz;
  }
  return 0;
}

int DbgConsole_Putchar(int aChar) {
  soc::CallPoint();
  if (Current.console)
    Current.console(static_cast<char>(aChar), Current.consoleContext);
  return aChar;
}

void BOARD_StopProcessor() {
  // The console's sink may buffer; what the firmware said last must show.
  fflush(nullptr);
  _exit(3);
}
