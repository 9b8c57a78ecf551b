// Drawing a text view: a clip that covers a few rows draws them as the
// whole text does, in every orientation (the rows outside are skipped or
// end the walk), and the owners' opacity scales only the alpha.
#include <algorithm>
#include <string>

#include "ResourcesFont.h"
#include "TempixRes.h"
#include "ViewsText.h"
#include "views_fixture.h"

namespace views_test {
namespace {

const XColor Black = {0, 0, 0, 255};

class TextDrawing : public ViewsTest {
protected:
  void SetUp() override {
    ViewsTest::SetUp();
    StartScreen(200, 200);
    font = VqLoadResourceOf(&TempixFontL, ResourcesFont);
    ASSERT_TRUE(font);
  }

  ViewsText TenRows(ViewsOrientation aOrientation) {
    ViewsText text = Locked(VqNewObject(ViewsText, 0));
    text->Bounds = Rect(0, 0, 200, 200);
    text->Orientation = aOrientation;
    text->Alignment =
        ViewsTextAlignmentAlignHorzRight | ViewsTextAlignmentAlignVertTop;
    ViewsText__OnSetFont(text, font);
    std::u16string rows;
    for (int i = 0; i < 10; i++)
      rows += std::u16string(u"row ") + (char16_t)(u'0' + i) + u" |" +
              std::u16string((size_t)i, u'#') + (i < 9 ? u"\n" : u"");
    XString s = VqNewStringChar(' ', (int)rows.size());
    for (size_t i = 0; i < rows.size(); i++)
      s[i] = rows[i];
    ViewsText__OnSetString(text, s);
    Settle();
    return text;
  }

  std::vector<XUInt16> Pixels(XRect aArea) {
    std::vector<XUInt16> pixels;
    for (int y = aArea.Point1.Y; y < aArea.Point2.Y; y++)
      for (int x = aArea.Point1.X; x < aArea.Point2.X; x++)
        pixels.push_back(Pixel(x, y));
    return pixels;
  }

  ResourcesFont font = nullptr;
};

TEST_F(TextDrawing, AClippedDrawPaintsItsRowsAsTheWholeTextDoes) {
  const ViewsOrientation turns[] = {
      ViewsOrientationNormal, ViewsOrientationRotated_90,
      ViewsOrientationRotated_180, ViewsOrientationRotated_270};
  // Bands across the rows, at the first rows, in the middle and at the end.
  const XRect horizontal[] = {Rect(0, 0, 200, 10), Rect(0, 40, 200, 75),
                              Rect(0, 150, 200, 200)};
  for (ViewsOrientation turn : turns) {
    SCOPED_TRACE(turn);
    ViewsText text = TenRows(turn);
    Clear(Black);
    Draw(text);
    for (XRect band : horizontal) {
      const bool across = turn == ViewsOrientationRotated_90 ||
                          turn == ViewsOrientationRotated_270;
      XRect clip = across ? Rect(band.Point1.Y, 0, band.Point2.Y, 200) : band;
      std::vector<XUInt16> whole = Pixels(clip);
      Clear(Black);
      Draw(text, clip);
      EXPECT_EQ(Pixels(clip), whole);
      Draw(text); // back to the whole text for the next band
    }
    std::vector<XUInt16> all = Pixels(All());
    EXPECT_GT(
        std::count_if(all.begin(), all.end(), [](XUInt16 p) { return p != 0; }),
        500);
  }
}

TEST_F(TextDrawing, OpacityScalesTheTextsAlphaOnly) {
  ViewsText text = TenRows(ViewsOrientationNormal);
  Clear(Black);
  Draw(text, All(), {0, 0}, 255);
  std::vector<XUInt16> full = Pixels(All());
  Clear(Black);
  text->Opacity = 127;
  Draw(text);
  std::vector<XUInt16> halfOwn = Pixels(All());
  Clear(Black);
  text->Opacity = 255;
  Draw(text, All(), {0, 0}, 127);
  // 255 of its own under owners of 127, or 127 of its own under 255: the
  // same factor.
  EXPECT_EQ(Pixels(All()), halfOwn);
  EXPECT_NE(halfOwn, full);
}

} // namespace
} // namespace views_test
