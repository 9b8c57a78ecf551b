// What the peripheral models need from the core they sit beside. The host
// simulation implements these; the emulated core will do the same.
#pragma once

#include <stdint.h>

namespace soc {

// SoC time since power-up.
uint64_t NowNs();

// Every SDK call starts here: interrupts that are due get delivered.
void CallPoint();

// The processor waits `aNs` of SoC time; what falls due meanwhile is
// delivered on the way.
void Wait(uint64_t aNs);

} // namespace soc
