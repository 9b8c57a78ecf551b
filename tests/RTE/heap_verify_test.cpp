// The consistency check: every kind of damage it can see is reported with
// its own detail number.
#include <functional>

#include "heap_fixture.h"

namespace heap_test {
namespace {

// Six 16-byte blocks a..g from the start of a 2048-byte pool, b and e free,
// and the free rest of the pool after them.
struct Layout {
  Addr pool, start, guard;
  Addr a, b, c, d, e, g, rest;
};

// Each test gets a new fixture object and so a new pool laid out by SetUp, which is why a test may
// damage the heap without repairing it.
class VerifyTest : public HeapTest {
protected:
  void SetUp() override {
    HeapTest::SetUp();
    // The 56 bytes on top are the pool's own overhead, so that exactly 2048 bytes lie between
    // Start and Guard.
    l.pool = AddPool(2048 + 56);
    l.start = Field(l.pool, Start);
    l.guard = Field(l.pool, Guard);
    // A request of 12 plus the 4-byte header makes the smallest block, 16. The blocks follow each
    // other without gaps: a at start, b at +16, c at +32, d at +48, e at +64, g at +80.
    for (Addr* block : {&l.a, &l.b, &l.c, &l.d, &l.e, &l.g})
      *block = Alloc(12);
    // Nothing is allocated here; the remainder begins where g ends, at start + 96.
    l.rest = l.g + 16;
    // b and e have used neighbours on both sides, so neither free merges with anything. Without g
    // in use, e would join the rest and the list would have two entries instead of three.
    Free(l.b);
    Free(l.e);
    ASSERT_EQ(FreeList(l.pool), (std::vector<Addr>{l.b, l.e, l.rest}));
    // The heap must pass before the damage is done, otherwise a later report could not be put down
    // to the damage.
    ASSERT_TRUE(VqVerifyHeap());
    ASSERT_EQ(Reports(), Lines{});
  }

  Layout l = {};
};

TEST_F(VerifyTest, SoundHeapPassesSilently) {
  AddPool(1080); // the smallest pool there can be
  EXPECT_TRUE(VqVerifyHeap());
  EXPECT_EQ(Reports(), Lines{});
}

// One way to break the layout. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct DamageCase {
  const char* name;
  int detail;
  // The layout is passed as const because its addresses stay as they are; the damage goes into the
  // pool memory behind them.
  std::function<void(const Layout&)> damage;
};

class VerifyDamageTest : public VerifyTest,
                         public testing::WithParamInterface<DamageCase> {};

TEST_P(VerifyDamageTest, IsReportedWithItsDetailNumber) {
  const DamageCase& c = GetParam();
  c.damage(l);
  EXPECT_FALSE(VqVerifyHeap());
  // One line is expected even if the damage breaks several rules. AdjacentFreeBlocks, for one,
  // also leaves the used count one too high, yet 20 alone is reported.
  EXPECT_EQ(Reports(), Lines{ErrorLine(335, l.pool, c.detail)});
}

// The header holds the block size with the flags USED and PREV_FREE in its two low bits. Assigning
// a plain 16 therefore makes a free block whose predecessor is in use.
static uint32_t& Header(Addr aBlock) {
  return Word(aBlock);
}
// The links exist in free blocks alone; in a used block the same bytes belong to the caller.
// Header, two links and footer make up the minimum of 16.
static uint32_t& NextLink(Addr aBlock) {
  return Word(aBlock + 4);
}
static uint32_t& PrevLink(Addr aBlock) {
  return Word(aBlock + 8);
}

// Sizes near 2^32 act as negative ones: 0u - 16 at a ends at start - 16, while 0u - 48 at d ends
// at start, inside the pool again, so a range check on the end address would not notice it. guard
// - a + 4 ends one word past the guard. A next link to guard - 12 leaves less than the 16 bytes a
// free block needs. The footer of b is its last word, at b + 12.
INSTANTIATE_TEST_SUITE_P(
    Heap, VerifyDamageTest,
    testing::Values(
        DamageCase{"TotalSizeNotAMultipleOf4", 4,
                   [](const Layout& l) { Field(l.pool, TotalSize) -= 2; }},
        DamageCase{"TotalSizeTooSmall", 4,
                   [](const Layout& l) { Field(l.pool, TotalSize) = 1020; }},
        DamageCase{"StartMoved", 5,
                   [](const Layout& l) { Field(l.pool, Start) += 16; }},
        DamageCase{"GuardMoved", 6,
                   [](const Layout& l) { Field(l.pool, Guard) -= 4; }},
        DamageCase{"SizeWrapsBelowStart", 7,
                   [](const Layout& l) { Header(l.a) = (0u - 16) | USED; }},
        DamageCase{"SizeWrapsBackIntoThePool", 7,
                   [](const Layout& l) { Header(l.d) = (0u - 48) | USED; }},
        DamageCase{"SizeZero", 8, [](const Layout& l) { Header(l.a) = USED; }},
        DamageCase{
            "BlockBeyondGuard", 9,
            [](const Layout& l) { Header(l.a) = (l.guard - l.a + 4) | USED; }},
        DamageCase{"FreeBlockWithPrevFree", 10,
                   [](const Layout& l) { Header(l.b) |= PREV_FREE; }},
        DamageCase{"FirstBlockWithPrevFree", 11,
                   [](const Layout& l) { Header(l.a) |= PREV_FREE; }},
        DamageCase{"PrevFreeAfterAUsedBlock", 11,
                   [](const Layout& l) { Header(l.d) |= PREV_FREE; }},
        DamageCase{"PrevFreeMissing", 12,
                   [](const Layout& l) { Header(l.c) &= ~PREV_FREE; }},
        DamageCase{"FreeBlockSkippedByTheList", 13,
                   [](const Layout& l) { Field(l.pool, FirstFree) = l.e; }},
        DamageCase{"NextLinkMisaligned", 15,
                   [](const Layout& l) { NextLink(l.b) = l.e + 2; }},
        DamageCase{"NextLinkTooCloseToGuard", 15,
                   [](const Layout& l) { NextLink(l.b) = l.guard - 12; }},
        DamageCase{"NextLinkBelowStart", 15,
                   [](const Layout& l) { NextLink(l.b) = l.start - 16; }},
        DamageCase{"ListEndsEarly", 16,
                   [](const Layout& l) { NextLink(l.b) = 0; }},
        DamageCase{"LastFreeWrong", 16,
                   [](const Layout& l) { Field(l.pool, LastFree) = l.e; }},
        DamageCase{"NextLinkToAUsedBlock", 17,
                   [](const Layout& l) { NextLink(l.b) = l.c; }},
        DamageCase{"BackLinkWrong", 18,
                   [](const Layout& l) { PrevLink(l.e) = l.a; }},
        DamageCase{"FirstFreeWithBackLink", 19,
                   [](const Layout& l) { PrevLink(l.b) = l.a; }},
        DamageCase{"AdjacentFreeBlocks", 20,
                   [](const Layout& l) { Header(l.c) = 16; }},
        DamageCase{"FooterWrong", 21,
                   [](const Layout& l) { Word(l.b + 12) = 0; }},
        DamageCase{"UsedCountWrong", 22,
                   [](const Layout& l) { Field(l.pool, NoOfUsedBlocks)++; }},
        DamageCase{"FreeCountWrong", 22,
                   [](const Layout& l) { Field(l.pool, NoOfFreeBlocks)--; }},
        DamageCase{"FreeSizeWrong", 23,
                   [](const Layout& l) { Field(l.pool, FreeSize) += 4; }},
        DamageCase{
            "BorderBeyondGuard", 24,
            [](const Layout& l) { Field(l.pool, Border) = l.guard + 4; }},
        DamageCase{
            "BorderBelowStart", 24,
            [](const Layout& l) { Field(l.pool, Border) = l.start - 4; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A free block in the last 12 bytes has no room for its links and footer.
TEST_F(HeapTest, FreeBlockAtTheVeryEndIsReported) {
  Addr pool = AddPool(2048 + 56);
  Addr start = Field(pool, Start), guard = Field(pool, Guard);
  // One used block covers the first 2036 bytes, so the next one begins at guard - 12 and the two
  // still tile the pool exactly.
  Word(start) = (2048 - 12) | USED;
  Word(guard - 12) = 12;
  // The list names the small block as first and last, so that its size is what gets reported. The
  // counters are left unadjusted, which means 14 has to be found before they are compared.
  Field(pool, FirstFree) = Field(pool, LastFree) = guard - 12;
  EXPECT_FALSE(VqVerifyHeap());
  EXPECT_EQ(Reports(), Lines{ErrorLine(335, pool, 14)});
}

// Each pool is checked on its own; a damaged one does not hide the next.
TEST_F(HeapTest, EveryDamagedPoolIsReportedInListOrder) {
  Addr first = AddPool(2048);
  Addr second = AddPool(2048);
  Addr third = AddPool(2048);
  Field(first, FreeSize) += 4;
  Field(third, Border) = Field(third, Guard) + 4;
  EXPECT_FALSE(VqVerifyHeap());
  EXPECT_EQ(Reports(),
            (Lines{ErrorLine(335, first, 23), ErrorLine(335, third, 24)}));
  (void)second;
}

// Damage to the links between three pools. The pools have no addresses until the test runs, so the
// expected reports name them by index, 0 to 2, in the order they were added.
struct ListCase {
  const char* name;
  std::function<void(Addr, Addr, Addr)> damage;
  std::vector<std::pair<int, int>> reports; // pool index, detail
};

class PoolListTest : public HeapTest,
                     public testing::WithParamInterface<ListCase> {};

TEST_P(PoolListTest, BrokenPoolListIsReported) {
  const ListCase& c = GetParam();
  Addr pools[3] = {AddPool(2048), AddPool(2048), AddPool(2048)};
  c.damage(pools[0], pools[1], pools[2]);
  EXPECT_FALSE(VqVerifyHeap());
  Lines expected;
  // Turns index and detail into the error line for the actual pool address, keeping the order in
  // which the reports must appear.
  for (auto [pool, detail] : c.reports)
    expected.push_back(ErrorLine(335, pools[pool], detail));
  EXPECT_EQ(Reports(), expected);
}

// Clearing Prev of the second pool shows up twice: the first finds that its successor does not
// point back (3), and the second has no predecessor though it is not the first (1). With Prev of
// the third pointing to the first, the third does have a predecessor, so the mismatch is reported
// for the second alone.
INSTANTIATE_TEST_SUITE_P(
    Heap, PoolListTest,
    testing::Values(
        ListCase{"MiddlePoolLostItsPredecessor",
                 [](Addr, Addr second, Addr) { Field(second, Prev) = 0; },
                 {{0, 3}, {1, 1}}},
        ListCase{"ListEndsBeforeTheLastPool",
                 [](Addr, Addr second, Addr) { Field(second, Next) = 0; },
                 {{1, 2}}},
        ListCase{
            "SuccessorPointsElsewhere",
            [](Addr first, Addr, Addr third) { Field(third, Prev) = first; },
            {{1, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace heap_test
