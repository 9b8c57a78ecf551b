// Calls to the debug host through the semihosting trap: console text, the
// command line, the host's clock and the exit status.
#pragma once

#include <stdint.h>

namespace mps2 {

// Writes a zero-terminated text to the host's console.
void HostWrite(const char* aText);

// Copies the command line the host was given into `aBuffer` (zero
// terminated); returns false when the host has none.
bool HostCommandLine(char* aBuffer, int aSize);

// The host's wall clock in seconds since 1970-01-01 00:00:00 UTC.
uint32_t HostTime();

// Ends the emulation with `aStatus` as the emulator's exit status.
[[noreturn]] void HostExit(int aStatus);

} // namespace mps2
