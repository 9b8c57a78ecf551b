// A one-shot wake-up on the first counter of the machine's dual timer: for
// the sleeps of the busy wait, and between them for the devices' events.
// Its interrupt ranks below all of the firmware's, the tick's included.
#pragma once

#include <stdint.h>

namespace mps2 {

// Stopped, with its interrupt's priority set; at power-up.
void ResetWakeTimer();

// Raises the timer's interrupt `aCycles` core clock cycles from now (at
// least one); an armed timer is started over.
void ArmWakeTimer(uint32_t aCycles);
void DisarmWakeTimer();

// Whether the armed time is over, handled or not (interrupts may be masked).
bool WakeTimerFired();

// A sleep of the busy wait owns the timer from its start to its end; the
// device events leave it alone meanwhile.
void StartSleep(uint32_t aCycles);
void EndSleep();
bool WakeTimerSleeping();

} // namespace mps2
