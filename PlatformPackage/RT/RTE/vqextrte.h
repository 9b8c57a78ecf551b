// Platform hooks: how the portable runtime and graphics engine reach memory,
// time, the console and the mathematics library.
#pragma once

#include "vqtypes.h"

// A heap block (VqAllocHeapBlock) or null; the caller frees it with VqFree
// and counts it in the memory counters. Engine records take VqAllocMemory.
void* VqAlloc(int aSize);
void VqFree(void* aMemory);
// Byte operations over aCount bytes; VqMove allows overlapping areas.
void VqZero(void* aDstPtr, int aCount);
void VqFill(void* aDstPtr, unsigned char aValue, int aCount);
void VqMove(void* aDstPtr, const void* aSrcPtr, int aCount);
void VqCopy(void* aDstPtr, const void* aSrcPtr, int aCount);

// Milliseconds since start (wraps after 49.7 days); seconds since 1970.
XUInt32 VqGetTicks();
XUInt32 VqGetTime();

// The text on the serial console, each line end as CR LF.
void VqConsoleOutput(const char* aMessage);
// Prints "PANIC: System halted" and stops the processor for ever.
[[noreturn]] void VqPanic();

// Single precision; angles in degrees. The random numbers lie between the
// two values and come from the system's own generator, seeded by the clock.
XFloat VqMathSin(XFloat aAngle);
XFloat VqMathCos(XFloat aAngle);
XFloat VqMathArcCos(XFloat aValue);
XFloat VqMathSqrt(XFloat aValue);
XFloat VqMathPow(XFloat aA, XFloat aB);
XFloat VqMathCeil(XFloat aValue);
XFloat VqMathRound(XFloat aValue);
XInt32 VqMathRandInt32(XInt32 aValue1, XInt32 aValue2);
XFloat VqMathRandFloat(XFloat aValue1, XFloat aValue2);
