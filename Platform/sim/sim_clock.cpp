// SoC time. Virtual time stands still while the processor works and jumps
// from event to event while it waits; real time follows the host clock.
#include <errno.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

#include "board_sdk.h"
#include "sim_internal.h"
#include "soc_host.h"

using namespace sim::internal;

static sim::TimeMode Mode = sim::TimeMode::Virtual;
static uint64_t VirtualNs;
static uint64_t HostStartNs;
// Busy-loop time short of a whole nanosecond, in 1/23,600 ns.
static uint64_t NsFraction;

static const uint64_t IterationsPerMs = 23600;

static uint64_t HostNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

static void SleepUntilHost(uint64_t aHostNs) {
  timespec until;
  until.tv_sec = time_t(aHostNs / 1000000000u);
  until.tv_nsec = long(aHostNs % 1000000000u);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) ==
         EINTR)
    ;
}

namespace sim::internal {

void ClockReset(TimeMode aMode) {
  Mode = aMode;
  VirtualNs = 0;
  HostStartNs = HostNs();
  NsFraction = 0;
}

uint64_t Now() {
  return Mode == TimeMode::Virtual ? VirtualNs : HostNs() - HostStartNs;
}

void AdvanceTo(uint64_t aNs) {
  if (Mode == TimeMode::Real)
    SleepUntilHost(HostStartNs + aNs);
  else if (aNs > VirtualNs)
    VirtualNs = aNs;
}

} // namespace sim::internal

namespace soc {

uint64_t NowNs() {
  return Now();
}

// Handlers and actions run at each event on the way. The wait ends with a
// call point that started at or after its end, so that in real time every
// tick due by then has been delivered, however late the host woke us.
void Wait(uint64_t aNs) {
  const uint64_t until = Now() + aNs;
  for (;;) {
    const uint64_t now = Now();
    CallPoint();
    if (now >= until) return;
    uint64_t next = CanDeliver() ? NextEventNs() : StopNs();
    if (next > until) next = until;
    AdvanceTo(next);
  }
}

} // namespace soc

namespace sim {

uint64_t NowNs() {
  return Now();
}

} // namespace sim

void BOARD_BusyLoop(uint32_t aCount) {
  const uint64_t scaled = NsFraction + uint64_t(aCount) * NsPerMs;
  NsFraction = scaled % IterationsPerMs;
  SetBusyLooping(true);
  soc::Wait(scaled / IterationsPerMs);
  SetBusyLooping(false);
}

// Returns once the next event has been delivered. A processor that waits
// with nothing left to wake it has stopped for ever.
void __WFI() {
  soc::CallPoint();
  if (!CanDeliver()) return;
  const uint64_t next = NextEventNs();
  if (next == Never) {
    fprintf(stderr, "sim: the processor waits for an interrupt that nothing "
                    "will raise\n");
    fflush(nullptr);
    _exit(3);
  }
  AdvanceTo(next);
  soc::CallPoint();
}
