// The views' own geometry and state: the constructors' defaults, line and
// quad extents, the quad's shape tests, moving, and the state bits.
#include "CoreRoot.h"
#include "view_fixture.h"

namespace core_test {
namespace {

using ViewExtentTest = ViewTest;

// The rows' order matters: the checks after the loop pick the outline as cases[4] and the group as
// cases[5] and cast without a test, so a new row belongs at the end.
TEST_F(ViewExtentTest, ConstructorsSetTheDefaults) {
  struct {
    CoreView view;
    XSet state;
  } const cases[] = {
      {Locked(VqNewObject(CoreView, 0)), 259},
      {Locked(VqNewObject(CoreRectView, 0)), 259},
      {Locked(VqNewObject(CoreLineView, 0)), 259},
      {Locked(VqNewObject(CoreQuadView, 0)), 259},
      {Locked(VqNewObject(CoreOutline, 0)), 515},
      {Locked(VqNewObject(CoreGroup, 0)), 31 | CoreViewStatePendingViewState},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.view->viewState, c.state) << VqClassOf(c.view)->_Name;
    EXPECT_EQ(c.view->Layout, 20u) << VqClassOf(c.view)->_Name;
  }
  CoreGroup group = static_cast<CoreGroup>(cases[5].view);
  EXPECT_EQ(group->Opacity, 255);
  EXPECT_EQ(static_cast<CoreOutline>(cases[4].view)->Formation,
            CoreFormationNone);
}

// A line's two points in drawing order and the extent expected, whose right and bottom edges are
// exclusive.
struct LineExtent {
  XPoint from, to;
  XRect extent;
};

class LineExtentTest : public ViewTest,
                       public testing::WithParamInterface<LineExtent> {};

// The end point itself is not part of the line: from (10, 5) to (0, 5) the last pixel is x 1,
// giving 1 to 11. Only the longer axis is shortened, so (0, 0) to (10, 4) keeps y 4 and is 5 high;
// with equal lengths both axes are, and (0, 0) to (5, 5) gives 5 by 5. A line of no length still
// covers one pixel.
TEST_P(LineExtentTest, EndStepsTowardTheStartOnTheLongerAxis) {
  const LineExtent& l = GetParam();
  CoreLineView line = Locked(VqNewObject(CoreLineView, 0));
  CoreLineView__OnSetPoint1(line, l.from);
  CoreLineView__OnSetPoint2(line, l.to);
  EXPECT_EQ(CoreView__GetExtent(line), l.extent);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineExtentTest,
    testing::Values(LineExtent{{10, 5}, {0, 5}, Rect(1, 5, 11, 6)},
                    LineExtent{{0, 0}, {0, 0}, Rect(0, 0, 1, 1)},
                    LineExtent{{0, 5}, {10, 5}, Rect(0, 5, 10, 6)},
                    LineExtent{{3, 0}, {3, 8}, Rect(3, 0, 4, 8)},
                    LineExtent{{3, 8}, {3, 0}, Rect(3, 1, 4, 9)},
                    LineExtent{{0, 0}, {10, 4}, Rect(0, 0, 10, 5)},
                    LineExtent{{0, 0}, {4, 10}, Rect(0, 0, 5, 10)},
                    LineExtent{{0, 0}, {5, 5}, Rect(0, 0, 5, 5)},
                    LineExtent{{5, 5}, {0, 0}, Rect(1, 1, 6, 6)},
                    LineExtent{{-2, 3}, {-7, 1}, Rect(-6, 1, -1, 4)}),
    [](const testing::TestParamInfo<LineExtent>& aInfo) {
      // Test names may not hold a minus sign, so -7 is written m7.
      auto n = [](XInt32 v) {
        return v < 0 ? "m" + std::to_string(-v) : std::to_string(v);
      };
      const LineExtent& l = aInfo.param;
      return "From" + n(l.from.X) + "_" + n(l.from.Y) + "To" + n(l.to.X) + "_" +
             n(l.to.Y);
    });

// Four corners in order round the outline, the extent they span, and whether they form an upright
// rectangle.
struct Quad {
  const char* name;
  XPoint p1, p2, p3, p4;
  XRect extent;
  bool rectShape;
};

class QuadExtentTest : public ViewTest,
                       public testing::WithParamInterface<Quad> {};

// Unlike a line, a quad includes its furthest corners, so corners from 0 to 10 give an extent of
// 11. Either winding counts as a rectangle, and so does a quad shrunk to one point; the diamond
// has the same extent as the squares but not the shape.
TEST_P(QuadExtentTest, ExtentIsInclusiveAndShapeIsRecognised) {
  const Quad& q = GetParam();
  CoreQuadView quad = Locked(VqNewObject(CoreQuadView, 0));
  CoreQuadView__OnSetPoint1(quad, q.p1);
  CoreQuadView__OnSetPoint2(quad, q.p2);
  CoreQuadView__OnSetPoint3(quad, q.p3);
  CoreQuadView__OnSetPoint4(quad, q.p4);
  EXPECT_EQ(CoreView__GetExtent(quad), q.extent);
  EXPECT_EQ(CoreQuadView__HasRectShape(quad), q.rectShape);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuadExtentTest,
    testing::Values(
        Quad{"Clockwise",
             {0, 0},
             {10, 0},
             {10, 10},
             {0, 10},
             Rect(0, 0, 11, 11),
             true},
        Quad{"CounterClockwise",
             {0, 0},
             {0, 10},
             {10, 10},
             {10, 0},
             Rect(0, 0, 11, 11),
             true},
        Quad{"Diamond",
             {5, 0},
             {10, 5},
             {5, 10},
             {0, 5},
             Rect(0, 0, 11, 11),
             false},
        Quad{"Skewed",
             {0, 0},
             {10, 0},
             {12, 10},
             {2, 10},
             Rect(0, 0, 13, 11),
             false},
        Quad{"Point", {3, 4}, {3, 4}, {3, 4}, {3, 4}, Rect(3, 4, 4, 5), true}),
    [](const testing::TestParamInfo<Quad>& aInfo) {
      return std::string(aInfo.param.name);
    });

// A point is inside when a level line from it crosses the outline an odd number of times. The hard
// cases are points level with a corner, where two sides meet: counting that corner for both would
// turn an inside point into an outside one.
TEST_F(ViewExtentTest, PointInsideQuadByParityOfCrossings) {
  CoreQuadView square = Locked(VqNewObject(CoreQuadView, 0));
  square->Point1 = {0, 0};
  square->Point2 = {10, 0};
  square->Point3 = {10, 10};
  square->Point4 = {0, 10};
  // Covers the points with |x - 10| + |y - 10| up to 10. At y 9 the right side is at x 19, so (18,
  // 9) is inside; at y 12 it is at 18, so (19, 12) is not.
  CoreQuadView diamond = Locked(VqNewObject(CoreQuadView, 0));
  diamond->Point1 = {10, 0};
  diamond->Point2 = {20, 10};
  diamond->Point3 = {10, 20};
  diamond->Point4 = {0, 10};
  struct {
    CoreQuadView quad;
    XPoint point;
    bool inside;
  } const cases[] = {
      // corners are inclusive, so are the edges through them
      {square, {5, 5}, true},     {square, {0, 5}, true},
      {square, {5, 0}, true},     {square, {-1, 5}, false},
      {square, {11, 5}, false},   {square, {5, 10}, true},
      {square, {10, 10}, true},   {square, {5, 11}, false},
      {square, {5, -1}, false},   {diamond, {10, 9}, true},
      {diamond, {2, 2}, false},   {diamond, {18, 18}, false},
      {diamond, {10, 1}, true},   {diamond, {18, 9}, true},
      {diamond, {19, 12}, false},
      // level with the diamond's side corners: one crossing per side
      {diamond, {10, 10}, true},  {diamond, {1, 10}, true},
      {diamond, {0, 10}, true},   {diamond, {20, 10}, true},
      {diamond, {-1, 10}, false}, {diamond, {21, 10}, false},
      {diamond, {10, 0}, true},   {diamond, {10, 20}, true},
      {diamond, {10, 21}, false}, {diamond, {9, 0}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CoreQuadView__IsPointInside(c.quad, c.point), c.inside)
        << (c.quad == square ? "square" : "diamond") << " (" << c.point.X
        << ", " << c.point.Y << ")";
}

// With the last argument 1 the points are shifted with no redraw requested; with 0 they pass
// through the setters, which invalidate. Both views have to be in the tree and settled first, so
// that areas from adding them don't mix with those of the moves.
TEST_F(ViewExtentTest, MoveViewShiftsEveryPointFastOrThroughTheSetters) {
  TestGroup top = NewTop(1, Rect(0, 0, 100, 100));
  CoreLineView line = VqNewObject(CoreLineView, 0);
  line->Point1 = {0, 0};
  line->Point2 = {10, 0};
  CoreQuadView quad = VqNewObject(CoreQuadView, 0);
  quad->Point1 = {0, 0};
  quad->Point2 = {4, 0};
  quad->Point3 = {4, 4};
  quad->Point4 = {0, 4};
  CoreGroup__Add(top, line, 0);
  CoreGroup__Add(top, quad, 0);
  Settle();

  CoreView__MoveView(line, {5, 5}, 1);
  CoreView__MoveView(quad, {5, 5}, 1);
  EXPECT_TRUE(Invalidated.empty()) << "a fast move invalidates nothing";
  EXPECT_EQ(line->Point2, (XPoint{15, 5}));
  EXPECT_EQ(quad->Point3, (XPoint{9, 9}));

  // Point1 is set before Point2, so for a moment the line runs from (5, 15) to (15, 5). That
  // slanted line covers (5, 6, 15, 16), which therefore appears twice: as the new extent of the
  // first setter and the old extent of the second. Setting the points the other way round would
  // change this list.
  CoreView__MoveView(line, {0, 10}, 0);
  EXPECT_EQ(line->Point1, (XPoint{5, 15}));
  EXPECT_EQ(line->Point2, (XPoint{15, 15}));
  EXPECT_EQ(InvalidatedAreas(),
            (std::vector<XRect>{Rect(5, 5, 15, 6), Rect(5, 6, 15, 16),
                                Rect(5, 6, 15, 16), Rect(5, 15, 15, 16)}))
      << "each setter invalidates the old and the new extent";
}

// The second argument holds the bits to set and the third those to clear. For an outline the
// embedded bit is dropped from the request, while a rectangle view takes it.
TEST_F(ViewExtentTest, AnOutlineIsNeverEmbedded) {
  CoreOutline outline = Locked(VqNewObject(CoreOutline, 0));
  CoreView__ChangeViewState(outline, CoreViewStateEmbedded, 0);
  EXPECT_FALSE(outline->viewState & CoreViewStateEmbedded);
  CoreView view = Locked(VqNewObject(CoreRectView, 0));
  CoreView__ChangeViewState(view, CoreViewStateEmbedded | CoreViewStateModal,
                            CoreViewStateVisible);
  // Adding and subtracting works as bit arithmetic here only because 259 has the visible bit set
  // and the other two clear.
  EXPECT_EQ(view->viewState, 259u + CoreViewStateEmbedded + CoreViewStateModal -
                                 CoreViewStateVisible);
}

// The group gets its child before it has an owner itself, so the search first ends at the group
// with null. Once the group is added the same view finds the root with no call on the view, which
// shows the chain is followed at each request. A root answers with itself.
TEST_F(ViewExtentTest, GetRootFindsTheRootUpTheChain) {
  CoreRoot root = Locked(VqNewObject(CoreRoot, 0));
  CoreGroup group = VqNewObject(CoreGroup, 0);
  CoreView view = VqNewObject(CoreRectView, 0);
  CoreGroup__Add(group, view, 0);
  EXPECT_EQ(CoreView__GetRoot(view), nullptr) << "not under a root yet";
  CoreGroup__Add(root, group, 0);
  EXPECT_EQ(CoreView__GetRoot(view), root);
  EXPECT_EQ(CoreView__GetRoot(group), root);
  EXPECT_EQ(CoreView__GetRoot(root), root);
}

// The corners add up to (3 + 10 + 100, 4 + 20 + 50) = (113, 74), so (120, 80) becomes (7, 6)
// inside the innermost group. The group's own corner is subtracted as well as its owners', as the
// topmost group shows, where the origin becomes (-3, -4).
TEST_F(ViewExtentTest, LocalPositionSubtractsEveryOwnersCorner) {
  TestGroup top = NewTop(1, Rect(3, 4, 400, 400));
  TestGroup middle = NewGroup(top, 2, Rect(10, 20, 200, 200));
  TestGroup inner = NewGroup(middle, 3, Rect(100, 50, 150, 150));
  EXPECT_EQ(CoreGroup__LocalPosition(inner, {120, 80}),
            (XPoint{120 - 113, 80 - 74}));
  EXPECT_EQ(CoreGroup__LocalPosition(top, {0, 0}), (XPoint{-3, -4}));
}

// With 0 only the group's own flag and an owner are needed. With 1 each owner has to pass the same
// test, so the flags are added one level at a time and the answer stays false: at last the topmost
// group has the flag but no owner of its own.
TEST_F(ViewExtentTest, IsDialogNeedsTheFlagAnOwnerAndDialogOwnersWhenAsked) {
  TestGroup top = NewTop(1, Rect(0, 0, 100, 100));
  TestGroup middle = NewGroup(top, 2, Rect(0, 0, 50, 50));
  TestGroup inner = NewGroup(middle, 3, Rect(0, 0, 10, 10));
  inner->viewState |= CoreViewStateDialog;
  EXPECT_TRUE(CoreGroup__IsDialog(inner, 0));
  EXPECT_FALSE(CoreGroup__IsDialog(inner, 1));
  middle->viewState |= CoreViewStateDialog;
  EXPECT_FALSE(CoreGroup__IsDialog(inner, 1)) << "the top is no dialog";
  top->viewState |= CoreViewStateDialog;
  EXPECT_FALSE(CoreGroup__IsDialog(inner, 1)) << "the top has no owner";
  // The flag alone is not enough even without asking about the owners: a group outside any other
  // is no dialog.
  TestGroup loose = NewTop(4, Rect(0, 0, 10, 10));
  loose->viewState |= CoreViewStateDialog;
  EXPECT_FALSE(CoreGroup__IsDialog(loose, 0));
}

} // namespace
} // namespace core_test
