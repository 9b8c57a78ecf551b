// Point and rectangle values: arithmetic, tests, the intersection and union
// with their handling of empty and inverted rectangles, and the accessors.
#include <ostream>

#include <gtest/gtest.h>

#include "vqrect.h"

// Checks the point and rectangle functions of vqrect.h, with coordinates that include negative,
// empty and inverted rectangles. Rectangles are half-open: Point1 belongs to the rectangle and
// Point2 lies just outside, so an axis whose second coordinate is not greater than its first is
// empty. Tests with many inputs loop over a local table and stream the inputs into the failure
// message, which tells the rows apart. The operators defined first do the comparing and printing,
// those for rectangles by way of points or their coordinates.
static bool operator==(XPoint aPoint1, XPoint aPoint2) {
  return aPoint1.X == aPoint2.X && aPoint1.Y == aPoint2.Y;
}

// Compares the corners as stored, so two empty rectangles with different coordinates are not
// equal. The expected values below therefore fix exactly where a collapsed axis ends up: 0..0 and
// not, say, 5..5.
static bool operator==(XRect aRect1, XRect aRect2) {
  return aRect1.Point1 == aRect2.Point1 && aRect1.Point2 == aRect2.Point2;
}

// Kept out of the unnamed namespace, since GoogleTest looks for it in the namespace of XPoint.
static std::ostream& operator<<(std::ostream& aOut, XPoint aPoint) {
  return aOut << "<" << aPoint.X << "," << aPoint.Y << ">";
}

static std::ostream& operator<<(std::ostream& aOut, XRect aRect) {
  return aOut << "<" << aRect.Point1.X << "," << aRect.Point1.Y << ","
              << aRect.Point2.X << "," << aRect.Point2.Y << ">";
}

namespace {

// Builds the value without calling the library, so expected results do not depend on the functions
// under test. The corners are not sorted, which lets the tests make inverted rectangles.
XRect R(XInt32 aX1, XInt32 aY1, XInt32 aX2, XInt32 aY2) {
  return XRect{{aX1, aY1}, {aX2, aY2}};
}

TEST(Point, Arithmetic) {
  const XPoint p = VqNewPoint(3, -4);
  EXPECT_EQ(p, (XPoint{3, -4}));
  EXPECT_EQ(VqMovePointPos(p, XPoint{10, 20}), (XPoint{13, 16}));
  EXPECT_EQ(VqMovePointNeg(p, XPoint{10, 20}), (XPoint{-7, -24}));
  EXPECT_EQ(VqNegPoint(p), (XPoint{-3, 4}));
  EXPECT_EQ(VqSetPointX(p, 9), (XPoint{9, -4}));
  EXPECT_EQ(VqSetPointY(p, 9), (XPoint{3, 9}));
  EXPECT_EQ(VqCompPoint(p, XPoint{3, -4}), 0);
  EXPECT_EQ(VqCompPoint(p, XPoint{4, -4}), 1);
  EXPECT_EQ(VqCompPoint(p, XPoint{3, -3}), 1);
}

TEST(Rect, ConstructionAndCompare) {
  const XRect r = VqNewRect(1, 2, 3, 4);
  EXPECT_EQ(r, R(1, 2, 3, 4));
  EXPECT_EQ(VqNewRect2Point(XPoint{1, 2}, XPoint{3, 4}), r);
  EXPECT_EQ(VqCompRect(r, R(1, 2, 3, 4)), 0);
  // Each rectangle differs from r in one coordinate, so leaving any of the four out of the
  // comparison would fail.
  for (XRect other :
       {R(0, 2, 3, 4), R(1, 0, 3, 4), R(1, 2, 0, 4), R(1, 2, 3, 0)})
    EXPECT_EQ(VqCompRect(r, other), 1) << other;
}

struct PointInCase {
  XRect rect;
  XPoint point;
  bool inside;
};

// A point is inside when X1 <= X < X2 and Y1 <= Y < Y2. For 0,0,10,5 the last point inside is 9,4.
// With 3..3 in X no point fits, as X = 3 is not below 3.
TEST(Rect, PointInRectIncludesTopLeftEdgesOnly) {
  const PointInCase cases[] = {
      {R(0, 0, 10, 5), {0, 0}, true},
      {R(0, 0, 10, 5), {9, 4}, true},
      {R(0, 0, 10, 5), {10, 0}, false},
      {R(0, 0, 10, 5), {0, 5}, false},
      {R(0, 0, 10, 5), {-1, 2}, false},
      {R(0, 0, 10, 5), {3, -1}, false},
      {R(-5, -5, -1, -1), {-2, -5}, true},
      {R(3, 3, 3, 9), {3, 4}, false}, // empty
      {R(9, 9, 3, 3), {5, 5}, false}, // inverted
  };
  for (const PointInCase& c : cases)
    EXPECT_EQ(VqIsPointInRect(c.rect, c.point), c.inside)
        << c.rect << " " << c.point;
}

// One axis without extent is enough, whether its ends are equal or inverted.
TEST(Rect, EmptyWhenNotRightOfAndBelow) {
  EXPECT_FALSE(VqIsRectEmpty(R(0, 0, 1, 1)));
  EXPECT_FALSE(VqIsRectEmpty(R(-9, -9, -8, -8)));
  for (XRect empty : {R(0, 0, 0, 0), R(0, 0, 0, 5), R(0, 0, 5, 0),
                      R(5, 0, 0, 5), R(0, 5, 5, 0), R(5, 5, 0, 0)})
    EXPECT_TRUE(VqIsRectEmpty(empty)) << empty;
}

// Inflating moves the corners apart, subtracting from Point1 and adding to Point2, so the size
// changes by twice the amount: the width grows from 20 to 24, and with -3 the height shrinks from
// 20 to 14. Moving keeps both at 20.
TEST(Rect, InflateAndMove) {
  const XRect r = R(10, 20, 30, 40);
  EXPECT_EQ(VqInflateRect(r, XPoint{2, -3}), R(8, 23, 32, 37));
  EXPECT_EQ(VqMoveRectPos(r, XPoint{2, -3}), R(12, 17, 32, 37));
  EXPECT_EQ(VqMoveRectNeg(r, XPoint{2, -3}), R(8, 23, 28, 43));
}

struct TwoRectCase {
  XRect a, b, expected;
};

// Lives in the unnamed namespace because TwoRectCase does, and lookup goes by the type.
std::ostream& operator<<(std::ostream& aOut, const TwoRectCase& aCase) {
  return aOut << aCase.a << " with " << aCase.b;
}

// Empty axes count as 0..0, and an axis that comes out empty is 0..0; the
// other axis keeps its own result.
TEST(Rect, IntersectWorksPerAxis) {
  // Each axis takes the larger start and the smaller end. In the fourth row X runs from max(-10,
  // -5) = -5 to min(0, 5) = 0, and Y from max(-10, -20) = -10 to min(0, -5) = -5.
  const TwoRectCase cases[] = {
      {R(0, 0, 10, 10), R(5, 5, 15, 15), R(5, 5, 10, 10)},
      {R(0, 0, 100, 100), R(10, 20, 30, 40), R(10, 20, 30, 40)},
      {R(10, 20, 30, 40), R(0, 0, 100, 100), R(10, 20, 30, 40)},
      {R(-10, -10, 0, 0), R(-5, -20, 5, -5), R(-5, -10, 0, -5)},
      // Apart in X, or only touching: X collapses, Y stays.
      {R(0, 0, 10, 10), R(20, 0, 30, 10), R(0, 0, 0, 10)},
      {R(0, 0, 10, 10), R(10, 2, 20, 8), R(0, 2, 0, 8)},
      // Apart in Y: Y collapses, X stays.
      {R(0, 0, 10, 10), R(5, 20, 15, 30), R(5, 0, 10, 0)},
      // An inverted X axis of b collapses X; Y is still intersected.
      {R(0, 0, 10, 10), R(8, 2, 3, 6), R(0, 2, 0, 6)},
      // An inverted X axis of a collapses X as well.
      {R(8, 2, 3, 6), R(0, 0, 10, 10), R(0, 2, 0, 6)},
      // a inverted in both axes, b lying on both sides of 0.
      {R(10, 10, 0, 0), R(-5, -5, 5, 5), R(0, 0, 0, 0)},
      {R(0, 0, 0, 0), R(0, 0, 0, 0), R(0, 0, 0, 0)},
  };
  for (const TwoRectCase& c : cases)
    EXPECT_EQ(VqIntersectRect(c.a, c.b), c.expected) << c;
}

// Differs from VqIntersectRect only in how empty input counts: there the first row would give
// 0,0,0,0, here the empty rectangle is ignored.
TEST(Rect, IntersectTwoTakesTheOtherWhenOneIsEmpty) {
  const TwoRectCase cases[] = {
      {R(5, 5, 5, 10), R(1, 2, 3, 4), R(1, 2, 3, 4)},
      {R(1, 2, 3, 4), R(9, 9, 1, 1), R(1, 2, 3, 4)},
      {R(0, 0, 10, 10), R(5, 5, 15, 15), R(5, 5, 10, 10)},
      // Neither empty, but apart: the collapsed axis is 0..0.
      {R(0, 0, 10, 10), R(20, 2, 30, 8), R(0, 2, 0, 8)},
      // Both empty: b with its empty axis collapsed.
      {R(5, 5, 5, 10), R(7, 8, 9, 8), R(7, 0, 9, 0)},
  };
  for (const TwoRectCase& c : cases)
    EXPECT_EQ(VqIntersectRect2(c.a, c.b), c.expected) << c;
}

// The result is the bounding box, gap included. An empty rectangle must not stretch it: in the
// second row its corners would otherwise widen 1,2,3,4 to 1,2,4,9.
TEST(Rect, UnionTakesTheOtherWhenOneIsEmpty) {
  const TwoRectCase cases[] = {
      {R(10, 10, 0, 0), R(1, 2, 3, 4), R(1, 2, 3, 4)},
      {R(1, 2, 3, 4), R(4, 4, 4, 9), R(1, 2, 3, 4)},
      {R(0, 0, 10, 10), R(20, 30, 25, 35), R(0, 0, 25, 35)},
      {R(20, 30, 25, 35), R(0, 0, 10, 10), R(0, 0, 25, 35)},
      {R(0, 0, 100, 100), R(10, 20, 30, 40), R(0, 0, 100, 100)},
      {R(-10, 5, -5, 6), R(3, -7, 4, -6), R(-10, -7, 4, 6)},
      // Both empty: b with its empty axis collapsed.
      {R(3, 3, 3, 3), R(4, 9, 2, 12), R(0, 9, 0, 12)},
  };
  for (const TwoRectCase& c : cases)
    EXPECT_EQ(VqUnionRect(c.a, c.b), c.expected) << c;
}

TEST(Rect, SizeAreaAndOrigin) {
  const XRect r = R(-3, 4, 7, 10);
  EXPECT_EQ(VqGetRectW(r), 10);
  EXPECT_EQ(VqGetRectH(r), 6);
  EXPECT_EQ(VqGetRectArea(r), 60);
  EXPECT_EQ(VqGetRectSize(r), (XPoint{10, 6}));
  EXPECT_EQ(VqGetRectORect(r), R(0, 0, 10, 6));
  // Inverted rectangles give negative sizes.
  EXPECT_EQ(VqGetRectSize(R(5, 5, 2, 1)), (XPoint{-3, -4}));
  // Two negative sides multiply to a positive area, -3 x -4 = 12, so the area does not tell
  // whether a rectangle is inverted.
  EXPECT_EQ(VqGetRectArea(R(5, 5, 2, 1)), 12);
}

// The truncation applies to half the size, which is then added to Point1. For -7..-2 that is -7 +
// 5 / 2 = -5, whereas halving the sum of the ends, -9 / 2, would give -4.
TEST(Rect, CenterTruncatesTowardZero) {
  const std::pair<XRect, XPoint> cases[] = {
      {R(-3, 0, 0, 0), {-2, 0}},   {R(0, 0, 5, 5), {2, 2}},
      {R(1, 1, 4, 8), {2, 4}},     {R(-7, -7, -2, -2), {-5, -5}},
      {R(0, 0, -3, -5), {-1, -2}}, {R(10, 10, 10, 10), {10, 10}},
  };
  for (const auto& [rect, center] : cases)
    EXPECT_EQ(VqGetRectCenter(rect), center) << rect;
}

// Setting a size or an origin keeps Point1 or the size respectively and recomputes Point2: width
// 10 from X1 = 1 gives X2 = 11. Negative sizes survive a new origin, as the last case shows.
TEST(Rect, SettersReplaceOnePart) {
  const XRect r = R(1, 2, 3, 4);
  EXPECT_EQ(VqSetRectX1(r, 9), R(9, 2, 3, 4));
  EXPECT_EQ(VqSetRectY1(r, 9), R(1, 9, 3, 4));
  EXPECT_EQ(VqSetRectX2(r, 9), R(1, 2, 9, 4));
  EXPECT_EQ(VqSetRectY2(r, 9), R(1, 2, 3, 9));
  EXPECT_EQ(VqSetRectPoint1(r, XPoint{-1, -2}), R(-1, -2, 3, 4));
  EXPECT_EQ(VqSetRectPoint2(r, XPoint{-1, -2}), R(1, 2, -1, -2));
  EXPECT_EQ(VqSetRectW(r, 10), R(1, 2, 11, 4));
  EXPECT_EQ(VqSetRectH(r, 10), R(1, 2, 3, 12));
  EXPECT_EQ(VqSetRectSize(r, XPoint{5, 6}), R(1, 2, 6, 8));
  EXPECT_EQ(VqSetRectOrigin(r, XPoint{100, -100}), R(100, -100, 102, -98));
  EXPECT_EQ(VqSetRectOrigin(R(5, 5, 2, 1), XPoint{0, 0}), R(0, 0, -3, -4));
}

} // namespace
