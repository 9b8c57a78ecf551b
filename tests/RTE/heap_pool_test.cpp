// Pools: adding them, the pool list, the pointer test and the statistics.
#include "heap_fixture.h"

namespace heap_test {
namespace {

// Checks how memory areas become pools and what the heap then reports about them. PoolSizeTest
// reads the header words and the single free block of a fresh pool, or expects a refusal with
// report 334. The other tests cover the links between pools, the range VqIsHeapPtr accepts, the
// state after VqDoneHeap and the sums from VqGetHeapInfo. Sizes passed in include the 56-byte pool
// header, so 1080 is the least that leaves 1024 bytes for blocks.
struct PoolCase {
  const char* name;
  int offset; // of the area from a word boundary
  int size;
  bool accepted;
  uint32_t totalSize;
};

class PoolSizeTest : public HeapTest,
                     public testing::WithParamInterface<PoolCase> {};

TEST_P(PoolSizeTest, AcceptsOnlyAreasWithRoomFor1024Bytes) {
  const PoolCase& c = GetParam();
  Addr area = Memory(c.size, c.offset);
  int result = VqAddHeapMemoryPool(PtrOf(area), c.size);

  if (!c.accepted) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Reports(), Lines{"VEQA ERROR: code: 334\n"});
    // Starts at -1 so that the 0 below must have been written by the call.
    int pools = -1;
    VqGetHeapInfo(&pools, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(pools, 0);
    return;
  }
  EXPECT_NE(result, 0);
  EXPECT_EQ(Reports(), Lines{});
  // The pool starts at the next word boundary, and the bytes skipped are lost to it.
  Addr pool = (area + 3) & ~3u;
  EXPECT_EQ(Field(pool, TotalSize), c.totalSize);
  EXPECT_EQ(Field(pool, FreeSize), c.totalSize - 4);
  EXPECT_EQ(Field(pool, Start), pool + PoolHeaderSize);
  EXPECT_EQ(Field(pool, Guard), pool + PoolHeaderSize + c.totalSize);
  EXPECT_EQ(Field(pool, NoOfFreeBlocks), 1u);
  EXPECT_EQ(Field(pool, NoOfUsedBlocks), 0u);
  EXPECT_EQ(Field(pool, FirstFree), Field(pool, Start));
  EXPECT_EQ(Field(pool, LastFree), Field(pool, Start));
  EXPECT_EQ(Field(pool, Border), Field(pool, Start));
  // One free block spanning the pool, footer in the last word.
  Addr start = Field(pool, Start);
  // A bare size: neither flag is set, as the block is free and nothing lies before it. The two
  // zero words after it are its list links.
  EXPECT_EQ(Word(start), c.totalSize);
  EXPECT_EQ(Word(start + 4), 0u);
  EXPECT_EQ(Word(start + 8), 0u);
  EXPECT_EQ(Word(Field(pool, Guard) - 4), start);
  EXPECT_TRUE(VqVerifyHeap());
  EXPECT_EQ(Reports(), Lines{});
}

// Rounding works on both ends. At offset 1 the address moves up 3 bytes, and 1083 - 3 = 1080 just
// suffices; at offset 2 it moves up 2, and the 1079 bytes left are too few.
INSTANTIATE_TEST_SUITE_P(
    Heap, PoolSizeTest,
    testing::Values(PoolCase{"TooSmall", 0, 1079, false, 0},
                    PoolCase{"Smallest", 0, 1080, true, 1024},
                    PoolCase{"SizeRoundedDown", 0, 1083, true, 1024},
                    PoolCase{"AddressRoundedUp", 1, 1083, true, 1024},
                    PoolCase{"RoundingMakesItTooSmall", 2, 1081, false, 0},
                    PoolCase{"Negative", 0, -4000, false, 0},
                    PoolCase{"Larger", 0, 4096, true, 4040}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeapTest, PoolsAreAppendedToTheList) {
  Addr first = AddPool(2048);
  Addr second = AddPool(4096);
  Addr third = AddPool(1080);
  EXPECT_EQ(Field(first, Prev), 0u);
  EXPECT_EQ(Field(first, Next), second);
  EXPECT_EQ(Field(second, Prev), first);
  EXPECT_EQ(Field(second, Next), third);
  EXPECT_EQ(Field(third, Prev), second);
  EXPECT_EQ(Field(third, Next), 0u);
  EXPECT_TRUE(VqVerifyHeap());
}

// A heap with no pool at all is reported, unlike one that is merely full, where the allocation
// returns null without a report.
TEST_F(HeapTest, AllocatingWithoutAPoolReports322) {
  EXPECT_EQ(VqAllocHeapBlock(16), nullptr);
  EXPECT_EQ(Reports(), Lines{"VEQA ERROR: code: 322\n"});
}

TEST_F(HeapTest, DoneHeapForgetsThePools) {
  Addr pool = AddPool(2048);
  ASSERT_NE(VqAllocHeapBlock(16), nullptr);
  std::vector<uint8_t> before = Snapshot(pool);
  // TearDown calls this again, so a second call on an emptied heap has to work too.
  VqDoneHeap();
  EXPECT_FALSE(VqIsHeapPtr(PtrOf(Field(pool, Start))));
  EXPECT_EQ(VqAllocHeapBlock(16), nullptr);
  EXPECT_EQ(Reports(), Lines{"VEQA ERROR: code: 322\n"});
  EXPECT_EQ(Snapshot(pool), before) << "the pool's memory is not touched";
}

// Guard itself is outside. The test looks at the address range alone: start + 101 is neither
// aligned nor the start of a block, and still counts.
TEST_F(HeapTest, IsHeapPtrCoversStartUpToGuard) {
  Addr first = AddPool(2048);
  Addr second = AddPool(1080);
  for (Addr pool : {first, second}) {
    Addr start = Field(pool, Start), guard = Field(pool, Guard);
    EXPECT_FALSE(VqIsHeapPtr(PtrOf(pool))) << "the header is not heap";
    EXPECT_FALSE(VqIsHeapPtr(PtrOf(start - 1)));
    EXPECT_TRUE(VqIsHeapPtr(PtrOf(start)));
    EXPECT_TRUE(VqIsHeapPtr(PtrOf(start + 101)));
    EXPECT_TRUE(VqIsHeapPtr(PtrOf(guard - 1)));
    EXPECT_FALSE(VqIsHeapPtr(PtrOf(guard)));
  }
  EXPECT_FALSE(VqIsHeapPtr(nullptr));
}

TEST_F(HeapTest, HeapInfoWithoutPoolsIsAllZero) {
  int values[7];
  XUInt32 counters[3];
  // 77 in every variable shows that the zeros are written by the call and not left over.
  std::fill(std::begin(values), std::end(values), 77);
  std::fill(std::begin(counters), std::end(counters), 77u);
  VqGetHeapInfo(&values[0], &values[1], &values[2], &values[3], &values[4],
                &values[5], &values[6], &counters[0], &counters[1],
                &counters[2]);
  for (int value : values)
    EXPECT_EQ(value, 0);
  for (XUInt32 counter : counters)
    EXPECT_EQ(counter, 0u);
}

// The counters count calls, not live blocks: the freed small block still counts, so smallCount is
// 2 while only one small block is in use.
TEST_F(HeapTest, HeapInfoSumsOverThePools) {
  AddPool(2048);                        // TotalSize 1992
  AddPool(1080);                        // TotalSize 1024
  void* small = VqAllocHeapBlock(10);   // 16 bytes, first pool
  void* large = VqAllocHeapBlock(1000); // 1004 bytes, second pool's end
  ASSERT_TRUE(small && large);
  VqFreeHeapBlock(small);
  ASSERT_NE(VqAllocHeapBlock(40), nullptr); // 44 bytes, first pool

  int pools, total, free, used, freeBlocks, smallest, largest;
  XUInt32 smallCount, largeCount, frees;
  VqGetHeapInfo(&pools, &total, &free, &used, &freeBlocks, &smallest, &largest,
                &smallCount, &largeCount, &frees);
  EXPECT_EQ(pools, 2);
  EXPECT_EQ(total, 1992 + 1024);
  EXPECT_EQ(used, 2);
  EXPECT_EQ(freeBlocks, 2);
  // First pool: 1992 - 44 left; second: 1024 - 1004 = 20.
  EXPECT_EQ(free, (1992 - 44 - 4) + (20 - 4));
  EXPECT_EQ(smallest, 20 - 4);
  EXPECT_EQ(largest, 1992 - 44 - 4);
  EXPECT_EQ(smallCount, 2u);
  EXPECT_EQ(largeCount, 1u);
  EXPECT_EQ(frees, 1u);

  // Every out-parameter may be left out.
  VqGetHeapInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                nullptr, nullptr, nullptr);
  largest = 0;
  VqGetHeapInfo(0, 0, 0, 0, 0, 0, &largest, 0, 0, 0);
  EXPECT_EQ(largest, 1992 - 44 - 4);
}

// A full pool differs from having no pools, where both extremes are 0. Free sizes are given
// without the 4-byte header, and with no free block the result is 0 - 4.
TEST_F(HeapTest, HeapInfoWithoutFreeBlocksReportsMinus4) {
  Addr pool = AddPool(1080);
  // 1020 bytes take the single 1024-byte block whole.
  ASSERT_EQ(Alloc(1020), Field(pool, Start));
  int free = -1, freeBlocks = -1, smallest = 0, largest = 0;
  VqGetHeapInfo(0, 0, &free, 0, &freeBlocks, &smallest, &largest, 0, 0, 0);
  EXPECT_EQ(free, 0);
  EXPECT_EQ(freeBlocks, 0);
  EXPECT_EQ(smallest, -4);
  EXPECT_EQ(largest, -4);
  EXPECT_TRUE(VqVerifyHeap());
}

} // namespace
} // namespace heap_test
