// Runs the firmware on the caller's thread. The end of the run unwinds the
// firmware with longjmp: its frames are all trivially destructible.
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>

#include "sim_internal.h"

using namespace sim::internal;

static jmp_buf StopPoint;
static bool Running;
static uint64_t RequestedStopNs = Never;
static bool BusyLooping;

namespace sim::internal {

void SetBusyLooping(bool aLooping) {
  BusyLooping = aLooping;
}

uint64_t StopNs() {
  if (!Running) return Never;
  // Elsewhere the end is not due yet, and no wait is cut short for it.
  if (CurrentConfig().endInBusyLoop && !BusyLooping) return Never;
  const uint64_t durationMs = CurrentConfig().durationMs;
  const uint64_t end = durationMs ? durationMs * NsPerMs : Never;
  return RequestedStopNs < end ? RequestedStopNs : end;
}

void StopWhenOver(uint64_t aNow) {
  if (aNow >= StopNs()) longjmp(StopPoint, 1);
}

} // namespace sim::internal

namespace sim {

int Run(int (*aEntry)()) {
  if (Running) {
    fprintf(stderr, "sim: Run called while the firmware runs\n");
    abort();
  }
  RequestedStopNs = Never;
  BusyLooping = false;
  if (setjmp(StopPoint)) {
    Running = false;
    BusyLooping = false;
    AfterStop();
    return 0;
  }
  Running = true;
  const int result = aEntry();
  Running = false;
  return result;
}

void RequestStop() {
  if (Running) RequestedStopNs = Now();
}

} // namespace sim
