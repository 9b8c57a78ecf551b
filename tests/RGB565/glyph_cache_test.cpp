// The glyph cache: the cell grid, first-fit placement, look-up, reuse and
// eviction of the least recently used unused glyph, locking its pixels.
#include <utility>
#include <vector>

#include "surface_fixture.h"

namespace gfx_test {
namespace {

// Drives the global glyph cache by creating, finding, freeing and discarding glyphs, and reads the
// outcome from the returned records and the cache's own counters. Creating or finding a glyph
// takes a use and VqFreeGlyph gives one back. A glyph still in use is neither evicted nor
// discarded, so the tests balance these calls on purpose. The two ints only lend their addresses
// as font keys; their values are not read here.
int font1, font2;

using Place = std::pair<int, int>;

Place PlaceOf(const XCachedGlyph* aGlyph) {
  return {aGlyph->CacheX, aGlyph->CacheY};
}

class GlyphCacheTest : public GfxTest {
protected:
  // Placement goes down each column first, so glyph i lies in column i / 32, row i % 32. All of
  // them come back in use, which leaves nothing to evict until a test frees some.
  std::vector<XCachedGlyph*> FillWithCells() {
    // 256 x 256 in 8-pixel cells: 32 x 32 single-cell glyphs.
    std::vector<XCachedGlyph*> glyphs;
    for (int i = 0; i < 32 * 32; i++) {
      XCachedGlyph* glyph = VqCreateGlyph(8, 8, &font1, 0x1000 + i);
      EXPECT_TRUE(glyph);
      glyphs.push_back(glyph);
    }
    return glyphs;
  }
};

TEST_F(GlyphCacheTest, ConfiguredSurfaceIsAnUnlistedAlpha8Surface) {
  ASSERT_TRUE(VqGlyphCacheSurface);
  EXPECT_EQ(VqGlyphCacheSurface->Format, VQ_PIXEL_FORMAT_ALPHA8);
  EXPECT_EQ(VqGlyphCacheSurface->Width, 256);
  EXPECT_EQ(VqGlyphCacheSurface->Height, 256);
  EXPECT_FALSE(IsListed(VqGlyphCacheSurface));
  EXPECT_EQ(VqSurfaceCacheSize, 0);

  // A search for exactly this format and size must not hand out the cache surface, nor may the
  // cleaning and discarding below release it.
  EXPECT_EQ(VqFindSurface(VQ_PIXEL_FORMAT_ALPHA8, 256, 256, nullptr, 0, 0),
            nullptr);
  VqMaxSurfaceCacheSize = 0;
  EXPECT_EQ(VqCleanSurfaceCache(), 0);
  EXPECT_EQ(DiscardCacheEntries(1, 0), 0);
  EXPECT_EQ(VqGlyphCacheSurface->Owned, 1);
}

struct GridCase {
  int width, height;           // configured
  int finalWidth, finalHeight; // corrected to whole cells
};

class GlyphGridTest : public GfxTest,
                      public testing::WithParamInterface<GridCase> {
protected:
  void SetUp() override {
    // The sizes take effect when the core starts, so it is shut down, configured and started
    // again; the start also writes the corrected sizes back.
    VqDoneGfxCore();
    VqMaxGlyphSurfaceWidth = GetParam().width;
    VqMaxGlyphSurfaceHeight = GetParam().height;
    ASSERT_EQ(VqInitGfxCore(), 1);
  }
};

TEST_P(GlyphGridTest, SurfaceSizeIsCorrectedToWholeCells) {
  EXPECT_EQ(VqMaxGlyphSurfaceWidth, GetParam().finalWidth);
  EXPECT_EQ(VqMaxGlyphSurfaceHeight, GetParam().finalHeight);
  EXPECT_EQ(VqGlyphCacheSurface->Width, GetParam().finalWidth);
  EXPECT_EQ(VqGlyphCacheSurface->Height, GetParam().finalHeight);
}

// Columns are cut to whole cells and rows come out as 32 or 64: 300 / 7 gives 42 columns, 294
// pixels, while 200 / 7 would give 28 rows but becomes 32, 224 pixels.
INSTANTIATE_TEST_SUITE_P(
    Sizes, GlyphGridTest,
    testing::Values(GridCase{256, 256, 256, 256},   // 32 rows of 8
                    GridCase{300, 200, 294, 224},   // cell 7: 42 x 32
                    GridCase{10, 10, 64, 64},       // raised to 64: cell 2
                    GridCase{1000, 600, 1000, 640}, // 64 rows of 10
                    GridCase{512, 512, 512, 512})); // 32 rows of 16

TEST_F(GlyphCacheTest, FirstFitFillsTheLeftmostColumnTopDown) {
  XCachedGlyph* a = VqCreateGlyph(10, 10, &font1, 'a'); // 2 x 2 cells
  XCachedGlyph* b = VqCreateGlyph(10, 10, &font1, 'b');
  XCachedGlyph* c = VqCreateGlyph(8, 8, &font1, 'c');
  // 16 x 200 needs 2 x 25 cells and runs from y = 40 to 240. The cell beside c, at (8, 32), stays
  // free, but g below is two cells high and does not fit there either.
  XCachedGlyph* d = VqCreateGlyph(16, 200, &font1, 'd');
  XCachedGlyph* e = VqCreateGlyph(8, 256, &font1, 'e'); // a whole column
  ASSERT_TRUE(a && b && c && d && e);

  EXPECT_EQ(PlaceOf(a), Place(0, 0));
  EXPECT_EQ(PlaceOf(b), Place(0, 16));
  EXPECT_EQ(PlaceOf(c), Place(0, 32));
  EXPECT_EQ(PlaceOf(d), Place(0, 40));
  EXPECT_EQ(PlaceOf(e), Place(16, 0));

  // The two cells left at the bottom of column 0 come before column 1.
  XCachedGlyph* f = VqCreateGlyph(8, 8, &font1, 'f');
  EXPECT_EQ(PlaceOf(f), Place(0, 240));
  XCachedGlyph* g = VqCreateGlyph(8, 16, &font1, 'g');
  EXPECT_EQ(PlaceOf(g), Place(8, 240)); // column 0 has one cell left
  EXPECT_EQ(VqNoOfGlyphs, 7);
  EXPECT_EQ(VqMaxGlyphWidth, 16);
  EXPECT_EQ(VqMaxGlyphHeight, 256);
}

TEST_F(GlyphCacheTest, EmptyGlyphTakesNoCells) {
  XCachedGlyph* empty = VqCreateGlyph(0, 0, &font1, ' ');
  XCachedGlyph* next = VqCreateGlyph(8, 8, &font1, 'x');
  ASSERT_TRUE(empty && next);
  // Without cells of its own the empty glyph still gets a record and counts, and the next glyph
  // may share its position.
  EXPECT_EQ(PlaceOf(empty), Place(0, 0));
  EXPECT_EQ(PlaceOf(next), Place(0, 0));
  EXPECT_EQ(VqNoOfGlyphs, 2);
}

TEST_F(GlyphCacheTest, GlyphLargerThanTheGridIsRefusedSilently) {
  // 257 pixels need 33 cells where the grid has 32.
  EXPECT_EQ(VqCreateGlyph(8, 257, &font1, 'h'), nullptr);
  EXPECT_EQ(VqCreateGlyph(257, 8, &font1, 'w'), nullptr);
  EXPECT_EQ(VqNoOfGlyphs, 0);
  EXPECT_EQ(Console(), "");
}

TEST_F(GlyphCacheTest, FullCacheOfUsedGlyphsRefusesANewOne) {
  FillWithCells();
  EXPECT_EQ(VqCreateGlyph(8, 8, &font1, 'z'), nullptr);
  EXPECT_EQ(VqNoOfGlyphs, 32 * 32);
  EXPECT_EQ(Console(), "");
}

TEST_F(GlyphCacheTest, FullCacheEvictsTheLeastRecentlyUsedUnusedGlyph) {
  std::vector<XCachedGlyph*> glyphs = FillWithCells();
  XCachedGlyph* older = glyphs[40]; // column 1, row 8
  XCachedGlyph* newer = glyphs[500];
  const Place place = PlaceOf(older);
  // newer is freed first, yet older is the one to go: freeing does not refresh a glyph, so the
  // order of creation still stands. Glyphs created before older are in use and are passed over.
  VqFreeGlyph(newer);
  VqFreeGlyph(older);

  XCachedGlyph* fresh = VqCreateGlyph(8, 8, &font2, 'z');
  ASSERT_TRUE(fresh);
  EXPECT_EQ(PlaceOf(fresh), place);
  EXPECT_EQ(VqFindGlyph(&font1, 0x1000 + 40), nullptr);
  XCachedGlyph* survivor = VqFindGlyph(&font1, 0x1000 + 500);
  EXPECT_EQ(survivor, newer);
  EXPECT_EQ(VqNoOfGlyphs, 32 * 32);
}

TEST_F(GlyphCacheTest, FindingAGlyphMakesItTheMostRecentlyUsed) {
  XCachedGlyph* a = VqCreateGlyph(8, 8, &font1, 1);
  XCachedGlyph* b = VqCreateGlyph(8, 8, &font1, 33); // same bucket as 1
  XCachedGlyph* c = VqCreateGlyph(8, 8, &font2, 1);
  VqFreeGlyph(a);
  VqFreeGlyph(b);
  VqFreeGlyph(c);

  // A look-up matches both font and code, takes a use and moves the glyph to the head.
  EXPECT_EQ(VqFindGlyph(&font1, 1), a);
  EXPECT_EQ(a->Used, 1);
  EXPECT_EQ(VqGlyphCacheHead, a);
  EXPECT_EQ(VqFindGlyph(&font2, 1), c);
  EXPECT_EQ(VqFindGlyph(&font1, 33), b);
  EXPECT_EQ(VqFindGlyph(&font1, 2), nullptr);
  EXPECT_EQ(VqFindGlyph(&font2, 33), nullptr);
  VqFreeGlyph(a);
  VqFreeGlyph(b);
  VqFreeGlyph(c);

  // b, c, a from the head: a is the one the cache gives up first.
  EXPECT_EQ(DiscardCacheEntries(0, 1), 1);
  EXPECT_EQ(VqFindGlyph(&font1, 1), nullptr);
  EXPECT_EQ(VqFindGlyph(&font1, 33), b);
  VqFreeGlyph(b);
}

TEST_F(GlyphCacheTest, DiscardingDestroysOnlyUnusedGlyphsAndFreesTheirCells) {
  XCachedGlyph* a = VqCreateGlyph(20, 20, &font1, 'a');
  VqDiscardGlyph(a);
  EXPECT_EQ(VqNoOfGlyphs, 1);
  EXPECT_EQ(VqFindGlyph(&font1, 'a'), a);
  // Creation and the look-up each took a use; the glyph can go only after both are returned.
  VqFreeGlyph(a);
  VqFreeGlyph(a);

  // A private pixel copy goes with the glyph and leaves the counters.
  a->Pixel = static_cast<XUInt8*>(VqAlloc(20 * 20 + 1));
  // The copy is allocated by hand, so its 401 bytes are also counted by hand.
  VqCountResourcesMemory(20 * 20 + 1);
  VqDiscardGlyph(a);
  EXPECT_EQ(VqNoOfGlyphs, 0);
  EXPECT_EQ(VqGlyphCacheHead, nullptr);
  // 24 x 24 needs the same 3 x 3 cells that a's 20 x 20 had, so it lands at the origin only if
  // they were freed.
  XCachedGlyph* b = VqCreateGlyph(24, 24, &font1, 'b');
  EXPECT_EQ(PlaceOf(b), Place(0, 0));
}

TEST_F(GlyphCacheTest, NoMemoryForAGlyphRecordReportsCode39) {
  ExhaustHeap();
  EXPECT_EQ(VqCreateGlyph(8, 8, &font1, 'a'), nullptr);
  EXPECT_EQ(Console(), "VEQA ERROR: code: 39\n");
  EXPECT_EQ(VqNoOfGlyphs, 0);
}

TEST_F(GlyphCacheTest, GlyphMemoryComesFromAnUnusedGlyphFirst) {
  XCachedGlyph* old = VqCreateGlyph(8, 8, &font1, 'o');
  // The grid has room, so it is the record's memory, not its cells, that forces the unused glyph
  // out.
  VqFreeGlyph(old);
  ExhaustHeap();
  XCachedGlyph* fresh = VqCreateGlyph(8, 8, &font1, 'n');
  ASSERT_TRUE(fresh);
  EXPECT_EQ(VqNoOfGlyphs, 1);
  EXPECT_EQ(VqFindGlyph(&font1, 'o'), nullptr);
  EXPECT_EQ(Console(), "");
}

TEST_F(GlyphCacheTest, LockingAGlyphGivesItsCellsInTheCacheSurface) {
  // Pushes the next glyph down one cell, so the lock's address differs from the surface's start.
  VqCreateGlyph(8, 8, &font1, 'a');
  XCachedGlyph* glyph = VqCreateGlyph(5, 3, &font1, 'b'); // at (0, 8)
  XSurfaceLockRecord whole{}, lock{};
  ASSERT_TRUE(VqLockSurface(VqGlyphCacheSurface, 0, 0, 256, 256, 0, 0,
                            VQ_LOCK_PIXEL_READ, &whole));
  ASSERT_TRUE(VqLockGlyphCache(glyph, VQ_LOCK_PIXEL_WRITE, &lock));
  // One reference from before and one for each of the two open locks.
  EXPECT_EQ(VqGlyphCacheSurface->Owned, 3);
  EXPECT_EQ(lock.X, 0);
  EXPECT_EQ(lock.Y, 8);
  EXPECT_EQ(lock.Width, 5);
  EXPECT_EQ(lock.Height, 3);
  EXPECT_EQ(lock.Memory.Pitch1X, 1);
  EXPECT_EQ(lock.Memory.Pitch1Y, 256);
  EXPECT_EQ(lock.Memory.Pixel1,
            static_cast<XUInt8*>(whole.Memory.Pixel1) + 8 * 256);

  VqUnlockGlyphCache(glyph, &lock);
  VqUnlockSurface(VqGlyphCacheSurface, &whole);
  EXPECT_EQ(VqGlyphCacheSurface->Owned, 1);
  EXPECT_EQ(VqGlyphCacheSurface->Used, 1);
  EXPECT_EQ(lock.Handle, 0u);
}

} // namespace
} // namespace gfx_test
