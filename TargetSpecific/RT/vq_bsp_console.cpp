#include "vq_bsp_console.h"

#include "board_sdk.h"

// The system start has set the debug console up already.
void VqBspConsoleInit() {}

void VqBspConsolePutCharacter(unsigned char aCharacter) {
  DbgConsole_Putchar(aCharacter);
}
