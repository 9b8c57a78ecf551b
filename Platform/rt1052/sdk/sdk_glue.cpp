// Start-up on the chip SDK: its system set-up before any of the firmware's
// code, and the firmware's tick handler straight from the vector table.
#include "board_sdk.h"
#include "start_hooks.h"

namespace rt1052 {

void PowerUp() {
  SystemInit();
}

void SysTickEntry() {
  SysTick_Handler();
}

} // namespace rt1052
