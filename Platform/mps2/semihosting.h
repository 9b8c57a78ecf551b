// Calls to the debug host through the semihosting trap: console text, the
// command line, the host's clock, files on the host and the exit status.
#pragma once

#include <stdint.h>

namespace mps2 {

// Writes a zero-terminated text to the host's console.
void HostWrite(const char* aText);

// Copies the command line the host was given into `aBuffer` (zero
// terminated); returns false when the host refuses (it does when the line
// does not fit).
bool HostCommandLine(char* aBuffer, int aSize);

// The host's wall clock in seconds since 1970-01-01 00:00:00 UTC.
uint32_t HostTime();

// Creates or empties the host's file `aName` for writing; returns its
// handle, or -1 when the host refuses.
int HostCreateFile(const char* aName);
// Whether the host took all `aSize` bytes.
bool HostWriteFile(int aHandle, const void* aData, uint32_t aSize);
// Whether the host closed the file without a problem.
bool HostCloseFile(int aHandle);

// Ends the emulation with `aStatus` as the emulator's exit status.
[[noreturn]] void HostExit(int aStatus);

} // namespace mps2
