// The system's heap: small blocks first fit from the low end of each pool,
// large blocks best fit from the high end, with a consistency check that the
// main loop runs after every busy pass.
#pragma once

#include "vqtypes.h"

int VqInitHeap(int aThreshold);
void VqDoneHeap();
int VqAddHeapMemoryPool(void* aAddress, int aSize);
void* VqAllocHeapBlock(int aSize);
void VqFreeHeapBlock(void* aMemory);
XBool VqIsHeapPtr(void* aPtr);
void VqGetHeapInfo(int* aNoOfPools, int* aTotalSize, int* aFreeSize,
                   int* aNoOfUsedBlocks, int* aNoOfFreeBlocks,
                   int* aSmallestFreeBlock, int* aLargestFreeBlock,
                   XUInt32* aSmallAllocCounter, XUInt32* aLargeAllocCounter,
                   XUInt32* aFreeCounter);
void VqDumpHeap(int aDumpBlocks);
XBool VqVerifyHeap();
