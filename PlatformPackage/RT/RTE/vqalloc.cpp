/*
 * Loops around VqAlloc until it yields a block or neither the cache nor the collector frees more.
 */
#include "vqalloc.h"

#include "vqdebug.h"
#include "vqextrte.h"
#include "vqobject.h"

void* VqAllocMemory(int aSize, int aErrorCode, XAllocFailure aFailure,
                    XFreeCacheProc aFreeCache) {
  for (;;) {
    if (void* memory = VqAlloc(aSize)) return memory;
    // The callback must return 0 eventually; until it does, a failing request never reaches the
    // collector.
    if (aFreeCache && aFreeCache()) continue;
    if (!VqImmediateReclaimMemory(aErrorCode)) break;
  }
  if (aFailure == XAllocFailure::Quiet) return nullptr;
  VqError(aErrorCode);
  if (aFailure == XAllocFailure::Panic) VqPanic();
  return nullptr;
}
