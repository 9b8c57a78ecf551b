// The one allocation path of the runtime and the engine: when the heap has no
// block, free cache entries, then ask the collector, retrying after each step
// that helped, and only then give up the way the caller needs.
#pragma once

#include "vqtypes.h"

// Frees some cache entries; nonzero while there was something to free.
typedef int (*XFreeCacheProc)();

// How an allocation gives up.
enum class XAllocFailure {
  Report, // reports the caller's error code and returns null
  Panic,  // reports it and halts: a runtime record the system needs
  Quiet,  // returns null; the caller reports, with its details, after undoing
};

// aSize bytes from the heap, or what aFailure says once aFreeCache (null: no
// cache to free) and VqImmediateReclaimMemory(aErrorCode) gave nothing more.
// The block is not counted in the memory counters: the caller counts it.
void* VqAllocMemory(int aSize, int aErrorCode, XAllocFailure aFailure,
                    XFreeCacheProc aFreeCache = nullptr);
