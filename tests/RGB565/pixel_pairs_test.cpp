// The screen blends that work two pixels a word, against the per-pixel
// formula: every 5- and 6-bit value of each channel as source and as
// destination, every 6-bit weight, rows starting on either half of a word
// and of every small length; and for the coverage blend, rows mixing gaps,
// faint, partial and full coverage in runs of every length.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "pixel_reference.h"
#include "vqextpxl_RGB565.h"

namespace {

using namespace pixel_ref;

// Colour i truncates to red i % 32, green i, blue 31 - i % 32.
uint32_t Packed(int aI, int aAlpha) {
  Rgba c{(aI & 31) << 3 | 5, aI << 2 | 2, (31 - (aI & 31)) << 3 | 6, aAlpha};
  return ToPacked(c);
}

// Every channel value at least once (the first 64), then random pixels.
std::vector<uint16_t> Destinations(int aCount) {
  std::vector<uint16_t> row;
  for (int i = 0; i < 64; i++)
    row.push_back(Join565({(i * 5) & 31, (i * 9 + 7) & 63, i & 31}));
  std::mt19937 random(17);
  while ((int)row.size() < aCount)
    row.push_back((uint16_t)random());
  return row;
}

uint16_t RefFill(uint32_t aPaint, uint16_t aDst) {
  Rgba p = FromPacked(aPaint);
  int a6 = p.A >> 2;
  if (a6 == 0) return aDst;
  if (a6 == 63) return Truncate565(p);
  return Mix565(Truncate565(p), aDst, a6 + 1);
}

uint16_t RefCoverage(uint32_t aPaint, int aCoverage, uint16_t aDst) {
  Rgba p = FromPacked(aPaint);
  int m6 = p.A >> 2, c6 = aCoverage >> 2;
  if (aCoverage < 4 || m6 == 0) return aDst;
  if (aCoverage >= 252 && m6 == 63) return Truncate565(p);
  return Mix565(Truncate565(p), aDst, (c6 + 1) * (m6 + 1) / 64);
}

// Runs the worker on aDst[aStart .. aStart + aCount) and checks that
// pixel and every other one; "" when all match.
template <typename Worker, typename Ref>
std::string CheckRow(std::vector<uint16_t> aDst, int aStart, int aCount,
                     Worker aWorker, Ref aRef) {
  std::vector<uint16_t> before = aDst;
  XSurfaceMemory mem{aDst.data() + aStart, 2, 0, nullptr, 0, 0, nullptr};
  aWorker(&mem, aCount);
  for (int i = 0; i < (int)aDst.size(); i++) {
    bool inside = i >= aStart && i < aStart + aCount;
    uint16_t want = inside ? aRef(i, before[i]) : before[i];
    if (aDst[i] != want)
      return "pixel " + std::to_string(i) + ": " + std::to_string(aDst[i]) +
             " instead of " + std::to_string(want);
  }
  return "";
}

TEST(ScreenFillBlendPairs, EveryChannelValueAndWeight) {
  std::vector<uint16_t> dst = Destinations(258);
  for (int colour = 0; colour < 64; colour++)
    for (int a6 = 0; a6 < 64; a6++) {
      uint32_t paint = Packed(colour, a6 << 2 | (colour & 3));
      XGradient g = SolidRow(paint);
      for (int start = 0; start < 2; start++)
        ASSERT_EQ(CheckRow(
                      dst, start, 256,
                      [&](XSurfaceMemory* m, int n) {
                        VqScreenFillRowSolidBlend(m, n, &g);
                      },
                      [&](int, uint16_t d) { return RefFill(paint, d); }),
                  "")
            << "colour " << colour << " alpha " << (paint >> 24) << " start "
            << start;
    }
}

// Short rows: the lone first and last pixels and the words between them.
TEST(ScreenFillBlendPairs, EveryShortRowOnBothHalves) {
  std::vector<uint16_t> dst = Destinations(72);
  uint32_t paint = Packed(45, 150);
  XGradient g = SolidRow(paint);
  for (int start = 0; start < 4; start++)
    for (int count = 0; count <= 9; count++)
      EXPECT_EQ(CheckRow(
                    dst, start, count,
                    [&](XSurfaceMemory* m, int n) {
                      VqScreenFillRowSolidBlend(m, n, &g);
                    },
                    [&](int, uint16_t d) { return RefFill(paint, d); }),
                "")
          << "start " << start << " count " << count;
}

// Coverage in runs of random kinds and lengths 1 to 20: none, below 4,
// partial, full (252 and up).
std::vector<uint8_t> CoverageRuns(std::mt19937& aRandom, int aCount) {
  std::uniform_int_distribution<int> kind(0, 3), length(1, 20), byte(0, 255);
  std::vector<uint8_t> coverage;
  while ((int)coverage.size() < aCount) {
    int k = kind(aRandom);
    for (int n = length(aRandom); n > 0; n--) {
      int c = byte(aRandom);
      coverage.push_back(uint8_t(k == 0   ? 0
                                 : k == 1 ? c % 4
                                 : k == 2 ? 4 + c % 248
                                          : 252 + c % 4));
    }
  }
  coverage.resize(aCount);
  return coverage;
}

TEST(ScreenCoverageBlendPairs, RunsOfEveryKindAndModulation) {
  const int mods[] = {0, 3, 4, 100, 128, 200, 251, 252, 255};
  std::mt19937 random(4711);
  std::vector<uint16_t> dst = Destinations(300);
  for (int round = 0; round < 40; round++) {
    std::vector<uint8_t> coverage = CoverageRuns(random, 300);
    for (int m : mods) {
      uint32_t paint = Packed(round + 7, m);
      XGradient g = SolidRow(paint);
      for (int start = 0; start < 2; start++) {
        int count = 300 - start - round % 3;
        ASSERT_EQ(CheckRow(
                      dst, start, count,
                      [&](XSurfaceMemory* d, int n) {
                        XSurfaceMemory src{coverage.data() + start,
                                           1,
                                           0,
                                           nullptr,
                                           0,
                                           0,
                                           nullptr};
                        VqScreenCopyAlpha8RowSolidBlend(d, &src, n, &g);
                      },
                      [&](int i, uint16_t d) {
                        return RefCoverage(paint, coverage[i], d);
                      }),
                  "")
            << "round " << round << " modulation " << m << " start " << start;
      }
    }
  }
}

} // namespace
