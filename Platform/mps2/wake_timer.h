// A one-shot wake-up for the sleeps of the busy wait, on the first counter
// of the machine's dual timer.
#pragma once

#include <stdint.h>

namespace mps2 {

// Raises the timer's interrupt `aCycles` core clock cycles from now (at
// least one); an armed timer is started over.
void ArmWakeTimer(uint32_t aCycles);
void DisarmWakeTimer();

// Whether the armed time is over, handled or not (interrupts may be masked).
bool WakeTimerFired();

} // namespace mps2
