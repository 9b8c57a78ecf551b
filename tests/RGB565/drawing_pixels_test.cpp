// Fills, borders, lines, copies, tiles and scaling warps against references
// computed here: the clipped area changes, nothing else does, and nothing
// at all for empty, inverted or fully clipped rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "drawing_fixture.h"

namespace gfx_test {
namespace {

// Draws into a 40 x 30 native frame and compares each result with an image built from the case's
// own numbers. DrawPixelTest supplies a marked source and a plain background; most tests hand
// Expect a rule that decides pixel by pixel what should have changed, and Check compares that with
// the destination and wants an empty console. Check flushes the destination through Read, so a
// test that counts recorded tasks has to do so before calling it.
constexpr int W = 40, H = 30;         // destination frame
constexpr int SrcW = 24, SrcH = 20;   // source frame
constexpr XUInt32 Background = VqPackColor(1, 2, 3, 255);
constexpr XColor Red = {255, 0, 0, 255};
constexpr XColor White = {255, 255, 255, 255};
// Reaches far beyond the frame on all sides, so that with this clip only the frame itself cuts.
constexpr XRect Everything = {{-1000, -1000}, {1000, 1000}};

// The far sides are exclusive, so an empty or inverted rectangle contains no point at all and the
// references need no special case for them.
bool In(int aX, int aY, const XRect& aRect) {
  return aX >= aRect.Point1.X && aX < aRect.Point2.X && aY >= aRect.Point1.Y &&
         aY < aRect.Point2.Y;
}

int Wrap(int aValue, int aSize) {
  // The % operator keeps the sign of its left side, so one size is added before the second modulo:
  // -2 with size 7 gives -2 + 7 = 5. The size must be above zero, which callers check first.
  return ((aValue % aSize) + aSize) % aSize;
}

// Rectangles cut by each frame edge and by the clip, empty and inverted.
struct RectCase {
  const char* name;
  XRect rect, clip;
};

// Shared by fills and borders. CutAllFour reaches 3 pixels past each side of the frame, which
// matters for borders of just that width.
const RectCase RectCases[] = {
    {"Inside", {{5, 6}, {20, 17}}, Everything},
    {"CutLeft", {{-7, 6}, {20, 17}}, Everything},
    {"CutTop", {{5, -4}, {20, 17}}, Everything},
    {"CutRight", {{30, 6}, {55, 17}}, Everything},
    {"CutBottom", {{5, 20}, {20, 45}}, Everything},
    {"CutAllFour", {{-3, -3}, {W + 3, H + 3}}, Everything},
    {"ClipLeftTop", {{5, 6}, {20, 17}}, {{8, 9}, {100, 100}}},
    {"ClipRightBottom", {{5, 6}, {20, 17}}, {{0, 0}, {12, 11}}},
    {"ClipOutside", {{5, 6}, {20, 17}}, {{25, 0}, {30, 30}}},
    {"OutsideTheFrame", {{45, 6}, {60, 17}}, Everything},
    {"Empty", {{5, 6}, {5, 17}}, Everything},
    {"Inverted", {{20, 17}, {5, 6}}, Everything},
    {"InvertedClip", {{5, 6}, {20, 17}}, {{30, 30}, {0, 0}}},
};

std::string RectName(const testing::TestParamInfo<RectCase>& aInfo) {
  return aInfo.param.name;
}

class DrawPixelTest : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    dst = Create(VQ_PIXEL_FORMAT_NATIVE, W, H);
    src = Create(VQ_PIXEL_FORMAT_NATIVE, SrcW, SrcH);
    // Stops here when a bitmap is missing, since Write reads the frame size through the pointer.
    ASSERT_TRUE(dst && src);
    Write(src, 0, Marked);
    Clear(dst, Background);
  }
  // The background with the pixels a reference decides on.
  template <typename XRule> static Image Expect(XRule aRule) {
    // The rule gets each pixel by reference, already set to the background; a rule that leaves it
    // alone demands that the drawing left it alone too.
    Image image(W * H, Background);
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++)
        aRule(x, y, image[y * W + x]);
    return image;
  }
  void Check(const Image& aExpected) {
    EXPECT_EQ(Console(), "");
    EXPECT_EQ(Diff(Read(dst), aExpected, W), "");
  }
  // Both belong to the list Create keeps and are freed in TearDown, so tests must not free them.
  XBitmap* dst = nullptr;
  XBitmap* src = nullptr;
};

class DrawFillPixels : public DrawPixelTest,
                       public testing::WithParamInterface<RectCase> {};

TEST_P(DrawFillPixels, OnlyTheClippedRectangleChanges) {
  const RectCase c = GetParam();
  VqFillRectangle(dst, 0, c.clip, c.rect, Red, Red, Red, Red, 0);
  Check(Expect([&](int aX, int aY, XUInt32& aPixel) {
    if (In(aX, aY, c.rect) && In(aX, aY, c.clip))
      aPixel = Native(Red);
  }));
}

INSTANTIATE_TEST_SUITE_P(Rects, DrawFillPixels, testing::ValuesIn(RectCases),
                         RectName);

// A border is the rectangle without its inner part, edge pixels wide.
class DrawBorderPixels : public DrawPixelTest,
                         public testing::WithParamInterface<RectCase> {};

TEST_P(DrawBorderPixels, OnlyTheClippedEdgesChange) {
  const RectCase c = GetParam();
  // With 15 x 11 pixels an edge of 3 leaves an inner part of 9 x 5, while 2 x 6 is more than the
  // 11 rows and the whole rectangle fills.
  for (int edge : {3, 6}) {
    SCOPED_TRACE(edge);
    // The wider border covers the narrower one, so pixels left from the first round would hide any
    // the second fails to draw.
    Clear(dst, Background);
    VqDrawBorder(dst, 0, c.clip, c.rect, edge, Red, Red, Red, Red, 0);
    // For CutAllFour an edge of 3 makes this exactly the frame, so nothing may change; an edge of
    // 6 leaves a ring of 3 visible pixels. When the edges do not fit, this rectangle is inverted,
    // holds no point, and the reference becomes a full fill.
    const XRect inner = {{c.rect.Point1.X + edge, c.rect.Point1.Y + edge},
                         {c.rect.Point2.X - edge, c.rect.Point2.Y - edge}};
    Check(Expect([&](int aX, int aY, XUInt32& aPixel) {
      if (In(aX, aY, c.rect) && In(aX, aY, c.clip) && !In(aX, aY, inner))
        aPixel = Native(Red);
    }));
  }
}

INSTANTIATE_TEST_SUITE_P(Rects, DrawBorderPixels,
                         testing::ValuesIn(RectCases), RectName);

TEST_F(DrawPixelTest, BorderEdgesOfNoWidthDrawNothingAndThickOnesFill) {
  const XRect rect = {{5, 6}, {20, 17}};
  VqDrawBorder(dst, 0, Everything, rect, 0, Red, Red, Red, Red, 0);
  VqDrawBorder(dst, 0, Everything, rect, -2, Red, Red, Red, Red, 0);
  EXPECT_TRUE(Pending(dst).empty());
  VqDrawBorder(dst, 0, Everything, rect, 4, Red, Red, Red, Red, 0);
  // Twice 4 fits both 15 columns and 11 rows, so each side becomes a strip of its own.
  EXPECT_EQ(Pending(dst).size(), 4u);
  // Besides restoring the background, the write must leave the issue empty, as the next count
  // expects one task and not five.
  Clear(dst, Background);
  VqDrawBorder(dst, 0, Everything, rect, 6, Red, Red, Red, Red, 0);
  EXPECT_EQ(Pending(dst).size(), 1u) << "2 x 6 does not fit 11 rows";
  Check(Expect([&](int aX, int aY, XUInt32& aPixel) {
    if (In(aX, aY, rect))
      aPixel = Native(Red);
  }));
}

// Lines along an axis or a diagonal, whose pixels are beyond doubt; the end
// point itself is left out, so a line of one point draws nothing.
struct LineCase {
  // Only horizontal, vertical and exactly diagonal lines may be added, because the reference below
  // cannot follow other slopes.
  const char* name;
  XPoint p1, p2;
  XRect clip;
};

class DrawLinePixels : public DrawPixelTest,
                       public testing::WithParamInterface<LineCase> {};

TEST_P(DrawLinePixels, CoversThePointsUpToTheEnd) {
  const LineCase c = GetParam();
  VqDrawLine(dst, 0, c.clip, c.p1, c.p2, Red, Red, 0);
  const int dx = c.p2.X - c.p1.X, dy = c.p2.Y - c.p1.Y;
  // The longer distance gives the number of points, end excluded. BackDiagonal from (30, 3) to
  // (18, 15) has 12 steps and stops at (19, 14); a single point has none.
  const int steps = std::max(std::abs(dx), std::abs(dy));
  Image expected(W * H, Background);
  for (int i = 0; i < steps; i++) {
    // The division gives a step of -1, 0 or 1. A line going 10 across and 3 down would get 3 / 10
    // = 0 and wrongly stay on its row.
    const int x = c.p1.X + (steps ? dx / steps * i : 0);
    const int y = c.p1.Y + (steps ? dy / steps * i : 0);
    // The frame is tested apart from the clip, since Everything also admits negative positions
    // that would index outside the image.
    if (x >= 0 && x < W && y >= 0 && y < H && In(x, y, c.clip))
      expected[y * W + x] = Native(Red);
  }
  Check(expected);
}

// CutDiagonal starts at (-5, -5), enters at (0, 0) and leaves after (29, 29), because the frame
// has 30 rows but 40 columns.
INSTANTIATE_TEST_SUITE_P(
    Lines, DrawLinePixels,
    testing::Values(
        LineCase{"Right", {0, 0}, {10, 0}, Everything},
        LineCase{"Left", {30, 5}, {20, 5}, Everything},
        LineCase{"Down", {7, 2}, {7, 20}, Everything},
        LineCase{"Up", {7, 25}, {7, 3}, Everything},
        LineCase{"Diagonal", {2, 3}, {14, 15}, Everything},
        LineCase{"BackDiagonal", {30, 3}, {18, 15}, Everything},
        LineCase{"SinglePoint", {0, 0}, {0, 0}, Everything},
        LineCase{"CutLeftAndRight", {-10, 8}, {60, 8}, Everything},
        LineCase{"CutTopAndBottom", {9, -10}, {9, 50}, Everything},
        LineCase{"CutDiagonal", {-5, -5}, {50, 50}, Everything},
        LineCase{"Clipped", {0, 8}, {39, 8}, {{10, 0}, {20, 30}}},
        LineCase{"ClippedAway", {0, 8}, {39, 8}, {{0, 9}, {40, 30}}},
        LineCase{"OutsideTheFrame", {0, -3}, {39, -3}, Everything}),
    [](const testing::TestParamInfo<LineCase>& aInfo) {
      return std::string(aInfo.param.name);
    });

// Copies: the destination rectangle shows the source from the given
// position, cut where the source frame ends.
struct CopyCase {
  // The source position belongs to the rectangle's own top left corner, even when that corner is
  // cut away.
  const char* name;
  XRect rect, clip;
  XPoint srcPos;
};

class DrawCopyPixels : public DrawPixelTest,
                       public testing::WithParamInterface<CopyCase> {};

TEST_P(DrawCopyPixels, ShowsTheSourceFromItsPosition) {
  const CopyCase c = GetParam();
  VqCopyBitmap(dst, src, 0, 0, c.clip, c.rect, c.srcPos, White, White, White,
               White, 0);
  Check(Expect([&](int aX, int aY, XUInt32& aPixel) {
    // Counting from the uncut corner keeps the picture in place: in CutLeftTop the rectangle
    // starts at (-6, -4), so pixel (0, 0) shows source pixel (6, 4).
    const int sx = aX - c.rect.Point1.X + c.srcPos.X;
    const int sy = aY - c.rect.Point1.Y + c.srcPos.Y;
    // Where the source has ended the background stays. SourceEndsRight starts at source column 10,
    // so only destination columns 5 to 18 change, though the rectangle goes on to 35.
    if (In(aX, aY, c.rect) && In(aX, aY, c.clip) && sx >= 0 && sx < SrcW &&
        sy >= 0 && sy < SrcH)
      aPixel = Marked(sx, sy);
  }));
}

INSTANTIATE_TEST_SUITE_P(
    Copies, DrawCopyPixels,
    testing::Values(
        CopyCase{"Inside", {{5, 6}, {20, 17}}, Everything, {2, 3}},
        CopyCase{"SourceLeftOfItsFrame", {{5, 6}, {20, 17}}, Everything,
                 {-5, 0}},
        CopyCase{"SourceAboveItsFrame", {{5, 6}, {20, 17}}, Everything,
                 {0, -4}},
        CopyCase{"SourceEndsRight", {{5, 6}, {35, 17}}, Everything, {10, 0}},
        CopyCase{"SourceEndsBelow", {{5, 2}, {20, 29}}, Everything, {0, 8}},
        CopyCase{"CutLeftTop", {{-6, -4}, {20, 17}}, Everything, {0, 0}},
        CopyCase{"CutRightBottom", {{30, 22}, {60, 50}}, Everything, {0, 0}},
        CopyCase{"Clipped", {{0, 0}, {24, 20}}, {{4, 5}, {11, 9}}, {0, 0}},
        CopyCase{"Empty", {{5, 6}, {5, 17}}, Everything, {0, 0}},
        CopyCase{"Inverted", {{20, 17}, {5, 6}}, Everything, {0, 0}},
        CopyCase{"SourceBeyondItsFrame", {{5, 6}, {20, 17}}, Everything,
                 {SrcW, 0}}),
    [](const testing::TestParamInfo<CopyCase>& aInfo) {
      return std::string(aInfo.param.name);
    });

// Tiles repeat the source rectangle, cut to the source frame, from the
// offset on.
struct TileCase {
  const char* name;
  XRect rect, clip, srcRect;
  XPoint offset;
};

class DrawTilePixels : public DrawPixelTest,
                       public testing::WithParamInterface<TileCase> {};

TEST_P(DrawTilePixels, RepeatsTheSourceRectangle) {
  const TileCase c = GetParam();
  VqTileBitmap(dst, src, 0, 0, c.clip, c.rect, c.srcRect, c.offset, White,
               White, White, White, 0);
  // Cutting comes before repeating, so the cut size is the period. SourceCutByItsFrame shrinks to
  // columns 0 to 5 and rows 15 to 20 and repeats every 5 pixels, not every 9 and 15.
  const XRect s = {{std::max(c.srcRect.Point1.X, 0),
                    std::max(c.srcRect.Point1.Y, 0)},
                   {std::min(c.srcRect.Point2.X, SrcW),
                    std::min(c.srcRect.Point2.Y, SrcH)}};
  const int sw = s.Point2.X - s.Point1.X, sh = s.Point2.Y - s.Point1.Y;
  Check(Expect([&](int aX, int aY, XUInt32& aPixel) {
    // The sizes are tested first because Wrap divides by them: EmptySource has a width of 0, and
    // SourceOutsideItsFrame is cut to 24 - 30 = -6.
    if (sw > 0 && sh > 0 && In(aX, aY, c.rect) && In(aX, aY, c.clip))
      aPixel = Marked(s.Point1.X + Wrap(aX - c.rect.Point1.X + c.offset.X, sw),
                      s.Point1.Y + Wrap(aY - c.rect.Point1.Y + c.offset.Y, sh));
  }));
}

// Most tiles measure 7 x 5. LargeOffset (17, 26) then acts like (3, 1), MinusTheWidth like no
// offset, and NegativeOffset (-2, -9) like (5, 1).
INSTANTIATE_TEST_SUITE_P(
    Tiles, DrawTilePixels,
    testing::Values(
        TileCase{"Plain", {{2, 3}, {37, 28}}, Everything, {{3, 4}, {10, 9}},
                 {0, 0}},
        TileCase{"Offset", {{2, 3}, {37, 28}}, Everything, {{3, 4}, {10, 9}},
                 {3, 2}},
        TileCase{"LargeOffset", {{2, 3}, {37, 28}}, Everything,
                 {{3, 4}, {10, 9}}, {17, 26}},
        TileCase{"MinusTheWidth", {{2, 3}, {37, 28}}, Everything,
                 {{3, 4}, {10, 9}}, {-7, -5}},
        TileCase{"NegativeOffset", {{2, 3}, {37, 28}}, Everything,
                 {{3, 4}, {10, 9}}, {-2, -9}},
        TileCase{"SourceCutByItsFrame", {{2, 3}, {37, 28}}, Everything,
                 {{-4, 15}, {5, 30}}, {0, 0}},
        TileCase{"CutByTheFrame", {{-5, -6}, {50, 40}}, Everything,
                 {{3, 4}, {10, 9}}, {1, 1}},
        TileCase{"Clipped", {{2, 3}, {37, 28}}, {{10, 12}, {21, 19}},
                 {{3, 4}, {10, 9}}, {0, 0}},
        TileCase{"EmptySource", {{2, 3}, {37, 28}}, Everything,
                 {{3, 4}, {3, 9}}, {0, 0}},
        TileCase{"SourceOutsideItsFrame", {{2, 3}, {37, 28}}, Everything,
                 {{30, 4}, {40, 9}}, {0, 0}},
        TileCase{"InvertedDestination", {{37, 28}, {2, 3}}, Everything,
                 {{3, 4}, {10, 9}}, {0, 0}}),
    [](const testing::TestParamInfo<TileCase>& aInfo) {
      return std::string(aInfo.param.name);
    });

// A warp whose quad is the source rectangle moved by whole pixels is a
// plain copy of it.
struct WarpCase {
  const char* name;
  XPoint at;
  XRect clip;
};

class DrawWarpPixels : public DrawPixelTest,
                       public testing::WithParamInterface<WarpCase> {};

TEST_P(DrawWarpPixels, AnUnscaledQuadCopiesTheSource) {
  const WarpCase c = GetParam();
  // Its 10 x 8 pixels must agree with the 10 and 8 added to the corners below; any other size
  // would scale the source and the plain copy would no longer be the right reference.
  const XRect s = {{4, 3}, {14, 11}};
  const float x1 = static_cast<float>(c.at.X), y1 = static_cast<float>(c.at.Y);
  const float x2 = x1 + 10, y2 = y1 + 8;
  // Corners go clockwise from the top left, each followed by its weight. Equal weights rule out
  // perspective, and the last two zeros turn off blending and filtering.
  VqWarpBitmap(dst, src, 0, 0, x1, y1, 1, x2, y1, 1, x2, y2, 1, x1, y2, 1,
               c.clip, s, White, White, White, White, 0, 0);
  Check(Expect([&](int aX, int aY, XUInt32& aPixel) {
    const XRect quad = {c.at, {c.at.X + 10, c.at.Y + 8}};
    if (In(aX, aY, quad) && In(aX, aY, c.clip))
      aPixel = Marked(aX - c.at.X + 4, aY - c.at.Y + 3);
  }));
}

// CutRightBottom leaves 5 columns and 4 rows in the frame. ClippedAway has a quad ending at column
// 15 and a clip starting at 20.
INSTANTIATE_TEST_SUITE_P(
    Warps, DrawWarpPixels,
    testing::Values(WarpCase{"Inside", {5, 6}, Everything},
                    WarpCase{"CutLeftTop", {-3, -2}, Everything},
                    WarpCase{"CutRightBottom", {35, 26}, Everything},
                    WarpCase{"Clipped", {5, 6}, {{8, 7}, {12, 12}}},
                    WarpCase{"ClippedAway", {5, 6}, {{20, 0}, {40, 30}}}),
    [](const testing::TestParamInfo<WarpCase>& aInfo) {
      return std::string(aInfo.param.name);
    });

// Without blending the colour's alpha is written as it is; with blending
// invisible colours draw nothing at all.
TEST_F(DrawPixelTest, TransparentFillsWriteOnlyWithoutBlending) {
  const XColor clear = {10, 20, 30, 0};
  const XRect rect = {{5, 6}, {20, 17}};
  VqFillRectangle(dst, 0, Everything, rect, clear, clear, clear, clear, 1);
  VqDrawLine(dst, 0, Everything, {0, 0}, {10, 10}, clear, clear, 1);
  VqCopyBitmap(dst, src, 0, 0, Everything, rect, {0, 0}, clear, clear, clear,
               clear, 1);
  // Looked at before Check, whose flush would empty the issue whether or not something had been
  // recorded.
  EXPECT_TRUE(Pending(dst).empty());
  Check(Image(W * H, Background));
  VqFillRectangle(dst, 0, Everything, rect, clear, clear, clear, clear, 0);
  Check(Expect([&](int aX, int aY, XUInt32& aPixel) {
    if (In(aX, aY, rect))
      aPixel = Native(clear);
  }));
}

// A source drawn into in the same update is complete before it is read.
TEST_F(DrawPixelTest, PendingDrawingOfTheSourceIsDoneFirst) {
  VqFillRectangle(src, 0, Everything, {{0, 0}, {4, 4}}, Red, Red, Red, Red,
                  0);
  ASSERT_EQ(Pending(src).size(), 1u);
  VqCopyBitmap(dst, src, 0, 0, Everything, {{0, 0}, {8, 8}}, {0, 0}, White,
               White, White, White, 0);
  // Recording the copy is enough to run the source's own tasks; the destination has not been
  // flushed yet at this point.
  EXPECT_TRUE(Pending(src).empty());
  // The 4 x 4 fill shows as red in the corner of the copied 8 x 8, and the marked pixels around it
  // are unchanged.
  Check(Expect([&](int aX, int aY, XUInt32& aPixel) {
    if (aX < 8 && aY < 8)
      aPixel = aX < 4 && aY < 4 ? Native(Red) : Marked(aX, aY);
  }));
}

} // namespace
} // namespace gfx_test
