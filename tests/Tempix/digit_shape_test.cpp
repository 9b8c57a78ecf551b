// The digit's initial state and its ten shapes computed from the view's
// size: the 1 at the default size point by point, single coordinates of the
// other forms at a smaller size, and the shapes and outline following a
// resize.
#include "digit_fixture.h"

namespace digit_test {
namespace {

class DigitShape : public DigitTree {};

TEST_F(DigitShape, StartsAtItsDefaultsWithTheStrokeAsItsOnlyChild) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250), true);
  EXPECT_EQ(digit->Edges, 100);
  EXPECT_EQ(VqCompColor(digit->Color, XColor{255, 255, 255, 255}), 0);
  EXPECT_EQ(digit->StrokeWidth, 14.0f);
  EXPECT_TRUE(digit->Helpers);
  EXPECT_EQ(digit->AnimationDuration, 700);
  EXPECT_EQ(digit->Value, 0);
  EXPECT_EQ(digit->oldDigit, 0);
  EXPECT_EQ(digit->FloatEffect.NoOfCycles, 1);
  EXPECT_EQ(digit->FloatEffect.CycleDuration, 700);
  EXPECT_EQ(digit->StrokePath.Width, 14.0f);
  EXPECT_EQ(digit->StrokePath.Path, &digit->Path);
  EXPECT_EQ(digit->first, static_cast<CoreView>(&digit->StrokePath));
  EXPECT_EQ(digit->last, static_cast<CoreView>(&digit->StrokePath));
  // The first morph, from 0 to 0, has run and left the 0's outline.
  EXPECT_FALSE(Morphing(digit));
  EXPECT_EQ(Current(digit), Shape(digit, 0));
  EXPECT_EQ(VqGetNoOfSubPathEdges(EnginePath(digit), 0), 100);
}

TEST_F(DigitShape, NewDigitHasTheDefaultSize) {
  TempixDigit digit = nullptr;
  tree.Change([&] { digit = tree.Keep(VqNewObject(TempixDigit, 0)); });
  EXPECT_EQ(VqCompRect(digit->Bounds, Rect(0, 0, 180, 250)), 0);
}

TEST_F(DigitShape, OneAt180x250) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  const Points one = {{30, 75},   {48, 58},   {66, 41},   {90, 20},  {90, 83},
                      {90, 166},  {90, 229},  {90, 229},  {120, 229}, {150, 229},
                      {120, 229}, {60, 229},  {30, 229}};
  EXPECT_EQ(Shape(digit, 1), one);
}

// One coordinate of a shape at 90 x 125: plain fractions round down, the
// mirrored ones count from the far side, and the 0 ends one pixel above
// its start.
struct Coordinate {
  const char* Form;
  int Digit;
  int Point;
  bool Y;
  int Expected;
};

class DigitCoordinate : public DigitShape,
                        public testing::WithParamInterface<Coordinate> {};

TEST_P(DigitCoordinate, FollowsItsFraction) {
  const Coordinate c = GetParam();
  TempixDigit digit = AddDigit(Rect(0, 0, 90, 125));
  const XPoint p = TempixDigit_Shape(digit, c.Digit)[c.Point];
  EXPECT_EQ(c.Y ? p.Y : p.X, c.Expected) << c.Form;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DigitCoordinate,
    testing::Values(Coordinate{"8 P0.X 59/120 of 90", 8, 0, false, 44},
                    Coordinate{"0 P4.X 1-1/4 of 90", 0, 4, false, 68},
                    Coordinate{"3 P2.X 1-1/7 of 90", 3, 2, false, 78},
                    Coordinate{"6 P7.X 6/11 of 90", 6, 7, false, 49},
                    Coordinate{"2 P1.Y 0", 2, 1, true, 0},
                    Coordinate{"3 P10.Y 1", 3, 10, true, 125},
                    Coordinate{"3 P9.Y 1-3/10 of 125", 3, 9, true, 88},
                    Coordinate{"0 P0.Y 1/2 of 125", 0, 0, true, 62},
                    Coordinate{"0 P12.Y 1/2 of 125 less 1", 0, 12, true, 61},
                    Coordinate{"5 P6.X 3/13 of 90", 5, 6, false, 20}),
    [](const testing::TestParamInfo<Coordinate>& aInfo) {
      return "Case" + std::to_string(aInfo.index);
    });

TEST_F(DigitShape, OnlyDigitsZeroToNineHaveAShape) {
  TempixDigit digit = AddDigit(Rect(0, 0, 90, 125));
  EXPECT_EQ(TempixDigit_Shape(digit, -1), nullptr);
  EXPECT_EQ(TempixDigit_Shape(digit, 10), nullptr);
  EXPECT_EQ(TempixDigit_Shape(digit, 9), digit->Points9);
}

// The layout posts the shapes' update before the outline's, so the outline
// rebuilt after a resize already has the new size.
TEST_F(DigitShape, AResizeRecomputesTheShapesBeforeTheOutline) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  SetValue(digit, 1);
  RunPastMorph();
  const Points large = Shape(digit, 1);

  tree.Change([&] { CoreRectView__OnSetBounds(digit, Rect(10, 10, 100, 135)); });
  tree.Settle();
  EXPECT_FALSE(Morphing(digit));
  EXPECT_EQ(Shape(digit, 1)[3], (XPoint{45, 10}));
  EXPECT_NE(Shape(digit, 1), large);
  EXPECT_EQ(Current(digit), Shape(digit, 1));
  EXPECT_EQ(VqGetSubPathNodeX(EnginePath(digit), 0, 0), 15.0f);
  EXPECT_EQ(VqCompRect(digit->StrokePath.Bounds, Rect(0, 0, 90, 125)), 0);
}

} // namespace
} // namespace digit_test
