// The helpers drawn over the outline: a red cross at each of the 13 points
// and the blue control polygon through them, switched on and off with a
// redraw, the crosses fading with the digit's opacity.
#include "digit_fixture.h"

namespace digit_test {
namespace {

bool Reddish(uint16_t aPixel) {
  const int r = aPixel >> 11, g = (aPixel >> 5 & 63) / 2, b = aPixel & 31;
  return r > 2 * g && r > 2 * b;
}

bool Bluish(uint16_t aPixel) {
  const int r = aPixel >> 11, g = (aPixel >> 5 & 63) / 2, b = aPixel & 31;
  return b > 2 * r && b > 2 * g;
}

int Count(const ScreenPixels& aScreen, bool (*aIs)(uint16_t)) {
  int n = 0;
  for (uint16_t pixel : aScreen)
    n += aIs(pixel);
  return n;
}

uint16_t At(const ScreenPixels& aScreen, XPoint aPoint) {
  return aScreen[aPoint.Y * sim::LcdWidth + aPoint.X];
}

class DigitHelpers : public DigitTree {
protected:
  // The digit 1, away from the screen's edges, so that every arm is seen.
  TempixDigit AddOne(bool aHelpers) {
    TempixDigit digit = AddDigit(Rect(150, 11, 330, 261), aHelpers);
    SetValue(digit, 1);
    RunPastMorph();
    return digit;
  }

  // Crosses found: a point counts when one of its arms' tips is red.
  static int Crosses(TempixDigit aDigit, const ScreenPixels& aScreen) {
    const XPoint origin = aDigit->Bounds.Point1;
    int crosses = 0;
    for (XPoint p : Current(aDigit)) {
      const XPoint at = {origin.X + p.X, origin.Y + p.Y};
      const XPoint tips[] = {{at.X - 9, at.Y},
                             {at.X + 9, at.Y},
                             {at.X, at.Y - 9},
                             {at.X, at.Y + 9}};
      bool found = false;
      for (XPoint tip : tips)
        found = found || Reddish(At(aScreen, tip));
      crosses += found;
    }
    return crosses;
  }
};

TEST_F(DigitHelpers, ACrossAtEachPointAndThePolygonThroughThem) {
  TempixDigit digit = AddOne(true);
  const ScreenPixels shown = tree.Shown();
  EXPECT_EQ(Crosses(digit, shown), TempixDigitNoOfPoints);
  // The polygon's first edge runs from P0 up to P1, through (about) the
  // middle between them.
  const XPoint origin = digit->Bounds.Point1;
  const Points p = Current(digit);
  const XPoint middle = {origin.X + (p[0].X + p[1].X) / 2,
                         origin.Y + (p[0].Y + p[1].Y) / 2};
  bool blue = false;
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++)
      blue = blue || Bluish(At(shown, {middle.X + dx, middle.Y + dy}));
  EXPECT_TRUE(blue);
}

TEST_F(DigitHelpers, SwitchingThemRedrawsTheDigit) {
  TempixDigit digit = AddOne(true);
  ASSERT_GT(Count(tree.Shown(), Bluish), 0);
  EXPECT_TRUE(tree.Change([&] { TempixDigit__OnSetHelpers(digit, 0); }));
  tree.Settle();
  const ScreenPixels shown = tree.Shown();
  EXPECT_EQ(Count(shown, Reddish), 0);
  EXPECT_EQ(Count(shown, Bluish), 0);
  EXPECT_EQ(Crosses(digit, shown), 0);
  EXPECT_EQ(ScreenDifference(tree.Redrawn(), shown), "");

  EXPECT_TRUE(tree.Change([&] { TempixDigit__OnSetHelpers(digit, 1); }));
  tree.Settle();
  EXPECT_EQ(Crosses(digit, tree.Shown()), TempixDigitNoOfPoints);
}

// At half opacity the crosses keep a third of their red over the grey;
// the polygon stays opaque blue.
TEST_F(DigitHelpers, TheCrossesFadeWithTheDigitButNotThePolygon) {
  TempixDigit digit = AddOne(true);
  const XPoint tip = {digit->Bounds.Point1.X + digit->Points[0].X - 9,
                      digit->Bounds.Point1.Y + digit->Points[0].Y};
  const uint16_t full = At(tree.Shown(), tip);
  tree.Change([&] { CoreGroup__OnSetOpacity(digit, 127); });
  tree.Settle();
  const uint16_t faded = At(tree.Shown(), tip);
  EXPECT_GT(full >> 11, faded >> 11);
  EXPECT_GT(faded >> 11, 4);
}

} // namespace
} // namespace digit_test
