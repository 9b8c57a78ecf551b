// Lines: one pixel per step of the longer axis from the start pixel's
// centre, the end point left out, clipping to a half-open rectangle that
// never changes which pixels or colours the visible part gets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "pixel_reference.h"
#include "vqgfxsoftware.h"

namespace {

using Pixel = std::pair<int, int>;

// Records the pixels the worker is given, with their colour.
struct Recorder {
  static std::vector<std::pair<Pixel, uint32_t>>* Log;
  static void SetPixel(XSurfaceMemory*, XInt32 aX, XInt32 aY,
                       const XGradient* aGradient) {
    uint32_t c = uint32_t(aGradient->R0 >> 20 & 255) |
                 uint32_t(aGradient->G0 >> 20 & 255) << 8 |
                 uint32_t(aGradient->B0 >> 20 & 255) << 16 |
                 uint32_t(aGradient->A0 >> 20 & 255) << 24;
    Log->push_back({{aX, aY}, c});
  }
};
std::vector<std::pair<Pixel, uint32_t>>* Recorder::Log = nullptr;

std::vector<std::pair<Pixel, uint32_t>> Draw(int aX1, int aY1, int aX2, int aY2,
                                             int aCx1 = -1000, int aCy1 = -1000,
                                             int aCx2 = 1000, int aCy2 = 1000,
                                             uint32_t aStart = 0xFF0000FF,
                                             uint32_t aEnd = 0xFF0000FF) {
  std::vector<std::pair<Pixel, uint32_t>> log;
  Recorder::Log = &log;
  // The executor's line gradient: start, start, end, end over n + 1.
  int n = std::max(std::abs(aX2 - aX1), std::abs(aY2 - aY1));
  const uint32_t colors[4] = {aStart, aStart, aEnd, aEnd};
  XGradient g;
  VqInitColorGradient(n + 1, n + 1, colors, &g);
  XSurfaceMemory mem{};
  VqEmulateLine(&mem, aX1, aY1, aX2, aY2, aCx1, aCy1, aCx2, aCy2, &g,
                Recorder::SetPixel);
  return log;
}

TEST(Line, EndPointIsNotDrawn) {
  EXPECT_TRUE(Draw(0, 0, 0, 0).empty());
  auto line = Draw(0, 0, 3, 0);
  ASSERT_EQ(line.size(), 3u);
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(line[i].first, Pixel(i, 0));
}

// Every direction: n pixels, consecutive ones 8-connected and one step
// apart along the longer axis, each within half a pixel of the ideal line
// through the pixel centres.
TEST(Line, EveryDirectionFollowsTheIdealLine) {
  for (int dx = -9; dx <= 9; dx++)
    for (int dy = -9; dy <= 9; dy++) {
      if (!dx && !dy) continue;
      int x1 = 20, y1 = 30, x2 = x1 + dx * 3, y2 = y1 + dy * 2;
      auto line = Draw(x1, y1, x2, y2);
      int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
      ASSERT_EQ((int)line.size(), n);
      EXPECT_EQ(line[0].first, Pixel(x1, y1));
      bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
      for (int i = 0; i < n; i++) {
        auto [px, py] = line[i].first;
        double t = double(i) / n;
        double ix = x1 + t * (x2 - x1), iy = y1 + t * (y2 - y1);
        if (xMajor) {
          EXPECT_EQ(px, x1 + (x2 > x1 ? i : -i));
          EXPECT_LE(std::fabs(py - iy), 0.5 + 1e-6) << dx << "," << dy;
        } else {
          EXPECT_EQ(py, y1 + (y2 > y1 ? i : -i));
          EXPECT_LE(std::fabs(px - ix), 0.5 + 1e-6) << dx << "," << dy;
        }
      }
    }
}

// Clipping at each edge draws exactly the visible pixels of the whole
// line, with the colours the whole line gives them.
TEST(Line, ClippedAtAllFourEdges) {
  struct Clip {
    int X1, Y1, X2, Y2;
  };
  const Clip clips[] = {{10, -100, 100, 100},
                        {-100, 12, 100, 100},
                        {-100, -100, 25, 100},
                        {-100, -100, 100, 21},
                        {8, 9, 26, 22}};
  const int lines[][4] = {
      {0, 0, 40, 30}, {40, 2, 3, 33}, {15, -5, 18, 40}, {-6, 17, 44, 15}};
  for (const Clip& c : clips)
    for (const auto& l : lines) {
      auto whole = Draw(l[0], l[1], l[2], l[3], -1000, -1000, 1000, 1000,
                        0xFF0000FF, 0x80FF0000);
      auto clipped = Draw(l[0], l[1], l[2], l[3], c.X1, c.Y1, c.X2, c.Y2,
                          0xFF0000FF, 0x80FF0000);
      std::vector<std::pair<Pixel, uint32_t>> visible;
      for (auto& p : whole)
        if (p.first.first >= c.X1 && p.first.first < c.X2 &&
            p.first.second >= c.Y1 && p.first.second < c.Y2)
          visible.push_back(p);
      EXPECT_EQ(clipped, visible);
      EXPECT_FALSE(visible.empty());
    }
  // Wholly outside: no pixel at all.
  EXPECT_TRUE(Draw(0, 0, 40, 0, 0, 1, 50, 50).empty());
}

// The colour moves from the start colour towards the end colour by one
// (n + 1)-th per pixel.
TEST(Line, ColourMovesTowardsTheEnd) {
  auto line = Draw(0, 0, 15, 0, -1000, -1000, 1000, 1000,
                   VqPackColor(0, 0, 0, 255), VqPackColor(160, 64, 255, 0));
  ASSERT_EQ(line.size(), 15u);
  for (int i = 0; i < 15; i++) {
    pixel_ref::Rgba c = pixel_ref::FromPacked(line[i].second);
    EXPECT_NEAR(c.R, 160.0 * i / 16, 1.0) << i;
    EXPECT_NEAR(c.G, 64.0 * i / 16, 1.0) << i;
    EXPECT_NEAR(c.B, 255.0 * i / 16, 1.0) << i;
    EXPECT_NEAR(c.A, 255 - 255.0 * i / 16, 1.0) << i;
  }
}

// Through the real workers: a line on the screen.
TEST(Line, DrawsThroughTheSetPixelWorker) {
  std::vector<uint16_t> screen(10 * 10, 0);
  XSurfaceMemory mem{screen.data(), 2, 20, nullptr, 0, 0, nullptr};
  const uint32_t c[4] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
  XGradient g;
  VqInitColorGradient(6, 6, c, &g);
  VqEmulateLine(&mem, 1, 1, 6, 6, 0, 0, 10, 10, &g, VqScreenSetPixelSolid);
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 10; x++)
      EXPECT_EQ(screen[y * 10 + x], x == y && x >= 1 && x < 6 ? 0x07E0 : 0)
          << x << "," << y;
}

} // namespace
