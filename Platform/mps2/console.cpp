// Every semihosting call stops the emulated core, so the console collects a
// line and sends it in one call.
#include "console.h"

#include "board_sdk.h"
#include "semihosting.h"

static char Line[256];
static int Length;

namespace mps2 {

void ConsoleFlush() {
  if (Length == 0) return;
  Line[Length] = 0;
  HostWrite(Line);
  Length = 0;
}

} // namespace mps2

void BOARD_InitDebugConsole() {}

int DbgConsole_Putchar(int aChar) {
  // The host call takes zero-terminated text.
  if (aChar == 0) return aChar;
  Line[Length++] = static_cast<char>(aChar);
  if (aChar == '\n' || Length == sizeof Line - 1) mps2::ConsoleFlush();
  return aChar;
}
