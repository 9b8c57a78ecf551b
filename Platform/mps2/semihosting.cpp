#include "semihosting.h"

#include <string.h>

namespace {

enum Operation : uint32_t {
  SysOpen = 0x01,
  SysClose = 0x02,
  SysWrite0 = 0x04,
  SysWrite = 0x05,
  SysTime = 0x11,
  SysGetCmdline = 0x15,
  SysExit = 0x18,
  SysExitExtended = 0x20,
};

// The open call's mode numbers follow fopen's: 5 is "wb".
constexpr uint32_t OpenWriteBinary = 5;

// Reasons of the exit call.
constexpr uint32_t ApplicationExit = 0x20026;
constexpr uint32_t RunTimeErrorUnknown = 0x20023;

// The host services the trap while the core is stopped; it may read and
// write the memory the argument points to.
uint32_t Call(Operation aOperation, const void* aArgument) {
  register uint32_t r0 asm("r0") = aOperation;
  register const void* r1 asm("r1") = aArgument;
  asm volatile("bkpt 0xAB" : "+r"(r0) : "r"(r1) : "memory");
  return r0;
}

} // namespace

namespace mps2 {

void HostWrite(const char* aText) {
  Call(SysWrite0, aText);
}

bool HostCommandLine(char* aBuffer, int aSize) {
  struct {
    char* buffer;
    int size;
  } block = {aBuffer, aSize};
  if (aSize <= 0 || Call(SysGetCmdline, &block) != 0) return false;
  aBuffer[block.size < aSize ? block.size : aSize - 1] = 0;
  return true;
}

int HostCreateFile(const char* aName) {
  const uint32_t block[3] = {reinterpret_cast<uintptr_t>(aName),
                             OpenWriteBinary, strlen(aName)};
  return static_cast<int>(Call(SysOpen, block));
}

bool HostWriteFile(int aHandle, const void* aData, uint32_t aSize) {
  const uint32_t block[3] = {static_cast<uint32_t>(aHandle),
                             reinterpret_cast<uintptr_t>(aData), aSize};
  // The host answers with the number of bytes it did not write.
  return Call(SysWrite, block) == 0;
}

bool HostCloseFile(int aHandle) {
  const uint32_t block[1] = {static_cast<uint32_t>(aHandle)};
  return Call(SysClose, block) == 0;
}

uint32_t HostTime() {
  return Call(SysTime, nullptr);
}

void HostExit(int aStatus) {
  // The extended call carries the status; a host without it at least learns
  // success or failure from the plain one.
  const uint32_t block[2] = {ApplicationExit, static_cast<uint32_t>(aStatus)};
  Call(SysExitExtended, block);
  const uintptr_t reason = aStatus == 0 ? ApplicationExit : RunTimeErrorUnknown;
  Call(SysExit, reinterpret_cast<const void*>(reason));
  for (;;)
    asm volatile("wfi");
}

} // namespace mps2
