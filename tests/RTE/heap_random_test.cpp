// A long random mix of allocations and frees over several pools, checked
// after every step against the placement rules and a model of the live
// blocks.
#include <algorithm>
#include <cstring>
#include <random>

#include "heap_fixture.h"

namespace heap_test {
namespace {

constexpr uint32_t Threshold = 128;

struct LiveBlock {
  Addr block;
  int request;
  uint8_t tag;
};

class RandomHeapTest : public HeapTest {
protected:
  static uint32_t BlockSize(int aRequest) {
    return std::max<uint32_t>(16, ((aRequest + 3) & ~3) + 4);
  }

  // Where an allocation must land: first fit from the low end of the first
  // pool that can take it, or, for large blocks, from the last pool down:
  // best fit above the border, else first fit below it from the top.
  Addr Expected(int aRequest) const {
    uint32_t size = BlockSize(aRequest);
    if (size < Threshold) {
      for (Addr pool : pools)
        for (const Block& block : FreeBlocks(pool))
          if (block.size >= size) return block.address;
      return 0;
    }
    for (auto pool = pools.rbegin(); pool != pools.rend(); ++pool) {
      std::vector<Block> free = FreeBlocks(*pool);
      Addr border = Field(*pool, Border);
      const Block* chosen = nullptr;
      for (auto block = free.rbegin(); block != free.rend(); ++block)
        if (block->address > border && block->size >= size &&
            (!chosen || block->size < chosen->size))
          chosen = &*block;
      for (auto block = free.rbegin(); !chosen && block != free.rend(); ++block)
        if (block->address <= border && block->size >= size) chosen = &*block;
      if (chosen)
        return chosen->size - size >= 16 ? chosen->address + chosen->size - size
                                         : chosen->address;
    }
    return 0;
  }

  Addr PoolOf(Addr aBlock) const {
    for (Addr pool : pools)
      if (aBlock >= Field(pool, Start) && aBlock < Field(pool, Guard))
        return pool;
    return 0;
  }

  static Addr ExpectedBorder(Addr aBorder, Addr aBlock, bool aLarge) {
    if (!aLarge) return aBlock > aBorder ? aBlock : aBorder;
    return aBlock < aBorder ? aBlock + (aBorder - aBlock) / 12 / 2 * 12
                            : aBorder;
  }

  void Allocate(int aRequest) {
    Addr expected = Expected(aRequest);
    Addr pool = PoolOf(expected);
    Addr border = pool ? Field(pool, Border) : 0;
    void* memory = VqAllocHeapBlock(aRequest);
    if (!expected) {
      ASSERT_EQ(memory, nullptr) << "nothing fits " << aRequest;
      return;
    }
    ASSERT_EQ(BlockOf(memory), expected) << "request " << aRequest;
    bool large = BlockSize(aRequest) >= Threshold;
    (large ? largeCount : smallCount)++;
    ASSERT_EQ(Field(pool, Border), ExpectedBorder(border, expected, large));
    uint8_t tag = static_cast<uint8_t>(nextTag++ % 251 + 1);
    std::memset(memory, tag, aRequest);
    live.push_back({expected, aRequest, tag});
  }

  void Release(size_t aIndex) {
    Free(live[aIndex].block);
    live[aIndex] = live.back();
    live.pop_back();
    freeCount++;
  }

  // The blocks tile each pool, flags, footers, list and counters agree,
  // and every live block still holds its pattern. Plain conditions inside
  // the loops keep this cheap enough to run after every step.
  void CheckPool(Addr aPool) const {
    std::vector<Block> blocks = Blocks(aPool);
    uint32_t tiled = 0, freeSize = 0, used = 0;
    std::vector<Addr> free;
    for (size_t i = 0; i < blocks.size(); i++) {
      const Block& block = blocks[i];
      bool previousFree = i > 0 && !blocks[i - 1].used;
      if (block.address != Field(aPool, Start) + tiled)
        FAIL() << "gap before " << Hex(block.address);
      if (block.prevFree != previousFree)
        FAIL() << "PREV_FREE wrong at " << Hex(block.address);
      tiled += block.size;
      if (block.used) {
        used++;
        continue;
      }
      if (previousFree)
        FAIL() << "adjacent free blocks at " << Hex(block.address);
      if (block.size < 16)
        FAIL() << "free block too small at " << Hex(block.address);
      if (Word(block.address + block.size - 4) != block.address)
        FAIL() << "footer wrong at " << Hex(block.address);
      if (Word(block.address + 8) != (free.empty() ? 0 : free.back()))
        FAIL() << "back link wrong at " << Hex(block.address);
      free.push_back(block.address);
      freeSize += block.size - 4;
    }
    ASSERT_EQ(tiled, Field(aPool, TotalSize));
    ASSERT_EQ(FreeList(aPool), free) << "address order";
    ASSERT_EQ(Field(aPool, FirstFree), free.empty() ? 0 : free.front());
    ASSERT_EQ(Field(aPool, LastFree), free.empty() ? 0 : free.back());
    ASSERT_EQ(Field(aPool, NoOfFreeBlocks), free.size());
    ASSERT_EQ(Field(aPool, NoOfUsedBlocks), used);
    ASSERT_EQ(Field(aPool, FreeSize), freeSize);
    ASSERT_GE(Field(aPool, Border), Field(aPool, Start));
    ASSERT_LT(Field(aPool, Border), Field(aPool, Guard));
  }

  void CheckHeap() {
    ASSERT_TRUE(VqVerifyHeap());
    ASSERT_EQ(console.Take(), "");
    for (Addr pool : pools)
      ASSERT_NO_FATAL_FAILURE(CheckPool(pool));

    int used = 0;
    XUInt32 small = 0, large = 0, frees = 0;
    VqGetHeapInfo(0, 0, 0, &used, 0, 0, 0, &small, &large, &frees);
    ASSERT_EQ(used, (int)live.size());
    ASSERT_EQ(small, smallCount);
    ASSERT_EQ(large, largeCount);
    ASSERT_EQ(frees, freeCount);

    for (const LiveBlock& block : live) {
      uint32_t header = Word(block.block);
      if (!(header & USED))
        FAIL() << "live block not used at " << Hex(block.block);
      // A larger surplus would have been split off.
      if ((header & ~3u) - BlockSize(block.request) >= 16)
        FAIL() << "surplus not split at " << Hex(block.block);
      // All bytes equal to the first, and the first is the tag.
      const uint8_t* bytes =
          static_cast<const uint8_t*>(PtrOf(block.block + 4));
      if (bytes[0] != block.tag ||
          std::memcmp(bytes, bytes + 1, block.request - 1) != 0)
        FAIL() << "contents changed at " << Hex(block.block);
    }
  }

  std::vector<Addr> pools;
  std::vector<LiveBlock> live;
  XUInt32 smallCount = 0, largeCount = 0, freeCount = 0;
  unsigned nextTag = 0;
};

TEST_F(RandomHeapTest, LongMixOfAllocationsAndFreesKeepsTheHeapSound) {
  for (int bytes : {8 * 1024, 24 * 1024, 40 * 1024})
    pools.push_back(AddPool(bytes));
  std::mt19937 random(20240611);
  auto chance = [&](int aPercent) { return (int)(random() % 100) < aPercent; };
  auto between = [&](int aLow, int aHigh) {
    return aLow + (int)(random() % (aHigh - aLow + 1));
  };

  int nulls = 0;
  for (int step = 0; step < 4000; step++) {
    bool allocate = live.size() < 20 || (live.size() < 150 && chance(55));
    if (allocate) {
      int request = chance(60) ? between(1, 124) : between(125, 3000);
      size_t before = live.size();
      ASSERT_NO_FATAL_FAILURE(Allocate(request)) << "step " << step;
      nulls += live.size() == before;
    } else {
      Release(random() % live.size());
    }
    ASSERT_NO_FATAL_FAILURE(CheckHeap()) << "step " << step;
  }
  while (!live.empty())
    Release(live.size() - 1);
  ASSERT_NO_FATAL_FAILURE(CheckHeap());
  for (Addr pool : pools)
    EXPECT_EQ(Blocks(pool).size(), 1u) << "everything merged back";
  // The mix should exhaust the heap now and then, but not mostly.
  EXPECT_GT(nulls, 0);
  EXPECT_LT(nulls, 1000);
}

} // namespace
} // namespace heap_test
