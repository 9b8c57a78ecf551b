// The start-up's hooks into the drivers the image has: the stand-in's or
// the chip SDK's.
#pragma once

namespace rt1052 {

// The system's set-up at reset, before any of the firmware's code runs.
void PowerUp();

// The vector table points the tick here; it runs the firmware's handler.
void SysTickEntry();

} // namespace rt1052
