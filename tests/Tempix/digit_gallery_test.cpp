// Pictures of the digits as the LCD scans them out, compared exactly with
// golden/digit_*.png beside this file (`make golden` writes them anew): the
// ten digits at rest, one morph frozen at five points of its way, and a
// morph under way in virtual time with its helpers. Each must also equal
// the tree drawn from scratch.
#include "digit_fixture.h"
#include "screen_golden.h"

namespace digit_test {
namespace {

constexpr int CellWidth = 90, CellHeight = 125;

XRect Cell(int aColumn, int aRow) {
  const int x = 15 + aColumn * CellWidth, y = 8 + aRow * (CellHeight + 6);
  return Rect(x, y, x + CellWidth, y + CellHeight);
}

class DigitGallery : public DigitTree {
protected:
  TempixDigit AddSmallDigit(XRect aBounds) {
    TempixDigit digit = AddDigit(aBounds);
    tree.Change([&] { TempixDigit__OnSetStrokeWidth(digit, 8.0f); });
    return digit;
  }

  void ExpectPicture(const std::string& aName) {
    const ScreenPixels shown = tree.Shown();
    EXPECT_EQ(ScreenDifference(tree.Redrawn(), shown), "");
    EXPECT_TRUE(ScreenMatchesGolden(shown, __FILE__, "digit_" + aName));
  }
};

TEST_F(DigitGallery, TheTenDigitsAtRest) {
  std::vector<TempixDigit> digits;
  for (int i = 0; i < 10; i++)
    digits.push_back(AddSmallDigit(Cell(i % 5, i / 5)));
  tree.Change([&] {
    for (int i = 0; i < 10; i++)
      TempixDigit__OnSetValue(digits[i], i);
  });
  RunPastMorph();
  ExpectPicture("ten_digits");
}

// The morph from 3 to 8 at t = 0, 0.25, 0.5, 0.75 and 1, left to right,
// with the helpers below the outlines of the second row.
TEST_F(DigitGallery, OneMorphFrozenAtFivePoints) {
  for (int row = 0; row < 2; row++)
    for (int i = 0; i < 5; i++) {
      TempixDigit digit = AddSmallDigit(Cell(i, row));
      tree.Change([&] {
        TempixDigit__OnSetHelpers(digit, row == 1);
        digit->oldDigit = 3;
        digit->Value = 8;
        digit->FloatEffect.Value = i / 4.0f;
        TempixDigit_updatePath(digit, nullptr);
      });
    }
  tree.Settle();
  ExpectPicture("morph_3_to_8");
}

TEST_F(DigitGallery, AMorphUnderWayWithItsHelpers) {
  TempixDigit digit = AddDigit(Rect(150, 11, 330, 261), true);
  SetValue(digit, 4);
  RunPastMorph();
  SetValue(digit, 7);
  RunFor(350);
  ASSERT_TRUE(Morphing(digit));
  ExpectPicture("helpers_mid_morph");
}

} // namespace
} // namespace digit_test
