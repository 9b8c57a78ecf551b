// Freeing: merging with free neighbours, the order of the free list, and the
// checks that refuse to free into a damaged heap.
#include <functional>

#include "heap_fixture.h"

namespace heap_test {
namespace {

// Five 32-byte blocks a..e from the start of a 2048-byte pool and the rest
// (1888 bytes) after them, free or, in a full pool, used.
struct Layout {
  Addr pool, start, guard;
  // Header addresses, as Alloc returns them; the memory a caller gets starts 4 bytes higher.
  Addr block[6]; // a, b, c, d, e and the rest
};
enum { A, B, C, D, E, Rest };

class FreeTest : public HeapTest {
protected:
  // Puts the layout in place, frees the blocks named in aFreed and checks that the heap is sound
  // before a test acts on it. A request of 28 bytes gives a block of 32, so a to e fill the first
  // 160 bytes.
  void Build(bool aFull, std::initializer_list<int> aFreed) {
    l.pool = AddPool(2048 + 56);
    l.start = Field(l.pool, Start);
    l.guard = Field(l.pool, Guard);
    for (int i = A; i <= E; i++)
      l.block[i] = Alloc(28);
    // 1884 + 4 = 1888 bytes use up the rest exactly, which leaves the free list empty. Otherwise
    // the rest stays one free block at the same address.
    l.block[Rest] = aFull ? Alloc(1884) : l.start + 160;
    ASSERT_EQ(l.block[Rest], l.start + 160);
    for (int i : aFreed)
      Free(l.block[i]);
    ASSERT_TRUE(VqVerifyHeap());
  }

  Layout l = {};
};

struct MergeCase {
  const char* name;
  bool full;
  std::vector<int> freed;
  int target;
  // The complete list of free blocks expected after the target is freed, in address order.
  std::vector<std::pair<uint32_t, uint32_t>> free; // offset from Start, size
};

class MergeTest : public FreeTest,
                  public testing::WithParamInterface<MergeCase> {};

// Frees one block and checks the result twice over: by walking the block headers from Start to
// Guard, and by following the free list's links. Both must give the same blocks in the same order.
TEST_P(MergeTest, FreeBlocksAreMergedAndListedInAddressOrder) {
  const MergeCase& c = GetParam();
  Build(c.full, {});
  for (int i : c.freed)
    Free(l.block[i]);
  // Read after the preparing frees, so that the target alone accounts for the difference of one.
  uint32_t usedBefore = Field(l.pool, NoOfUsedBlocks);

  Free(l.block[c.target]);

  EXPECT_EQ(Reports(), Lines{});
  std::vector<Block> free = FreeBlocks(l.pool);
  std::vector<std::pair<uint32_t, uint32_t>> layout;
  std::vector<Addr> addresses;
  uint32_t freeSize = 0;
  for (const Block& block : free) {
    layout.push_back({block.address - l.start, block.size});
    addresses.push_back(block.address);
    // A free block counts without its 4-byte header, as the pool's FreeSize does.
    freeSize += block.size - 4;
    // The last word of a free block holds the block's own address. The block after it finds its
    // free predecessor through this word when PREV_FREE is set.
    EXPECT_EQ(Word(block.address + block.size - 4), block.address) << "footer";
    // Headers of the blocks it swallowed are cleared.
    for (Addr inner : l.block)
      if (inner > block.address && inner < block.address + block.size) {
        // With b and d free, freeing c gives one block at offsets 32 to 128; the old headers of c
        // at 64 and d at 96 must then read 0.
        EXPECT_EQ(Word(inner), 0u);
      }
  }
  EXPECT_EQ(layout, c.free);
  EXPECT_EQ(FreeList(l.pool), addresses);
  // Word 2 of a free block links back to the free block before it, and is 0 in the first one.
  for (size_t i = 0; i < addresses.size(); i++)
    EXPECT_EQ(Word(addresses[i] + 8), i ? addresses[i - 1] : 0u) << "back link";
  EXPECT_EQ(Field(l.pool, FirstFree), addresses.empty() ? 0 : addresses[0]);
  EXPECT_EQ(Field(l.pool, LastFree), addresses.empty() ? 0 : addresses.back());
  EXPECT_EQ(Field(l.pool, NoOfFreeBlocks), free.size());
  EXPECT_EQ(Field(l.pool, FreeSize), freeSize);
  EXPECT_EQ(Field(l.pool, NoOfUsedBlocks), usedBefore - 1);
  EXPECT_EQ(Field(l.pool, FreeCounter), c.freed.size() + 1);
  std::vector<Block> blocks = Blocks(l.pool);
  // PREV_FREE must be set exactly in the blocks that follow a free one. The first block has no
  // predecessor, so the loop starts at 1.
  for (size_t i = 1; i < blocks.size(); i++)
    EXPECT_EQ(blocks[i].prevFree, !blocks[i - 1].used) << i;
  EXPECT_TRUE(VqVerifyHeap());
}

// The full pools reach the ends of the free list, which the free rest otherwise occupies. In the
// last case a, b and c have already become 96 bytes and e has joined the rest, so d closes the
// gap: 96 + 32 + 1920 = 2048.
INSTANTIATE_TEST_SUITE_P(
    Heap, MergeTest,
    testing::Values(
        MergeCase{"NoFreeNeighbour", false, {}, C, {{64, 32}, {160, 1888}}},
        MergeCase{"FreePredecessor", false, {B}, C, {{32, 64}, {160, 1888}}},
        MergeCase{"FreeSuccessor", false, {D}, C, {{64, 64}, {160, 1888}}},
        MergeCase{"FreeOnBothSides", false, {B, D}, C, {{32, 96}, {160, 1888}}},
        MergeCase{"JoinsTheRest", false, {}, E, {{128, 1920}}},
        MergeCase{"BetweenFreeBlocks",
                  false,
                  {A, E},
                  C,
                  {{0, 32}, {64, 32}, {128, 1920}}},
        MergeCase{"IntoAnEmptyList", true, {}, C, {{64, 32}}},
        MergeCase{"AfterTheLastFree", true, {A}, C, {{0, 32}, {64, 32}}},
        MergeCase{"BeforeTheFirstFree", true, {E}, C, {{64, 32}, {128, 32}}},
        MergeCase{
            "LastBlockOfThePool", true, {A}, Rest, {{0, 32}, {160, 1888}}},
        MergeCase{"LastBlockAfterAFreeOne", true, {E}, Rest, {{128, 1920}}},
        MergeCase{"EverythingBack", false, {A, C, E, B}, D, {{0, 2048}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FreeTest, NullIsIgnored) {
  Build(false, {B});
  std::vector<uint8_t> before = Snapshot(l.pool);
  VqFreeHeapBlock(nullptr);
  EXPECT_EQ(Snapshot(l.pool), before);
  EXPECT_EQ(Reports(), Lines{});
}

TEST_F(FreeTest, FreeingTwiceReports324AndChangesNothing) {
  Build(false, {});
  Free(l.block[C]);
  std::vector<uint8_t> before = Snapshot(l.pool);
  Free(l.block[C]);
  // The header is the bare size 32: USED is cleared by the first free, and PREV_FREE is not set
  // because b is in use.
  EXPECT_EQ(Reports(), Lines{ErrorLine(324, l.block[C] + 4, 32)})
      << "second value: the block's header";
  EXPECT_EQ(Snapshot(l.pool), before);
}

TEST_F(FreeTest, MisalignedPointerReports323) {
  Build(false, {});
  std::vector<uint8_t> before = Snapshot(l.pool);
  // Memory of c starts at its header + 4, so + 6 is two bytes off a word boundary.
  VqFreeHeapBlock(PtrOf(l.block[C] + 6));
  EXPECT_EQ(Reports(), Lines{ErrorLine(323, l.block[C] + 6, 0)});
  EXPECT_EQ(Snapshot(l.pool), before);
}

TEST_F(FreeTest, PointersOutsideThePoolsAreIgnoredSilently) {
  Build(false, {B});
  std::vector<uint8_t> before = Snapshot(l.pool);
  // Each word looks like the header of a used 32-byte block, so only the address can tell that the
  // pointer does not belong to the heap.
  std::vector<uint32_t> elsewhere(16, USED | 32);
  VqFreeHeapBlock(&elsewhere[4]);
  VqFreeHeapBlock(PtrOf(l.pool + 16)); // inside the pool header
  VqFreeHeapBlock(PtrOf(l.start));     // its header would be in the pool header
  // Its header would lie at Guard, the first address past the pool.
  VqFreeHeapBlock(PtrOf(l.guard + 4));
  EXPECT_EQ(Reports(), Lines{});
  EXPECT_EQ(Snapshot(l.pool), before);
  EXPECT_EQ(elsewhere, std::vector<uint32_t>(16, USED | 32));
}

// What is in place before the damage: the plain layout, or with a freed,
// or a full pool with a freed. The damaged free is always that of c.
enum Setup { Plain, AFreed, FullAFreed };

struct DamageCase {
  const char* name;
  Setup setup;
  int code;
  // Applied after the setup; it overwrites heap words directly.
  std::function<void(const Layout&)> damage;
  // Gives the expected info2 of the report, read from the damaged heap.
  std::function<int(const Layout&)> info = nullptr; // null: 0
};

class FreeDamageTest : public FreeTest,
                       public testing::WithParamInterface<DamageCase> {};

// Each case breaks one thing and expects exactly one report, with the pointer passed to the free
// as info1.
TEST_P(FreeDamageTest, IsReportedAndLeavesTheHeapUnchanged) {
  const DamageCase& c = GetParam();
  Build(c.setup == FullAFreed, {});
  if (c.setup != Plain) Free(l.block[A]);
  c.damage(l);
  // Taken after the damage, so the comparison shows that the refused free wrote nothing, not even
  // part of a merge.
  std::vector<uint8_t> before = Snapshot(l.pool);

  Free(l.block[C]);

  int info = c.info ? c.info(l) : 0;
  EXPECT_EQ(Reports(), Lines{ErrorLine(c.code, l.block[C] + 4, info)});
  EXPECT_EQ(Snapshot(l.pool), before);
}

static uint32_t& HeaderOf(const Layout& aLayout, int aBlock) {
  return Word(aLayout.block[aBlock]);
}
// c claims a free predecessor whose address is in the word before it.
static void ClaimPrevious(const Layout& aLayout, Addr aPrevious) {
  HeaderOf(aLayout, C) |= PREV_FREE;
  // This word is where a free predecessor keeps its own address. Here it is the end of b's memory,
  // since b is in use.
  Word(aLayout.block[C] - 4) = aPrevious;
}
// The back link of the rest of the pool: the neighbour c is linked after.
static uint32_t& BackLinkOfRest(const Layout& aLayout) {
  // Freeing c has to find its place in the list: the search goes up over d and e to the rest, and
  // the back link found there names the free block below c. With a freed, that is a.
  return Word(aLayout.block[Rest] + 8);
}
// With PREV_FREE added, the header of d reads 32 + 2 + 1 = 35.
static int HeaderOfD(const Layout& aLayout) {
  return HeaderOf(aLayout, D);
}
static int HeaderOfE(const Layout& aLayout) {
  return HeaderOf(aLayout, E);
}

// The codes follow the data a free relies on: 325 and 326 for the next block, 327 and 328 for a
// claimed free predecessor, 329 and 330 for the search upwards, 331 and 332 for the list neighbour
// below c, 333 for an empty list. A neighbour must end before c: a size of 64 makes a end right at
// c, although c has no PREV_FREE. In a full pool the search meets no free block, so LastFree
// supplies the neighbour.
INSTANTIATE_TEST_SUITE_P(
    Heap, FreeDamageTest,
    testing::Values(
        DamageCase{"NextIsTheBlockItself", Plain, 325,
                   [](const Layout& l) { HeaderOf(l, C) = USED; }},
        DamageCase{"NextBeyondGuard", Plain, 325,
                   [](const Layout& l) {
                     // c plus this size is Guard + 4, one word too far. The value is a multiple of
                     // 4 and leaves the flag bits clear.
                     HeaderOf(l, C) = (l.guard - l.block[C] + 4) | USED;
                   }},
        DamageCase{"NextWrapsBelowTheBlock", Plain, 325,
                   [](const Layout& l) { HeaderOf(l, C) = (0u - 32) | USED; }},
        DamageCase{"NextAlreadyFollowsAFreeBlock", Plain, 326,
                   [](const Layout& l) { HeaderOf(l, D) |= PREV_FREE; },
                   HeaderOfD},
        DamageCase{"PreviousAtTheBlock", Plain, 327,
                   [](const Layout& l) { ClaimPrevious(l, l.block[C]); }},
        DamageCase{"PreviousBelowStart", Plain, 327,
                   [](const Layout& l) { ClaimPrevious(l, l.start - 32); }},
        DamageCase{"PreviousMisaligned", Plain, 327,
                   [](const Layout& l) { ClaimPrevious(l, l.block[B] + 2); }},
        DamageCase{"PreviousIsUsed", Plain, 328,
                   [](const Layout& l) { ClaimPrevious(l, l.block[B]); }},
        DamageCase{"PreviousDoesNotReachTheBlock", AFreed, 328,
                   [](const Layout& l) { ClaimPrevious(l, l.block[A]); }},
        DamageCase{"ChainStopsWhileSearching", Plain, 329,
                   [](const Layout& l) { HeaderOf(l, E) = USED; }},
        DamageCase{"ChainLeavesThePool", Plain, 329,
                   [](const Layout& l) {
                     // The step from e would land on Guard + 16, past the end instead of exactly
                     // on it.
                     HeaderOf(l, E) = (l.guard - l.block[E] + 16) | USED;
                   }},
        DamageCase{"StrayPrevFreeWhileSearching", Plain, 330,
                   [](const Layout& l) { HeaderOf(l, E) |= PREV_FREE; },
                   HeaderOfE},
        DamageCase{"NeighbourAboveTheBlock", AFreed, 331,
                   [](const Layout& l) { BackLinkOfRest(l) = l.block[D]; }},
        DamageCase{"NeighbourBelowStart", AFreed, 331,
                   [](const Layout& l) { BackLinkOfRest(l) = l.start - 16; }},
        DamageCase{"NeighbourMisaligned", AFreed, 331,
                   [](const Layout& l) { BackLinkOfRest(l) = l.block[A] + 1; }},
        DamageCase{
            "LastFreeAboveTheBlock", FullAFreed, 331,
            [](const Layout& l) { Field(l.pool, LastFree) = l.block[E]; }},
        DamageCase{"NeighbourIsUsed", AFreed, 332,
                   [](const Layout& l) { BackLinkOfRest(l) = l.block[B]; }},
        DamageCase{"NeighbourReachesTheBlock", AFreed, 332,
                   [](const Layout& l) { HeaderOf(l, A) = 64; }},
        DamageCase{"EmptyListButFirstFreeSet", FullAFreed, 333,
                   [](const Layout& l) { Field(l.pool, LastFree) = 0; },
                   [](const Layout& l) { return (int)l.block[A]; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace heap_test
