// Platform hooks: how the portable runtime and graphics engine reach memory,
// time, the console and the mathematics library.
#pragma once

#include "vqtypes.h"

void* VqAlloc(int aSize);
void VqFree(void* aMemory);
void VqZero(void* aDstPtr, int aCount);
void VqFill(void* aDstPtr, unsigned char aValue, int aCount);
void VqMove(void* aDstPtr, const void* aSrcPtr, int aCount);
void VqCopy(void* aDstPtr, const void* aSrcPtr, int aCount);

XUInt32 VqGetTicks();
XUInt32 VqGetTime();

void VqConsoleOutput(const char* aMessage);
[[noreturn]] void VqPanic();

XFloat VqMathSin(XFloat aAngle);
XFloat VqMathCos(XFloat aAngle);
XFloat VqMathArcCos(XFloat aValue);
XFloat VqMathSqrt(XFloat aValue);
XFloat VqMathPow(XFloat aA, XFloat aB);
XFloat VqMathCeil(XFloat aValue);
XFloat VqMathRound(XFloat aValue);
XInt32 VqMathRandInt32(XInt32 aValue1, XInt32 aValue2);
XFloat VqMathRandFloat(XFloat aValue1, XFloat aValue2);
