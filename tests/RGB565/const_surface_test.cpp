// Constant surfaces over memory whose rows are longer than the surface:
// locks and both copy paths step by the memory's rows.
#include <gtest/gtest.h>

#include <vector>

#include "surface_fixture.h"

namespace gfx_test {
namespace {

// A row holds eight pixels, 16 bytes, while the surface shows five, 10 bytes. Code that stepped by
// the surface width would read from the wrong place in every row after the first.
constexpr int W = 5, H = 4, RowPixels = W + 3;

// Each position within the surface gets its own value, so a misplaced read shows up: (2, 3) gives
// 0x3000 + 0x22 + 1 = 0x3023. The largest value, 0x3045, stays clear of the 0xDEAD padding.
XUInt16 Stored(int aX, int aY) {
  return static_cast<XUInt16>(0x1000 * aY + 0x11 * aX + 1);
}

class ConstSurfaceTest : public GfxTest,
                         public testing::WithParamInterface<bool> {
protected:
  ConstSurfaceTest() : rows(RowPixels * H) {
    for (int y = 0; y < H; y++)
      for (int x = 0; x < RowPixels; x++)
        rows[y * RowPixels + x] = x < W ? Stored(x, y) : 0xDEAD;
    memory = {rows.data(), 2, RowPixels * 2, nullptr, 0, 0, nullptr};
  }
  // The parameterised test may leave the accelerator switched off, so it is switched on again for
  // whichever test runs next.
  void TearDown() override {
    UseGraphicsAccelerator = 1;
    GfxTest::TearDown();
  }

  std::vector<XUInt16> rows;
  XSurfaceMemory memory;
};

TEST_F(ConstSurfaceTest, LocksStepByTheMemorysRows) {
  const XUInt32 handle = GfxCreateConstSurface(VQ_PIXEL_FORMAT_RGB565, W, H,
                                               &memory);
  ASSERT_TRUE(handle);
  XSurfaceMemory locked;
  // Pixel (2, 3) lies 3 * 16 + 2 * 2 = 52 bytes in. A pitch taken from the width would give 34
  // bytes, which is pixel (1, 2) of the memory.
  ASSERT_EQ(GfxLockSurface(handle, 2, 3, 1, 1, 0, 0, 1, 0, 0, 0, &locked), 1u);
  EXPECT_EQ(locked.Pitch1Y, RowPixels * 2);
  EXPECT_EQ(*static_cast<XUInt16*>(locked.Pixel1), Stored(2, 3));
  GfxDestroySurface(handle);
}

TEST_F(ConstSurfaceTest, RowsThatAreNoWholePixelsAreRefused) {
  // Eleven bytes would cover a row but do not divide into 2-byte pixels. The eight bytes tried
  // next do divide, but hold only four of the five pixels.
  memory.Pitch1Y = W * 2 + 1;
  EXPECT_EQ(GfxCreateConstSurface(VQ_PIXEL_FORMAT_RGB565, W, H, &memory), 0u);
  memory.Pitch1Y = W * 2 - 2;
  EXPECT_EQ(GfxCreateConstSurface(VQ_PIXEL_FORMAT_RGB565, W, H, &memory), 0u);
}

// Accelerated and in software, the copy to the screen shows the stored
// pixels and none of the rest of the rows.
TEST_P(ConstSurfaceTest, CopiesShowTheStoredPixels) {
  const XUInt32 src = GfxCreateConstSurface(VQ_PIXEL_FORMAT_RGB565, W, H,
                                            &memory);
  ScreenSurface screen{W, H};
  ASSERT_TRUE(src && screen.record.Handle);
  const XUInt32 opaque[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  UseGraphicsAccelerator = GetParam();
  GfxCopyDriver(screen.record.Handle, src, 0, 0, 0, 0, W, H, 0, opaque);
  // The screen is read only after this wait, since an accelerated copy can still be running when
  // the call returns.
  VqBspGraphicsWaitForCompletion();
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++)
      ASSERT_EQ(screen.Pixel(x, y), Stored(x, y)) << x << "," << y;
  screen.Release();
  GfxDestroySurface(src);
}

INSTANTIATE_TEST_SUITE_P(Paths, ConstSurfaceTest, testing::Bool(),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param ? "Accelerated"
                                                          : "Software");
                         });

} // namespace
} // namespace gfx_test
