// The root's dirty regions: clipping to the root, growing the first region
// that meets a new area, the cheapest-pair merge of a fourth area and its
// tie rule, the overlap pass of BeginUpdate with its skipped slots, and the
// previous update's regions drawn again for the other frame buffer.
#include <vector>

#include "CoreRoot.h"
#include "root_fixture.h"
#include "vqgfx.h"

namespace core_test {
namespace {

using Rects = std::vector<XRect>;

class RootRegionsTest : public CoreTest {
protected:
  // Initialize leaves the whole root dirty. The flush drains that, or each area a test adds would
  // vanish inside the full-screen region.
  RootRegionsTest() {
    CoreRoot__Initialize(root, XPoint{480, 272});
    Flush();
  }
  // The flag is global and RegionMergeTest sets it to 1; resetting it here keeps it from reaching
  // the next test.
  ~RootRegionsTest() override { VqPreserveFramebufferContent = 0; }

  void Invalidate(const Rects& aAreas) {
    for (const XRect& area : aAreas)
      CoreGroup__InvalidateArea(root, area);
  }

  // The regions as InvalidateArea left them, in slot order.
  Rects Slots() const {
    return Rects(root->regions, root->regions + root->noOfRegions);
  }

  // The regions BeginUpdate prepares, as the main loop reads them.
  Rects Prepared() {
    // Leaves the update open: BeginUpdate has run, and the caller calls EndUpdate when the list
    // has to be emptied. An index of count or -1 must give an empty rectangle instead of a stale
    // slot.
    Rects regions;
    const XInt32 count = CoreRoot__BeginUpdate(root);
    for (XInt32 n = 0; n < count; n++)
      regions.push_back(CoreRoot__GetUpdateRegion(root, n));
    EXPECT_EQ(CoreRoot__GetUpdateRegion(root, count), XRect{});
    EXPECT_EQ(CoreRoot__GetUpdateRegion(root, -1), XRect{});
    return regions;
  }

  void Flush() {
    CoreRoot__BeginUpdate(root);
    CoreRoot__EndUpdate(root);
  }

  CoreRoot root = Locked(VqNewObject(CoreRoot, 0));
};

// Without the other frame buffer to repair, only the merging shows.
class RegionMergeTest : public RootRegionsTest {
protected:
  // Runs after the base constructor, so the first full-screen update is already flushed when the
  // flag changes.
  RegionMergeTest() { VqPreserveFramebufferContent = 1; }
};

TEST_F(RegionMergeTest, InvalidationsMergeIntoAtMostThreeRegions) {
  struct Case {
    const char* what;
    Rects invalidated;
    Rects slots;
  };
  // In the fourth case (5, 0, 25, 5) meets both regions, but slot 0 alone grows to (0, 0, 25, 10),
  // and its overlap with slot 1 stays. In the fifth, joining slot 0 with the new area covers 310 x
  // 30 = 9300 pixels, while the next smallest join covers 14400. In the tie case each neighbouring
  // pair would join to 110 x 10; slots 0 and 1 are found first, and the new area takes the freed
  // slot 1.
  const Case cases[] = {
      {"two separate areas", {Rect(0, 0, 10, 10), Rect(100, 100, 120, 120)},
       {Rect(0, 0, 10, 10), Rect(100, 100, 120, 120)}},
      {"touching areas do not meet", {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)},
       {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)}},
      {"an overlap grows the region", {Rect(0, 0, 10, 10), Rect(5, 5, 20, 20)},
       {Rect(0, 0, 20, 20)}},
      {"only the first region met grows",
       {Rect(0, 0, 10, 10), Rect(20, 0, 30, 10), Rect(5, 0, 25, 5)},
       {Rect(0, 0, 25, 10), Rect(20, 0, 30, 10)}},
      {"a fourth area merges the cheapest pair",
       {Rect(0, 0, 10, 10), Rect(100, 100, 120, 120), Rect(5, 5, 30, 30),
        Rect(400, 200, 420, 220), Rect(300, 0, 310, 10)},
       {Rect(0, 0, 310, 30), Rect(100, 100, 120, 120),
        Rect(400, 200, 420, 220)}},
      {"a cheaper later pair takes the fourth area's slot",
       {Rect(0, 0, 10, 10), Rect(200, 0, 210, 10), Rect(215, 0, 225, 10),
        Rect(400, 0, 410, 10)},
       {Rect(0, 0, 10, 10), Rect(200, 0, 225, 10), Rect(400, 0, 410, 10)}},
      {"equal costs: the first pair found merges",
       {Rect(0, 0, 10, 10), Rect(100, 0, 110, 10), Rect(200, 0, 210, 10),
        Rect(300, 0, 310, 10)},
       {Rect(0, 0, 110, 10), Rect(300, 0, 310, 10), Rect(200, 0, 210, 10)}},
      {"clipped to the root", {Rect(470, 260, 500, 300)},
       {Rect(470, 260, 480, 272)}},
      {"outside the root", {Rect(-20, -20, -1, -1), Rect(500, 0, 510, 10)},
       {}},
      {"empty", {Rect(10, 10, 10, 20), Rect(30, 30, 20, 40)}, {}},
  };
  for (const Case& c : cases) {
    Invalidate(c.invalidated);
    EXPECT_EQ(Slots(), c.slots) << c.what;
    EXPECT_EQ(CoreRoot__DoesNeedUpdate(root), !c.slots.empty()) << c.what;
    // The root is shared by the cases, so its list must be empty before the next one starts.
    Flush();
  }
}

TEST_F(RegionMergeTest, BeginUpdateJoinsRegionsThatOverlapMoreThanTheyAdd) {
  struct Case {
    const char* what;
    Rects invalidated;
    Rects prepared;
  };
  // Two regions join when their union is smaller than the sum of their areas. First case: slots of
  // 250 and 100 pixels have a union of 300, less than 350, so they join. Second: 210 and 100
  // against a union of 450 stay apart. Third: 200 and 150 against a union of exactly 350 also stay
  // apart, so a tie does not join.
  const Case cases[] = {
      {"a large overlap joins",
       {Rect(0, 0, 10, 10), Rect(20, 0, 30, 10), Rect(5, 0, 25, 5)},
       {Rect(0, 0, 30, 10)}},
      {"a small overlap stays apart",
       {Rect(0, 0, 10, 10), Rect(20, 5, 30, 15), Rect(9, 9, 21, 10)},
       {Rect(0, 0, 21, 10), Rect(20, 5, 30, 15)}},
      {"an overlap that saves nothing stays apart",
       {Rect(0, 0, 10, 10), Rect(10, 4, 25, 14), Rect(5, 0, 20, 3)},
       {Rect(0, 0, 20, 10), Rect(10, 4, 25, 14)}},
      {"the emptied slot is skipped",
       {Rect(0, 0, 10, 10), Rect(20, 0, 30, 10), Rect(100, 100, 110, 110),
        Rect(5, 0, 25, 5)},
       {Rect(0, 0, 30, 10), Rect(100, 100, 110, 110)}},
  };
  for (const Case& c : cases) {
    Invalidate(c.invalidated);
    EXPECT_EQ(Prepared(), c.prepared) << c.what;
    CoreRoot__EndUpdate(root);
  }
}

TEST_F(RegionMergeTest, EndUpdateEmptiesTheListAndCountsOnlyRealUpdates) {
  // Compared with a starting value, because the fixture's own flush has already run an update.
  const XInt32 frames = root->fpsCounter;
  Flush();
  EXPECT_EQ(root->fpsCounter, frames);

  Invalidate({Rect(0, 0, 10, 10)});
  Flush();
  EXPECT_EQ(root->fpsCounter, frames + 1);
  EXPECT_FALSE(CoreRoot__DoesNeedUpdate(root));
  EXPECT_EQ(CoreRoot__BeginUpdate(root), 0);
}

// An area invalidated between BeginUpdate and EndUpdate finds the regions
// in use, not the slots the overlap pass emptied.
TEST_F(RegionMergeTest, InvalidatingAfterBeginUpdateSeesTheRegionsInUse) {
  Invalidate({Rect(0, 0, 10, 10), Rect(20, 0, 30, 10),
              Rect(100, 100, 110, 110), Rect(5, 0, 25, 5)});
  // Slot 0 grows to (0, 0, 25, 10) and then joins slot 1, so two of the three slots remain in use.
  // The new area must be added as a third region without forcing a merge. Prepared then begins the
  // update again with no EndUpdate between, so the earlier regions are still listed.
  ASSERT_EQ(CoreRoot__BeginUpdate(root), 2);
  Invalidate({Rect(200, 200, 210, 210)});
  EXPECT_EQ(Prepared(), (Rects{Rect(0, 0, 30, 10), Rect(100, 100, 110, 110),
                               Rect(200, 200, 210, 210)}));
}

TEST_F(RootRegionsTest, InitializeSizesTheRootAndInvalidatesAll) {
  // A second root is needed because the fixture has already flushed its own.
  CoreRoot other = Locked(VqNewObject(CoreRoot, 0));
  EXPECT_EQ(CoreRoot__Initialize(other, XPoint{480, 272}), other);
  EXPECT_EQ(other->Bounds, Rect(0, 0, 480, 272));
  EXPECT_EQ(other->viewState & 127u, 127u);
  EXPECT_TRUE(CoreRoot__DoesNeedUpdate(other));
  EXPECT_EQ(Rects(other->regions, other->regions + other->noOfRegions),
            (Rects{Rect(0, 0, 480, 272)}));
}

TEST_F(RootRegionsTest, ThePreviousUpdatesRegionsAreDrawnAgain) {
  // The first frames after start-up redraw the whole screen twice.
  Invalidate({Rect(10, 10, 20, 20)});
  // The update before this one was the fixture's full-screen flush, and the small area disappears
  // inside it.
  EXPECT_EQ(Prepared(), (Rects{Rect(0, 0, 480, 272)}));
  CoreRoot__EndUpdate(root);

  Invalidate({Rect(100, 100, 110, 110)});
  // The small area from the last round returns, not the whole screen that was drawn then: what is
  // remembered is what was newly invalidated. Otherwise each update would repeat the full screen
  // for ever.
  EXPECT_EQ(Prepared(), (Rects{Rect(100, 100, 110, 110), Rect(10, 10, 20, 20)}));
  CoreRoot__EndUpdate(root);

  // Nothing new: no update at all, and the last regions wait.
  EXPECT_FALSE(CoreRoot__DoesNeedUpdate(root));
  // An empty update must not discard the remembered regions; (100, 100, 110, 110) still turns up
  // in the next real one.
  EXPECT_EQ(CoreRoot__BeginUpdate(root), 0);
  CoreRoot__EndUpdate(root);

  Invalidate({Rect(200, 200, 210, 210)});
  EXPECT_EQ(Prepared(),
            (Rects{Rect(200, 200, 210, 210), Rect(100, 100, 110, 110)}));
  CoreRoot__EndUpdate(root);
}

TEST_F(RootRegionsTest, TheSameAreaTwiceInARowStaysOneRegion) {
  Invalidate({Rect(0, 0, 480, 272)});
  Flush();
  Invalidate({Rect(40, 40, 60, 60)});
  Flush();
  // The new area and the remembered one are identical, so their union of 400 pixels is less than
  // the sum of 800 and they become one region.
  Invalidate({Rect(40, 40, 60, 60)});
  EXPECT_EQ(Prepared(), (Rects{Rect(40, 40, 60, 60)}));
}

} // namespace
} // namespace core_test
