// The surface cache: creation, reuse by tags, the byte budget, discarding
// owned bitmap surfaces under pressure, and its error paths.
#include <algorithm>
#include <vector>

#include "surface_fixture.h"

// The bitmap layer's consent, scripted by the tests: the passes in which a
// surface may go, and a log of what was asked.
namespace {
struct Asked {
  XSurface* surface;
  int pass;
};
std::vector<Asked> askedLog;
// Lowest pass in which the stub agrees. At 99 it refuses in the passes these tests see, so a test
// must lower it before a surface can go.
int consentFromPass = 99;
} // namespace

// Stands in for the bitmap layer's function. It logs the question before answering, so refusals
// show up too, and it does the discard accounting itself when it agrees.
int VqCanDiscardSurface(XSurface* aSurface, int aPass) {
  askedLog.push_back({aSurface, aPass});
  if (aPass < consentFromPass) return 0;
  VqNoOfDiscardedSurfaces++;
  VqDiscardedSurfacesMemory += aSurface->MemSize;
  return 1;
}

namespace gfx_test {
namespace {

// Just the addresses matter, as two distinct owners. The values are not used.
int owner1, owner2;

// The log, the consent pass and the discard counters are globals, so SetUp resets them to keep one
// test's answers out of the next.
class SurfaceCacheTest : public GfxTest {
protected:
  void SetUp() override {
    GfxTest::SetUp();
    askedLog.clear();
    consentFromPass = 99;
    VqNoOfDiscardedSurfaces = 0;
    VqDiscardedSurfacesMemory = 0;
  }

  // Makes a square surface that the caller owns and must free. With both tags left at zero it is
  // anonymous and cannot be asked back from a bitmap.
  XSurface* Native(int aSize, XUInt32 aTag1 = 0, XUInt32 aTag2 = 0,
                   void* aOwner = &owner1) {
    return VqCreateSurface(VQ_PIXEL_FORMAT_NATIVE, aSize, aSize, aOwner, aTag1,
                           aTag2);
  }
};

TEST_F(SurfaceCacheTest, NewSurfaceIsOwnedOnceAtTheHeadAndCharged) {
  XSurface* a = Native(10, 1, 2);
  XSurface* b = VqCreateSurface(VQ_PIXEL_FORMAT_ALPHA8, 30, 20, &owner2, 0, 0);
  ASSERT_TRUE(a && b);

  // New surfaces go in at the head, so the tail holds the one longest untouched.
  EXPECT_EQ(CacheList(), (std::vector<XSurface*>{b, a}));
  EXPECT_EQ(VqSurfaceCacheTail, a);
  EXPECT_EQ(a->Owned, 1);
  EXPECT_EQ(a->Used, 1);
  EXPECT_EQ(a->Owner, &owner1);
  EXPECT_EQ(a->DoCache, 1);
  // The charge is more than the bare pixels: (100 + 6) * 4 = 424 bytes here and 600 + 20 = 620 for
  // the alpha surface, 1044 together.
  EXPECT_EQ(a->MemSize, (10 * 10 + 6) * 4);
  EXPECT_EQ(b->MemSize, 30 * 20 + 20);
  EXPECT_EQ(VqSurfaceCacheSize, a->MemSize + b->MemSize);
  EXPECT_EQ(b->Format, VQ_PIXEL_FORMAT_ALPHA8);
  EXPECT_EQ(b->Width, 30);
  EXPECT_EQ(b->Height, 20);
  VqFreeSurface(a);
  VqFreeSurface(b);
}

// One format with the charge expected for it. The size is fixed so that the overhead beyond 7 * 5
// = 35 pixels stands out.
struct MemSizeCase {
  int format;
  int expected; // for 7 x 5
};

class MemSizeTest : public SurfaceCacheTest,
                    public testing::WithParamInterface<MemSizeCase> {};

// Runs once per format listed below. A single surface exists, so the cache total must equal its
// charge.
TEST_P(MemSizeTest, BudgetChargeIsTheDriversMemorySize) {
  XSurface* s = VqCreateSurface(GetParam().format, 7, 5, &owner1, 0, 0);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->MemSize, GetParam().expected);
  EXPECT_EQ(VqSurfaceCacheSize, GetParam().expected);
  VqFreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, MemSizeTest,
    testing::Values(MemSizeCase{VQ_PIXEL_FORMAT_NATIVE, (35 + 6) * 4},
                    MemSizeCase{VQ_PIXEL_FORMAT_INDEX8, 35 + 1048},
                    MemSizeCase{VQ_PIXEL_FORMAT_ALPHA8, 35 + 20},
                    MemSizeCase{VQ_PIXEL_FORMAT_RGB565, (35 + 10) * 2}));

TEST_F(SurfaceCacheTest, FreedSurfaceStaysCachedAndIsFoundByItsTags) {
  XSurface* a = Native(10, 7, 3);
  VqFreeSurface(a);
  EXPECT_TRUE(IsListed(a));
  EXPECT_EQ(a->Owned, 0);
  EXPECT_EQ(a->Owner, nullptr);

  // These three lookups each differ from the cached surface in one respect: second tag, height,
  // then format. A near match must not be handed out.
  EXPECT_EQ(VqFindSurface(VQ_PIXEL_FORMAT_NATIVE, 10, 10, &owner2, 7, 4),
            nullptr);
  EXPECT_EQ(VqFindSurface(VQ_PIXEL_FORMAT_NATIVE, 10, 11, &owner2, 7, 3),
            nullptr);
  EXPECT_EQ(VqFindSurface(VQ_PIXEL_FORMAT_ALPHA8, 10, 10, &owner2, 7, 3),
            nullptr);
  XSurface* found =
      VqFindSurface(VQ_PIXEL_FORMAT_NATIVE, 10, 10, &owner2, 7, 3);
  EXPECT_EQ(found, a);
  // Finding a surface passes ownership to the caller named in the lookup, whoever owned it before,
  // and counts as one use.
  EXPECT_EQ(a->Owner, &owner2);
  EXPECT_EQ(a->Owned, 1);
  EXPECT_EQ(a->Used, 1);
  // An owned surface is not found a second time.
  EXPECT_EQ(VqFindSurface(VQ_PIXEL_FORMAT_NATIVE, 10, 10, &owner2, 7, 3),
            nullptr);
  VqFreeSurface(a);
}

TEST_F(SurfaceCacheTest, FindPrefersAnIdleMatchElseTheOldestDrainingOne) {
  XSurface* oldest = Native(8, 5, 5);
  XSurface* middle = Native(8, 5, 5);
  XSurface* newest = Native(8, 5, 5);
  for (XSurface* s : {oldest, middle, newest})
    VqFreeSurface(s);
  // Freeing moved each to the head: newest, middle, oldest from the head.
  oldest->Used++; // still read by tasks
  // Raising the count by hand plays the part of a pending task. It leaves middle as the one match
  // with no reader.
  newest->Used++;

  XSurface* found = VqFindSurface(VQ_PIXEL_FORMAT_NATIVE, 8, 8, &owner1, 5, 5);
  EXPECT_EQ(found, middle);
  // A found surface moves to the head, so recent reuse protects it from trimming, which starts at
  // the tail.
  EXPECT_EQ(VqSurfaceCacheHead, middle);
  VqFreeSurface(middle);

  middle->Used++;
  // All draining now; the walk from the head meets oldest last.
  found = VqFindSurface(VQ_PIXEL_FORMAT_NATIVE, 8, 8, &owner1, 5, 5);
  EXPECT_EQ(found, oldest);
  // One use comes from the pretended task and one from the new owner.
  EXPECT_EQ(oldest->Used, 2);
  VqFreeSurface(oldest);
  // Takes back the uses added by hand, one per surface, so that none stays marked as being read.
  for (XSurface* s : {oldest, middle, newest})
    s->Used--;
}

TEST_F(SurfaceCacheTest, ScreenFormatIsNeverCreatedOrFound) {
  EXPECT_EQ(VqCreateSurface(VQ_PIXEL_FORMAT_SCREEN, 4, 4, nullptr, 0, 0),
            nullptr);
  EXPECT_EQ(VqFindSurface(VQ_PIXEL_FORMAT_SCREEN, 4, 4, nullptr, 0, 0),
            nullptr);
  XUInt32 pixels[16];
  XSurfaceMemory memory{pixels, 2, 8, nullptr, 0, 0, nullptr};
  EXPECT_EQ(VqCreateConstSurface(VQ_PIXEL_FORMAT_SCREEN, 4, 4, nullptr, 0, 0,
                                 &memory),
            nullptr);
  // An unknown format number is refused in the same way as the screen format, and the console
  // check below shows that neither prints an error.
  EXPECT_EQ(VqCreateSurface(7, 4, 4, nullptr, 0, 0), nullptr);
  EXPECT_EQ(VqSurfaceCacheHead, nullptr);
  EXPECT_EQ(Console(), "");
}

TEST_F(SurfaceCacheTest, ConstantSurfaceIsUnchargedAndCachedOnlyWithTags) {
  std::vector<XUInt32> pixels(16 * 4);
  XSurfaceMemory memory{pixels.data(), 4, 64, nullptr, 0, 0, nullptr};
  XSurface* tagged = VqCreateConstSurface(VQ_PIXEL_FORMAT_NATIVE, 16, 4,
                                          &owner1, 9, 0, &memory);
  XSurface* anonymous = VqCreateConstSurface(VQ_PIXEL_FORMAT_NATIVE, 16, 4,
                                             &owner1, 0, 0, &memory);
  ASSERT_TRUE(tagged && anonymous);
  // The pixels belong to the caller, so the cache has nothing to charge to its budget.
  EXPECT_EQ(tagged->MemSize, 0);
  EXPECT_EQ(VqSurfaceCacheSize, 0);
  EXPECT_EQ(tagged->DoCache, 1);
  EXPECT_EQ(anonymous->DoCache, 0);

  // Without tags no later lookup could name this surface, so freeing it removes it from the list
  // at once. The tagged one stays for reuse.
  VqFreeSurface(anonymous);
  EXPECT_FALSE(IsListed(anonymous));
  VqFreeSurface(tagged);
  EXPECT_TRUE(IsListed(tagged));
}

TEST_F(SurfaceCacheTest, FreeingAnUnownedSurfaceChangesNothing) {
  XSurface* a = Native(4);
  VqFreeSurface(a);
  // The second call must not take the use count below zero or destroy the cached surface.
  VqFreeSurface(a);
  EXPECT_EQ(a->Owned, 0);
  EXPECT_EQ(a->Used, 0);
  EXPECT_TRUE(IsListed(a));
}

TEST_F(SurfaceCacheTest, TrimDestroysIdleSurfacesFromTheTailUntilInBudget) {
  XSurface* a = Native(16);
  XSurface* b = Native(16);
  XSurface* c = Native(16);
  // Saved now because the trim below destroys a. The size is (256 + 6) * 4 = 1048 bytes.
  const int size = a->MemSize;
  VqFreeSurface(a);
  VqFreeSurface(b);
  VqFreeSurface(c);

  VqMaxSurfaceCacheSize = size; // room for one
  EXPECT_EQ(TrimSurfaceCache(0), 2);
  // The first freed is nearest the tail and goes first. Two have to go before the total fits the
  // budget of one.
  EXPECT_EQ(CacheList(), (std::vector<XSurface*>{c}));
  EXPECT_EQ(VqSurfaceCacheSize, size);
}

TEST_F(SurfaceCacheTest, BudgetNeverDestroysSurfacesInUse) {
  XSurface* a = Native(16);
  XSurface* b = Native(16);
  XSurface* c = Native(16);
  VqMaxSurfaceCacheSize = 0;
  EXPECT_EQ(TrimSurfaceCache(0), 0);
  // Even a budget of zero leaves owned surfaces alone, so the cache may stay over its limit.
  EXPECT_EQ(CacheList().size(), 3u);

  // A freed surface that tasks still read waits for them.
  b->Used++;
  VqFreeSurface(b);
  // Freed but still read: the surface has no owner, yet its use count is 1. It can go at the first
  // trim after that count drops.
  EXPECT_TRUE(IsListed(b));
  b->Used--;
  EXPECT_EQ(TrimSurfaceCache(0), 1);
  EXPECT_FALSE(IsListed(b));
  VqFreeSurface(a);
  VqFreeSurface(c);
  // No trim is called after these two frees, so freeing a surface over budget must destroy it by
  // itself.
  EXPECT_EQ(VqSurfaceCacheHead, nullptr);
}

TEST_F(SurfaceCacheTest, CreatingOverBudgetMakesRoomButKeepsTheNewSurface) {
  XSurface* old = Native(16);
  VqFreeSurface(old);
  // The budget holds exactly one surface of this size, so creating the next one pushes the idle
  // one out.
  VqMaxSurfaceCacheSize = old->MemSize;
  XSurface* fresh = Native(16);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(CacheList(), (std::vector<XSurface*>{fresh}));

  // Over budget with only the new one: it survives its own creation.
  VqMaxSurfaceCacheSize = 0;
  XSurface* big = Native(32);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->Owned, 1);
  // Both are owned, so both stay although the budget is zero. The older one is not sacrificed for
  // the new one.
  EXPECT_EQ(CacheList(), (std::vector<XSurface*>{big, fresh}));
  VqFreeSurface(big);
  VqFreeSurface(fresh);
}

TEST_F(SurfaceCacheTest, OverBudgetAsksTheBitmapsPassByPassFromTheTail) {
  XSurface* bitmap = Native(16, 3, 0);  // owned by its bitmap, tagged
  XSurface* created = Native(16, 0, 0); // anonymous: never asked
  XSurface* locked = Native(16, 4, 0);  // owned and locked: never asked
  XSurfaceLockRecord lock{};
  ASSERT_TRUE(
      VqLockSurface(locked, 0, 0, 16, 16, 0, 0, VQ_LOCK_PIXEL_READ, &lock));
  // Read before the trim, since the bitmap's surface is gone when its size is compared with the
  // discard total.
  const int bytes = bitmap->MemSize;

  consentFromPass = 1;
  // Three surfaces of equal size against a budget for two, so exactly one must go.
  VqMaxSurfaceCacheSize = 2 * bytes;
  EXPECT_EQ(TrimSurfaceCache(0), 1);

  // The bitmap refuses in pass 0 and agrees in pass 1. The log shows no question about the
  // anonymous or the locked surface.
  ASSERT_EQ(askedLog.size(), 2u);
  EXPECT_EQ(askedLog[0].surface, bitmap);
  EXPECT_EQ(askedLog[0].pass, 0);
  EXPECT_EQ(askedLog[1].surface, bitmap);
  EXPECT_EQ(askedLog[1].pass, 1);
  EXPECT_FALSE(IsListed(bitmap));
  EXPECT_EQ(CacheList(), (std::vector<XSurface*>{locked, created}));
  EXPECT_EQ(VqNoOfDiscardedSurfaces, 1);
  EXPECT_EQ(VqDiscardedSurfacesMemory, bytes);

  // The lock ends before the surface is freed, using the same record that was filled when locking.
  VqUnlockSurface(locked, &lock);
  VqFreeSurface(locked);
  VqFreeSurface(created);
}

TEST_F(SurfaceCacheTest, CleaningDestroysEverythingIdleAndWhatBitmapsGiveUp) {
  XSurface* idle = Native(8, 1, 1);
  VqFreeSurface(idle);
  XSurface* bitmap = Native(8, 2, 0);
  XSurface* kept = Native(8, 3, 0);
  kept->Used++; // a task reads it: not discardable
  consentFromPass = 0;

  // Counts the idle surface and the one given up by its bitmap. The third has a reader besides its
  // owner and stays, although the stub would agree to any pass.
  EXPECT_EQ(VqCleanSurfaceCache(), 2);
  EXPECT_FALSE(IsListed(idle));
  EXPECT_FALSE(IsListed(bitmap));
  EXPECT_EQ(CacheList(), (std::vector<XSurface*>{kept}));
  kept->Used--;
  VqFreeSurface(kept);
}

TEST_F(SurfaceCacheTest, DiscardingFreesAtMostOneGlyphAndOneSurface) {
  XSurface* a = Native(8);
  XSurface* b = Native(8);
  VqFreeSurface(a);
  VqFreeSurface(b);
  XCachedGlyph* g1 = VqCreateGlyph(8, 8, &owner1, 'a');
  XCachedGlyph* g2 = VqCreateGlyph(8, 8, &owner1, 'b');
  VqFreeGlyph(g1);
  VqFreeGlyph(g2);

  // The first argument allows surfaces and the second allows glyphs. The result is the number of
  // entries freed, at most one of each kind per call.
  EXPECT_EQ(DiscardCacheEntries(1, 1), 2);
  EXPECT_EQ(VqNoOfGlyphs, 1);
  EXPECT_EQ(VqGlyphCacheHead, g2); // the older one went
  EXPECT_EQ(CacheList(), (std::vector<XSurface*>{b}));
  // The later calls empty one kind at a time. A result of 0 means that nothing of the permitted
  // kind was left to free.
  EXPECT_EQ(DiscardCacheEntries(0, 1), 1);
  EXPECT_EQ(DiscardCacheEntries(0, 1), 0);
  EXPECT_EQ(DiscardCacheEntries(1, 0), 1);
  EXPECT_EQ(DiscardCacheEntries(1, 0), 0);
}

TEST_F(SurfaceCacheTest, DiscardingTakesAnOwnedBitmapSurfaceWhenNothingIsIdle) {
  XSurface* first = Native(8, 1, 0);
  XSurface* second = Native(8, 2, 0);
  // Both owners refuse in passes 0 and 1. In pass 2 the surface nearest the tail is asked first
  // and goes, and that ends the search.
  consentFromPass = 2;
  EXPECT_EQ(DiscardCacheEntries(1, 0), 1);
  EXPECT_FALSE(IsListed(first));
  EXPECT_TRUE(IsListed(second));
  EXPECT_EQ(askedLog.back().pass, 2);
  VqFreeSurface(second);
}

TEST_F(SurfaceCacheTest, NoMemoryForTheRecordReportsCode37) {
  ExhaustHeap();
  // Nothing is cached that could be given up, so the failure reaches the caller as null, with one
  // error line and no half-made entry in the list.
  EXPECT_EQ(Native(4), nullptr);
  EXPECT_EQ(Console(), "VEQA ERROR: code: 37\n");
  EXPECT_EQ(VqSurfaceCacheHead, nullptr);
}

TEST_F(SurfaceCacheTest, NoMemoryForAConstantRecordReportsCode38) {
  XUInt32 pixels[4];
  XSurfaceMemory memory{pixels, 4, 8, nullptr, 0, 0, nullptr};
  ExhaustHeap();
  EXPECT_EQ(VqCreateConstSurface(VQ_PIXEL_FORMAT_NATIVE, 2, 2, &owner1, 1, 0,
                                 &memory),
            nullptr);
  // Constant surfaces report their own code, which tells this failure apart from that of an
  // ordinary surface.
  EXPECT_EQ(Console(), "VEQA ERROR: code: 38\n");
}

TEST_F(SurfaceCacheTest, RecordMemoryComesFromIdleSurfacesFirst) {
  XSurface* idle = Native(8);
  VqFreeSurface(idle);
  // With the heap full, the idle surface is the one thing that can make room. What it gives back
  // is enough for a new record and a 1 x 1 alpha surface.
  ExhaustHeap();
  XSurface* s = VqCreateSurface(VQ_PIXEL_FORMAT_ALPHA8, 1, 1, &owner1, 0, 0);
  ASSERT_TRUE(s);
  EXPECT_EQ(CacheList(), (std::vector<XSurface*>{s}));
  EXPECT_EQ(Console(), "");
  VqFreeSurface(s);
}

TEST_F(SurfaceCacheTest, PixelMemoryShortageEmptiesTheCacheThenGivesNull) {
  XSurface* idle1 = Native(8);
  XSurface* idle2 = Native(8);
  VqFreeSurface(idle1);
  VqFreeSurface(idle2);

  // Far more than the heap holds.
  EXPECT_EQ(Native(2000), nullptr);
  EXPECT_EQ(VqSurfaceCacheHead, nullptr);
  // The driver reported its own shortage; the cache adds no report.
  EXPECT_EQ(Console().find("code: 37"), std::string::npos);
}

TEST_F(SurfaceCacheTest, ConstantSurfaceOverUnusableMemoryGivesNull) {
  XUInt32 pixels[4];
  // Gives 2 bytes per pixel where the native pixels in this test take 4, so the memory does not
  // fit the format.
  XSurfaceMemory wrongPitch{pixels, 2, 8, nullptr, 0, 0, nullptr};
  EXPECT_EQ(VqCreateConstSurface(VQ_PIXEL_FORMAT_NATIVE, 2, 2, &owner1, 1, 0,
                                 &wrongPitch),
            nullptr);
  // The record made for the surface must not stay in the list when its memory is refused, and the
  // refusal prints nothing.
  EXPECT_EQ(VqSurfaceCacheHead, nullptr);
  EXPECT_EQ(Console(), "");
}

} // namespace
} // namespace gfx_test
