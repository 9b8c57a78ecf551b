// The path gallery: strokes, fills and SVG path strings drawn through the
// engine into a viewport's RGB565 screen and compared exactly with the
// golden PNGs in tests/RGB565/golden (make golden rewrites them).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "path_draw_fixture.h"
#include "png_image.h"

namespace gfx_test {
namespace {

constexpr XColor White = {255, 255, 255, 255};
constexpr XColor Seconds = {255, 255, 255, 221};

std::string GoldenPath(const std::string& aName) {
  return std::string(TEMPIX_GALLERY_DIR) + "/" + aName + ".png";
}

template <int Width, int Height>
class Gallery : public ScreenPathTest {
protected:
  Gallery() : ScreenPathTest(Width, Height) {}

  // Night blue at the top to black at the bottom, as behind the clock.
  void Background() {
    const XColor top = {20, 34, 70, 255}, bottom = {0, 0, 8, 255};
    VqFillRectangle(screen, 0, All(), All(), top, top, bottom, bottom, 0);
  }

  void Fill(XPath* aPath, XRect aRect, XInt32 aRule, XColor aTop,
            XColor aBottom) {
    VqFillPath(screen, aPath, 0, All(), aRect, 0, {0, 0}, aTop, aTop, aBottom,
               aBottom, 1, 1, aRule);
  }

  // The screen as drawn: the read lock waits for every pending task.
  pngimage::Image Shot() {
    XBitmapLockRecord* lock = VqLockBitmap(screen, 0, All(), 1, 0);
    EXPECT_TRUE(lock);
    if (!lock) return {};
    pngimage::Image image =
        pngimage::FromPixels(lock->Pixel1, lock->Pitch1Y, width, height,
                             pngimage::PixelFormat::RGB565);
    VqUnlockBitmap(lock);
    return image;
  }
};

// --- Digit strokes ----------------------------------------------------------

constexpr XInt32 Caps[] = {VQ_PATH_CAP_FLAT, VQ_PATH_CAP_SQUARE,
                           VQ_PATH_CAP_TRIANGLE, VQ_PATH_CAP_ROUND};
constexpr XInt32 Joins[] = {VQ_PATH_JOIN_BEVEL, VQ_PATH_JOIN_MITER,
                            VQ_PATH_JOIN_ROUND};

// Columns: flat, square, triangle and round caps; rows: bevel, miter and
// round joins. The 4 shows its joins at its two corners and its caps at the
// foot of the stem and the end of the bar. One path is rebuilt for every
// cell, as the clock rebuilds its digits.
template <int Width, int Height>
class DigitGallery : public Gallery<Width, Height> {
protected:
  void StrokeDigits(XPoint aDigit, XFloat aWidth, int aEdges, XColor aColor) {
    const int cellW = Width / 4, cellH = Height / 3;
    XPath* path = this->NewPath(1);
    for (int row = 0; row < 3; row++)
      for (int column = 0; column < 4; column++) {
        const XRect cell = {{column * cellW, row * cellH},
                            {(column + 1) * cellW, (row + 1) * cellH}};
        const XPoint inset = {(cellW - aDigit.X) / 2, (cellH - aDigit.Y) / 2};
        AddDigit(path, 0, DigitFour, 0, 0, aDigit.X, aDigit.Y, aEdges);
        VqStrokePath(this->screen, path, 0, this->All(), cell, 0, inset, aWidth,
                     Caps[column] | Joins[row], 3, aColor, aColor, aColor,
                     aColor, 1, 1);
      }
  }
};

using WideStrokeGallery = DigitGallery<4 * 60, 3 * 84>;
using NarrowStrokeGallery = DigitGallery<4 * 44, 3 * 66>;

// The hour and minute digits' width and edges, at 48 x 72.
TEST_F(WideStrokeGallery, DigitsAt6_1PixelsWithEveryCapAndJoin) {
  Background();
  StrokeDigits({48, 72}, 6.1f, 60, White);
  EXPECT_EQ(Console(), "");
  EXPECT_TRUE(pngimage::MatchesGolden(Shot(), GoldenPath("path_stroke_6_1")));
}

// The second digits' size, width, edges and colour: round caps narrower
// than 4 pixels become triangles, round joins narrower than 3 bevels.
TEST_F(NarrowStrokeGallery, DigitsAt2_3PixelsWithEveryCapAndJoin) {
  Background();
  StrokeDigits({32, 54}, 2.3f, 50, Seconds);
  EXPECT_EQ(Console(), "");
  EXPECT_TRUE(pngimage::MatchesGolden(Shot(), GoldenPath("path_stroke_2_3")));
}

// --- Fills ------------------------------------------------------------------

using FillGallery = Gallery<2 * 90, 3 * 80>;

// Columns: even-odd, non-zero. Rows: a pentagram in one sub-path, two
// concentric circles running the same way, two overlapping circles.
TEST_F(FillGallery, SelfIntersectingAndOverlappingShapesUnderBothRules) {
  Background();
  Nodes star;
  for (int i = 0; i < 5; i++) {
    const double a = -M_PI / 2 + i * 4 * M_PI / 5;
    star.push_back(
        {float(45 + 36 * std::cos(a)), float(42 + 36 * std::sin(a))});
  }
  XPath* pentagram = Polyline(star, true);
  XPath* ring = NewPath(2);
  AddEllipse(ring, 0, 45, 40, 34, 34, 64);
  AddEllipse(ring, 1, 45, 40, 20, 20, 40);
  XPath* pair = NewPath(2);
  AddEllipse(pair, 0, 32, 40, 26, 26, 48);
  AddEllipse(pair, 1, 58, 40, 26, 22, 48);

  const XColor gold = {255, 200, 40, 255}, red = {230, 40, 60, 255};
  const XColor cyan = {40, 220, 255, 200}, violet = {160, 80, 255, 160};
  for (int rule = 0; rule < 2; rule++) {
    const int x = rule * 90;
    Fill(pentagram, {{x, 0}, {x + 90, 80}}, rule, gold, red);
    Fill(ring, {{x, 80}, {x + 90, 160}}, rule, cyan, cyan);
    Fill(pair, {{x, 160}, {x + 90, 240}}, rule, violet, White);
  }
  EXPECT_EQ(Console(), "");
  EXPECT_TRUE(pngimage::MatchesGolden(Shot(), GoldenPath("path_fills")));
}

// --- SVG path strings -------------------------------------------------------

using SvgGallery = Gallery<240, 190>;

XPath* FromSvg(const char16_t* aString, XFloat aScale, XFloat aX, XFloat aY,
               XFloat aAngle = 0) {
  XPath* path = VqCreatePathFromSVGString(
      reinterpret_cast<const XChar*>(aString), aScale, aScale, aX, aY, aAngle);
  EXPECT_EQ(VqGetSVGParserStatus(), VQ_SVG_PARSER_SUCCESS);
  return path;
}

// Absolute arcs and quadratic curves (a heart), relative lines and arcs (a
// rounded square, turned), smooth quadratic and cubic chains stroked open.
TEST_F(SvgGallery, CurvesArcsAndRelativeCommands) {
  Background();
  const XRect all = All();
  XPath* heart = FromSvg(u"M 10,30 A 20,20 0,0,1 50,30 A 20,20 0,0,1 90,30 "
                         u"Q 90,60 50,90 Q 10,60 10,30 z",
                         0.8f, 6, 8);
  XPath* rounded = FromSvg(u"m 20 10 h 30 a 10 10 0 0 1 10 10 v 30 "
                           u"a 10 10 0 0 1 -10 10 h -30 a 10 10 0 0 1 -10 -10 "
                           u"v -30 a 10 10 0 0 1 10 -10 z",
                           1, 125, 2, 15);
  XPath* wave = FromSvg(u"m 0 20 q 12.5 -22 25 0 t 25 0 t 25 0 t 25 0 t 25 0",
                        0.9f, 8, 100);
  XPath* curve = FromSvg(u"M10 80 C 40 10, 65 10, 95 80 S 150 150, 180 80",
                         0.6f, 122, 100);
  ASSERT_TRUE(heart && rounded && wave && curve);
  paths.insert(paths.end(), {heart, rounded, wave, curve});

  const XColor pink = {255, 70, 120, 255}, rose = {150, 20, 60, 255};
  const XColor sky = {90, 170, 255, 230};
  VqFillPath(screen, heart, 0, all, all, 0, {0, 0}, pink, pink, rose, rose, 1,
             1, 1);
  VqStrokePath(screen, heart, 0, all, all, 0, {0, 0}, 2, VQ_PATH_JOIN_ROUND, 3,
               White, White, White, White, 1, 1);
  VqFillPath(screen, rounded, 0, all, all, 0, {0, 0}, sky, sky, sky, sky, 1, 1,
             0);
  VqStrokePath(screen, rounded, 0, all, all, 0, {0, 0}, 4.5f,
               VQ_PATH_JOIN_MITER, 3, White, White, White, White, 1, 1);
  VqStrokePath(screen, wave, 0, all, all, 0, {0, 0}, 3,
               VQ_PATH_CAP_ROUND | VQ_PATH_JOIN_ROUND, 3, sky, sky, sky, sky, 1,
               1);
  VqStrokePath(screen, curve, 0, all, all, 0, {0, 0}, 5,
               VQ_PATH_CAP_ROUND | VQ_PATH_JOIN_ROUND, 3, White, White, White,
               White, 1, 1);
  EXPECT_EQ(Console(), "");
  EXPECT_TRUE(pngimage::MatchesGolden(Shot(), GoldenPath("path_svg")));
}

} // namespace
} // namespace gfx_test
