// The LCD controller's frame ends and the accelerator's completions on the
// emulated core. Nothing in the machine runs the models, so the wake-up
// timer is kept armed for their next event: a wait for an interrupt ends
// there, the event is delivered from the timer's interrupt, and the
// device's interrupt is raised while its flag is up.
#pragma once

#include <stdint.h>

namespace mps2 {

// Runs the events due by now, then raises the interrupt of each device
// whose flag is up. Interrupts get through while the accelerator writes its
// pixels; a delivery they make meanwhile does nothing.
void DeliverDeviceEvents();

// Arms the wake-up for the next device event, or two cycles short of the
// next tick if that comes first (a sleep the tick ends loses a period);
// disarms it when no event is coming. Leaves a busy wait's sleep and a
// delivery under way alone.
// `aLookAgain` wakes soon enough for an operation the accelerator may have
// started since.
void ArmForDeviceEvents(bool aLookAgain = false);

// Whether the timer is armed for the event that is next now, and soon
// enough while the accelerator is on.
bool ArmedForNextDeviceEvent();

// Cycles from now to the next device event (at least 1), or `aLimit` if it
// is further away or none is coming.
uint32_t CyclesToDeviceEvent(uint32_t aLimit);

} // namespace mps2
