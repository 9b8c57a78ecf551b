#include "semihosting.h"

namespace {

enum Operation : uint32_t {
  SysWrite0 = 0x04,
  SysTime = 0x11,
  SysGetCmdline = 0x15,
  SysExit = 0x18,
  SysExitExtended = 0x20,
};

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
