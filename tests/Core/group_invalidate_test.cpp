// Invalidation: an area climbs the tree clipped to every group on the way,
// stops at a hidden group, is noted in a buffered group's canvas, and the
// setters invalidate what they change.
#include "GraphicsCanvas.h"
#include "view_fixture.h"

namespace core_test {
namespace {

// top (0, 0, 200, 200) > middle (50, 50, 150, 150) > inner (60, 60, 120,
// 120), which sticks out of the middle group.
class GroupInvalidateTest : public ViewTest {
protected:
  // In the top's coordinates inner starts at (110, 110) and view at (115, 115). Inner is 60 by 60,
  // but middle ends 40 past inner's corner, so at most 110 to 150 of it can reach the top.
  // Settle() comes last so that building the tree does not count in the expected areas.
  GroupInvalidateTest() {
    top = NewTop(1, Rect(0, 0, 200, 200));
    middle = NewGroup(top, 2, Rect(50, 50, 150, 150));
    inner = NewGroup(middle, 3, Rect(60, 60, 120, 120));
    view = NewView(inner, 4, Rect(5, 5, 15, 15));
    Settle();
  }

  TestGroup top, middle, inner;
  TestView view;
};

struct Climb {
  const char* name;
  XRect area;                  // in the inner group's coordinates
  // A bit mask, tested bit by bit in the test body.
  XSet hiddenIn;               // 1: inner hidden, 2: middle hidden
  std::vector<XRect> expected; // what reaches the top
};

class ClimbTest : public GroupInvalidateTest,
                  public testing::WithParamInterface<Climb> {};

TEST_P(ClimbTest, AreaReachesTheTopClippedAtEveryLevel) {
  const Climb& c = GetParam();
  // Cleared directly and not through the setter, which would invalidate the view's extent and add
  // an area of its own to the log.
  if (c.hiddenIn & 1) inner->viewState &= ~CoreViewStateVisible;
  if (c.hiddenIn & 2) middle->viewState &= ~CoreViewStateVisible;
  CoreGroup__InvalidateArea(inner, c.area);
  EXPECT_EQ(InvalidatedAreas(), c.expected);
}

// ClippedByMiddle traced: 0 to 60 in inner is 60 to 120 in middle, cut to 100 there, and 110 to
// 150 in the top. OutsideMiddleOnly lies inside inner's 60, but becomes 105 to 115 in middle, past
// its edge at 100, so nothing is left to hand on. The Empty row has no width.
INSTANTIATE_TEST_SUITE_P(
    Table, ClimbTest,
    testing::Values(
        Climb{"Inside", Rect(0, 0, 10, 10), 0, {Rect(110, 110, 120, 120)}},
        Climb{"ClippedByInner",
              Rect(-5, -5, 10, 10),
              0,
              {Rect(110, 110, 120, 120)}},
        Climb{"ClippedByMiddle",
              Rect(0, 0, 60, 60),
              0,
              {Rect(110, 110, 150, 150)}},
        Climb{"OutsideInner", Rect(70, 0, 80, 10), 0, {}},
        Climb{"OutsideMiddleOnly", Rect(45, 45, 55, 55), 0, {}},
        Climb{"Empty", Rect(10, 10, 10, 20), 0, {}},
        Climb{"InnerHidden", Rect(0, 0, 10, 10), 1, {}},
        Climb{"MiddleHidden", Rect(0, 0, 10, 10), 2, {}}),
    [](const testing::TestParamInfo<Climb>& aInfo) {
      return std::string(aInfo.param.name);
    });

// The group is 200 wide, yet the area from -10 to 300 comes out uncut: clipping happens on the way
// into an owner, and the top has none.
TEST_F(GroupInvalidateTest, TopGroupItselfHandsTheAreaOnAsItIs) {
  CoreGroup__InvalidateArea(top, Rect(-10, 0, 300, 20));
  EXPECT_EQ(InvalidatedAreas(), (std::vector<XRect>{Rect(-10, 0, 300, 20)}));
}

TEST_F(GroupInvalidateTest, GeometryChangeInvalidatesOldAndNewExtent) {
  CoreRectView__OnSetBounds(view, Rect(20, 5, 30, 15));
  // The old and new extents arrive as two separate areas, in that order, not as one area covering
  // both.
  EXPECT_EQ(InvalidatedAreas(), (std::vector<XRect>{Rect(115, 115, 125, 125),
                                                    Rect(130, 115, 140, 125)}));
  Invalidated.clear();
  CoreRectView__OnSetBounds(view, Rect(20, 5, 30, 15));
  EXPECT_TRUE(Invalidated.empty()) << "unchanged value";
}

TEST_F(GroupInvalidateTest, UnownedOrHiddenViewsInvalidateNothing) {
  TestView loose = Locked(NewView(nullptr, 5, Rect(0, 0, 10, 10)));
  // Without an owner there is nowhere for the area to go. The exact list checked below, holding
  // only the hidden view's extent, confirms that this call added nothing.
  CoreRectView__OnSetBounds(loose, Rect(1, 1, 11, 11));
  CoreView__ChangeViewState(view, 0, CoreViewStateVisible);
  ASSERT_EQ(InvalidatedAreas(), (std::vector<XRect>{Rect(115, 115, 125, 125)}))
      << "hiding shows what was there";
  Invalidated.clear();
  CoreRectView__OnSetBounds(view, Rect(0, 0, 20, 20));
  EXPECT_TRUE(Invalidated.empty());
  // Hiding suppresses only the invalidation; the new bounds are still stored.
  EXPECT_EQ(view->Bounds, Rect(0, 0, 20, 20));
}

// The cases run in sequence on one view, so their order matters: AlphaBlended and Visible are
// first cleared and then set again, which makes each of the four a real change.
TEST_F(GroupInvalidateTest, StateChangesInvalidateOnlyWhenTheyShow) {
  struct {
    XSet set, clear;
    bool invalidates;
  } const cases[] = {
      {CoreViewStateTouchable, 0, false},
      {CoreViewStateEnabled, 0, false},
      {0, CoreViewStateAlphaBlended, true},
      {CoreViewStateAlphaBlended, 0, true},
      {0, CoreViewStateVisible, true},
      {CoreViewStateVisible, 0, true},
  };
  for (const auto& c : cases) {
    Invalidated.clear();
    CoreView__ChangeViewState(view, c.set, c.clear);
    EXPECT_EQ(!Invalidated.empty(), c.invalidates)
        << "set " << c.set << " clear " << c.clear;
  }
}

// Each value is compared after clamping with what the previous case stored. So 300 changes 0 to
// 255 and invalidates, while 999 also clamps to 255 and is no change. The area is inner's whole
// extent cut by middle, 110 to 150.
TEST_F(GroupInvalidateTest, OpacityClampsAndInvalidatesTheGroupInItsOwner) {
  const struct {
    XInt32 value, stored;
    bool invalidates;
  } cases[] = {{128, 128, true},
               {128, 128, false},
               {-4, 0, true},
               {300, 255, true},
               {999, 255, false}};
  for (const auto& c : cases) {
    Invalidated.clear();
    CoreGroup__OnSetOpacity(inner, c.value);
    EXPECT_EQ(CoreGroup__OnGetOpacity(inner), c.stored) << c.value;
    EXPECT_EQ(InvalidatedAreas(),
              c.invalidates ? std::vector<XRect>{Rect(110, 110, 150, 150)}
                            : std::vector<XRect>{})
        << c.value;
  }
}

TEST_F(GroupInvalidateTest, BufferedGroupCollectsTheAreaInItsCanvas) {
  CoreGroup__OnSetBuffered(inner, 1);
  ASSERT_TRUE(CoreGroup__OnGetBuffered(inner));
  // The canvas has the full size of the group, not just the 40 by 40 part that middle leaves
  // visible.
  EXPECT_EQ(inner->buffer->FrameSize, (XPoint{60, 60}));
  Invalidated.clear();
  // Emptied by hand so that the area found below comes from the two calls alone.
  inner->buffer->InvalidArea = Rect(0, 0, 0, 0);

  CoreGroup__InvalidateArea(inner, Rect(0, 0, 10, 10));
  CoreGroup__InvalidateArea(inner, Rect(20, 20, 30, 25));
  // The canvas keeps one area in the group's own coordinates that encloses both calls, while the
  // top receives each call separately.
  EXPECT_EQ(inner->buffer->InvalidArea, Rect(0, 0, 30, 25));
  EXPECT_EQ(InvalidatedAreas(), (std::vector<XRect>{Rect(110, 110, 120, 120),
                                                    Rect(130, 130, 140, 135)}));

  // From here the area must stop at the group, so the log stays at two entries, but the canvas
  // still grows from (0, 0, 30, 25) to (0, 0, 50, 50).
  inner->viewState &= ~CoreViewStateVisible;
  CoreGroup__InvalidateArea(inner, Rect(40, 40, 50, 50));
  EXPECT_EQ(inner->buffer->InvalidArea, Rect(0, 0, 50, 50))
      << "a hidden buffered group still keeps its canvas up to date";
  EXPECT_EQ(Invalidated.size(), 2u);

  CoreGroup__OnSetBuffered(inner, 0);
  EXPECT_EQ(inner->buffer, nullptr);
}

} // namespace
} // namespace core_test
