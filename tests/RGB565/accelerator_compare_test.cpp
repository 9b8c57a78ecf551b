// The three accelerated drivers drawn once by the PXP and once by the row
// workers from the same inputs: the two paths must give the same picture up
// to the rounding each does in its own way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "surface_fixture.h"
#include "vq_bsp_graphics.h"
#include "vqextgfx.h"

namespace gfx_test {
namespace {

constexpr int W = 32, H = 32; // 1024 pixels: every alpha four times
constexpr int DstX = 3, DstY = 2, SrcX = 1, SrcY = 4;
constexpr int RectW = W - 5, RectH = H - 6;

enum class Op { Fill, Copy, Blend };

struct Case {
  const char* Name;
  Op Driver;
  int DstFormat;
  int SrcFormat; // unused by fills
  XUInt32 Color; // packed, as the task carries it
  int Blend;
  // Largest difference allowed per channel of the destination (alpha, red,
  // green, blue in the destination's own bits).
  int Bound;
};

// Deterministic noise, so that both paths see the same pixels.
XUInt32 Noise(int aX, int aY, int aSalt) {
  XUInt32 v = static_cast<XUInt32>(aX) * 73856093u ^
              static_cast<XUInt32>(aY) * 19349663u ^
              static_cast<XUInt32>(aSalt) * 83492791u;
  v ^= v >> 13;
  v *= 0x5BD1E995u;
  return v ^ v >> 15;
}

// Native source: every alpha from 0 to 255, colours unrelated to it.
XUInt32 NativeSource(int aX, int aY) {
  const XUInt32 alpha = static_cast<XUInt32>(aY * W + aX) & 255;
  return (Noise(aX, aY, 1) & 0x00FFFFFFu) | alpha << 24;
}

struct Channels {
  int A, R, G, B;
};

Channels Split(XUInt32 aPixel, int aFormat) {
  if (aFormat == VQ_PIXEL_FORMAT_NATIVE)
    return {static_cast<int>(aPixel >> 24), static_cast<int>(aPixel >> 16 & 255),
            static_cast<int>(aPixel >> 8 & 255), static_cast<int>(aPixel & 255)};
  return {0, static_cast<int>(aPixel >> 11 & 31),
          static_cast<int>(aPixel >> 5 & 63), static_cast<int>(aPixel & 31)};
}

class AcceleratorCompareTest : public GfxTest,
                               public testing::WithParamInterface<Case> {
protected:
  void TearDown() override {
    UseGraphicsAccelerator = 1;
    GfxTest::TearDown();
  }

  static XGfxSurface* Of(XUInt32 aHandle) {
    return reinterpret_cast<XGfxSurface*>(static_cast<XHandle>(aHandle));
  }

  static XUInt32 Get(XGfxSurface* aSurface, int aX, int aY) {
    const int i = aY * aSurface->Width + aX;
    if (aSurface->BytesPerPixel == 4)
      return reinterpret_cast<XUInt32*>(aSurface->Pixel)[i];
    return reinterpret_cast<XUInt16*>(aSurface->Pixel)[i];
  }

  static void Set(XGfxSurface* aSurface, int aX, int aY, XUInt32 aValue) {
    const int i = aY * aSurface->Width + aX;
    if (aSurface->BytesPerPixel == 4)
      reinterpret_cast<XUInt32*>(aSurface->Pixel)[i] = aValue;
    else
      reinterpret_cast<XUInt16*>(aSurface->Pixel)[i] =
          static_cast<XUInt16>(aValue);
  }

  // The destination after one driver call on the chosen path.
  static std::vector<XUInt32> Render(const Case& aCase, bool aAccelerated) {
    const XUInt32 dstHandle = GfxCreateSurface(aCase.DstFormat, W, H);
    const XUInt32 srcHandle = aCase.Driver == Op::Fill
                                  ? 0
                                  : GfxCreateSurface(aCase.SrcFormat, W, H);
    EXPECT_TRUE(dstHandle);
    XGfxSurface* dst = Of(dstHandle);
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++)
        Set(dst, x, y,
            aCase.DstFormat == VQ_PIXEL_FORMAT_NATIVE
                ? NativeSource(W - 1 - x, H - 1 - y)
                : Noise(x, y, 2) & 0xFFFF);
    if (srcHandle) {
      XGfxSurface* src = Of(srcHandle);
      for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
          Set(src, x, y,
              aCase.SrcFormat == VQ_PIXEL_FORMAT_NATIVE
                  ? NativeSource(x, y)
                  : Noise(x, y, 3) & 0xFFFF);
    }

    const XUInt32 colors[4] = {aCase.Color, aCase.Color, aCase.Color,
                               aCase.Color};
    UseGraphicsAccelerator = aAccelerated;
    switch (aCase.Driver) {
    case Op::Fill:
      GfxFillDriver(dstHandle, DstX, DstY, RectW, RectH, aCase.Blend, colors);
      break;
    case Op::Copy:
      GfxCopyDriver(dstHandle, srcHandle, DstX, DstY, SrcX, SrcY, RectW,
                    RectH, aCase.Blend, colors);
      break;
    case Op::Blend:
      GfxBlendDriver(dstHandle, srcHandle, DstX, DstY, SrcX, SrcY, RectW,
                     RectH, aCase.Blend, colors);
      break;
    }
    VqBspGraphicsWaitForCompletion();
    UseGraphicsAccelerator = 1;

    std::vector<XUInt32> pixels;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++)
        pixels.push_back(Get(dst, x, y));
    GfxDestroySurface(srcHandle);
    GfxDestroySurface(dstHandle);
    return pixels;
  }
};

TEST_P(AcceleratorCompareTest, BothPathsAgreeWithinTheBound) {
  const Case& c = GetParam();
  const std::vector<XUInt32> hardware = Render(c, true);
  const std::vector<XUInt32> software = Render(c, false);
  ASSERT_EQ(hardware.size(), software.size());

  Channels worst{0, 0, 0, 0};
  for (size_t i = 0; i < hardware.size(); i++) {
    const Channels h = Split(hardware[i], c.DstFormat);
    const Channels s = Split(software[i], c.DstFormat);
    worst.A = std::max(worst.A, std::abs(h.A - s.A));
    worst.R = std::max(worst.R, std::abs(h.R - s.R));
    worst.G = std::max(worst.G, std::abs(h.G - s.G));
    worst.B = std::max(worst.B, std::abs(h.B - s.B));
    const int x = static_cast<int>(i) % W, y = static_cast<int>(i) / W;
    const bool inside = x >= DstX && x < DstX + RectW && y >= DstY &&
                        y < DstY + RectH;
    if (!inside) {
      EXPECT_EQ(hardware[i], software[i]) << "outside the area at " << x
                                          << ", " << y;
    }
  }
  std::cout << "[ diff     ] " << c.Name << ": a " << worst.A << " r "
            << worst.R << " g " << worst.G << " b " << worst.B
            << " (bound " << c.Bound << ")\n";
  RecordProperty("max_diff_a", worst.A);
  RecordProperty("max_diff_r", worst.R);
  RecordProperty("max_diff_g", worst.G);
  RecordProperty("max_diff_b", worst.B);
  EXPECT_LE(worst.A, c.Bound);
  EXPECT_LE(worst.R, c.Bound);
  EXPECT_LE(worst.G, c.Bound);
  EXPECT_LE(worst.B, c.Bound);
}

constexpr int Screen = VQ_PIXEL_FORMAT_SCREEN;
constexpr int Native = VQ_PIXEL_FORMAT_NATIVE;
constexpr int Rgb565 = VQ_PIXEL_FORMAT_RGB565;

constexpr XUInt32 Opacity(XUInt32 aAlpha) {
  return VqPackColor(255, 255, 255, aAlpha);
}

// Bounds, in the destination's own bits:
// 0 - both paths only move or convert pixels, so they must agree exactly.
// 1 - opacity over black: the PXP mixes by the 8-bit alpha and rounds, the
//     row worker scales by a 6-bit weight.
// 2 - per-pixel alpha times opacity: each path rounds the product its own
//     way before the weighting above.
// 2 - blending: the same two weightings, and on top the PXP truncates its
//     8-bit result to 565 while the row worker mixes in 565.
constexpr int Exact = 0, OverBlack = 1, Modulated = 2, Mixed = 2;

// Every combination the optimiser's driver table hands to the accelerator.
const Case Cases[] = {
    {"FillOpaque", Op::Fill, Screen, 0, VqPackColor(200, 40, 90, 255), 0,
     Exact},
    {"FillOpaqueBlendFlag", Op::Fill, Screen, 0,
     VqPackColor(13, 250, 7, 255), 1, Exact},
    {"FillAlpha0", Op::Fill, Screen, 0, VqPackColor(200, 180, 90, 0), 0,
     Exact},
    {"FillAlpha128", Op::Fill, Screen, 0, VqPackColor(200, 180, 90, 128), 0,
     Exact},
    {"FillAlpha254", Op::Fill, Screen, 0, VqPackColor(200, 180, 90, 254), 0,
     Exact},
    {"CopyRgb565ToScreen", Op::Copy, Screen, Rgb565, Opacity(255), 0, Exact},
    {"CopyRgb565ToScreenBlend", Op::Copy, Screen, Rgb565, Opacity(255), 1,
     Exact},
    {"CopyRgb565ToScreenAlpha128", Op::Copy, Screen, Rgb565, Opacity(128), 0,
     OverBlack},
    {"CopyRgb565ToScreenAlpha30", Op::Copy, Screen, Rgb565, Opacity(30), 0,
     OverBlack},
    {"CopyNativeToScreen", Op::Copy, Screen, Native, Opacity(255), 0,
     OverBlack},
    {"CopyNativeToScreenAlpha99", Op::Copy, Screen, Native, Opacity(99), 0,
     Modulated},
    {"CopyNativeToScreenAlpha230", Op::Copy, Screen, Native, Opacity(230), 0,
     Modulated},
    {"CopyNativeToNative", Op::Copy, Native, Native, Opacity(255), 0, Exact},
    {"CopyRgb565ToNative", Op::Copy, Native, Rgb565, Opacity(255), 0, Exact},
    {"CopyRgb565ToNativeBlend", Op::Copy, Native, Rgb565, Opacity(255), 1,
     Exact},
    {"BlendNative", Op::Blend, Screen, Native, Opacity(255), 1, Mixed},
    {"BlendNativeAlpha200", Op::Blend, Screen, Native, Opacity(200), 1, Mixed},
    {"BlendNativeAlpha128", Op::Blend, Screen, Native, Opacity(128), 1, Mixed},
    {"BlendNativeAlpha13", Op::Blend, Screen, Native, Opacity(13), 1, Mixed},
    {"BlendRgb565Alpha128", Op::Blend, Screen, Rgb565, Opacity(128), 1, Mixed},
    {"BlendRgb565Alpha40", Op::Blend, Screen, Rgb565, Opacity(40), 1, Mixed},
};

INSTANTIATE_TEST_SUITE_P(Drivers, AcceleratorCompareTest,
                         testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& aInfo) {
                           return std::string(aInfo.param.Name);
                         });

// What both paths give where they used to differ: a translucent colour
// unblended onto the screen lies over black, and a NATIVE copy into a NATIVE
// surface keeps each pixel's alpha.
TEST_F(AcceleratorCompareTest, TranslucentFillLiesOverBlack) {
  const XUInt32 r = 200, g = 180, b = 90, alpha = 77;
  const Case c{"Fill", Op::Fill, Screen, 0, VqPackColor(r, g, b, alpha), 0,
               Exact};
  const std::vector<XUInt32> hardware = Render(c, true);
  const Channels h = Split(hardware[(DstY + 5) * W + DstX + 7], Screen);
  // 6-bit weights: within one step of the exact product.
  EXPECT_NEAR(h.R, r * alpha / 255.0 / 8, 1.0);
  EXPECT_NEAR(h.G, g * alpha / 255.0 / 4, 1.0);
  EXPECT_NEAR(h.B, b * alpha / 255.0 / 8, 1.0);
}

TEST_F(AcceleratorCompareTest, NativeToNativeCopyKeepsThePixels) {
  const Case c{"CopyNativeToNative", Op::Copy, Native, Native, Opacity(255),
               0, Exact};
  const std::vector<XUInt32> hardware = Render(c, true);
  int translucent = 0;
  for (int y = 0; y < RectH; y++)
    for (int x = 0; x < RectW; x++) {
      const XUInt32 source = NativeSource(SrcX + x, SrcY + y);
      EXPECT_EQ(hardware[(DstY + y) * W + DstX + x], source) << x << ", " << y;
      translucent += (source >> 24) < 255;
    }
  EXPECT_GT(translucent, 0) << "the source must have translucent pixels";
}

} // namespace
} // namespace gfx_test
