// The morph: the outline's points at chosen t for a few digit pairs, a
// morph run in virtual time by the float effect, a value changed half way,
// values above 9 and below 0, the outline's edges and the setters handing
// their values on.
#include "digit_fixture.h"

namespace digit_test {
namespace {

class DigitMorph : public DigitTree {
protected:
  // The outline at aT of the morph from aFrom to aTo, as an effect step
  // would leave it.
  Points At(TempixDigit aDigit, XInt32 aFrom, XInt32 aTo, XFloat aT) {
    tree.Change([&] {
      aDigit->oldDigit = aFrom;
      aDigit->Value = aTo;
      aDigit->FloatEffect.Value = aT;
      TempixDigit_updatePath(aDigit, nullptr);
    });
    return Current(aDigit);
  }
};

struct Pair {
  int From, To;
};

class DigitPair : public DigitMorph, public testing::WithParamInterface<Pair> {};

TEST_P(DigitPair, StartsAtTheOldShapeAndEndsAtTheNew) {
  const Pair pair = GetParam();
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  EXPECT_EQ(At(digit, pair.From, pair.To, 0.0f), Shape(digit, pair.From));
  EXPECT_EQ(At(digit, pair.From, pair.To, 1.0f), Shape(digit, pair.To));
  // Half way every point lies between its two ends.
  const Points middle = At(digit, pair.From, pair.To, 0.5f);
  const Points from = Shape(digit, pair.From), to = Shape(digit, pair.To);
  for (int j = 0; j < TempixDigitNoOfPoints; j++) {
    EXPECT_LE(middle[j].X, std::max(from[j].X, to[j].X)) << j;
    EXPECT_GE(middle[j].X, std::min(from[j].X, to[j].X)) << j;
    EXPECT_LE(middle[j].Y, std::max(from[j].Y, to[j].Y)) << j;
    EXPECT_GE(middle[j].Y, std::min(from[j].Y, to[j].Y)) << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, DigitPair,
                         testing::Values(Pair{1, 2}, Pair{0, 8}, Pair{9, 4},
                                         Pair{7, 1}, Pair{5, 6}),
                         [](const testing::TestParamInfo<Pair>& aInfo) {
                           return "From" + std::to_string(aInfo.param.From) +
                                  "To" + std::to_string(aInfo.param.To);
                         });

// Each coordinate is interpolated in single precision and truncated.
TEST_F(DigitMorph, OneToTwoAtAQuarterAndAtHalfWay) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  const Points quarter = {{30, 75},   {43, 43},   {87, 30},  {105, 33},
                          {105, 89},  {96, 159},  {92, 210}, {84, 218},
                          {104, 220}, {118, 229}, {106, 229}, {73, 229},
                          {61, 229}};
  const Points half = {{30, 75},  {39, 29},   {108, 20}, {120, 47}, {120, 96},
                       {103, 152}, {94, 192}, {78, 208}, {88, 212}, {86, 229},
                       {93, 229}, {86, 229},  {93, 229}};
  EXPECT_EQ(At(digit, 1, 2, 0.25f), quarter);
  EXPECT_EQ(At(digit, 1, 2, 0.5f), half);
}

// The outline is the path: a start and four curves of a quarter of the
// edges each, left open.
TEST_F(DigitMorph, ThePathFollowsThePointsWithAQuarterOfTheEdgesPerCurve) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  tree.Change([&] { TempixDigit__OnSetEdges(digit, 50); });
  const Points half = At(digit, 1, 2, 0.5f);
  XPath* path = EnginePath(digit);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 48);
  for (int curve = 0; curve <= 4; curve++) {
    const XPoint end = half[3 * curve];
    EXPECT_EQ(VqGetSubPathNodeX(path, 0, 12 * curve), (XFloat)end.X) << curve;
    EXPECT_EQ(VqGetSubPathNodeY(path, 0, 12 * curve), (XFloat)end.Y) << curve;
  }
}

TEST_F(DigitMorph, AValueChangeRunsOneMorphInVirtualTime) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  SetValue(digit, 1);
  RunPastMorph();
  SetValue(digit, 2);
  EXPECT_EQ(digit->oldDigit, 1);
  EXPECT_TRUE(Morphing(digit));
  // The pass that made the change showed the first frame, at t = 0.
  EXPECT_EQ(Current(digit), Shape(digit, 1));
  RunFor(350);
  EXPECT_TRUE(Morphing(digit));
  EXPECT_NE(Current(digit), Shape(digit, 1));
  EXPECT_NE(Current(digit), Shape(digit, 2));
  RunPastMorph();
  EXPECT_FALSE(Morphing(digit));
  EXPECT_EQ(digit->FloatEffect.Value, 1.0f);
  EXPECT_EQ(Current(digit), Shape(digit, 2));
}

TEST_F(DigitMorph, TheSameValueAgainStartsNoMorph) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  SetValue(digit, 4);
  RunPastMorph();
  const int updates = tree.Updates();
  SetValue(digit, 4);
  EXPECT_FALSE(Morphing(digit));
  EXPECT_EQ(digit->oldDigit, 0);
  tree.Settle();
  EXPECT_EQ(tree.Updates(), updates);
}

// The outline jumps from where it was to the start of the new morph.
TEST_F(DigitMorph, AChangeDuringAMorphRestartsFromTheDigitBeforeIt) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  SetValue(digit, 1);
  RunPastMorph();
  SetValue(digit, 2);
  RunFor(300);
  ASSERT_TRUE(Morphing(digit));
  SetValue(digit, 3);
  EXPECT_EQ(digit->oldDigit, 2);
  EXPECT_EQ(Current(digit), Shape(digit, 2));
  RunPastMorph();
  EXPECT_EQ(Current(digit), Shape(digit, 3));
}

TEST_F(DigitMorph, ValuesAboveNineShowTheirLastDigit) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  SetValue(digit, 12);
  RunPastMorph();
  EXPECT_EQ(Current(digit), Shape(digit, 2));
  SetValue(digit, 23);
  EXPECT_EQ(digit->oldDigit, 2);
  EXPECT_EQ(Current(digit), Shape(digit, 2));
  RunPastMorph();
  EXPECT_EQ(Current(digit), Shape(digit, 3));
}

// A negative value has no shape: its outline shrinks into the centre, and
// the next morph grows out of it.
TEST_F(DigitMorph, ANegativeValueMorphsIntoTheCentreAndBack) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  SetValue(digit, -3);
  RunPastMorph();
  EXPECT_EQ(Current(digit), Points(TempixDigitNoOfPoints, XPoint{90, 125}));
  SetValue(digit, 5);
  EXPECT_EQ(digit->oldDigit, -1);
  EXPECT_EQ(Current(digit), Points(TempixDigitNoOfPoints, XPoint{90, 125}));
  RunPastMorph();
  EXPECT_EQ(Current(digit), Shape(digit, 5));
}

TEST_F(DigitMorph, SettersHandTheirValuesOn) {
  TempixDigit digit = AddDigit(Rect(0, 0, 180, 250));
  const XColor amber = {255, 176, 0, 255};
  tree.Change([&] {
    TempixDigit__OnSetColor(digit, amber);
    TempixDigit__OnSetStrokeWidth(digit, 6.0f);
    TempixDigit__OnSetAnimationDuration(digit, 200);
  });
  EXPECT_EQ(VqCompColor(ViewsStrokePath__OnGetColor(&digit->StrokePath), amber),
            0);
  EXPECT_EQ(digit->StrokePath.Width, 6.0f);
  EXPECT_EQ(digit->FloatEffect.CycleDuration, 200);

  // The shorter morph is over well before the default one would be.
  SetValue(digit, 7);
  RunFor(300);
  EXPECT_FALSE(Morphing(digit));
  EXPECT_EQ(Current(digit), Shape(digit, 7));
}

} // namespace
} // namespace digit_test
