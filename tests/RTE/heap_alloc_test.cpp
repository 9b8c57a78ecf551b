// Allocation: block sizes, small and large placement, splitting and the
// small/large border.
#include <climits>

#include "heap_fixture.h"

namespace heap_test {
namespace {

struct SizeCase {
  int request;
  uint32_t blockSize;
  bool large;
};

class BlockSizeTest : public HeapTest,
                      public testing::WithParamInterface<SizeCase> {};

TEST_P(BlockSizeTest, SmallFromTheLowEndLargeFromTheHighEnd) {
  const SizeCase& c = GetParam();
  Addr pool = AddPool(4096);
  Addr start = Field(pool, Start), guard = Field(pool, Guard);
  uint32_t total = Field(pool, TotalSize);

  Addr block = Alloc(c.request);

  if (c.large) {
    EXPECT_EQ(block, guard - c.blockSize);
    EXPECT_EQ(Blocks(pool),
              (std::vector<Block>{{start, total - c.blockSize, false, false},
                                  {block, c.blockSize, true, true}}));
  } else {
    EXPECT_EQ(block, start);
    EXPECT_EQ(Blocks(pool),
              (std::vector<Block>{
                  {start, c.blockSize, true, false},
                  {start + c.blockSize, total - c.blockSize, false, false}}));
  }
  EXPECT_EQ(Field(pool, SmallAllocCounter), c.large ? 0u : 1u);
  EXPECT_EQ(Field(pool, LargeAllocCounter), c.large ? 1u : 0u);
  EXPECT_EQ(Field(pool, FreeSize), total - c.blockSize - 4);
  EXPECT_EQ(Field(pool, NoOfUsedBlocks), 1u);
  EXPECT_EQ(Field(pool, NoOfFreeBlocks), 1u);
  EXPECT_TRUE(VqVerifyHeap());
}

// With the default threshold of 128 bytes.
INSTANTIATE_TEST_SUITE_P(
    Heap, BlockSizeTest,
    testing::Values(SizeCase{1, 16, false}, SizeCase{4, 16, false},
                    SizeCase{12, 16, false}, SizeCase{13, 20, false},
                    SizeCase{120, 124, false}, SizeCase{121, 128, true},
                    SizeCase{124, 128, true}, SizeCase{125, 132, true},
                    SizeCase{1000, 1004, true}));

struct ThresholdCase {
  int threshold;
  int request;
  bool large;
};

class ThresholdTest : public HeapTest,
                      public testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, BlocksOfTheThresholdSizeAreLarge) {
  const ThresholdCase& c = GetParam();
  VqInitHeap(c.threshold);
  AddPool(4096);
  ASSERT_NE(VqAllocHeapBlock(c.request), nullptr);
  XUInt32 small = 0, large = 0;
  VqGetHeapInfo(0, 0, 0, 0, 0, 0, 0, &small, &large, 0);
  EXPECT_EQ(large, c.large ? 1u : 0u);
  EXPECT_EQ(small, c.large ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Heap, ThresholdTest,
                         testing::Values(ThresholdCase{64, 60, true},
                                         ThresholdCase{64, 56, false},
                                         ThresholdCase{0, 124, true},
                                         ThresholdCase{0, 120, false},
                                         ThresholdCase{-5, 120, false},
                                         ThresholdCase{1000, 900, false}));

TEST_F(HeapTest, SizesOutOfRangeReturnNullSilently) {
  Addr pool = AddPool(2048);
  std::vector<uint8_t> before = Snapshot(pool);
  for (int size : {0, -1, INT_MIN, 0x10000000, INT_MAX, 0x0FFFFFFF})
    EXPECT_EQ(VqAllocHeapBlock(size), nullptr) << size;
  EXPECT_EQ(Reports(), Lines{});
  EXPECT_EQ(Snapshot(pool), before);
}

TEST_F(HeapTest, ExhaustedHeapReturnsNullSilently) {
  Addr pool = AddPool(1080);
  ASSERT_NE(VqAllocHeapBlock(500), nullptr);
  std::vector<uint8_t> before = Snapshot(pool);
  // 520 bytes are left.
  EXPECT_EQ(VqAllocHeapBlock(600), nullptr);
  EXPECT_EQ(VqAllocHeapBlock(517), nullptr);
  EXPECT_EQ(Reports(), Lines{});
  EXPECT_EQ(Snapshot(pool), before);
}

struct SplitCase {
  int request;
  uint32_t usedSize;
  uint32_t remainder; // 0: the whole block is used
};

class SplitTest : public HeapTest,
                  public testing::WithParamInterface<SplitCase> {};

// A surplus of 16 bytes makes a free block of its own, 12 bytes do not.
TEST_P(SplitTest, SplitsOnlyWhenTheSurplusCanBeAFreeBlock) {
  const SplitCase& c = GetParam();
  Addr pool = AddPool(2048);
  Addr start = Field(pool, Start);
  Addr hole = Alloc(44); // 48 bytes
  Addr after = Alloc(12);
  Free(hole);
  ASSERT_EQ(Field(pool, NoOfFreeBlocks), 2u);

  EXPECT_EQ(Alloc(c.request), start);

  std::vector<Block> blocks = Blocks(pool);
  EXPECT_EQ(blocks[0], (Block{start, c.usedSize, true, false}));
  if (c.remainder) {
    EXPECT_EQ(blocks[1],
              (Block{start + c.usedSize, c.remainder, false, false}));
    EXPECT_EQ(blocks[2], (Block{after, 16, true, true}));
    EXPECT_EQ(Field(pool, NoOfFreeBlocks), 2u);
  } else {
    EXPECT_EQ(blocks[1], (Block{after, 16, true, false}));
    EXPECT_EQ(Field(pool, NoOfFreeBlocks), 1u);
  }
  EXPECT_TRUE(VqVerifyHeap());
}

INSTANTIATE_TEST_SUITE_P(Heap, SplitTest,
                         testing::Values(SplitCase{44, 48, 0},
                                         SplitCase{32, 48, 0},
                                         SplitCase{28, 32, 16},
                                         SplitCase{12, 16, 32}));

// The block after an allocation from the upper part of a free block no
// longer follows a free block.
TEST_F(HeapTest, LargeBlocksStackDownFromTheEnd) {
  Addr pool = AddPool(4096);
  Addr guard = Field(pool, Guard);
  Addr first = Alloc(200);  // 204 bytes
  Addr second = Alloc(300); // 304 bytes
  EXPECT_EQ(first, guard - 204);
  EXPECT_EQ(second, guard - 204 - 304);
  std::vector<Block> blocks = Blocks(pool);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[1], (Block{second, 304, true, true}));
  EXPECT_EQ(blocks[2], (Block{first, 204, true, false}));
  EXPECT_TRUE(VqVerifyHeap());

  Free(second);
  Free(first);
  EXPECT_EQ(Blocks(pool).size(), 1u);
  EXPECT_EQ(Reports(), Lines{});
  EXPECT_TRUE(VqVerifyHeap());
}

TEST_F(HeapTest, SmallRequestsTakeTheFirstFitFromTheLowEnd) {
  Addr pool = AddPool(4096);
  Addr start = Field(pool, Start);
  Addr a = Alloc(28), b = Alloc(12), c = Alloc(60), d = Alloc(12);
  Addr e = Alloc(28);
  Alloc(12);
  Free(a); // 32 bytes
  Free(c); // 64 bytes
  Free(e); // 32 bytes
  ASSERT_EQ(FreeList(pool), (std::vector<Addr>{start, c, e, e + 48}));

  EXPECT_EQ(Alloc(24), start) << "28 bytes fit the first hole";
  EXPECT_EQ(Alloc(40), c) << "44 bytes fit only the 64-byte hole";
  EXPECT_EQ(Alloc(10), c + 44) << "the 20 bytes left of it";
  EXPECT_EQ(Alloc(28), e);
  EXPECT_EQ(FreeList(pool), (std::vector<Addr>{e + 48}));
  (void)b;
  (void)d;
  EXPECT_TRUE(VqVerifyHeap());
}

struct BestFitCase {
  const char* name;
  int request;
  uint32_t fromTop; // distance of the expected block from Guard
};

class BestFitTest : public HeapTest,
                    public testing::WithParamInterface<BestFitCase> {};

// Holes of 300, 400 and 300 bytes above the border, the rest of the pool at
// the border itself.
TEST_P(BestFitTest, LargeRequestsTakeTheBestFitAboveTheBorder) {
  const BestFitCase& c = GetParam();
  Addr pool = AddPool(4096 + 56);
  Addr guard = Field(pool, Guard);
  Addr blocks[6];
  for (int i = 0; int size : {296, 196, 396, 196, 296, 196})
    blocks[i++] = Alloc(size);
  Free(blocks[0]);
  Free(blocks[2]);
  Free(blocks[4]);
  ASSERT_EQ(Field(pool, Border), Field(pool, Start));

  EXPECT_EQ(Alloc(c.request), guard - c.fromTop);
  EXPECT_EQ(Field(pool, Border), Field(pool, Start));
  EXPECT_TRUE(VqVerifyHeap());
}

INSTANTIATE_TEST_SUITE_P(
    Heap, BestFitTest,
    testing::Values(
        // Two 300-byte holes fit; the higher one wins, split from its top.
        BestFitCase{"EqualSizesTakeTheHighest", 276, 280},
        BestFitCase{"ExactFitIsUsedWhole", 296, 300},
        BestFitCase{"OnlyTheLargestHoleFits", 376, 900 - 20},
        BestFitCase{"TooLargeForEveryHole", 996, 1600 + 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight 124-byte small blocks, the rest of the pool used by a large block,
// two holes of 248 bytes below the border.
class BorderTest : public HeapTest {
protected:
  void SetUp() override {
    HeapTest::SetUp();
    pool = AddPool(2048 + 56);
    start = Field(pool, Start);
    for (Addr& block : small) {
      block = Alloc(120);
      EXPECT_EQ(Field(pool, Border), block) << "small blocks move it up";
    }
    Addr top = Alloc(1052); // the remaining 1056 bytes, whole
    EXPECT_EQ(top, start + 8 * 124);
    EXPECT_EQ(Field(pool, Border), small[7]) << "large above it: unchanged";
    Free(small[1]);
    Free(small[2]);
    Free(small[4]);
    Free(small[5]);
    EXPECT_EQ(FreeList(pool), (std::vector<Addr>{small[1], small[4]}));
  }

  Addr pool = 0, start = 0;
  Addr small[8] = {};
};

TEST_F(BorderTest, LargeBelowTheBorderMovesItHalfwayIn12ByteSteps) {
  ASSERT_EQ(Field(pool, Border), start + 868);
  // First fit downwards: the upper hole, split from its top.
  Addr block = Alloc(124);
  EXPECT_EQ(block, start + 496 + 248 - 128);
  // 252 bytes to the border are 21 whole steps; half of them is 10.
  EXPECT_EQ(Field(pool, Border), start + 616 + 120);
  EXPECT_TRUE(VqVerifyHeap());
}

TEST_F(BorderTest, SmallBelowTheBorderLeavesIt) {
  EXPECT_EQ(Alloc(60), small[1]);
  EXPECT_EQ(Field(pool, Border), small[7]);
}

TEST_F(BorderTest, LargeOfTheLowerHoleMovesItOnlyHalfway) {
  Free(small[6]); // joins the upper hole: 372 bytes up to the border
  ASSERT_EQ(FreeList(pool), (std::vector<Addr>{small[1], small[4]}));
  Alloc(300); // 304 bytes: from the top of the joined hole
  // From start + 564 to the border at start + 868: 304 bytes, 25 steps.
  EXPECT_EQ(Field(pool, Border), start + 564 + 144);
  Alloc(200); // 204 bytes: the lower hole of 248, from its top
  // From start + 168: 540 bytes, 45 steps, 22 of them.
  EXPECT_EQ(Field(pool, Border), start + 168 + 264);
  EXPECT_TRUE(VqVerifyHeap());
}

TEST_F(HeapTest, SmallPrefersTheFirstPoolLargeTheLastPool) {
  Addr first = AddPool(1080);
  Addr second = AddPool(1080);
  EXPECT_EQ(Alloc(100), Field(first, Start));
  EXPECT_EQ(Alloc(500), Field(second, Guard) - 504);
  // 920 bytes are left in the first pool, 520 in the second.
  EXPECT_EQ(Alloc(700), Field(first, Guard) - 704) << "does not fit the last";
  EXPECT_EQ(Alloc(120), Field(first, Start) + 104);
  // 92 bytes are left in the first pool.
  EXPECT_EQ(Alloc(100), Field(second, Start)) << "does not fit the first";
  EXPECT_EQ(Field(first, SmallAllocCounter), 2u);
  EXPECT_EQ(Field(second, SmallAllocCounter), 1u);
  EXPECT_EQ(Field(first, LargeAllocCounter), 1u);
  EXPECT_EQ(Field(second, LargeAllocCounter), 1u);
  EXPECT_TRUE(VqVerifyHeap());
}

} // namespace
} // namespace heap_test
