// The system's heap. Each pool starts with a header and is tiled by blocks
// without gaps; free blocks form an address-ordered, doubly linked list and
// carry a footer, so that a block can find a free predecessor and the whole
// structure can be checked. Small blocks are taken first fit from the low
// end, large ones best fit from the high end, apart from a movable border.
#include "vqheap.h"

#include "vqdebug.h"
#include "vqforget.h"
#include "vqrteerrors.h"

// Block addresses are handled as 32-bit numbers: a damaged size must wrap
// round like the hardware does, not become undefined pointer arithmetic.
typedef XUInt32 XAddress;

struct XHeapPool {
  XHeapPool* Next;
  XHeapPool* Prev;
  XUInt32 TotalSize;
  XUInt32 FreeSize;
  XUInt32 NoOfFreeBlocks;
  XUInt32 NoOfUsedBlocks;
  XAddress Start;
  XAddress Guard;
  XAddress FirstFree;
  XAddress LastFree;
  XAddress Border;
  XUInt32 SmallAllocCounter;
  XUInt32 LargeAllocCounter;
  XUInt32 FreeCounter;
};
static_assert(sizeof(XHeapPool) == 56, "the pool header is 14 words");

static constexpr XUInt32 USED = 1;
static constexpr XUInt32 PREV_FREE = 2;
static constexpr XUInt32 FLAGS = USED | PREV_FREE;

static constexpr XUInt32 MinBlockSize = 16;
static constexpr XUInt32 MinPoolSize = 1024;
static constexpr int MaxRequest = 0x0FFFFFFF;
static constexpr int DefaultThreshold = 128;

static XHeapPool* FirstPool;
static XHeapPool* LastPool;
static XUInt32 Threshold = DefaultThreshold;

// Block words: header, the two free-list links and the footer.
static inline XUInt32& Word(XAddress aAddress) {
  return *reinterpret_cast<XUInt32*>(aAddress);
}
static inline XUInt32& Header(XAddress aBlock) {
  return Word(aBlock);
}
static inline XUInt32 SizeOf(XAddress aBlock) {
  return Word(aBlock) & ~FLAGS;
}
static inline XAddress& NextFree(XAddress aBlock) {
  return Word(aBlock + 4);
}
static inline XAddress& PrevFree(XAddress aBlock) {
  return Word(aBlock + 8);
}
static inline XAddress& Footer(XAddress aBlock, XUInt32 aSize) {
  return Word(aBlock + aSize - 4);
}
static inline XAddress AddressOf(const void* aPointer) {
  return reinterpret_cast<XAddress>(aPointer);
}

// Stale headers and links inside a merged block must not look like blocks.
static void Erase(XAddress aBlock) {
  Header(aBlock) = 0;
  NextFree(aBlock) = 0;
  PrevFree(aBlock) = 0;
}

// Makes a block free with the given size: plain header and a footer.
static void MarkFree(XAddress aBlock, XUInt32 aSize) {
  Header(aBlock) = aSize;
  Footer(aBlock, aSize) = aBlock;
}

static void LinkBetween(XHeapPool* aPool, XAddress aPrev, XAddress aNext,
                        XAddress aBlock) {
  NextFree(aBlock) = aNext;
  PrevFree(aBlock) = aPrev;
  if (aPrev)
    NextFree(aPrev) = aBlock;
  else
    aPool->FirstFree = aBlock;
  if (aNext)
    PrevFree(aNext) = aBlock;
  else
    aPool->LastFree = aBlock;
}

static void Unlink(XHeapPool* aPool, XAddress aBlock) {
  XAddress next = NextFree(aBlock);
  XAddress prev = PrevFree(aBlock);
  if (prev)
    NextFree(prev) = next;
  else
    aPool->FirstFree = next;
  if (next)
    PrevFree(next) = prev;
  else
    aPool->LastFree = prev;
}

// aNew takes aOld's place in the free list.
static void Replace(XHeapPool* aPool, XAddress aOld, XAddress aNew) {
  LinkBetween(aPool, PrevFree(aOld), NextFree(aOld), aNew);
}

static XHeapPool* PoolOf(XAddress aAddress) {
  for (XHeapPool* pool = FirstPool; pool; pool = pool->Next)
    if (aAddress >= pool->Start && aAddress < pool->Guard) return pool;
  return nullptr;
}

int VqInitHeap(int aThreshold) {
  FirstPool = nullptr;
  LastPool = nullptr;
  Threshold = aThreshold > 0 ? aThreshold : DefaultThreshold;
  VqForgetRuntimeRecords();
  return 1;
}

void VqDoneHeap() {
  FirstPool = nullptr;
  LastPool = nullptr;
  Threshold = DefaultThreshold;
}

int VqAddHeapMemoryPool(void* aAddress, int aSize) {
  XAddress address = AddressOf(aAddress);
  int skip = (int)((4 - (address & 3)) & 3);
  address += skip;
  int size = (aSize - skip) & ~3;
  if (size - (int)sizeof(XHeapPool) < (int)MinPoolSize) {
    VqError(VQ_ERROR_POOL_TOO_SMALL);
    return 0;
  }

  XHeapPool* pool = reinterpret_cast<XHeapPool*>(address);
  pool->Next = nullptr;
  pool->Prev = LastPool;
  pool->TotalSize = size - sizeof(XHeapPool);
  pool->FreeSize = pool->TotalSize - 4;
  pool->NoOfFreeBlocks = 1;
  pool->NoOfUsedBlocks = 0;
  pool->Start = address + sizeof(XHeapPool);
  pool->Guard = address + size;
  pool->FirstFree = pool->Start;
  pool->LastFree = pool->Start;
  pool->Border = pool->Start;
  pool->SmallAllocCounter = 0;
  pool->LargeAllocCounter = 0;
  pool->FreeCounter = 0;

  MarkFree(pool->Start, pool->TotalSize);
  NextFree(pool->Start) = 0;
  PrevFree(pool->Start) = 0;

  if (LastPool)
    LastPool->Next = pool;
  else
    FirstPool = pool;
  LastPool = pool;
  return 1;
}

// First fit from the low end.
static XAddress FindSmall(const XHeapPool* aPool, XUInt32 aSize) {
  for (XAddress block = aPool->FirstFree; block; block = NextFree(block))
    if (SizeOf(block) >= aSize) return block;
  return 0;
}

// Best fit among the free blocks above the border (the highest of equal
// sizes), else first fit downwards from the border.
static XAddress FindLarge(const XHeapPool* aPool, XUInt32 aSize) {
  XAddress block = aPool->LastFree;
  XAddress best = 0;
  for (; block && block > aPool->Border; block = PrevFree(block))
    if (SizeOf(block) >= aSize && (!best || SizeOf(block) < SizeOf(best)))
      best = block;
  if (best) return best;
  for (; block; block = PrevFree(block))
    if (SizeOf(block) >= aSize) return block;
  return 0;
}

// Allocates aSize bytes of the free block aBlock: its lower part for a small
// request, its upper part for a large one. A surplus too small to be a free
// block of its own stays with the allocation.
static XAddress Take(XHeapPool* aPool, XAddress aBlock, XUInt32 aSize,
                     XBool aSmall) {
  XUInt32 size = SizeOf(aBlock);
  XAddress end = aBlock + size;
  XUInt32 rest = size - aSize;

  if (rest < MinBlockSize) {
    Unlink(aPool, aBlock);
    aPool->FreeSize -= size - 4;
    aPool->NoOfFreeBlocks--;
    Header(aBlock) = size | USED;
    if (end != aPool->Guard) Header(end) &= ~PREV_FREE;
    return aBlock;
  }

  // The remainder stays free, so only the allocated bytes leave FreeSize.
  aPool->FreeSize -= aSize;
  if (aSmall) {
    XAddress remainder = aBlock + aSize;
    Replace(aPool, aBlock, remainder);
    MarkFree(remainder, rest);
    Header(aBlock) = aSize | USED;
    if (end != aPool->Guard) Header(end) |= PREV_FREE;
    return aBlock;
  }

  XAddress used = end - aSize;
  MarkFree(aBlock, rest);
  Header(used) = aSize | USED | PREV_FREE;
  if (end != aPool->Guard) Header(end) &= ~PREV_FREE;
  return used;
}

void* VqAllocHeapBlock(int aSize) {
  if (aSize < 1 || aSize > MaxRequest) return nullptr;
  if (!FirstPool) {
    VqError(VQ_ERROR_NO_POOL);
    return nullptr;
  }

  XUInt32 size = (((XUInt32)aSize + 3) & ~3u) + 4;
  if (size < MinBlockSize) size = MinBlockSize;
  XBool small = size < Threshold;

  XHeapPool* pool = small ? FirstPool : LastPool;
  XAddress block = 0;
  for (; pool; pool = small ? pool->Next : pool->Prev) {
    block = small ? FindSmall(pool, size) : FindLarge(pool, size);
    if (block) break;
  }
  if (!block) return nullptr;

  XAddress used = Take(pool, block, size, small);
  pool->NoOfUsedBlocks++;
  if (small) {
    pool->SmallAllocCounter++;
    if (used > pool->Border) pool->Border = used;
  } else {
    pool->LargeAllocCounter++;
    // Halfway down, counted in whole 12-byte steps.
    if (used < pool->Border)
      pool->Border = used + (pool->Border - used) / 12 / 2 * 12;
  }
  return reinterpret_cast<void*>(used + 4);
}

// What went wrong while freeing: an error code and its second value.
struct XHeapFault {
  int Code;
  int Info;
};

// The block aBlock of aSize bytes joins its free predecessor, whose address
// is in the footer just before aBlock; aNext is also absorbed when free.
static XHeapFault JoinPrevious(XHeapPool* aPool, XAddress aBlock, XUInt32 aSize,
                               XAddress aNext, XBool aNextFree) {
  XAddress prev = Word(aBlock - 4);
  if (prev >= aBlock || prev < aPool->Start || (prev & 3))
    return {VQ_ERROR_PREV_ADDRESS, 0};
  if ((Header(prev) & FLAGS) || prev + SizeOf(prev) != aBlock)
    return {VQ_ERROR_PREV_HEADER, 0};

  XUInt32 size = SizeOf(prev) + aSize;
  if (aNextFree) {
    XAddress after = NextFree(aNext);
    size += SizeOf(aNext);
    NextFree(prev) = after;
    if (after)
      PrevFree(after) = prev;
    else
      aPool->LastFree = prev;
    Erase(aNext);
    aPool->FreeSize += aSize + 4;
    aPool->NoOfFreeBlocks--;
  } else {
    if (aNext != aPool->Guard) Header(aNext) |= PREV_FREE;
    aPool->FreeSize += aSize;
  }
  Erase(aBlock);
  MarkFree(prev, size);
  return {0, 0};
}

// The block aBlock absorbs its free successor aNext and takes its place in
// the free list.
static void JoinNext(XHeapPool* aPool, XAddress aBlock, XUInt32 aSize,
                     XAddress aNext) {
  XUInt32 size = aSize + SizeOf(aNext);
  Replace(aPool, aNext, aBlock);
  Erase(aNext);
  MarkFree(aBlock, size);
  aPool->FreeSize += aSize;
}

// Checks a free block that aBlock is about to be linked after.
static int CheckNeighbour(const XHeapPool* aPool, XAddress aBlock,
                          XAddress aPrev) {
  if (aPrev < aPool->Start || aPrev >= aBlock || (aPrev & 3))
    return VQ_ERROR_NEIGHBOUR_ADDRESS;
  if ((Header(aPrev) & FLAGS) || SizeOf(aPrev) >= aBlock - aPrev)
    return VQ_ERROR_NEIGHBOUR_HEADER;
  return 0;
}

// aBlock has no free neighbour: it becomes a free block of its own, linked
// between the free blocks around it. The next one is found by stepping over
// the used blocks that follow.
static XHeapFault Insert(XHeapPool* aPool, XAddress aBlock, XUInt32 aSize,
                         XAddress aNext) {
  XAddress following = 0;
  for (XAddress block = aNext; block != aPool->Guard;) {
    XUInt32 header = Header(block);
    if (header & PREV_FREE) return {VQ_ERROR_STRAY_PREV_FREE, (int)header};
    if (!(header & USED)) {
      following = block;
      break;
    }
    XAddress after = block + (header & ~FLAGS);
    if (after <= block || after > aPool->Guard)
      return {VQ_ERROR_CHAIN_BROKEN, 0};
    block = after;
  }

  XAddress prev;
  if (following) {
    prev = PrevFree(following);
  } else {
    prev = aPool->LastFree;
    if (!prev && aPool->FirstFree)
      return {VQ_ERROR_LIST_ENDS, (int)aPool->FirstFree};
  }
  if (prev)
    if (int code = CheckNeighbour(aPool, aBlock, prev)) return {code, 0};

  LinkBetween(aPool, prev, following, aBlock);
  MarkFree(aBlock, aSize);
  if (aNext != aPool->Guard) Header(aNext) |= PREV_FREE;
  aPool->FreeSize += aSize - 4;
  aPool->NoOfFreeBlocks++;
  return {0, 0};
}

void VqFreeHeapBlock(void* aMemory) {
  if (!aMemory) return;
  XAddress memory = AddressOf(aMemory);
  if (memory & 3) {
    VqErrorPD(VQ_ERROR_MISALIGNED, aMemory, 0);
    return;
  }
  XAddress block = memory - 4;
  XHeapPool* pool = PoolOf(block);
  if (!pool) return;

  XUInt32 header = Header(block);
  if (!(header & USED)) {
    VqErrorPD(VQ_ERROR_NOT_USED, aMemory, (int)header);
    return;
  }
  XUInt32 size = header & ~FLAGS;
  XAddress next = block + size;
  XBool nextFree = 0;
  if (next != pool->Guard) {
    if (next <= block || next > pool->Guard) {
      VqErrorPD(VQ_ERROR_NEXT_OUT_OF_RANGE, aMemory, 0);
      return;
    }
    if (Header(next) & PREV_FREE) {
      VqErrorPD(VQ_ERROR_NEXT_PREV_FREE, aMemory, (int)Header(next));
      return;
    }
    nextFree = !(Header(next) & USED);
  }

  XHeapFault fault = {0, 0};
  if (header & PREV_FREE)
    fault = JoinPrevious(pool, block, size, next, nextFree);
  else if (nextFree)
    JoinNext(pool, block, size, next);
  else
    fault = Insert(pool, block, size, next);
  if (fault.Code) {
    VqErrorPD(fault.Code, aMemory, fault.Info);
    return;
  }
  pool->NoOfUsedBlocks--;
  pool->FreeCounter++;
}

XBool VqIsHeapPtr(void* aPtr) {
  return PoolOf(AddressOf(aPtr)) != nullptr;
}

static void FreeBlockRange(XUInt32& aSmallest, XUInt32& aLargest) {
  XBool found = 0;
  aSmallest = aLargest = 0;
  for (XHeapPool* pool = FirstPool; pool; pool = pool->Next)
    for (XAddress block = pool->FirstFree; block; block = NextFree(block)) {
      XUInt32 size = SizeOf(block);
      if (!found || size < aSmallest) aSmallest = size;
      if (!found || size > aLargest) aLargest = size;
      found = 1;
    }
}

template <typename T>
static void Store(T* aOut, T aValue) {
  if (aOut) *aOut = aValue;
}

void VqGetHeapInfo(int* aNoOfPools, int* aTotalSize, int* aFreeSize,
                   int* aNoOfUsedBlocks, int* aNoOfFreeBlocks,
                   int* aSmallestFreeBlock, int* aLargestFreeBlock,
                   XUInt32* aSmallAllocCounter, XUInt32* aLargeAllocCounter,
                   XUInt32* aFreeCounter) {
  int pools = 0, total = 0, free = 0, used = 0, freeBlocks = 0;
  XUInt32 small = 0, large = 0, frees = 0;
  for (XHeapPool* pool = FirstPool; pool; pool = pool->Next) {
    pools++;
    total += pool->TotalSize;
    free += pool->FreeSize;
    used += pool->NoOfUsedBlocks;
    freeBlocks += pool->NoOfFreeBlocks;
    small += pool->SmallAllocCounter;
    large += pool->LargeAllocCounter;
    frees += pool->FreeCounter;
  }
  Store(aNoOfPools, pools);
  Store(aTotalSize, total);
  Store(aFreeSize, free);
  Store(aNoOfUsedBlocks, used);
  Store(aNoOfFreeBlocks, freeBlocks);
  Store(aSmallAllocCounter, small);
  Store(aLargeAllocCounter, large);
  Store(aFreeCounter, frees);

  if (!aSmallestFreeBlock && !aLargestFreeBlock) return;
  // Without any free block both read as -4; without any pool as 0.
  XUInt32 smallest = 0, largest = 0;
  FreeBlockRange(smallest, largest);
  int bias = FirstPool ? 4 : 0;
  Store(aSmallestFreeBlock, (int)smallest - bias);
  Store(aLargestFreeBlock, (int)largest - bias);
}

static void DumpBlocks(const XHeapPool* aPool) {
  for (XAddress block = aPool->Start; block < aPool->Guard;) {
    XUInt32 header = Header(block);
    XUInt32 size = header & ~FLAGS;
    VqPrint("\n  %p %s %d bytes %s", reinterpret_cast<void*>(block),
            (header & USED) ? "USED" : "FREE", (int)size,
            (header & PREV_FREE) ? "(PREV_FREE)" : "");
    // A damaged size of 0 would repeat the same block for ever.
    if (!size) break;
    block += size;
  }
}

void VqDumpHeap(int aDumpBlocks) {
  VqPrint("\nHEAP DUMP BEGIN. Small/Large objects size threshold: %d bytes",
          (int)Threshold);
  int number = 0;
  for (XHeapPool* pool = FirstPool; pool; pool = pool->Next, number++) {
    VqPrint("\nPOOL No. %d\n", number);
    VqPrint("  TotalSize:          %d\n", (int)pool->TotalSize);
    VqPrint("  FreeSize:           %d\n", (int)pool->FreeSize);
    VqPrint("  NoOfFreeBlocks:     %d\n", (int)pool->NoOfFreeBlocks);
    VqPrint("  NoOfUsedBlocks:     %d\n", (int)pool->NoOfUsedBlocks);
    VqPrint("  Start:              %p\n", reinterpret_cast<void*>(pool->Start));
    VqPrint("  Guard:              %p\n", reinterpret_cast<void*>(pool->Guard));
    VqPrint("  FirstFree:          %p\n",
            reinterpret_cast<void*>(pool->FirstFree));
    VqPrint("  LastFree:           %p\n",
            reinterpret_cast<void*>(pool->LastFree));
    VqPrint("  Small/Large border: %p\n",
            reinterpret_cast<void*>(pool->Border));
    VqPrint("  SmallAllocCounter:  %u\n", pool->SmallAllocCounter);
    VqPrint("  LargeAllocCounter:  %u\n", pool->LargeAllocCounter);
    VqPrint("  FreeCounter:        %u\n", pool->FreeCounter);
    if (aDumpBlocks) DumpBlocks(pool);
  }
  VqPrint("\nHEAP DUMP END.\n");
}

// What a walk over the blocks of a pool counts.
struct XHeapTally {
  XUInt32 FreeBlocks;
  XUInt32 UsedBlocks;
  XUInt32 FreeSize;
};

// Detail numbers of the consistency check, 0 when all is well.
static int CheckFreeBlock(const XHeapPool* aPool, XAddress aBlock,
                          XUInt32 aSize, XAddress aExpected) {
  if (aBlock != aExpected) return 13;
  // Too close to the end for the header, both links and the footer.
  if (aPool->Guard - aBlock <= 12) return 14;
  XAddress link = NextFree(aBlock);
  if (link &&
      (link < aPool->Start || link > aPool->Guard - MinBlockSize || (link & 3)))
    return 15;
  if (!link && aBlock != aPool->LastFree) return 16;
  if (link && (Header(link) & USED)) return 17;
  if (link && PrevFree(link) != aBlock) return 18;
  if (!PrevFree(aBlock) != (aBlock == aPool->FirstFree)) return 19;
  XAddress next = aBlock + aSize;
  if (next != aPool->Guard && !(Header(next) & USED)) return 20;
  if (Footer(aBlock, aSize) != aBlock) return 21;
  return 0;
}

static int CheckBlocks(const XHeapPool* aPool, XHeapTally& aTally) {
  XAddress expected = aPool->FirstFree;
  XAddress low = aPool->Start;
  XBool prevFree = 0;
  for (XAddress block = aPool->Start; block != aPool->Guard;) {
    // A size that wraps round the address space leads back below the
    // previous block, and the walk would never end.
    if (block < low || block >= aPool->Guard || (block & 3)) return 7;
    XUInt32 header = Header(block);
    XUInt32 size = header & ~FLAGS;
    if (!size) return 8;
    XAddress next = block + size;
    if (next > aPool->Guard) return 9;
    XBool free = !(header & USED);
    if (free && (header & PREV_FREE)) return 10;
    if ((header & PREV_FREE) && !prevFree) return 11;
    if (!free && prevFree && !(header & PREV_FREE)) return 12;
    if (free) {
      if (int detail = CheckFreeBlock(aPool, block, size, expected))
        return detail;
      expected = NextFree(block);
      aTally.FreeBlocks++;
      aTally.FreeSize += size - 4;
    } else {
      aTally.UsedBlocks++;
    }
    prevFree = free;
    low = block + 4;
    block = next;
  }
  return 0;
}

static int CheckPool(const XHeapPool* aPool) {
  if (!aPool->Prev && aPool != FirstPool) return 1;
  if (!aPool->Next && aPool != LastPool) return 2;
  if (aPool->Next && aPool->Next->Prev != aPool) return 3;
  // The smallest pool that can be added has exactly MinPoolSize bytes.
  if (aPool->TotalSize < MinPoolSize || (aPool->TotalSize & 3)) return 4;
  if (aPool->Start != AddressOf(aPool) + sizeof(XHeapPool)) return 5;
  if (aPool->Start + aPool->TotalSize != aPool->Guard) return 6;

  XHeapTally tally = {0, 0, 0};
  if (int detail = CheckBlocks(aPool, tally)) return detail;
  if (tally.FreeBlocks != aPool->NoOfFreeBlocks ||
      tally.UsedBlocks != aPool->NoOfUsedBlocks)
    return 22;
  if (tally.FreeSize != aPool->FreeSize) return 23;
  if (aPool->Border < aPool->Start || aPool->Border > aPool->Guard) return 24;
  return 0;
}

XBool VqVerifyHeap() {
  XBool sound = 1;
  for (XHeapPool* pool = FirstPool; pool; pool = pool->Next)
    if (int detail = CheckPool(pool)) {
      VqErrorPD(VQ_ERROR_HEAP_CORRUPT, pool, detail);
      sound = 0;
    }
  return sound;
}
