// Platform hooks of the runtime and the graphics engine: memory from the
// system's heap, time and console from the board layer, single-precision
// mathematics in degrees.
#include "vqextrte.h"

#include <math.h>
#include <string.h>

#include "board_sdk.h"
#include "vq_bsp_clock.h"
#include "vq_bsp_console.h"
#include "vqdebug.h"
#include "vqforget.h"
#include "vqheap.h"

void* VqAlloc(int aSize) {
  return VqAllocHeapBlock(aSize);
}

void VqFree(void* aMemory) {
  VqFreeHeapBlock(aMemory);
}

void VqZero(void* aDstPtr, int aCount) {
  memset(aDstPtr, 0, aCount);
}

void VqFill(void* aDstPtr, unsigned char aValue, int aCount) {
  memset(aDstPtr, aValue, aCount);
}

void VqMove(void* aDstPtr, const void* aSrcPtr, int aCount) {
  memmove(aDstPtr, aSrcPtr, aCount);
}

void VqCopy(void* aDstPtr, const void* aSrcPtr, int aCount) {
  memcpy(aDstPtr, aSrcPtr, aCount);
}

XUInt32 VqGetTicks() {
  return VqBspClockGetTicks();
}

XUInt32 VqGetTime() {
  return VqBspClockGetTime();
}

// Terminals expect CR LF at the end of a line.
void VqConsoleOutput(const char* aMessage) {
  for (; *aMessage; aMessage++) {
    if (*aMessage == '\n') VqBspConsolePutCharacter('\r');
    VqBspConsolePutCharacter((unsigned char)*aMessage);
  }
}

void VqPanic() {
  VqPrint("\nPANIC: System halted\n");
  BOARD_StopProcessor();
}

static constexpr XFloat RadiansPerDegree = 0.017453292f;
static constexpr XFloat DegreesPerRadian = 57.29578f;

XFloat VqMathSin(XFloat aAngle) {
  return sinf(aAngle * RadiansPerDegree);
}

XFloat VqMathCos(XFloat aAngle) {
  return cosf(aAngle * RadiansPerDegree);
}

XFloat VqMathArcCos(XFloat aValue) {
  return acosf(aValue) * DegreesPerRadian;
}

XFloat VqMathSqrt(XFloat aValue) {
  return sqrtf(aValue);
}

XFloat VqMathPow(XFloat aA, XFloat aB) {
  return powf(aA, aB);
}

XFloat VqMathCeil(XFloat aValue) {
  return ceilf(aValue);
}

XFloat VqMathRound(XFloat aValue) {
  return floorf(aValue + 0.5f);
}

// The generator is our own rather than the C library's, so that the
// simulator and every board build draw the same numbers from the same seed:
// a 32-bit xorshift, seeded from the clock on the first use of either random
// hook after the start, of which the top 31 bits are used.
static XUInt32 RandomState;

void VqForgetRandomSeed() {
  RandomState = 0;
}

static XInt32 NextRandom() {
  if (!RandomState) // never the fixed point 0
    RandomState = VqBspClockGetTime() | 0x80000000u;
  RandomState ^= RandomState << 13;
  RandomState ^= RandomState >> 17;
  RandomState ^= RandomState << 5;
  return (XInt32)(RandomState >> 1);
}

// a + ((x * (b - a)) >> 16) with x a 16-bit mix of the generator's bits. The
// product is kept in 64 bits: in 32 bits it wraps once b - a exceeds 2^15
// and the result would leave the range.
XInt32 VqMathRandInt32(XInt32 aValue1, XInt32 aValue2) {
  XUInt32 r = (XUInt32)NextRandom();
  int64_t x = (r & 0xFFFF) ^ (r >> 16);
  int64_t range = (int64_t)aValue2 - aValue1;
  return (XInt32)(aValue1 + ((x * range) >> 16));
}

XFloat VqMathRandFloat(XFloat aValue1, XFloat aValue2) {
  return aValue1 + (XFloat)NextRandom() * (aValue2 - aValue1) * 0x1p-31f;
}
