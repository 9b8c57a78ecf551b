// The executor: each token reaches the software drawing (or the target's
// drivers) with the right area, source position, clip and pen positions.
#include "task_recording.h"

namespace gfx_test {
namespace {

// Alpha 0 as well, so it differs from every source pixel and every opaque colour drawn here.
constexpr XUInt32 Background = 0x00000000;

// Encodes the position in the colour, x * 10 in the lowest byte and y * 10 in the next, so a wrong
// source offset shows in the value. (3, 2) gives 0xFF00141E. Coordinates up to 19 give at most 190
// and stay within their byte.
XUInt32 SourceValue(int aX, int aY) {
  return 0xFF000000u | static_cast<XUInt32>(aY * 10 << 8 | aX * 10);
}

class ExecutorTest : public GfxTest {
protected:
  void SetUp() override {
    // Starts the engine first; surfaces cannot be created before it.
    GfxTest::SetUp();
    dst = Native(40, 40);
    src = Native(20, 20);
    ASSERT_TRUE(dst && src);
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++)
        SetNativePixel(dst, x, y, Background);
    for (int y = 0; y < 20; y++)
      for (int x = 0; x < 20; x++)
        SetNativePixel(src, x, y, SourceValue(x, y));
  }
  void TearDown() override {
    // Both surfaces go before the base tear-down, which stops the engine and checks that all
    // memory came back.
    VqFreeSurface(src);
    VqFreeSurface(dst);
    GfxTest::TearDown();
  }
  static XSurface* Native(int aWidth, int aHeight) {
    return VqCreateSurface(VQ_PIXEL_FORMAT_NATIVE, aWidth, aHeight, nullptr,
                           0, 0);
  }

  XSurface* dst = nullptr;
  XSurface* src = nullptr;
};

class CopyModeTest : public ExecutorTest,
                     public testing::WithParamInterface<int> {};

TEST_P(CopyModeTest, ClippedCopyReadsTheMatchingSourcePixels) {
  RecordCopy(dst, src, {10, 10, 30, 30}, 0, 0, GetParam());
  // An opaque fill recorded later hides the left 15 columns of the copy, down to its last row.
  RecordFill(dst, {5, 5, 25, 40}, Packed(9, 9, 9)); // leaves x 25..29
  VqFlushTasks(dst);
  for (int y = 10; y < 30; y++)
    for (int x = 25; x < 30; x++)
      ASSERT_EQ(NativePixel(dst, x, y), SourceValue(x - 10, y - 10))
          << x << "," << y;
  // The columns on either side of what is left: the last one filled and the first one never drawn.
  EXPECT_EQ(NativePixel(dst, 24, 20), VqPackClutEntry(9, 9, 9, 255));
  EXPECT_EQ(NativePixel(dst, 30, 20), Background);
}

// Mode 0 goes to the copy driver, the opaque solid copy to the software
// worker.
INSTANTIATE_TEST_SUITE_P(Paths, CopyModeTest,
                         testing::Values(0, VQ_TASK_SOLID));

// The scroll offset in pixels may be negative or larger than the tile; mode holds the task flags.
struct TileCase {
  int ofsX, ofsY;
  int mode;
};

class TileTest : public ExecutorTest,
                 public testing::WithParamInterface<TileCase> {};

TEST_P(TileTest, SourceRectangleRepeatsFromTheScrollOffset) {
  const Area area = {3, 4, 13, 11};
  auto* data = NewData<XTileSurfaceData>(dst);
  SetRect(data, area);
  // The right and bottom edges are exclusive: columns 2 to 5 and rows 1 to 3 of the source.
  data->SrcX1 = 2;
  data->SrcY1 = 1;
  data->SrcX2 = 6; // 4 x 3
  data->SrcY2 = 4;
  data->OfsX = static_cast<XInt16>(GetParam().ofsX);
  data->OfsY = static_cast<XInt16>(GetParam().ofsY);
  data->Surface = src;
  SetColors(data, 0xFFFFFFFF);
  // The task's own use of the source, given back on completion; the last check expects the count
  // at 1 again.
  src->Used++;
  NewTask(dst, VQ_TASKID_TILE_SURFACE, GetParam().mode, area, data);
  VqDoneIssue(dst);
  VqFlushTasks(dst);

  auto wrap = [](int aValue, int aSize) {
    // In C++ the remainder takes the sign of the dividend: -1 % 4 is -1, and adding 4 turns it
    // into column 3.
    return ((aValue % aSize) + aSize) % aSize;
  };
  for (int y = 0; y < 14; y++)
    for (int x = 0; x < 16; x++) {
      // The loops run past the area on all sides, so a tile drawn too far is caught. With offset
      // (1, 5) the first pixel (3, 4) shows source (2 + 1, 1 + 2).
      const bool inside = x >= 3 && x < 13 && y >= 4 && y < 11;
      const XUInt32 expected =
          inside ? SourceValue(2 + wrap(x - 3 + GetParam().ofsX, 4),
                               1 + wrap(y - 4 + GetParam().ofsY, 3))
                 : Background;
      ASSERT_EQ(NativePixel(dst, x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(src->Used, 1);
}

// No offset, one beyond the tile height, negative ones, and one beyond the tile width on the solid
// path.
INSTANTIATE_TEST_SUITE_P(Offsets, TileTest,
                         testing::Values(TileCase{0, 0, 0},
                                         TileCase{1, 5, 0},
                                         TileCase{-1, -7, 0},
                                         TileCase{6, 2, VQ_TASK_SOLID}));

TEST_F(ExecutorTest, LineIsClippedToTheTaskArea) {
  auto* data = NewData<XDrawLineData>(dst);
  *data = {2, 2, 9, 2, Packed(255, 0, 0), Packed(255, 0, 0)};
  // The line runs to x = 9, but the task area ends before x = 5, so pixels 2, 3 and 4 are left.
  NewTask(dst, VQ_TASKID_DRAW_LINE, VQ_TASK_SOLID, {0, 0, 5, 40}, data);
  VqDoneIssue(dst);
  VqFlushTasks(dst);
  const XUInt32 red = VqPackClutEntry(255, 0, 0, 255);
  EXPECT_EQ(NativePixel(dst, 1, 2), Background);
  EXPECT_EQ(NativePixel(dst, 2, 2), red);
  EXPECT_EQ(NativePixel(dst, 4, 2), red);
  EXPECT_EQ(NativePixel(dst, 5, 2), Background);
}

TEST_F(ExecutorTest, PolygonEdgesFollowTheTaskData) {
  // A square from (2, 3) to (6, 8), in 1/16 pixel, without anti-aliasing.
  const XInt32 edges[] = {4,      2 * 16, 3 * 16, 6 * 16, 3 * 16, 6 * 16,
                          8 * 16, 2 * 16, 8 * 16, 2 * 16, 3 * 16, 0};
  // Leaves room for the edge list directly behind the record: the edge count 4, five points with
  // the first one repeated to close the square, and a final 0.
  auto* data = NewData<XFillPolygonData>(dst, sizeof edges);
  SetRect(data, {2, 3, 6, 8});
  data->NonZero = 1;
  SetColors(data, Packed(0, 0, 255));
  std::copy(std::begin(edges), std::end(edges),
            reinterpret_cast<XInt32*>(data + 1));
  // The task area is the whole surface, so the edges alone decide which pixels are filled.
  NewTask(dst, VQ_TASKID_FILL_POLYGON, VQ_TASK_SOLID, {0, 0, 40, 40}, data);
  VqDoneIssue(dst);
  VqFlushTasks(dst);

  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 10; x++) {
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
      ASSERT_EQ(NativePixel(dst, x, y),
                inside ? VqPackClutEntry(0, 0, 255, 255) : Background)
          << x << "," << y;
    }
}

TEST_F(ExecutorTest, ScaleWarpMapsTheSourceOntoTheQuad) {
  // The quad's corners go clockwise from the top left, each with the same third value 1. Then come
  // the source rectangle, 2 x 2 pixels, and the source.
  auto* data = NewData<XWarpSurfaceData>(dst);
  *data = XWarpSurfaceData{4, 4, 1, 8, 4, 1, 8, 8, 1, 4, 8, 1,
                           0, 0, 2, 2, src, {}};
  SetColors(data, 0xFFFFFFFF);
  // Counts the task as a user of the source, which completion undoes.
  src->Used++;
  NewTask(dst, VQ_TASKID_WARP_SCALE_SURFACE, 0, {0, 0, 40, 40}, data);
  VqDoneIssue(dst);
  VqFlushTasks(dst);
  // Each source pixel becomes a 2 x 2 block at (4, 4).
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++)
      EXPECT_EQ(NativePixel(dst, 4 + x, 4 + y), SourceValue(x / 2, y / 2))
          << x << "," << y;
  EXPECT_EQ(NativePixel(dst, 3, 4), Background);
  EXPECT_EQ(NativePixel(dst, 8, 8), Background);
  EXPECT_EQ(src->Used, 1);
}

// Text: glyphs copied from the glyph cache at pen positions.
class TextTest : public ExecutorTest {
protected:
  XCachedGlyph* Glyph(XUInt32 aCode, int aWidth, int aHeight, int aOriginX,
                      int aOriginY, int aAdvance) {
    // The font is just the address of an int in the fixture, so no real font is needed.
    XCachedGlyph* glyph = VqCreateGlyph(aWidth, aHeight, &font, aCode);
    glyph->OriginX = static_cast<XInt16>(aOriginX);
    glyph->OriginY = static_cast<XInt16>(aOriginY);
    glyph->Advance = static_cast<XInt16>(aAdvance);
    // The space has no pixels, so there is nothing to lock or fill.
    if (aWidth && aHeight) {
      XSurfaceLockRecord lock{};
      EXPECT_TRUE(VqLockGlyphCache(glyph, VQ_LOCK_PIXEL_WRITE, &lock));
      for (int y = 0; y < aHeight; y++)
        for (int x = 0; x < aWidth; x++)
          static_cast<XUInt8*>(lock.Memory.Pixel1)[y * lock.Memory.Pitch1Y +
                                                   x] = 255;
      VqUnlockGlyphCache(glyph, &lock);
    }
    return glyph;
  }

  // Block at (10, 20); pen 2 in, baseline 5 down; one pixel of kerning
  // before each glyph; the space widened by 1.5 from a half carried in.
  void DrawText(Area aArea) {
    // Completion gives back one use per glyph entry; here that is the use each glyph got when it
    // was created.
    XCachedGlyph* a = Glyph('A', 3, 2, 1, -2, 5);
    XCachedGlyph* space = Glyph(' ', 0, 0, 0, 0, 4);
    XCachedGlyph* b = Glyph('B', 3, 2, 1, -2, 5);
    auto* data = NewData<XDrawTextData>(dst, 3 * sizeof(XTextGlyph));
    SetRect(data, {10, 20, 40, 30});
    data->PenX = 2;
    data->BaselineY = 5;
    // Fixed point with 16 fraction bits: 1.5 plus the carried 0.5 makes 2 whole pixels, so the
    // space moves the next glyph by exactly 2.
    data->SpaceWidth = 0x18000;
    data->SpaceFraction = 0x8000;
    data->NoOfGlyphs = 3;
    SetColors(data, Packed(255, 0, 0));
    // The glyph entries follow the record in the same allocation, each with its kerning and its
    // glyph.
    auto* glyphs = reinterpret_cast<XTextGlyph*>(data + 1);
    glyphs[0] = {1, a};
    glyphs[1] = {1, space};
    glyphs[2] = {1, b};
    // The clip is handed over apart from the block's own rectangle, so a smaller clip does not
    // move the text.
    NewTask(dst, VQ_TASKID_DRAW_TEXT, VQ_TASK_SOLID, aArea, data);
    VqDoneIssue(dst);
    VqFlushTasks(dst);
  }

  // Pixels of the red glyph boxes with their left edges at aLefts.
  void ExpectGlyphsAt(std::vector<int> aLefts, int aClipRight) {
    const XUInt32 red = VqPackClutEntry(255, 0, 0, 255);
    for (int y = 18; y < 30; y++)
      for (int x = 0; x < 40; x++) {
        bool inside = false;
        for (int left : aLefts)
          inside |= x >= left && x < left + 3 && y >= 23 && y < 25;
        inside &= x < aClipRight;
        ASSERT_EQ(NativePixel(dst, x, y), inside ? red : Background)
            << x << "," << y;
      }
  }

  int font = 0;
};

TEST_F(TextTest, GlyphsSitOnTheBaselineAtTheirPenPositions) {
  // A: 10 + 2 + 1 + 1 = 14. Pen 2 + 1 + 5 = 8, the space 1 + 4 and 2 more:
  // 15; B: 10 + 15 + 1 + 1 = 27.
  DrawText({10, 20, 40, 30});
  ExpectGlyphsAt({14, 27}, 40);
}

TEST_F(TextTest, GlyphsAreClippedToTheTaskArea) {
  DrawText({10, 20, 28, 30});
  // B covers columns 27 to 29; the clip leaves column 27.
  ExpectGlyphsAt({14, 27}, 28);
}

TEST_F(TextTest, RotatedTextRunsUpwardsFromTheBottomLeftCorner) {
  XCachedGlyph* a = Glyph('A', 3, 2, 0, -2, 5);
  auto* data = NewData<XDrawTextData>(dst, sizeof(XTextGlyph));
  SetRect(data, {10, 10, 20, 30});
  data->PenX = 1;
  data->BaselineY = 4;
  data->NoOfGlyphs = 1;
  data->Orientation = 90;
  SetColors(data, Packed(255, 0, 0));
  *reinterpret_cast<XTextGlyph*>(data + 1) = {0, a};
  NewTask(dst, VQ_TASKID_DRAW_TEXT, VQ_TASK_SOLID, {10, 10, 20, 30}, data);
  VqDoneIssue(dst);
  VqFlushTasks(dst);

  // Text space u 1..3, v 2..3 (baseline 4, origin -2) from the corner
  // (10, 30): x = 10 + v, y = 30 - u.
  const XUInt32 red = VqPackClutEntry(255, 0, 0, 255);
  for (int y = 8; y < 32; y++)
    for (int x = 8; x < 22; x++) {
      // Pixel u = 1 fills the row between 29 and 28, which is row 28, and u = 3 fills row 26: the
      // 3 x 2 glyph becomes 2 wide and 3 high.
      const bool inside = x >= 12 && x < 14 && y >= 26 && y < 29;
      ASSERT_EQ(NativePixel(dst, x, y), inside ? red : Background)
          << x << "," << y;
    }
}

// The screen, where solid fills and plain copies run on the target's
// drivers.
class ScreenTest : public ExecutorTest {
protected:
  // Lets the base tear-down release the frame buffer after the engine has stopped but before the
  // memory is checked. The later release by the destructor then finds the handle cleared.
  ScreenTest() { screens.push_back(&screen); }
  ScreenSurface screen{32, 16};
};

TEST_F(ScreenTest, AcceleratedFillAndCopyReachTheScreen) {
  RecordFill(screen.Get(), {0, 0, 32, 16}, Packed(0, 255, 0));
  RecordCopy(screen.Get(), src, {4, 4, 6, 6}, 3, 2, 0);
  // Started after recording, so the log holds what the flush executes.
  StartTrace();
  VqFlushTasks(screen.Get());
  ASSERT_EQ(ExecutedLog().size(), 2u);
  // A clear emulation flag means that the task was left to the target's drivers.
  EXPECT_EQ(ExecutedLog()[0].flags & VQ_TASK_EMULATION, 0);
  EXPECT_EQ(ExecutedLog()[1].flags & VQ_TASK_EMULATION, 0);
  // Pure green in RGB565: all six green bits set.
  EXPECT_EQ(screen.Pixel(0, 0), 0x07E0);
  EXPECT_EQ(screen.Pixel(31, 15), 0x07E0);
  // Red is 0 in every source pixel: green and blue only.
  auto rgb565 = [](XUInt32 aNative) {
    // Keeps the top 6 bits of green and the top 5 of blue. Source (3, 2) has green 20 and blue 30,
    // giving 5 << 5 | 3 = 0x00A3.
    return static_cast<XUInt16>(((aNative >> 8 & 0xFF) >> 2) << 5 |
                                (aNative & 0xFF) >> 3);
  };
  EXPECT_EQ(screen.Pixel(4, 4), rgb565(SourceValue(3, 2)));
  EXPECT_EQ(screen.Pixel(5, 5), rgb565(SourceValue(4, 3)));
  // The copy's right and bottom edges are exclusive, so the fill still shows here.
  EXPECT_EQ(screen.Pixel(6, 6), 0x07E0);
}

} // namespace
} // namespace gfx_test
