#include "vq_bsp_event.h"

#include "board_sdk.h"
#include "vq_bsp_clock.h"

// The main loop polls the touch controller after every wait, so no wait
// may be longer.
static const int MaxWaitMs = 10;
// Empty loop iterations that take one millisecond at the core clock.
static const uint32_t IterationsPerMs = 23600;

// Interrupts do not end the wait early: the loop gets back to its timers
// and the touch controller within the bound anyway.
void VqBspEventWait(int aTimeout) {
  if (aTimeout <= 0) return;

  VqBspClockCpuLoadSetIdle();
  const int ms = aTimeout < MaxWaitMs ? aTimeout : MaxWaitMs;
  for (int i = 0; i < ms; i++)
    BOARD_BusyLoop(IterationsPerMs);
  VqBspClockCpuLoadSetActive();
}
