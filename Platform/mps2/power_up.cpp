#include "power_up.h"

#include "board_sdk.h"
#include "run_options.h"
#include "semihosting.h"
#include "soc_reset.h"
#include "soc_time.h"
#include "wake_timer.h"

#ifndef MPS2_DEFAULT_DURATION_MS
#define MPS2_DEFAULT_DURATION_MS 0
#endif

static char CommandLine[512];
static char Problem[160];

namespace mps2 {

void PowerUp() {
  RunOptions options;
  options.durationNs = uint64_t(MPS2_DEFAULT_DURATION_MS) * 1000000u;
  // The host refuses the command line only when it does not fit.
  const char* problem = Problem;
  if (!HostCommandLine(CommandLine, sizeof CommandLine))
    problem = "the command line is longer than 511 bytes";
  else if (ParseRunOptions(CommandLine, &options, Problem, sizeof Problem))
    problem = nullptr;
  if (problem) {
    HostWrite("tempix_firmware: ");
    HostWrite(problem);
    HostWrite("\n");
    HostExit(2);
  }
  SetRunEnd(options.durationNs);

  // Without a time the clock starts from the host's, as if its battery had
  // kept it.
  soc::PeripheralsReset(options.timeGiven ? options.rtcSeconds : HostTime());
  ResetWakeTimer();
}

} // namespace mps2
