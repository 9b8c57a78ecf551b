// Polygon coverage against the exact area of the polygon in each pixel,
// measured by 256-fold supersampling (16 x 16 samples) in the test. The
// rasteriser samples a 4 x 4 grid: sub-scanlines at 0, 4, 8 and 12
// sixteenths below the row's top (an edge counts on the sub-scanline it
// starts on, not on the one it ends on), and each quarter cell counts as
// inside by its state after its crossings, that is at its right end. That grid
// sits 1/8 pixel right of and 1/8 pixel above the centred one; the reference
// area is taken from the polygon moved by that offset, so what remains is
// the error of 16 samples: a straight edge can miss or gain one row or
// column of four samples (a quarter), two edges in a pixel twice that.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "console_capture.h"
#include "pixel_reference.h"
#include "vqgfxsoftware.h"

namespace {

struct Pt {
  double X, Y;
};
using Path = std::vector<Pt>;
using Shape = std::vector<Path>;

// The edge list: per sub-path its count, its points and the first point
// again, all in 1/16 pixel.
std::vector<XInt32> EdgeList(const Shape& aShape, double aDx = 0) {
  std::vector<XInt32> list;
  for (const Path& p : aShape) {
    list.push_back((XInt32)p.size());
    for (size_t i = 0; i <= p.size(); i++) {
      const Pt& q = p[i % p.size()];
      list.push_back((XInt32)std::lround((q.X + aDx) * 16));
      list.push_back((XInt32)std::lround(q.Y * 16));
    }
  }
  list.push_back(0);
  return list;
}

// Winding number of the point against the list's (integer) edges.
int Winding(const std::vector<XInt32>& aList, double aX, double aY) {
  int w = 0;
  for (size_t i = 0; aList[i] > 0;) {
    int n = aList[i++];
    for (int k = 0; k < n; k++) {
      double x0 = aList[i + 2 * k] / 16.0, y0 = aList[i + 2 * k + 1] / 16.0;
      double x1 = aList[i + 2 * k + 2] / 16.0, y1 = aList[i + 2 * k + 3] / 16.0;
      if ((y0 <= aY) != (y1 <= aY)) {
        double x = x0 + (aY - y0) * (x1 - x0) / (y1 - y0);
        if (x < aX) w += y1 > y0 ? 1 : -1;
      }
    }
    i += 2 * (n + 1);
  }
  return w;
}

// Area of the pixel covered, from 16 x 16 samples, with the polygon moved
// by the rasteriser's grid offset.
double Area(const std::vector<XInt32>& aList, int aPx, int aPy, bool aNonZero) {
  int inside = 0;
  for (int j = 0; j < 16; j++)
    for (int i = 0; i < 16; i++) {
      int w = Winding(aList, aPx + (i + 0.5) / 16 + 0.125,
                      aPy + (j + 0.5) / 16 - 0.125);
      inside += aNonZero ? w != 0 : (w & 1);
    }
  return inside / 256.0;
}

const int W = 48, H = 40;

std::vector<uint8_t> Rasterise(const std::vector<XInt32>& aList, bool aAa,
                               bool aNonZero, int aOriginX = 0) {
  std::vector<uint8_t> pixels(W * H, 0);
  XSurfaceMemory mem{pixels.data(), 1, W, nullptr, 0, 0, nullptr};
  VqRasterAlpha8Polygon(&mem, aList.data(), 0, 0, W, H, aOriginX * 16, 0, aAa,
                        aNonZero);
  return pixels;
}

Path Regular(double aCx, double aCy, double aR, int aN, int aStep = 1,
             double aPhase = 0.3) {
  Path p;
  for (int i = 0; i < aN; i++) {
    double t = aPhase + 2 * M_PI * (i * aStep % aN) / aN;
    p.push_back({aCx + aR * std::cos(t), aCy + aR * std::sin(t)});
  }
  return p;
}

struct ShapeCase {
  const char* Name;
  Shape Polygon;
  // Allowed error of the total area as a share of it: 1%, more for a sliver
  // thinner than two sample rows, whose samples alias.
  double AreaShare = 0.01;
};

const ShapeCase Shapes[] = {
    {"Triangle", {{{3.3, 2.7}, {40.2, 9.1}, {12.6, 35.4}}}},
    {"Disc", {Regular(24, 20, 15.3, 48)}},
    {"Chevron",
     {{{4, 4},
       {24.5, 18.25},
       {44.2, 3.1},
       {44.2, 14},
       {24.5, 36.6},
       {4, 14.8}}}},
    {"Comb",
     {{{2, 2},
       {46, 2},
       {46, 38},
       {38.4, 38},
       {38.4, 9},
       {30.6, 9},
       {30.6, 38},
       {22.1, 38},
       {22.1, 9},
       {12.3, 9},
       {12.3, 38},
       {2, 38}}}},
    {"Pentagram", {Regular(24, 20, 17.7, 5, 2)}},
    {"BowTie", {{{3, 3}, {45, 37}, {45, 3}, {3, 37}}}},
    {"RingOpposite", {Regular(24, 20, 17, 40), Regular(24, 20, 8.5, 40, 39)}},
    {"RingSameWay", {Regular(24, 20, 17, 40), Regular(24, 20, 8.5, 40)}},
    {"SubPixelTriangle", {{{10.2, 10.1}, {10.9, 10.3}, {10.4, 10.8}}}},
    {"Sliver", {{{2, 30.1}, {46, 4.2}, {46, 4.5}, {2, 30.4}}}, 0.15},
};

struct Rule {
  bool Aa, NonZero;
};

class PolygonCoverage
    : public pixel_ref::HeapTest,
      public testing::WithParamInterface<std::tuple<ShapeCase, Rule>> {};

// Anti-aliased: each pixel within a quarter (one row or column of four
// samples, plus the rounding of the coverage to 16 * n - 1), and the total
// area within the shape's share (+ half a pixel for the tiny shapes).
TEST_P(PolygonCoverage, MatchesExactArea) {
  const ShapeCase& shape = std::get<0>(GetParam());
  Rule rule = std::get<1>(GetParam());
  std::vector<XInt32> list = EdgeList(shape.Polygon);
  std::vector<uint8_t> got = Rasterise(list, rule.Aa, rule.NonZero);
  double sumGot = 0, sumWant = 0, worst = 0;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      double want = Area(list, x, y, rule.NonZero);
      double value = got[y * W + x] / 255.0;
      sumGot += value;
      sumWant += want;
      if (rule.Aa) {
        worst = std::max(worst, std::fabs(value - want));
        ASSERT_LE(std::fabs(value - want), 0.25 + 1.0 / 255 + 1e-9)
            << shape.Name << " at " << x << "," << y << " want " << want;
      } else {
        // Solid: a pixel is set by three of four samples on its middle
        // sub-scanline; one clearly inside or outside is decided.
        if (want >= 0.95) {
          EXPECT_EQ(got[y * W + x], 255) << x << "," << y;
        }
        if (want <= 0.05) {
          EXPECT_EQ(got[y * W + x], 0) << x << "," << y;
        }
        EXPECT_TRUE(got[y * W + x] == 0 || got[y * W + x] == 255);
      }
    }
  // Solid pixels need three of four samples, so solid shapes lose area
  // along their edges by design; only coverage keeps it.
  if (rule.Aa) {
    EXPECT_NEAR(sumGot, sumWant, shape.AreaShare * sumWant + 0.5)
        << shape.Name;
  }
  RecordProperty("worst", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonCoverage,
    testing::Combine(testing::ValuesIn(Shapes),
                     testing::Values(Rule{true, false}, Rule{true, true},
                                     Rule{false, false}, Rule{false, true})),
    [](const auto& aInfo) {
      Rule r = std::get<1>(aInfo.param);
      return std::string(std::get<0>(aInfo.param).Name) +
             (r.Aa ? "Aa" : "Solid") + (r.NonZero ? "NonZero" : "EvenOdd");
    });

using PolygonRules = pixel_ref::HeapTest;

// Even-odd leaves the centre of a pentagram and the overlap of a ring drawn
// twice the same way empty; non-zero fills them.
TEST_F(PolygonRules, SelfIntersectionsDependOnTheRule) {
  std::vector<XInt32> star = EdgeList(Shapes[4].Polygon);
  std::vector<XInt32> ring = EdgeList(Shapes[7].Polygon);
  for (bool aa : {false, true}) {
    EXPECT_EQ(Rasterise(star, aa, false)[20 * W + 24], 0);
    EXPECT_EQ(Rasterise(star, aa, true)[20 * W + 24], 255);
    EXPECT_EQ(Rasterise(ring, aa, false)[20 * W + 24], 0);
    EXPECT_EQ(Rasterise(ring, aa, true)[20 * W + 24], 255);
  }
  // A ring whose inner circle runs the other way is empty inside under
  // both rules.
  std::vector<XInt32> hole = EdgeList(Shapes[6].Polygon);
  EXPECT_EQ(Rasterise(hole, true, true)[20 * W + 24], 0);
}

TEST_F(PolygonRules, WholeAndHalfPixels) {
  // Pixel (2, 1) covered completely, pixel (5, 1) its left half.
  Shape whole = {{{2, 1}, {3, 1}, {3, 2}, {2, 2}}};
  Shape half = {{{5, 1}, {5.5, 1}, {5.5, 2}, {5, 2}}};
  for (bool nonZero : {false, true}) {
    std::vector<uint8_t> a = Rasterise(EdgeList(whole), true, nonZero);
    EXPECT_EQ(a[1 * W + 2], 255);
    EXPECT_EQ(a[1 * W + 1], 0);
    EXPECT_EQ(a[1 * W + 3], 0);
    std::vector<uint8_t> b = Rasterise(EdgeList(half), true, nonZero);
    EXPECT_EQ(b[1 * W + 5], 127);
  }
}

// Without anti-aliasing the middle sub-scanline's four quarter samples
// decide: two inside leave the pixel untouched, three set it.
TEST_F(PolygonRules, SolidPixelsNeedThreeQuarters) {
  Shape two = {{{4, 0}, {4.5, 0}, {4.5, 3}, {4, 3}}};
  Shape three = {{{8, 0}, {8.75, 0}, {8.75, 3}, {8, 3}}};
  for (bool nonZero : {false, true}) {
    EXPECT_EQ(Rasterise(EdgeList(two), false, nonZero)[1 * W + 4], 0);
    EXPECT_EQ(Rasterise(EdgeList(three), false, nonZero)[1 * W + 8], 255);
  }
}

// A polygon reaching left of the area: the crossings there only set the
// starting state, so the row is filled from x = 0.
TEST_F(PolygonRules, CrossingLeftOfTheAreaStartsInside) {
  Shape wide = {{{-30, 5}, {20, 5}, {20, 10}, {-30, 10}}};
  for (bool aa : {false, true})
    for (bool nonZero : {false, true}) {
      std::vector<uint8_t> p = Rasterise(EdgeList(wide), aa, nonZero);
      for (int x = 0; x < W; x++)
        EXPECT_EQ(p[7 * W + x], x < 20 ? 255 : 0);
    }
  // The same through an origin: the area starts 10 pixels into the shape.
  Shape box = {{{0, 5}, {30, 5}, {30, 10}, {0, 10}}};
  std::vector<uint8_t> p = Rasterise(EdgeList(box), true, true, 10);
  for (int x = 0; x < W; x++)
    EXPECT_EQ(p[7 * W + x], x < 20 ? 255 : 0) << x;
}

// The fill draws the coverage rows through the ALPHA8 copy worker: on a
// NATIVE surface without blending, the stored alpha is the coverage.
TEST_F(PolygonRules, FillPolygonPassesCoverageToTheWorker) {
  std::vector<XInt32> list = EdgeList(Shapes[1].Polygon);
  std::vector<uint8_t> cov = Rasterise(list, true, true);
  std::vector<uint32_t> dst((W + 4) * (H + 4), 0x11111111);
  XSurfaceMemory mem{dst.data(), 4, (W + 4) * 4, nullptr, 0, 0, nullptr};
  XGradient red = pixel_ref::SolidRow(0xFF0000FF);
  // Drawn at (2, 3) of the destination: the edges are moved there too.
  std::vector<XInt32> moved = EdgeList(Shapes[1].Polygon, 2);
  for (size_t i = 0; moved[i] > 0;) {
    int n = moved[i++];
    for (int k = 0; k <= n; k++)
      moved[i + 2 * k + 1] += 3 * 16;
    i += 2 * (n + 1);
  }
  VqEmulateFillPolygon(&mem, moved.data(), 2, 3, W, H, 1, 1, &red, 0, 0,
                       VqCopyAlpha8RowSolid);
  EXPECT_EQ(mem.Pixel1, dst.data());
  for (int y = 0; y < H + 4; y++)
    for (int x = 0; x < W + 4; x++) {
      uint32_t p = dst[y * (W + 4) + x];
      bool in = x >= 2 && x < W + 2 && y >= 3 && y < H + 3;
      int c = in ? cov[(y - 3) * W + (x - 2)] : -1;
      if (c > 0) {
        ASSERT_EQ(p, 0x00FF0000u | uint32_t(c) << 24) << x << "," << y;
      } else if (c < 0) {
        ASSERT_EQ(p, 0x11111111u) << x << "," << y;
      }
    }
}

// Without room for the cells the operation reports and draws nothing.
TEST(PolygonMemory, ReportsWhenNoBuffer) {
  ConsoleCapture console;
  TestHeap heap{4096 * 4};
  std::vector<XInt32> list = EdgeList(Shapes[0].Polygon);
  std::vector<uint8_t> pixels(W * H, 0);
  XSurfaceMemory mem{pixels.data(), 1, W, nullptr, 0, 0, nullptr};
  VqRasterAlpha8Polygon(&mem, list.data(), 0, 0, 100000, 1, 0, 0, 1, 1);
  EXPECT_NE(console.Take().find("VEQA ERROR: code: 15"), std::string::npos);
  XGradient red = pixel_ref::SolidRow(0xFF0000FF);
  VqEmulateFillPolygon(&mem, list.data(), 0, 0, 100000, 1, 1, 0, &red, 0, 0,
                       VqCopyAlpha8RowSolid);
  EXPECT_NE(console.Take().find("VEQA ERROR: code: 16"), std::string::npos);
  for (uint8_t p : pixels)
    EXPECT_EQ(p, 0);
}

} // namespace
