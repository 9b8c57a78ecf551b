/*
 * Brings up system and console, then runs the engine until VqProcess returns zero.
 */
#include "vq_bsp_console.h"
#include "vq_bsp_system.h"
#include "vqmain.h"

int main() {
  VqBspSystemInit();
  VqBspConsoleInit();

  if (!VqInit())
    return 0;

  VqPrintSystemInfo();

  while (VqProcess())
    ;

  VqDone();
  VqBspSystemDone();
  return 0;
}
