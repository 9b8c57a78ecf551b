// Four-corner gradients: their set-up, evaluation at points, and the row
// gradients that fills and copies step per pixel. Corners are exact; inside,
// every channel stays within two steps of the bilinear interpolation of the
// corner colours: the 20-bit fractions truncate, and across a row the values
// move between the whole channel values of the row's two edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "pixel_reference.h"
#include "vqgfxsoftware.h"

namespace {

using namespace pixel_ref;

const double Tolerance = 2.0;

// Bilinear interpolation of the corner colours at (x, y) of a w x h area.
double Ideal(const uint32_t* aColors, int aChannel, double aX, double aY,
             int aW, int aH) {
  auto ch = [&](int i) { return double(aColors[i] >> (aChannel * 8) & 255); };
  double fx = aW ? aX / aW : 0, fy = aH ? aY / aH : 0;
  double top = ch(0) + (ch(1) - ch(0)) * fx;
  double bottom = ch(3) + (ch(2) - ch(3)) * fx;
  return top + (bottom - top) * fy;
}

struct GradientCase {
  int W, H;
  uint32_t Colors[4];
};

const GradientCase Cases[] = {
    {64, 32, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x00FFFFFF}},
    {100, 7, {0x00000000, 0xFFFFFFFF, 0x80808080, 0x10203040}},
    {1, 300, {0x12345678, 0x12345678, 0x9ABCDEF0, 0x9ABCDEF0}},
    {256, 256, {0xFFFFFFFF, 0x00000000, 0xFFFFFFFF, 0x00000000}},
};

TEST(Gradient, SetUpFields) {
  const uint32_t c[4] = {
      VqPackColor(10, 20, 30, 40), VqPackColor(50, 60, 70, 80),
      VqPackColor(90, 100, 110, 120), VqPackColor(130, 140, 150, 160)};
  XGradient g;
  VqInitColorGradient(16, 8, c, &g);
  EXPECT_EQ(g.IsHorizontal, 1);
  EXPECT_EQ(g.IsVertical, 1);
  EXPECT_EQ(g.InvWidth, (1 << 20) / 16);
  EXPECT_EQ(g.InvHeight, (1 << 20) / 8);
  EXPECT_EQ(g.R0, 10 << 20);
  EXPECT_EQ(g.R2, 50 << 20);
  EXPECT_EQ(g.R1, (130 - 10) * ((1 << 20) / 8));
  EXPECT_EQ(g.A3, (120 - 80) * ((1 << 20) / 8));
  EXPECT_EQ(g.Width, 16);
  EXPECT_EQ(g.Height, 8);

  VqInitOpacityGradient(16, 8, c, &g);
  EXPECT_EQ(g.R0, 0);
  EXPECT_EQ(g.G2, 0);
  EXPECT_EQ(g.A0, 40 << 20);
  EXPECT_EQ(VqGetOpacityFromGradient(&g, 0, 0), 40u << 24);

  // Only vertical: top-left = top-right and bottom-right = bottom-left.
  const uint32_t v[4] = {1, 1, 2, 2};
  VqInitColorGradient(16, 8, v, &g);
  EXPECT_EQ(g.IsHorizontal, 0);
  EXPECT_EQ(g.IsVertical, 1);
  EXPECT_EQ(g.InvWidth, 1 << 20);
}

TEST(Gradient, FourEqualColoursAreConstant) {
  const uint32_t c[4] = {0x80402010, 0x80402010, 0x80402010, 0x80402010};
  XGradient g;
  VqInitColorGradient(50, 20, c, &g);
  EXPECT_EQ(g.IsHorizontal, 0);
  EXPECT_EQ(g.IsVertical, 0);
  for (int y = -3; y < 25; y += 4)
    for (int x = -3; x < 55; x += 5)
      EXPECT_EQ(VqGetColorFromGradient(&g, x, y), 0x80402010u);
}

TEST(Gradient, CornersExactAndInsideWithinTwoSteps) {
  for (const GradientCase& c : Cases) {
    XGradient g;
    VqInitColorGradient(c.W, c.H, c.Colors, &g);
    EXPECT_EQ(VqGetColorFromGradient(&g, 0, 0), c.Colors[0]);
    // Power-of-two sizes have exact reciprocals: the far corners too.
    if ((c.W & (c.W - 1)) == 0 && (c.H & (c.H - 1)) == 0) {
      EXPECT_EQ(VqGetColorFromGradient(&g, c.W, 0), c.Colors[1]);
      EXPECT_EQ(VqGetColorFromGradient(&g, c.W, c.H), c.Colors[2]);
      EXPECT_EQ(VqGetColorFromGradient(&g, 0, c.H), c.Colors[3]);
    }
    for (int y = 0; y <= c.H; y += 1 + c.H / 9)
      for (int x = 0; x <= c.W; x += 1 + c.W / 11) {
        uint32_t got = VqGetColorFromGradient(&g, x, y);
        for (int ch = 0; ch < 4; ch++) {
          double want = Ideal(c.Colors, ch, x, y, c.W, c.H);
          int value = int(got >> (ch * 8) & 255);
          EXPECT_LE(std::fabs(value - want), Tolerance)
              << c.W << "x" << c.H << " at " << x << "," << y << " ch " << ch;
        }
      }
  }
}

TEST(Gradient, PositionsOutsideAreClamped) {
  const uint32_t c[4] = {0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
  XGradient g;
  VqInitColorGradient(32, 16, c, &g);
  EXPECT_EQ(VqGetColorFromGradient(&g, -5, 0), c[0]);
  EXPECT_EQ(VqGetColorFromGradient(&g, -5, 7),
            VqGetColorFromGradient(&g, 0, 7));
  EXPECT_EQ(VqGetColorFromGradient(&g, 99, 99),
            VqGetColorFromGradient(&g, 32, 16));
}

// A gradient fill of a part of the gradient's area: each pixel within two
// steps of the ideal value at that pixel, on both destinations.
TEST(Gradient, FillRowsFollowTheGradient) {
  for (const GradientCase& c : Cases) {
    XGradient g;
    VqInitColorGradient(c.W, c.H, c.Colors, &g);
    const int gx = c.W / 4, gy = c.H / 3;
    const int w = c.W - gx, h = c.H - gy;
    std::vector<uint32_t> native(w * h, 0xDEADBEEF);
    std::vector<uint16_t> screen(w * h, 0xBEEF);
    XSurfaceMemory n{native.data(), 4, w * 4, nullptr, 0, 0, nullptr};
    XSurfaceMemory s{screen.data(), 2, w * 2, nullptr, 0, 0, nullptr};
    VqEmulateFill(&n, 0, 0, w, h, &g, gx, gy, VqFillRowGradient);
    VqEmulateFill(&s, 0, 0, w, h, &g, gx, gy, VqScreenFillRowGradient);
    EXPECT_EQ(n.Pixel1, native.data());
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        Rgba got = FromNative(native[y * w + x]);
        int vals[4] = {got.R, got.G, got.B, got.A};
        for (int ch = 0; ch < 4; ch++) {
          double want = Ideal(c.Colors, ch, gx + x, gy + y, c.W, c.H);
          ASSERT_LE(std::fabs(vals[ch] - want), Tolerance)
              << c.W << "x" << c.H << " at " << x << "," << y << " ch " << ch;
        }
        // The screen shows the same colour composited over black.
        int a6 = got.A >> 2;
        uint16_t want16 = a6 ? Scale565(Truncate565(got), a6 + 1) : 0;
        ASSERT_EQ(screen[y * w + x], want16) << x << "," << y;
      }
  }
}

// Copies of coloured sources step only their modulation alpha; copies of
// coverage take the whole colour from the gradient.
TEST(Gradient, CopyRowsStepTheirPaint) {
  const uint32_t c[4] = {VqPackColor(0, 0, 255, 0), VqPackColor(255, 0, 0, 255),
                         VqPackColor(255, 0, 0, 255),
                         VqPackColor(0, 0, 255, 0)};
  XGradient g;
  const int w = 64;
  VqInitColorGradient(w, 1, c, &g);
  std::vector<uint32_t> src(w, 0xFF336699);
  std::vector<uint8_t> cov(w, 255);
  std::vector<uint32_t> a(w), b(w);
  XSurfaceMemory s{src.data(), 4, 0, nullptr, 0, 0, nullptr};
  XSurfaceMemory sc{cov.data(), 1, 0, nullptr, 0, 0, nullptr};
  XSurfaceMemory da{a.data(), 4, 0, nullptr, 0, 0, nullptr};
  XSurfaceMemory db{b.data(), 4, 0, nullptr, 0, 0, nullptr};
  VqEmulateCopy(&da, &s, 0, 0, w, 1, 0, 0, &g, 0, 0, VqCopyNativeRowGradient);
  VqEmulateCopy(&db, &sc, 0, 0, w, 1, 0, 0, &g, 0, 0, VqCopyAlpha8RowGradient);
  for (int x = 0; x < w; x++) {
    uint32_t at = VqGetColorFromGradient(&g, x, 0);
    int m = int(at >> 24);
    EXPECT_EQ(a[x], 0x00336699u | uint32_t((m + 1) * 255 / 256) << 24) << x;
    EXPECT_EQ(b[x], ToNative(FromPacked(at))) << x;
  }
}

} // namespace
