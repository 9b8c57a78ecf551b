// Automatic layout when a group changes size: the numbers for keeping
// distances, stretching and centring, lines and quads that keep their
// shape, empty results, and layout flags changed later.
#include "CoreLayoutContext.h"
#include "view_fixture.h"

namespace core_test {
namespace {

// Places views in a group at one size, resizes the group and compares the geometry with numbers
// worked out by hand. The first arrangement gives a view a layout context that holds its reference
// geometry and group size, and later arrangements start from that reference, not from the current
// bounds. Geometry set by the program drops the context, so the next resize takes a new reference.
// Arrangement is deferred, so results are read after Settle or after the signals have been
// processed. The letters are flags joined with |: L, R, T and B keep the distance to an edge, H
// and V allow stretching.
constexpr XSet L = CoreLayoutAlignToLeft, R = CoreLayoutAlignToRight,
               T = CoreLayoutAlignToTop, B = CoreLayoutAlignToBottom,
               H = CoreLayoutResizeHorz, V = CoreLayoutResizeVert;

class LayoutTest : public ViewTest {
protected:
  // Keeps the group's origin at 0,0, so only its size changes. Settle lets the deferred
  // arrangement run before the caller reads any bounds.
  static void Resize(CoreGroup aGroup, XInt32 aWidth, XInt32 aHeight) {
    CoreRectView__OnSetBounds(aGroup, Rect(0, 0, aWidth, aHeight));
    Settle();
  }
};

// The rectangle before belongs to the size from, and after to the size to. All four are relative
// to a group at the origin.
struct ResizeCase {
  const char* name;
  XPoint from, to; // group sizes
  XSet layout;
  XRect before, after;
};

class ResizeTest : public LayoutTest,
                   public testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeTest, ViewFollowsItsLayoutFlags) {
  const ResizeCase& r = GetParam();
  TestGroup group = NewTop(1, Rect(0, 0, r.from.X, r.from.Y));
  TestView view = NewView(group, 2, r.before);
  view->Layout = r.layout;
  Settle();
  Resize(group, r.to.X, r.to.Y);
  EXPECT_EQ(view->Bounds, r.after);
  // Going back has to give the exact starting rectangle, even in cases where the first step
  // truncated, because both steps are computed from the same reference.
  Resize(group, r.from.X, r.from.Y);
  EXPECT_EQ(view->Bounds, r.before) << "back at the reference size";
}

// Without flags the scaled centre counts: 50 of 100 becomes 100 of 200, so a width of 20 gives 90
// to 110. With H alone both edges scale, 20 and 40 becoming 40 and 80. With L and R but no H, the
// margins 10 and 70 leave 10 to 130 in a width of 200, and the 20 wide view is centred there at
// 60. At a width of 101 the spare room is 1, half of it truncates to 0, and the view stays at 10.
INSTANTIATE_TEST_SUITE_P(
    Table, ResizeTest,
    testing::Values(ResizeCase{"RightTopKeepsRightDistance",
                               {100, 100},
                               {200, 100},
                               R | T,
                               Rect(80, 10, 90, 20),
                               Rect(180, 10, 190, 20)},
                    ResizeCase{"StretchedBetweenLeftAndRight",
                               {100, 100},
                               {200, 100},
                               H | L | R,
                               Rect(10, 10, 90, 20),
                               Rect(10, 10, 190, 20)},
                    ResizeCase{"LeftTopStays",
                               {100, 100},
                               {200, 100},
                               L | T,
                               Rect(80, 10, 90, 20),
                               Rect(80, 10, 90, 20)},
                    ResizeCase{"NoFlagsCentredAtScaledPosition",
                               {100, 100},
                               {200, 200},
                               0,
                               Rect(40, 40, 60, 60),
                               Rect(90, 90, 110, 110)},
                    ResizeCase{"RightBottomWhenShrinking",
                               {100, 100},
                               {50, 50},
                               R | B,
                               Rect(80, 80, 90, 90),
                               Rect(30, 30, 40, 40)},
                    ResizeCase{"StretchedBothWays",
                               {100, 100},
                               {200, 150},
                               H | V | L | R | T | B,
                               Rect(10, 10, 90, 90),
                               Rect(10, 10, 190, 140)},
                    ResizeCase{"StretchedWithoutAlignmentScalesBothEdges",
                               {100, 100},
                               {200, 100},
                               H,
                               Rect(20, 0, 40, 10),
                               Rect(40, 0, 80, 10)},
                    ResizeCase{"LeftOnlyKeepsLeftAndCentresVertically",
                               {100, 100},
                               {200, 200},
                               L,
                               Rect(10, 40, 20, 60),
                               Rect(10, 90, 20, 110)},
                    ResizeCase{"BothAlignmentsWithoutResizeCentre",
                               {100, 100},
                               {200, 100},
                               L | R | T,
                               Rect(10, 10, 30, 20),
                               Rect(60, 10, 80, 20)},
                    ResizeCase{"OddCentringTruncates",
                               {100, 100},
                               {101, 100},
                               L | R | T,
                               Rect(10, 10, 30, 20),
                               Rect(10, 10, 30, 20)},
                    ResizeCase{"BottomOnlyKeepsBottomDistance",
                               {100, 100},
                               {100, 40},
                               L | B,
                               Rect(10, 70, 20, 90),
                               Rect(10, 10, 20, 30)}),
    [](const testing::TestParamInfo<ResizeCase>& aInfo) {
      // The name becomes part of the test's name, so it has to be unique in the table and made of
      // letters, digits or underscores.
      return std::string(aInfo.param.name);
    });

// Contexts keep the first reference, so resizing back and forth in odd
// steps never drifts.
TEST_F(LayoutTest, RepeatedResizingDoesNotAccumulateRounding) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  TestView view = NewView(group, 2, Rect(40, 40, 60, 60));
  view->Layout = 0;
  Settle();
  // The centre 50 scales to 66.5 and 38.5. With the fractions dropped and the size of 20 kept,
  // this gives 56 to 76 and 28 to 48.
  Resize(group, 133, 77);
  EXPECT_EQ(view->Bounds, Rect(56, 28, 76, 48));
  CoreLayoutContext context = view->layoutContext;
  // Without this check two null pointers would pass the later comparison, which is meant to show
  // that one context lives through all the resizes.
  ASSERT_NE(context, nullptr);
  for (XInt32 size : {151, 97, 33, 149})
    Resize(group, size, size);
  EXPECT_EQ(view->layoutContext, context) << "made once";
  Resize(group, 100, 100);
  EXPECT_EQ(view->Bounds, Rect(40, 40, 60, 60));
}

TEST_F(LayoutTest, GeometrySetByTheProgramBecomesTheNewReference) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  TestView view = NewView(group, 2, Rect(80, 10, 90, 20));
  view->Layout = R | T;
  Resize(group, 200, 100);
  // The view now stands 90 from the right edge of a 200 wide group. At a width of 300 that
  // distance puts its right edge at 210. The first reference, with a distance of 10, would have
  // put it at 290.
  CoreRectView__OnSetBounds(view, Rect(100, 10, 110, 20));
  EXPECT_EQ(view->layoutContext, nullptr);
  Resize(group, 300, 100);
  EXPECT_EQ(view->Bounds, Rect(200, 10, 210, 20));
}

TEST_F(LayoutTest, NonFastViewsAreReshapedThroughTheirSetters) {
  TestGroup top = NewTop(1, Rect(0, 0, 300, 300));
  TestGroup group = NewGroup(top, 2, Rect(0, 0, 100, 100));
  TestView view = NewView(group, 3, Rect(80, 10, 90, 20));
  view->Layout = R | T;
  // Clearing this state makes the arrangement go through the view's setters. Those drop the layout
  // context, as the previous test shows, so the arrangement has to restore it afterwards or the
  // reference would be lost.
  view->viewState &= ~CoreViewStateFastReshape;
  Settle();
  CoreRectView__OnSetBounds(group, Rect(0, 0, 200, 100));
  Invalidated.clear();
  Settle();
  EXPECT_EQ(view->Bounds, Rect(180, 10, 190, 20));
  EXPECT_NE(view->layoutContext, nullptr) << "the context is put back";
  // The old place now lies outside the group: only the new one is left.
  CoreRectView__OnSetBounds(group, Rect(0, 0, 150, 100));
  // Removes what resizing the group itself has recorded, so the list compared below holds just
  // what arranging the view adds.
  Invalidated.clear();
  while (VqProcessSignals()) {
  }
  EXPECT_EQ(InvalidatedAreas(), (std::vector<XRect>{Rect(130, 10, 140, 20)}));
}

TEST_F(LayoutTest, LineKeepsItsDirectionAndQuadItsShape) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  CoreLineView line = VqNewObject(CoreLineView, 0);
  // Point1 is the right end and has to stay so: stretching moves it from 90 to 190 while Point2
  // keeps its 10. A result sorted by coordinates would swap the two.
  line->Point1 = {90, 10};
  line->Point2 = {10, 10};
  line->Layout = H | L | R | T;
  CoreGroup__Add(group, line, 0);
  CoreLineView upward = VqNewObject(CoreLineView, 0);
  upward->Point1 = {50, 90};
  upward->Point2 = {50, 10};
  // There are no horizontal flags, so x is centred at the scaled position, 50 becoming 100, while
  // the y range stretches from 10..90 to 10..190.
  upward->Layout = V | T | B;
  CoreGroup__Add(group, upward, 0);
  CoreQuadView centred = VqNewObject(CoreQuadView, 0);
  centred->Point1 = {10, 10};
  centred->Point2 = {30, 10};
  centred->Point3 = {30, 30};
  centred->Point4 = {10, 30};
  // The quad keeps its size and its centre moves from 20 to 40, so its corners 10 and 30 become 30
  // and 50.
  centred->Layout = 0;
  CoreGroup__Add(group, centred, 0);
  CoreQuadView stretched = VqNewObject(CoreQuadView, 0);
  stretched->Point1 = {20, 10};
  stretched->Point2 = {30, 20};
  stretched->Point3 = {20, 30};
  stretched->Point4 = {10, 20};
  // The margins stay fixed, so the corner range 10 to 30 grows to 10 to 130. A corner in the
  // middle stays in the middle: 20 becomes 70.
  stretched->Layout = H | V | L | R | T | B;
  CoreGroup__Add(group, stretched, 0);
  Settle();

  Resize(group, 200, 200);
  EXPECT_EQ(line->Point1, (XPoint{190, 10}));
  EXPECT_EQ(line->Point2, (XPoint{10, 10}));
  EXPECT_EQ(upward->Point1, (XPoint{100, 190}));
  EXPECT_EQ(upward->Point2, (XPoint{100, 10}));
  EXPECT_EQ(centred->Point1, (XPoint{30, 30}));
  EXPECT_EQ(centred->Point3, (XPoint{50, 50}));
  EXPECT_EQ(stretched->Point1, (XPoint{70, 10}));
  EXPECT_EQ(stretched->Point2, (XPoint{130, 70}));
  EXPECT_EQ(stretched->Point3, (XPoint{70, 130}));
  EXPECT_EQ(stretched->Point4, (XPoint{10, 70}));
  // The extent ends one past the outermost corner, so corners up to 130 give 131.
  EXPECT_EQ(CoreView__GetExtent(stretched), Rect(10, 10, 131, 131));
}

// An arrangement that comes out empty empties the view until the next one.
TEST_F(LayoutTest, ShrinkingBelowTheMarginsEmptiesTheViews) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  TestView rect = NewView(group, 2, Rect(0, 20, 10, 80));
  rect->Layout = L | V | T | B;
  CoreQuadView quad = VqNewObject(CoreQuadView, 0);
  quad->Point1 = {20, 20};
  quad->Point2 = {30, 20};
  quad->Point3 = {30, 79};
  // The corner at 79 makes the extent end at 80, which gives the quad the same top and bottom
  // margins of 20 as the rectangle.
  quad->Point4 = {20, 79};
  quad->Layout = L | V | T | B;
  CoreGroup__Add(group, quad, 0);
  Settle();

  // With margins of 20 at the top and bottom, a height of 30 would put the top edge at 20 and the
  // bottom edge at 10, so nothing is left of either view.
  Resize(group, 100, 30);
  EXPECT_TRUE(rect->layoutContext->isEmpty);
  EXPECT_TRUE(quad->layoutContext->isEmpty);
  EXPECT_TRUE(VqIsRectEmpty(CoreView__GetExtent(rect)));
  EXPECT_TRUE(VqIsRectEmpty(CoreView__GetExtent(quad)));
  CoreView__Draw(group, nullptr, Rect(0, 0, 100, 100), {0, 0}, 255, 1);
  EXPECT_TRUE(Drawn.empty());

  // The contexts still hold the original geometry, so both views come back in full although they
  // had been empty.
  Resize(group, 100, 100);
  EXPECT_FALSE(quad->layoutContext->isEmpty);
  EXPECT_EQ(CoreView__GetExtent(quad), Rect(20, 20, 31, 80));
  EXPECT_EQ(rect->Bounds, Rect(0, 20, 10, 80));
}

TEST_F(LayoutTest, ChangingLayoutLaterRearrangesFromTheContext) {
  TestGroup group = NewTop(1, Rect(0, 0, 100, 100));
  TestView view = NewView(group, 2, Rect(80, 10, 90, 20));
  view->Layout = R | T;
  Resize(group, 200, 100);
  ASSERT_EQ(view->Bounds, Rect(180, 10, 190, 20));

  // The new flags apply to the reference of 80 to 90 in a width of 100: the left edge returns to
  // 80 and the right one keeps its distance of 10, ending at 190. Starting from the current 180 to
  // 190 would have changed nothing.
  CoreView__OnSetLayout(view, L | R | H | T);
  // The whole group is invalidated at once, before any signal is processed; the view itself moves
  // later.
  EXPECT_EQ(InvalidatedAreas(), (std::vector<XRect>{Rect(0, 0, 200, 100)}));
  while (VqProcessSignals()) {
  }
  EXPECT_EQ(view->Bounds, Rect(80, 10, 190, 20));
  EXPECT_EQ(LayoutUpdates, (std::vector<XPoint>{{200, 100}}));
}

TEST_F(LayoutTest, EmptyAndUnchangedGroupsArrangeNothing) {
  TestGroup group = NewTop(1, Rect(0, 0, 0, 0));
  TestView view = NewView(group, 2, Rect(80, 10, 90, 20));
  view->Layout = R | T;
  // An empty size offers nothing to scale or measure distances from, so the view keeps its bounds
  // and gets no context.
  Resize(group, 100, 100);
  EXPECT_EQ(view->layoutContext, nullptr) << "no reference from an empty size";
  EXPECT_EQ(view->Bounds, Rect(80, 10, 90, 20));
  Resize(group, 100, 0);
  EXPECT_EQ(view->Bounds, Rect(80, 10, 90, 20))
      << "an empty group arranges nothing";
  // Moves the group without changing its size of 100 by 0, so there is nothing to rearrange.
  CoreRectView__OnSetBounds(group, Rect(5, 5, 105, 5));
  EXPECT_EQ(view->Bounds, Rect(80, 10, 90, 20));
}

} // namespace
} // namespace core_test
