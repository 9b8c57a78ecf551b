// Bitmaps made at run time: how frames are laid out in surfaces, locking,
// colour tables and the errors of each.
#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace gfx_test {
namespace {

// frames is what is asked for and noOfFrames what must result. They differ when 0 frames are asked
// for, which gives 1.
struct LayoutCase {
  const char* name;
  int width, height, frames;
  int noOfFrames, noOfSurfaces;
  int probe;            // a frame to look at
  XPoint origin;        // where it sits
  XPoint surfaceSize;   // of its surface
  int format = VQ_PIXEL_FORMAT_NATIVE;
};

// DrawTest already brings in testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second copy of that base.
class BitmapOpsLayout : public DrawTest,
                        public testing::WithParamInterface<LayoutCase> {};

// A frame takes its width and height plus one pixel of border, and one more border closes the last
// column and row. Columns are therefore width + 1 apart and rows height + 1, starting at (1, 1).
TEST_P(BitmapOpsLayout, PacksFramesBetweenBorders) {
  const LayoutCase c = GetParam();
  XBitmap* bitmap = Create(c.format, c.width, c.height, c.frames);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->NoOfFrames, c.noOfFrames);
  EXPECT_EQ(bitmap->NoOfVirtFrames, c.noOfFrames);
  EXPECT_EQ(bitmap->NoOfSurfaces, c.noOfSurfaces);
  // Mapping and Resource are set for bitmaps loaded from a resource; here frames are shown in
  // stored order and there is nothing to reload them from.
  EXPECT_EQ(bitmap->Mapping, nullptr);
  EXPECT_EQ(bitmap->Resource, nullptr);
  for (int s = 0; s < bitmap->NoOfSurfaces; s++)
    EXPECT_TRUE(bitmap->Surfaces[s]) << "created bitmaps get every surface";
  const XBitmapFrame& frame = bitmap->Frames[c.probe];
  EXPECT_EQ(frame.Origin.X, c.origin.X);
  EXPECT_EQ(frame.Origin.Y, c.origin.Y);
  ASSERT_TRUE(frame.Surface);
  EXPECT_EQ(frame.Surface->Width, c.surfaceSize.X);
  EXPECT_EQ(frame.Surface->Height, c.surfaceSize.Y);
  EXPECT_EQ(frame.OpaqueRect.Point2.X, 0);
  EXPECT_EQ(Console(), "");
}

// For 100 x 40 frames, 20 columns need 20 * 101 + 1 = 2021 pixels, while 21 would pass 2048. Fifty
// frames fill three rows, 3 * 41 + 1 = 124, and frame 20 opens the second row at y = 1 + 41. At
// 1023 x 5, one column holds 341 rows, 341 * 6 + 1 = 2047, so frame 341 starts a second surface. A
// frame of 2048 or 2047 leaves no room for two borders, so they are dropped and origins become
// multiples of the frame size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BitmapOpsLayout,
    testing::Values(
        LayoutCase{"NoFramesIsOne", 10, 10, 0, 1, 1, 0, {1, 1}, {12, 12}},
        LayoutCase{"TwentyColumns", 100, 40, 50, 50, 1, 20, {1, 42},
                   {2021, 124}},
        LayoutCase{"LastOfTwentyColumns", 100, 40, 50, 50, 1, 19, {1920, 1},
                   {2021, 124}},
        LayoutCase{"SecondSurface", 1023, 5, 342, 342, 2, 341, {1, 1},
                   {1025, 7}, VQ_PIXEL_FORMAT_ALPHA8},
        LayoutCase{"LastOfTheFirstSurface", 1023, 5, 342, 342, 2, 340,
                   {1, 2041}, {1025, 2047}, VQ_PIXEL_FORMAT_ALPHA8},
        LayoutCase{"WideWithoutBorder", 2048, 10, 3, 3, 1, 2, {0, 20},
                   {2048, 30}},
        LayoutCase{"HighWithoutBorder", 10, 2047, 2, 2, 1, 1, {10, 0},
                   {20, 2047}}),
    [](const testing::TestParamInfo<LayoutCase>& aInfo) {
      return std::string(aInfo.param.name);
    });

TEST_F(DrawTest, SizesOutOfRangeAreRefused) {
  // 2048 is accepted by the layout cases above, so 2049 is the first width past the limit. The
  // last case has a valid size and fails on its format, with a code of its own.
  const struct {
    int format, width, height, code;
  } cases[] = {{VQ_PIXEL_FORMAT_NATIVE, 0, 10, 179},
               {VQ_PIXEL_FORMAT_NATIVE, 10, 0, 179},
               {VQ_PIXEL_FORMAT_NATIVE, 2049, 10, 179},
               {VQ_PIXEL_FORMAT_NATIVE, 3000, 10, 179},
               {VQ_PIXEL_FORMAT_NATIVE, 10, -4, 179},
               {VQ_PIXEL_FORMAT_SCREEN, 10, 10, 123}};
  for (const auto& c : cases) {
    EXPECT_EQ(VqCreateBitmap(c.format, {c.width, c.height}, 0, 1), nullptr);
    EXPECT_NE(Console().find("code: " + std::to_string(c.code)),
              std::string::npos)
        << c.width << " x " << c.height;
  }
}

// Borders between frames are cleared so that filtered reads stay clean.
TEST_F(DrawTest, BordersOfCreatedBitmapsAreClear) {
  XBitmap* bitmap = Create(VQ_PIXEL_FORMAT_ALPHA8, 5, 4, 3);
  ASSERT_TRUE(bitmap);
  XSurface* surface = bitmap->Frames[0].Surface;
  XSurfaceLockRecord lock;
  ASSERT_TRUE(VqLockSurface(surface, 0, 0, surface->Width, surface->Height, 0,
                            0, VQ_LOCK_PIXEL_READ, &lock));
  // Three 5 x 4 frames lie in one row of a 19 x 6 surface. Borders are the columns 0, 6, 12 and 18
  // and the rows 0 and 5, which is what the two remainders pick out.
  for (int y = 0; y < surface->Height; y++)
    for (int x = 0; x < surface->Width; x++)
      if (y % 5 == 0 || x % 6 == 0) {
        // The row pitch counts bytes, and an Alpha8 pixel is one byte, so x can be added to it
        // directly.
        ASSERT_EQ(static_cast<XUInt8*>(
                      lock.Memory.Pixel1)[y * lock.Memory.Pitch1Y + x],
                  0)
            << x << "," << y;
      }
  VqUnlockSurface(surface, &lock);
}

TEST_F(DrawTest, LocksReachTheFramesOwnPixels) {
  XBitmap* bitmap = Create(VQ_PIXEL_FORMAT_NATIVE, 6, 5, 3);
  ASSERT_TRUE(bitmap);
  // All frames are written before the first is read back, so a write that spills into a neighbour
  // is noticed. The pattern is shifted by the frame number to tell the frames apart.
  for (int f = 0; f < 3; f++)
    Write(bitmap, f, [f](int aX, int aY) { return Marked(aX + f, aY); });
  for (int f = 0; f < 3; f++) {
    const Image image = Read(bitmap, f);
    for (int y = 0; y < 5; y++)
      for (int x = 0; x < 6; x++)
        ASSERT_EQ(image[y * 6 + x], Marked(x + f, y)) << f;
  }
  // An area reaching past the frame is cut to it.
  XBitmapLockRecord* lock = VqLockBitmap(bitmap, 1, {{4, 3}, {60, 60}}, 1, 0);
  ASSERT_TRUE(lock);
  // The lock starts at the area's corner (4, 3), and frame 1 was written with x shifted by one,
  // hence 5.
  EXPECT_EQ(*static_cast<XUInt32*>(lock->Pixel1), Marked(5, 3));
  EXPECT_EQ(lock->Pitch1X, 4);
  VqUnlockBitmap(lock);
  // Unlocking null is allowed and prints nothing, so callers may pass on a failed lock.
  VqUnlockBitmap(nullptr);
  EXPECT_EQ(Console(), "");
}

TEST_F(DrawTest, LocksOfNoFrameOrAreaFail) {
  XBitmap* bitmap = Create(VQ_PIXEL_FORMAT_NATIVE, 6, 5, 2);
  // An area that starts left of or above the frame is an error, but one past its right edge or
  // turned inside out is merely empty. {6, 0} begins just behind the last column of a 6-wide
  // frame. Frame 2 is one past the last of two.
  const struct {
    XBitmap* bitmap;
    int frame;
    XRect area;
    int code; // 0: quietly nothing
  } cases[] = {{bitmap, 2, {{0, 0}, {6, 5}}, 143},
               {bitmap, -1, {{0, 0}, {6, 5}}, 143},
               {nullptr, 0, {{0, 0}, {6, 5}}, 143},
               {bitmap, 0, {{-1, 0}, {6, 5}}, 143},
               {bitmap, 0, {{0, -1}, {6, 5}}, 143},
               {bitmap, 0, {{6, 0}, {9, 5}}, 0},
               {bitmap, 0, {{3, 3}, {2, 4}}, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(VqLockBitmap(c.bitmap, c.frame, c.area, 1, 1), nullptr);
    // Console() must hand over its text and clear it, since the two quiet cases at the end follow
    // five that print.
    const std::string text = Console();
    if (c.code)
      EXPECT_NE(text.find("code: 143"), std::string::npos) << c.frame;
    else
      EXPECT_EQ(text, "");
  }
}

TEST_F(DrawTest, PalettesOfIndex8BitmapsChange) {
  XBitmap* bitmap = Create(VQ_PIXEL_FORMAT_INDEX8, 4, 4, 2);
  ASSERT_TRUE(bitmap);
  const XColor colors[3] = {{10, 20, 30, 40}, {50, 60, 70, 80},
                            {90, 100, 110, 120}};
  // Entries 253 to 255 are the last three of the 256, so this is the highest range of three that
  // fits.
  VqModifyBitmapPalette(bitmap, 253, 3, colors);
  EXPECT_EQ(Console(), "");
  XSurface* surface = bitmap->Frames[1].Surface;
  XSurfaceLockRecord lock;
  // An empty area with an index range locks the colour table alone. Clut[0] is then entry 253, the
  // first one locked, not entry 0 of the table.
  ASSERT_TRUE(VqLockSurface(surface, 0, 0, 0, 0, 253, 3, VQ_LOCK_CLUT_READ,
                            &lock));
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(lock.Memory.Clut[i],
              VqPackClutEntry(colors[i].Red, colors[i].Green, colors[i].Blue,
                              colors[i].Alpha));
  VqUnlockSurface(surface, &lock);

  XBitmap* native = Create(VQ_PIXEL_FORMAT_NATIVE, 4, 4);
  // 144 stands for a bitmap that is missing or has no colour table, 145 for missing colours or a
  // bad range. The last case would reach entry 256, one too far: 254 + 3 = 257.
  const struct {
    XBitmap* bitmap;
    int index, count;
    const XColor* colors;
    int code;
  } errors[] = {{nullptr, 0, 1, colors, 144}, {native, 0, 1, colors, 144},
                {bitmap, 0, 1, nullptr, 145}, {bitmap, -1, 2, colors, 145},
                {bitmap, 0, 0, colors, 145},  {bitmap, 254, 3, colors, 145}};
  for (const auto& e : errors) {
    VqModifyBitmapPalette(e.bitmap, e.index, e.count, e.colors);
    EXPECT_NE(Console().find("code: " + std::to_string(e.code)),
              std::string::npos)
        << e.index << " " << e.count;
  }
}

TEST_F(DrawTest, BitmapsAreAccountedAndFreed) {
  const XInt32 before = VqResourcesMemory;
  XBitmap* bitmap = VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {8, 8}, 0, 3);
  ASSERT_TRUE(bitmap);
  // A lower bound: the bitmap, one surface pointer and three frames. Whatever is accounted for the
  // surface comes on top.
  EXPECT_GE(VqResourcesMemory - before,
            static_cast<int>(sizeof(XBitmap) + sizeof(XSurface*) +
                             3 * sizeof(XBitmapFrame)));
  // The lock is taken and given back before freeing, so the final comparison also shows that a
  // lock leaves no memory accounted.
  XBitmapLockRecord* lock = VqLockBitmap(bitmap, 0, {{0, 0}, {8, 8}}, 1, 0);
  VqUnlockBitmap(lock);
  VqFreeBitmap(bitmap);
  VqFreeBitmap(nullptr);
  VqFlushBitmap(nullptr);
  // Its surface waits in the cache for reuse until the cache is cleaned.
  VqCleanSurfaceCache();
  EXPECT_EQ(VqResourcesMemory, before);
}

} // namespace
} // namespace gfx_test
