// The rasteriser against a plain one written here from the same sampling
// rules, over random polygons: self-intersecting contours, sub-pixel
// corners, points left, right, above and below the area, both fill rules,
// with and without anti-aliasing. Per row every edge is crossed with every
// sub-scanline (top <= ys < bottom, x rounded towards the edge's start as
// x0 + t * dx / dy); a crossing lands in the quarter cell x / 4, or left
// of the area in the state the row starts with. A pixel whose cells sum to
// nothing takes the value of the run it sits in; any other pixel sweeps
// its four cells. Coverage 0 leaves the pixel as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "test_heap.h"
#include "vqgfxsoftware.h"

namespace {

// The rasterised area in pixels. Small by default; areas wider than the
// rasteriser's row marks reach take a mark per block of pixels.
struct Area {
  int W, H;
};
const Area Small = {37, 29};
const Area Wide = {2300, 3};
const uint8_t Untouched = 0x11;

struct Crossing {
  long long X; // in 1/16 pixel from the area's left
  int SubLine;
  int Dir;
};

std::vector<Crossing> RowCrossings(const std::vector<XInt32>& aList,
                                   XInt32 aOriginX, XInt32 aOriginY, bool aAa) {
  std::vector<Crossing> crossings;
  int subLines = aAa ? 4 : 1;
  for (size_t i = 0; aList[i] > 0;) {
    int n = aList[i++];
    for (int e = 0; e < n; e++) {
      long long x0 = aList[i + 2 * e], y0 = aList[i + 2 * e + 1];
      long long x1 = aList[i + 2 * e + 2], y1 = aList[i + 2 * e + 3];
      long long top = std::min(y0, y1), bottom = std::max(y0, y1);
      for (int k = 0; k < subLines; k++) {
        long long ys = aOriginY + (aAa ? 4 * k : 8);
        if (top <= ys && ys < bottom)
          crossings.push_back(
              {x0 + (ys - y0) * (x1 - x0) / (y1 - y0) - aOriginX, k,
               y1 > y0 ? 1 : -1});
      }
    }
    i += 2 * (n + 1);
  }
  return crossings;
}

// Cells of one quarter: the signed sum wrapped to a byte (non-zero), the
// mask of sub-scanlines (even-odd with anti-aliasing) or one bit (even-odd
// without).
int CellOf(const std::vector<Crossing>& aCrossings, long long aCell, bool aAa,
           bool aNonZero) {
  int cell = 0;
  for (const Crossing& c : aCrossings)
    if (c.X >= 0 && c.X / 4 == aCell) {
      if (aNonZero)
        cell += c.Dir;
      else
        cell ^= aAa ? 1 << c.SubLine : 1;
    }
  return aNonZero ? (int8_t)cell : cell;
}

int StateLeftOf(const std::vector<Crossing>& aCrossings, bool aAa,
                bool aNonZero) {
  int state = 0;
  for (const Crossing& c : aCrossings)
    if (c.X < 0) {
      if (aNonZero)
        state += c.Dir;
      else
        state ^= aAa ? 1 << c.SubLine : 1;
    }
  return state;
}

int Bits(int aMask) {
  return __builtin_popcount(aMask & 15);
}

int RunValue(int aState, bool aAa, bool aNonZero) {
  if (!aAa) return aState ? 255 : 0;
  if (aNonZero) return std::abs(aState) >= 4 ? 255 : std::abs(aState) * 64;
  return Bits(aState) ? Bits(aState) * 64 - 1 : 0;
}

int PixelValue(const int (&aCells)[4], int* aState, bool aAa, bool aNonZero) {
  int coverage = 0, inside = 0;
  for (int q = 0; q < 4; q++) {
    *aState = aNonZero ? *aState + aCells[q] : *aState ^ aCells[q];
    if (aNonZero)
      coverage += std::min(std::abs(*aState), 4);
    else
      coverage += Bits(*aState);
    inside += *aState != 0;
  }
  if (aAa) return coverage ? coverage * 16 - 1 : 0;
  return inside >= 3 ? 255 : 0;
}

std::vector<uint8_t> Reference(const std::vector<XInt32>& aList,
                               XInt32 aOriginX, XInt32 aOriginY, bool aAa,
                               bool aNonZero, Area aArea = Small) {
  const int W = aArea.W;
  std::vector<uint8_t> pixels(W * aArea.H, Untouched);
  for (int row = 0; row < aArea.H; row++) {
    std::vector<Crossing> crossings =
        RowCrossings(aList, aOriginX, aOriginY + row * 16, aAa);
    int state = StateLeftOf(crossings, aAa, aNonZero);
    for (int px = 0; px < W; px++) {
      int cells[4];
      bool empty = true;
      for (int q = 0; q < 4; q++) {
        cells[q] = CellOf(crossings, px * 4 + q, aAa, aNonZero);
        empty = empty && !cells[q];
      }
      int value = empty ? RunValue(state, aAa, aNonZero)
                        : PixelValue(cells, &state, aAa, aNonZero);
      if (value) pixels[row * W + px] = (uint8_t)value;
    }
  }
  return pixels;
}

std::vector<uint8_t> Rasterise(const std::vector<XInt32>& aList,
                               XInt32 aOriginX, XInt32 aOriginY, bool aAa,
                               bool aNonZero, Area aArea = Small) {
  const int W = aArea.W, H = aArea.H;
  std::vector<uint8_t> pixels(W * H, Untouched);
  XSurfaceMemory mem{pixels.data(), 1, W, nullptr, 0, 0, nullptr};
  VqRasterAlpha8Polygon(&mem, aList.data(), 0, 0, W, H, aOriginX, aOriginY, aAa,
                        aNonZero);
  return pixels;
}

// One to three closed contours of 2 to 12 points in 1/16 pixel, reaching
// past every side of the area; some points snap to whole pixels and some
// repeat their neighbour's y, so edges start and end on sub-scanlines and
// horizontal edges occur.
std::vector<XInt32> RandomPolygon(std::mt19937& aRandom, Area aArea = Small) {
  std::uniform_int_distribution<int> contours(1, 3), points(2, 12);
  std::uniform_int_distribution<int> x(-80, aArea.W * 16 + 80),
      y(-80, aArea.H * 16 + 80);
  std::uniform_int_distribution<int> pick(0, 5);
  std::vector<XInt32> list;
  for (int c = contours(aRandom); c > 0; c--) {
    int n = points(aRandom);
    list.push_back(n);
    size_t first = list.size();
    for (int i = 0; i < n; i++) {
      XInt32 px = x(aRandom), py = y(aRandom);
      int how = pick(aRandom);
      if (how == 0) px &= ~15, py &= ~15;
      if (how == 1 && i > 0) py = list[list.size() - 1];
      if (how == 2) py &= ~3;
      list.push_back(px);
      list.push_back(py);
    }
    list.push_back(list[first]);
    list.push_back(list[first + 1]);
  }
  list.push_back(0);
  return list;
}

// "" when equal, else the first pixel that differs.
std::string Difference(const std::vector<uint8_t>& aGot,
                       const std::vector<uint8_t>& aWant, Area aArea = Small) {
  const int W = aArea.W;
  for (int i = 0; i < W * aArea.H; i++)
    if (aGot[i] != aWant[i])
      return "pixel " + std::to_string(i % W) + "," + std::to_string(i / W) +
             ": " + std::to_string(aGot[i]) + " instead of " +
             std::to_string(aWant[i]);
  return "";
}

struct Rule {
  bool Aa, NonZero;
};

class RasterDifferential : public testing::TestWithParam<Rule> {
protected:
  TestHeap heap{64 * 1024};

  // "" when the rasteriser and the plain one agree on the polygon.
  std::string Compare(const std::vector<XInt32>& aList, XInt32 aOriginX,
                      XInt32 aOriginY, Area aArea = Small) {
    Rule rule = GetParam();
    return Difference(
        Rasterise(aList, aOriginX, aOriginY, rule.Aa, rule.NonZero, aArea),
        Reference(aList, aOriginX, aOriginY, rule.Aa, rule.NonZero, aArea),
        aArea);
  }
};

TEST_P(RasterDifferential, MatchesPlainRasteriser) {
  Rule rule = GetParam();
  std::mt19937 random(1234 + rule.Aa * 2 + rule.NonZero);
  std::uniform_int_distribution<int> origin(-40, 40);
  for (int i = 0; i < 400; i++) {
    std::vector<XInt32> list = RandomPolygon(random);
    XInt32 originX = origin(random), originY = origin(random);
    ASSERT_EQ(Compare(list, originX, originY), "") << "polygon " << i;
  }
}

// Many edges piled on a few rows: the per-row lists must take them all.
TEST_P(RasterDifferential, MatchesOnDenseZigzag) {
  std::vector<XInt32> list = {60};
  for (int i = 0; i < 60; i++) {
    list.push_back(i * 10 - 20);
    list.push_back(i % 2 ? 40 : 200 + i * 3);
  }
  list.push_back(list[1]);
  list.push_back(list[2]);
  list.push_back(0);
  EXPECT_EQ(Compare(list, 0, 0), "");
}

// A square wound 140 times, its left side left of the area: the state
// rows start with passes 512 windings and the cells wrap.
TEST_P(RasterDifferential, MatchesOnManyWindings) {
  std::vector<XInt32> list;
  for (int i = 0; i < 140; i++)
    list.insert(list.end(),
                {4, -40, 20, 300 + i % 7 * 3, 30, 300, 400, -40, 410, -40, 20});
  list.push_back(0);
  EXPECT_EQ(Compare(list, 0, 0), "");
}

TEST_P(RasterDifferential, MatchesOnWideArea) {
  Rule rule = GetParam();
  std::mt19937 random(99 + rule.Aa * 2 + rule.NonZero);
  for (int i = 0; i < 12; i++) {
    std::vector<XInt32> list = RandomPolygon(random, Wide);
    ASSERT_EQ(Compare(list, -20, -10, Wide), "") << "polygon " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, RasterDifferential,
                         testing::Values(Rule{true, true}, Rule{true, false},
                                         Rule{false, true}, Rule{false, false}),
                         [](const testing::TestParamInfo<Rule>& aInfo) {
                           return std::string(aInfo.param.Aa ? "Aa" : "Plain") +
                                  (aInfo.param.NonZero ? "NonZero" : "EvenOdd");
                         });

} // namespace
