// GPIO ports: direction, data, pad levels, interrupt modes, mask and flags.
#pragma once

#include <stdint.h>

#include "board_sdk.h"

struct GPIO_Type {
  uint32_t DR;   // output data
  uint32_t GDIR; // 1 = output
  uint32_t PSR;  // pad levels seen by the inputs
  uint8_t ICR[32];
  uint32_t IMR;
  uint32_t ISR; // write 1 to clear
};

namespace soc {

void GpioReset();

// The level an external circuit drives onto an input pad; detects edges and
// levels according to the pin's interrupt mode.
void GpioSetPad(GPIO_Type* aBase, uint32_t aPin, bool aHigh);

// Flags that are both raised and unmasked, within `aMask`.
uint32_t GpioPendingInterrupts(const GPIO_Type* aBase, uint32_t aMask);

} // namespace soc
