// SoC time the emulated core spends on the firmware's own work. Left out:
// the firmware's waits (from its idle mark to its active mark) and, while it
// works, the board's models running on the same core (call points, device
// events, the PXP's pixel work). Under the emulator's instruction counting
// every instruction takes the same time, so this time is the firmware's
// instruction count times that.
#pragma once

#include <stdint.h>

namespace frame_meter {

// Starts a measurement with both sums at 0.
void Start();
// Since the start: the firmware's work and the models' share of it.
uint64_t WorkNs();
uint64_t ModelNs();

} // namespace frame_meter
