// Outlines: the Embedded views above an outline arranged in its formation,
// with gaps, scrolling, invisible views and lines of the two-dimensional
// formations; moving and resizing the outline; rearrangement when a view
// leaves.
#include "CoreLayoutContext.h"
#include "view_fixture.h"

namespace core_test {
namespace {

// Adds outlines and embedded views to one group and compares where the views end up. An embedded
// view belongs to the nearest outline below it in the stacking order, so the order of the add,
// restack and remove calls decides the result. Arrangement is deferred until Settle or the
// processing of signals. OnUpdate then raises this counter, which the tests share and the
// fixture's constructor resets.
inline int OutlineUpdates = 0;

void CountOutlineUpdate(XObject, XObject) {
  OutlineUpdates++;
}

class OutlineTest : public ViewTest {
protected:
  OutlineTest() { OutlineUpdates = 0; }

  // The outline is complete before it joins the group, and it is added above everything already
  // there. It therefore has to be made before the views meant for it.
  CoreOutline NewOutline(XRect aBounds, XEnum aFormation, XInt32 aSpace = 0) {
    CoreOutline outline = VqNewObject(CoreOutline, 0);
    outline->Bounds = aBounds;
    outline->Formation = aFormation;
    outline->Space = aSpace;
    outline->OnUpdate = VqNewSlot(outline, CountOutlineUpdate);
    CoreGroup__Add(top, outline, 0);
    return outline;
  }

  // Embedded views of the given sizes, added above the outline.
  std::vector<TestView> Embed(const std::vector<XPoint>& aSizes,
                              XSet aLayout = CoreLayoutAlignToLeft |
                                             CoreLayoutAlignToTop) {
    std::vector<TestView> views;
    for (XPoint size : aSizes) {
      // Made without a group so that the embedded state and the layout are in place before the
      // view is added. Otherwise it would join as an ordinary view, which no outline arranges.
      TestView view = NewView(nullptr, XInt32(views.size()) + 1,
                              Rect(0, 0, size.X, size.Y));
      view->viewState |= CoreViewStateEmbedded;
      view->Layout = aLayout;
      CoreGroup__Add(top, view, 0);
      views.push_back(view);
    }
    return views;
  }

  // The order is that in which the views were made, even after a test has restacked them.
  static std::vector<XRect> BoundsOf(const std::vector<TestView>& aViews) {
    std::vector<XRect> bounds;
    for (TestView view : aViews)
      bounds.push_back(view->Bounds);
    return bounds;
  }

  TestGroup top = NewTop(1, Rect(0, 0, 480, 272));
};

// Sizes and expected bounds match by index, in the order the views are added.
struct Arrangement {
  const char* name;
  XEnum formation;
  XRect outline;
  XInt32 space;
  std::vector<XPoint> sizes;
  std::vector<XRect> expected;
};

class ArrangementTest : public OutlineTest,
                        public testing::WithParamInterface<Arrangement> {};

TEST_P(ArrangementTest, ViewsAreArrangedInTheFormation) {
  const Arrangement& a = GetParam();
  NewOutline(a.outline, a.formation, a.space);
  std::vector<TestView> views = Embed(a.sizes);
  Settle();
  EXPECT_EQ(BoundsOf(views), a.expected);
  // Adding several views still leads to a single arrangement and a single update.
  EXPECT_EQ(OutlineUpdates, 1);
}

// From top to bottom with a space of 5, a view at 10 with a height of 20 puts the next at 35, and
// its height of 30 the third at 70. In columns 50 high, two views of 20 fit and a third would
// reach 60, so it opens a new column at 40. The last column may run past the outline, here to 110.
// In the upward rows, 84 plus 4 plus 40 exceeds 100, so the third view starts a row ending at 76.
// A view wider than the outline still takes a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrangementTest,
    testing::Values(Arrangement{"TopToBottom",
                                CoreFormationTopToBottom,
                                Rect(10, 10, 110, 210),
                                5,
                                {{50, 20}, {30, 30}, {80, 10}},
                                {Rect(10, 10, 60, 30), Rect(10, 35, 40, 65),
                                 Rect(10, 70, 90, 80)}},
                    Arrangement{"BottomToTop",
                                CoreFormationBottomToTop,
                                Rect(10, 10, 110, 210),
                                5,
                                {{50, 20}, {30, 30}, {80, 10}},
                                {Rect(10, 190, 60, 210), Rect(10, 155, 40, 185),
                                 Rect(10, 140, 90, 150)}},
                    Arrangement{"LeftToRight",
                                CoreFormationLeftToRight,
                                Rect(0, 0, 200, 50),
                                2,
                                {{50, 20}, {30, 30}},
                                {Rect(0, 0, 50, 20), Rect(52, 0, 82, 30)}},
                    Arrangement{"RightToLeft",
                                CoreFormationRightToLeft,
                                Rect(0, 0, 200, 50),
                                2,
                                {{50, 20}, {30, 30}},
                                {Rect(150, 0, 200, 20), Rect(118, 0, 148, 30)}},
                    Arrangement{
                        "ColumnsRightward",
                        CoreFormationTopToBottom_LeftToRight,
                        Rect(0, 0, 100, 50),
                        0,
                        {{40, 20}, {40, 20}, {40, 20}, {40, 20}, {30, 20}},
                        {Rect(0, 0, 40, 20), Rect(0, 20, 40, 40),
                         Rect(40, 0, 80, 20), Rect(40, 20, 80, 40),
                         Rect(80, 0, 110, 20)}},
                    Arrangement{"ColumnsLeftward",
                                CoreFormationTopToBottom_RightToLeft,
                                Rect(0, 0, 100, 50),
                                0,
                                {{40, 20}, {40, 20}, {40, 20}},
                                {Rect(60, 0, 100, 20), Rect(60, 20, 100, 40),
                                 Rect(20, 0, 60, 20)}},
                    Arrangement{"RowsDownward",
                                CoreFormationLeftToRight_TopToBottom,
                                Rect(0, 0, 100, 100),
                                0,
                                {{40, 20}, {40, 10}, {40, 20}},
                                {Rect(0, 0, 40, 20), Rect(40, 0, 80, 10),
                                 Rect(0, 20, 40, 40)}},
                    Arrangement{"RowsUpward",
                                CoreFormationLeftToRight_BottomToTop,
                                Rect(0, 0, 100, 100),
                                4,
                                {{40, 20}, {40, 20}, {40, 20}},
                                {Rect(0, 80, 40, 100), Rect(44, 80, 84, 100),
                                 Rect(0, 56, 40, 76)}},
                    Arrangement{"OversizedViewStillTakesALine",
                                CoreFormationLeftToRight_TopToBottom,
                                Rect(0, 0, 30, 100),
                                0,
                                {{40, 20}, {10, 10}},
                                {Rect(0, 0, 40, 20), Rect(0, 20, 10, 30)}}),
    [](const testing::TestParamInfo<Arrangement>& aInfo) {
      return std::string(aInfo.param.name);
    });

TEST_F(OutlineTest, InvisibleViewsTakeNoRoomAndScrollingShiftsTheArea) {
  CoreOutline outline =
      NewOutline(Rect(0, 0, 100, 200), CoreFormationTopToBottom);
  std::vector<TestView> views = Embed({{10, 10}, {10, 10}, {10, 10}});
  // The hidden view adds nothing to the running position, so the third view stands at 10, not at
  // 20.
  views[1]->viewState &= ~CoreViewStateVisible;
  Settle();
  EXPECT_EQ(views[2]->Bounds, Rect(0, 10, 10, 20));

  // The arrangement starts at -15. The hidden view is still given the place it would have, -5, and
  // the third view gets the same one because no room was used.
  CoreOutline__OnSetScrollOffset(outline, {0, -15});
  Settle();
  EXPECT_EQ(BoundsOf(views),
            (std::vector<XRect>{Rect(0, -15, 10, -5), Rect(0, -5, 10, 5),
                                Rect(0, -5, 10, 5)}));
}

TEST_F(OutlineTest, RemovingAViewRearrangesTheOthers) {
  NewOutline(Rect(0, 0, 100, 200), CoreFormationTopToBottom);
  std::vector<TestView> views = Embed({{10, 10}, {10, 20}, {10, 30}});
  Settle();
  // The third view moves up into the gap and starts right after the first one's height of 10.
  CoreGroup__Remove(top, views[1]);
  Settle();
  EXPECT_EQ(views[2]->Bounds, Rect(0, 10, 10, 40));
  // The arrangement follows the stacking order: with the first view on top, the 30 high view
  // starts at 0 and the other comes after it at 30.
  CoreGroup__RestackTop(top, views[0]);
  Settle();
  EXPECT_EQ(views[2]->Bounds, Rect(0, 0, 10, 30));
  EXPECT_EQ(views[0]->Bounds, Rect(0, 30, 10, 40));
}

TEST_F(OutlineTest, ViewsAboveTheNextOutlineBelongToThatOne) {
  NewOutline(Rect(0, 0, 100, 100), CoreFormationTopToBottom);
  std::vector<TestView> first = Embed({{10, 10}});
  NewOutline(Rect(200, 0, 300, 100), CoreFormationTopToBottom);
  std::vector<TestView> second = Embed({{10, 10}, {20, 20}});
  Settle();
  EXPECT_EQ(first[0]->Bounds, Rect(0, 0, 10, 10));
  EXPECT_EQ(BoundsOf(second), (std::vector<XRect>{Rect(200, 0, 210, 10),
                                                  Rect(200, 10, 220, 30)}));
  // From the top of the stack, the two steps back pass the two views and reach the second outline,
  // so the context must refer to that one, not to the first.
  EXPECT_EQ(second[1]->layoutContext->outline, top->last->prev->prev);
}

// A view that changes outline where it stands is redrawn there: its old
// outline's area would otherwise keep it, or the new one miss it.
TEST_F(OutlineTest, ViewsThatChangeOutlineAreInvalidated) {
  // Without a formation the outline leaves its views where they are, so the position set below
  // stays.
  CoreOutline lower = NewOutline(Rect(0, 0, 100, 100), CoreFormationNone);
  std::vector<TestView> views = Embed({{20, 20}});
  CoreRectView__OnSetBounds(views[0], Rect(10, 10, 30, 30));
  Settle();
  const XRect extent = views[0]->Bounds;

  CoreOutline upper = VqNewObject(CoreOutline, 0);
  upper->Bounds = Rect(200, 0, 300, 100);
  // The offset of -1 places the new outline one step below the top, directly beneath the view,
  // which then belongs to it and no longer to the lower outline.
  CoreGroup__Add(top, upper, -1);
  ASSERT_EQ(upper->next, views[0]);
  EXPECT_EQ(InvalidatedAreas(),
            (std::vector<XRect>{Rect(200, 0, 300, 100), extent}));
  Settle();
  // The view stands at 10 to 30 and its new outline covers 200 to 300, so clipping to the outline
  // leaves nothing to draw.
  CoreView__Draw(top, nullptr, Rect(0, 0, 480, 272), {0, 0}, 255, 1);
  EXPECT_TRUE(Drawn.empty()) << "outside its new outline";

  // With the upper outline above the view, the nearest one below it is the lower outline again.
  CoreGroup__RestackTop(top, upper);
  ASSERT_EQ(lower->next, views[0]);
  EXPECT_EQ(InvalidatedAreas(),
            (std::vector<XRect>{extent, Rect(200, 0, 300, 100)}))
      << "the view went back from the upper outline to the lower one";
  Settle();
  // No outline is left below the view. Its own area is invalidated as well as that of the removed
  // outline.
  CoreGroup__Remove(top, lower);
  EXPECT_EQ(InvalidatedAreas(),
            (std::vector<XRect>{extent, Rect(0, 0, 100, 100)}));
}

TEST_F(OutlineTest, MovingTheOutlineCarriesItsViews) {
  CoreOutline outline = NewOutline(Rect(0, 0, 100, 100), CoreFormationNone);
  std::vector<TestView> views = Embed({{10, 10}, {20, 20}});
  // One view can be moved the fast way and the other has to go through its setter, so both routes
  // are covered in a single move.
  views[1]->viewState &= ~CoreViewStateFastReshape;
  // Shares the group and stands above the outline but is not embedded, so the outline must leave
  // it alone.
  TestView outsider = NewView(top, 9, Rect(0, 0, 5, 5));
  Settle();

  // The outline moves by 30 and 40, and its views take the same offset at once: their bounds are
  // read before any signal is processed.
  CoreRectView__OnSetBounds(outline, Rect(30, 40, 130, 140));
  EXPECT_EQ(BoundsOf(views),
            (std::vector<XRect>{Rect(30, 40, 40, 50), Rect(30, 40, 50, 60)}));
  EXPECT_EQ(outsider->Bounds, Rect(0, 0, 5, 5));
  // The fast view has no entry of its own; its old and new places lie within the two areas of the
  // outline.
  EXPECT_EQ(InvalidatedAreas(),
            (std::vector<XRect>{Rect(0, 0, 20, 20), Rect(30, 40, 50, 60),
                                Rect(0, 0, 100, 100), Rect(30, 40, 130, 140)}))
      << "the slow view through its setter, then the outline itself";
  while (VqProcessSignals()) {
  }
  // The counter has not been reset since the test began, so the first Settle and the move together
  // gave one update.
  EXPECT_EQ(OutlineUpdates, 1);
}

TEST_F(OutlineTest, ResizingTheOutlineArrangesViewsByTheirLayout) {
  CoreOutline outline = NewOutline(Rect(0, 0, 100, 100), CoreFormationNone);
  std::vector<TestView> views = Embed({{10, 10}, {10, 10}});
  CoreRectView__OnSetBounds(views[0], Rect(80, 10, 90, 20));
  // The view is 10 away from the right edge of the 100 wide outline. Keeping that distance at a
  // width of 200 puts it at 180 to 190.
  CoreView__OnSetLayout(views[0],
                        CoreLayoutAlignToRight | CoreLayoutAlignToTop);
  CoreRectView__OnSetBounds(views[1], Rect(10, 10, 20, 20));
  Settle();

  CoreRectView__OnSetBounds(outline, Rect(0, 0, 200, 100));
  Settle();
  EXPECT_EQ(views[0]->Bounds, Rect(180, 10, 190, 20));
  // The reference belongs to the outline and not to the surrounding group, whose size did not
  // change.
  EXPECT_EQ(views[0]->layoutContext->outline, outline);
  EXPECT_EQ(views[1]->Bounds, Rect(10, 10, 20, 20));
  EXPECT_EQ(views[1]->layoutContext, nullptr)
      << "left and top aligned views keep their place without a context";
}

TEST_F(OutlineTest, AnEmptyOutlineArrangesNothing) {
  // A width of 0 makes the outline empty despite its height of 100. Both views stay where they
  // were made, on top of each other, and no update is sent.
  CoreOutline outline =
      NewOutline(Rect(0, 0, 0, 100), CoreFormationTopToBottom);
  std::vector<TestView> views = Embed({{10, 10}, {10, 10}});
  Settle();
  EXPECT_EQ(BoundsOf(views),
            (std::vector<XRect>{Rect(0, 0, 10, 10), Rect(0, 0, 10, 10)}));
  EXPECT_EQ(OutlineUpdates, 0);
  // The formation is changed while the outline is still empty and takes effect once the outline
  // has room: the second view then follows the first one's width of 10.
  CoreOutline__OnSetFormation(outline, CoreFormationLeftToRight);
  CoreRectView__OnSetBounds(outline, Rect(0, 0, 100, 100));
  Settle();
  EXPECT_EQ(BoundsOf(views),
            (std::vector<XRect>{Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)}));
}

} // namespace
} // namespace core_test
