#include "vq_bsp_console.h"

#include "board_config.h"
#include "board_sdk.h"

static_assert(!VQ_USE_TERMINAL_INPUT, "the console is output only");

// The system start has set the debug console up already.
void VqBspConsoleInit() {}

void VqBspConsolePutCharacter(unsigned char aCharacter) {
  DbgConsole_Putchar(aCharacter);
}
