// The run's options, as the host passes them on the semihosting command
// line; the same as the simulator's:
//
//   --duration SECONDS            stop after that much SoC time (exit 0)
//   --time "YYYY-MM-DD HH:MM:SS"  real-time clock at power-up (UTC)
//
// Words before the first option (the program's name) are skipped.
#pragma once

#include <stdint.h>

namespace mps2 {

struct RunOptions {
  uint64_t durationNs = 0; // 0: no end
  bool timeGiven = false;
  uint32_t rtcSeconds = 0;
};

// Fills `aOptions` from `aCommandLine`; on a bad option returns false with
// one line naming the problem in `aMessage`.
bool ParseRunOptions(const char* aCommandLine, RunOptions* aOptions,
                     char* aMessage, int aMessageSize);

} // namespace mps2
