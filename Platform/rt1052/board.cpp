// Our own board services, beside the SDK's on the board as with the
// stand-in.
#include "board_sdk.h"

// The compiler keeps every iteration: the loop's counter is volatile.
void BOARD_BusyLoop(uint32_t aCount) {
  volatile uint32_t done = 0;
  while (done < aCount)
    done = done + 1;
}

void BOARD_StopProcessor() {
  asm volatile("cpsid i" ::: "memory");
  for (;;)
    asm volatile("wfi");
}
