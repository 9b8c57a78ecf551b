// The system's heap: small blocks first fit from the low end of each pool,
// large blocks best fit from the high end, with a consistency check that the
// main loop runs after every busy pass.
#pragma once

#include "vqtypes.h"

// Forgets every pool and whatever the runtime kept in them (objects,
// strings, signals, observers, timers, resource records, caches), and sets
// the memory counters to 0; requests up to aThreshold bytes (<= 0: 128)
// count as small. Always 1.
int VqInitHeap(int aThreshold);
// Forgets every pool; their memory stays the caller's.
void VqDoneHeap();
// Adds aSize bytes at aAddress (aligned to 4 inside) as a pool, which the
// caller keeps alive while the heap uses it. 0 on error 334.
int VqAddHeapMemoryPool(void* aAddress, int aSize);
// A block of at least aSize bytes, 4-aligned; null when none fits, for a
// size outside 1..0x0FFFFFFF, or on error 322 (no pool).
void* VqAllocHeapBlock(int aSize);
// Gives a block back; null is ignored. A pointer that is no block of ours
// is reported (errors 323 to 333) and nothing is freed.
void VqFreeHeapBlock(void* aMemory);
// Whether the address lies inside one of the pools.
XBool VqIsHeapPtr(void* aPtr);
// Any pointer may be null for a figure not wanted. Sizes in bytes.
void VqGetHeapInfo(int* aNoOfPools, int* aTotalSize, int* aFreeSize,
                   int* aNoOfUsedBlocks, int* aNoOfFreeBlocks,
                   int* aSmallestFreeBlock, int* aLargestFreeBlock,
                   XUInt32* aSmallAllocCounter, XUInt32* aLargeAllocCounter,
                   XUInt32* aFreeCounter);
// Prints every pool's figures, and each block with aDumpBlocks.
void VqDumpHeap(int aDumpBlocks);
// Checks every pool; reports each inconsistent one (error 335 with its
// detail) and returns 0 if any was.
XBool VqVerifyHeap();
