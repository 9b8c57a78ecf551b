// Nine-part frames: corners copied, edges and interior tiled, edges left out
// giving their room to the middle, colours spread over the whole rectangle.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "vqgfxbitmap.h"

namespace gfx_test {
namespace {

// Checks nine-part frame drawing against a reference worked out pixel by pixel. SourceAt solves a
// single axis, and the parameterized test joins its answers for x and y into an expected image
// that is compared with the flushed destination. Other tests look at the recorded tasks instead:
// how many there are, of which kind, and with which corner colours. Such tests must call Pending
// before Read, because Read flushes the issue first.
constexpr int DstW = 40, DstH = 30;
constexpr XUInt32 Background = VqPackColor(1, 2, 3, 255);
constexpr XColor White = {255, 255, 255, 255};

// The flags stand in the order left, top, right, bottom, interior, as the drawing call takes them.
// A case without a clip gets the whole destination frame.
struct FrameCase {
  const char* name;
  XRect dst, src;
  bool left, top, right, bottom, interior;
  XRect clip = {{0, 0}, {DstW, DstH}};
};

// Where a destination pixel takes its source pixel from along one axis, or
// -1 for none: edges copy one to one, the middle repeats, anchored to the
// far side when only the far edge is drawn.
int SourceAt(int aPos, int aDst1, int aDst2, int aSrc1, int aSrc2,
             bool aNear, bool aFar) {
  // The middle takes what the division leaves, so both edges stay equally wide: 10 pixels give e =
  // 3 and m = 4, 2 pixels give e = 0 and m = 2. For a source that is not empty m is at least 1,
  // which keeps the modulo below valid.
  const int e = (aSrc2 - aSrc1) / 3, m = aSrc2 - aSrc1 - 2 * e;
  // An edge that is left out has no width here, so the middle reaches the side of the rectangle.
  // From 3 to 30 with both edges of 3 the middle runs from 6 to 27.
  const int mid1 = aDst1 + (aNear ? e : 0), mid2 = aDst2 - (aFar ? e : 0);
  if (aPos < aDst1 || aPos >= aDst2)
    return -1;
  if (aPos < mid1)
    return aSrc1 + aPos - aDst1;
  // The far edge is counted back from the end: with a destination end of 30 and a source end of
  // 12, position 27 reads 9 and position 29 reads 11.
  if (aPos >= mid2)
    return aSrc2 - (aDst2 - aPos);
  // Counting from the far end puts a whole repeat against the far edge and the cut one at the near
  // side. Rows 4 to 25 from source rows 3 to 11 have e = 2, m = 4 and mid2 = 23: row 22 reads 8,
  // and row 4 has fromEnd 18 % 4 = 2 and reads 6, not 5.
  if (!aNear && aFar) {
    const int fromEnd = (mid2 - 1 - aPos) % m;
    return aSrc1 + e + m - 1 - fromEnd;
  }
  return aSrc1 + e + (aPos - mid1) % m;
}

class DrawFrameTest : public DrawTest,
                  public testing::WithParamInterface<FrameCase> {};

TEST_P(DrawFrameTest, EveryPieceShowsItsSourcePart) {
  const FrameCase c = GetParam();
  XBitmap* src = Create(VQ_PIXEL_FORMAT_NATIVE, 24, 20);
  XBitmap* dst = Create(VQ_PIXEL_FORMAT_NATIVE, DstW, DstH);
  ASSERT_TRUE(src && dst);
  // In a 24 x 20 source the factors reach only 23 * 7 = 161 and 19 * 11 = 209, so nothing wraps
  // and each position has its own colour. A piece taken from the wrong place cannot match by
  // chance.
  Write(src, 0, Marked);
  Clear(dst, Background);
  VqDrawBitmapFrame(dst, src, 0, 0, c.clip, c.dst, c.src, c.left, c.top, c.right, c.bottom, c.interior, White, White,
                    White, White, 0);
  EXPECT_EQ(Console(), "");

  // Starting from the background makes the pixels skipped below part of the check: a piece drawn
  // outside the rectangle or the clip shows up as a difference.
  Image expected(DstW * DstH, Background);
  for (int y = 0; y < DstH; y++)
    for (int x = 0; x < DstW; x++) {
      const int sx = SourceAt(x, c.dst.Point1.X, c.dst.Point2.X,
                              c.src.Point1.X, c.src.Point2.X, c.left, c.right);
      const int sy = SourceAt(y, c.dst.Point1.Y, c.dst.Point2.Y,
                              c.src.Point1.Y, c.src.Point2.Y, c.top, c.bottom);
      if (sx < 0 || sy < 0 || x < c.clip.Point1.X || x >= c.clip.Point2.X ||
          y < c.clip.Point1.Y || y >= c.clip.Point2.Y)
        continue;
      const int e = (c.src.Point2.X - c.src.Point1.X) / 3;
      const int f = (c.src.Point2.Y - c.src.Point1.Y) / 3;
      // Whether a pixel is interior is decided in the source, not the destination. For Src10x8
      // that means source columns 5 to 8 and rows 5 to 8; a pixel in the middle of one axis only
      // belongs to an edge and is drawn even without the interior.
      const bool midX = sx >= c.src.Point1.X + e && sx < c.src.Point2.X - e;
      const bool midY = sy >= c.src.Point1.Y + f && sy < c.src.Point2.Y - f;
      // Edges left out were handed to the middle by SourceAt already.
      if (!(midX && midY) || c.interior)
        expected[y * DstW + x] = Marked(sx, sy);
    }
  EXPECT_EQ(Diff(Read(dst), expected, DstW), "");
}

constexpr XRect Src10x8 = {{2, 3}, {12, 11}}; // edges 3 x 2, middle 4 x 4
constexpr XRect Src9x9 = {{0, 0}, {9, 9}};    // edges and middle 3 x 3

// The usual 27 x 21 rectangle leaves 21 x 17 between the edges, which the 4 x 4 middle does not
// divide, so cut repeats are tested too. In CutByTheFrame all edges fall outside the frame and
// only the middle is seen, starting at its second column. ClippedAway has a clip starting at 31
// where the rectangle ends at 30.
INSTANTIATE_TEST_SUITE_P(
    Pieces, DrawFrameTest,
    testing::Values(
        FrameCase{"All", {{3, 4}, {30, 25}}, Src10x8, 1, 1, 1, 1, 1},
        FrameCase{"NoInterior", {{3, 4}, {30, 25}}, Src10x8, 1, 1, 1, 1, 0},
        FrameCase{"NoLeft", {{3, 4}, {30, 25}}, Src10x8, 0, 1, 1, 1, 1},
        FrameCase{"NoTop", {{3, 4}, {30, 25}}, Src10x8, 1, 0, 1, 1, 1},
        FrameCase{"OnlyFarEdges", {{3, 4}, {30, 25}}, Src10x8, 0, 0, 1, 1, 1},
        FrameCase{"OnlyNearEdges", {{3, 4}, {30, 25}}, Src10x8, 1, 1, 0, 0,
                  1},
        FrameCase{"InteriorOnly", {{1, 1}, {38, 27}}, Src9x9, 0, 0, 0, 0, 1},
        FrameCase{"SameSizeIsOneCopy", {{5, 5}, {15, 13}}, Src10x8, 1, 1, 1, 1,
                  1},
        FrameCase{"SmallerThanSource", {{5, 5}, {13, 11}}, Src10x8, 1, 1, 1, 1,
                  1},
        FrameCase{"CutByTheFrame", {{-4, -3}, {44, 33}}, Src9x9, 1, 1, 1, 1,
                  1},
        FrameCase{"ClippedLeftTop", {{3, 4}, {30, 25}}, Src10x8, 1, 1, 1, 1,
                  1, {{5, 7}, {DstW, DstH}}},
        FrameCase{"ClippedRightBottom", {{3, 4}, {30, 25}}, Src10x8, 0, 0, 1,
                  1, 1, {{0, 0}, {28, 22}}},
        FrameCase{"ClippedAway", {{3, 4}, {30, 25}}, Src10x8, 1, 1, 1, 1, 1,
                  {{31, 0}, {DstW, DstH}}}),
    [](const testing::TestParamInfo<FrameCase>& aInfo) {
      // GoogleTest builds the test's name from this, so case names must be unique and made of
      // letters, digits or underscores.
      return std::string(aInfo.param.name);
    });

TEST_F(DrawTest, FrameOfEqualSizeIsASingleCopy) {
  XBitmap* src = Create(VQ_PIXEL_FORMAT_NATIVE, 24, 20);
  XBitmap* dst = Create(VQ_PIXEL_FORMAT_NATIVE, DstW, DstH);
  VqDrawBitmapFrame(dst, src, 0, 0, {{0, 0}, {DstW, DstH}},
                    {{5, 5}, {15, 13}}, Src10x8, 1, 1, 1, 1, 1, White, White,
                    White, White, 0);
  const std::vector<XTask*> tasks = Pending(dst);
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0]->Token, VQ_TASKID_COPY_SURFACE);
  // One edge left out: the pieces are drawn one by one.
  VqDrawBitmapFrame(dst, src, 0, 0, {{0, 0}, {DstW, DstH}},
                    {{5, 5}, {15, 13}}, Src10x8, 1, 1, 1, 0, 1, White, White,
                    White, White, 0);
  // The first copy is still waiting. Without the bottom edge there follow two top corners, three
  // edges and the interior.
  EXPECT_EQ(Pending(dst).size(), 1u + 2 + 3 + 1);
}

TEST_F(DrawTest, FramesWithoutAMiddleOrRoomDrawNothing) {
  XBitmap* src = Create(VQ_PIXEL_FORMAT_NATIVE, 24, 20);
  XBitmap* dst = Create(VQ_PIXEL_FORMAT_NATIVE, DstW, DstH);
  const XRect all = {{0, 0}, {DstW, DstH}};
  // The last two spoil the source instead: one has no width, the other ends above its start.
  const XRect cases[][2] = {{{{5, 5}, {5, 20}}, Src9x9},  // empty destination
                            {{{5, 5}, {2, 20}}, Src9x9},  // inverted
                            {{{5, 5}, {20, 20}}, {{3, 3}, {3, 9}}},
                            {{{5, 5}, {20, 20}}, {{3, 9}, {9, 3}}}};
  for (const auto& c : cases)
    VqDrawBitmapFrame(dst, src, 0, 0, all, c[0], c[1], 1, 1, 1, 1, 1, White,
                      White, White, White, 0);
  // All four draws come before this check, so a failure does not tell which case recorded
  // something.
  EXPECT_TRUE(Pending(dst).empty());
  EXPECT_EQ(Console(), "");
}

// Two pixels leave edges of no width: the whole source is the middle and
// repeats over the rectangle.
TEST_F(DrawTest, ATinySourceIsAllMiddle) {
  XBitmap* src = Create(VQ_PIXEL_FORMAT_NATIVE, 24, 20);
  XBitmap* dst = Create(VQ_PIXEL_FORMAT_NATIVE, DstW, DstH);
  Write(src, 0, Marked);
  Clear(dst, Background);
  const XRect rect = {{4, 6}, {11, 10}};
  VqDrawBitmapFrame(dst, src, 0, 0, {{0, 0}, {DstW, DstH}}, rect,
                    {{8, 8}, {10, 10}}, 1, 1, 1, 1, 1, White, White, White,
                    White, 0);
  // Repeats count from the rectangle's corner (4, 6): column 9 reads 8 + 5 % 2 = 9.
  Image expected(DstW * DstH, Background);
  for (int y = rect.Point1.Y; y < rect.Point2.Y; y++)
    for (int x = rect.Point1.X; x < rect.Point2.X; x++)
      expected[y * DstW + x] = Marked(8 + (x - 4) % 2, 8 + (y - 6) % 2);
  EXPECT_EQ(Diff(Read(dst), expected, DstW), "");
}

// The gradient of the whole rectangle, evaluated at each piece's corners.
TEST_F(DrawTest, PiecesCarryTheGradientOfTheWholeRectangle) {
  XBitmap* src = Create(VQ_PIXEL_FORMAT_NATIVE, 24, 20);
  XBitmap* dst = Create(VQ_PIXEL_FORMAT_NATIVE, DstW, DstH);
  const XRect rect = {{0, 0}, {30, 20}};
  const XColor tl = {0, 200, 10, 255}, tr = {90, 0, 250, 255},
               br = {255, 30, 0, 255}, bl = {20, 100, 60, 255};
  VqDrawBitmapFrame(dst, src, 0, 0, {{0, 0}, {DstW, DstH}}, rect, Src9x9, 1,
                    1, 1, 1, 1, tl, tr, br, bl, 0);
  // Mixes along the top and bottom sides first, then between them, cutting fractions at each step;
  // another order could differ by one. Red at (3, 3): top 0 + 90 * 3 / 30 = 9, bottom 20 + 235 * 3
  // / 30 = 43, result 9 + 34 * 3 / 20 = 14.
  const auto at = [&](int aX, int aY) {
    const auto mix = [](int aA, int aB, int aD, int aL) {
      return aA + (aB - aA) * aD / aL;
    };
    const auto one = [&](XUInt8 XColor::*aField) {
      const int top = mix(tl.*aField, tr.*aField, aX, 30);
      const int bottom = mix(bl.*aField, br.*aField, aX, 30);
      return mix(top, bottom, aY, 20);
    };
    return VqPackColor(one(&XColor::Red), one(&XColor::Green),
                       one(&XColor::Blue), one(&XColor::Alpha));
  };
  const std::vector<XTask*> tasks = Pending(dst);
  ASSERT_EQ(tasks.size(), 9u);
  // Tasks hold surface coordinates; taking off the frame's origin brings them back to those of the
  // rectangle.
  const XPoint o = GetBitmapFrame(dst, 0)->Origin;
  for (XTask* task : tasks) {
    // Copies and tiles both begin with the piece's rectangle.
    const auto* piece = static_cast<const XCopySurfaceData*>(task->Data);
    const XUInt32* colors =
        task->Token == VQ_TASKID_COPY_SURFACE
            ? piece->Colors
            : static_cast<const XTileSurfaceData*>(task->Data)->Colors;
    const int x1 = piece->X1 - o.X, y1 = piece->Y1 - o.Y;
    const int x2 = piece->X2 - o.X, y2 = piece->Y2 - o.Y;
    SCOPED_TRACE(std::to_string(x1) + "," + std::to_string(y1) + " " +
                 std::to_string(x2) + "," + std::to_string(y2));
    // Colours run clockwise from the top left. They are taken at the exclusive ends x2 and y2, not
    // at the last pixel, so neighbouring pieces agree where they meet.
    EXPECT_EQ(colors[0], at(x1, y1));
    EXPECT_EQ(colors[1], at(x2, y1));
    EXPECT_EQ(colors[2], at(x2, y2));
    EXPECT_EQ(colors[3], at(x1, y2));
  }
}

TEST_F(DrawTest, FrameErrorsAreThoseOfTheCopyAndTile) {
  XBitmap* dst = Create(VQ_PIXEL_FORMAT_NATIVE, DstW, DstH);
  // Only left and top are asked for, which leaves one corner to copy and two edges to tile, so a
  // missing source must raise the errors of both operations.
  VqDrawBitmapFrame(dst, nullptr, 0, 0, {{0, 0}, {DstW, DstH}},
                    {{0, 0}, {20, 20}}, Src9x9, 1, 1, 0, 0, 0, White, White,
                    White, White, 0);
  const std::string text = Console();
  EXPECT_NE(text.find("code: 163"), std::string::npos) << text;
  EXPECT_NE(text.find("code: 164"), std::string::npos) << text;
}

} // namespace
} // namespace gfx_test
