// SoC time on the emulated core: counted by the system tick the firmware
// programs, to the counter's resolution.
#pragma once

#include <stdint.h>

namespace mps2 {

// Ends the run (exit status 0) once SoC time reaches `aEndNs`; 0 runs on.
void SetRunEnd(uint64_t aEndNs);

// Whether the system tick is counting and its interrupt gets through.
bool TickRunning();

} // namespace mps2
