// The translucent fill and the anti-aliased rasteriser on their own
// (pixel_loops.h), each beside memset of the same bytes, for callgrind's
// instructions per pixel: blended pixels of the clock's four panels
// (bench/callgrind_update.sh) and covered pixels of the six digit outlines
// (bench/callgrind_outlines.sh). The label gives the pixels the figures are
// divided by.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_heap.h"
#include "pixel_loops.h"

namespace {

using namespace pixel_loops;

constexpr int Rounds = 30;

void Pixels(benchmark::State& aState, int aPixels) {
  aState.SetLabel(std::to_string(aPixels) + " pixels");
}

// The digits' outlines at the middle of a morph, rasterised once to count
// what they cover.
struct Digits {
  BenchHeap heap{1 << 20};
  digit_frame::DigitPaths paths;
  std::unique_ptr<Coverage> coverage = std::make_unique<Coverage>();
  bool built = false;
  int covered = 0;

  Digits() {
    paths.Rebuild(0.5f);
    built = BuildOutlines(paths, coverage.get());
    ClearAreas(coverage.get());
    RasteriseDigits(coverage.get());
    covered = CoveredPixels(*coverage);
  }
};

} // namespace

// Not inlined and not static: callgrind counts from their entries.
__attribute__((noinline)) void CountedPanelBlend(uint16_t* aScreen) {
  BlendPanels(aScreen);
}

__attribute__((noinline)) void CountedPanelMemset(uint16_t* aPlain,
                                                  uint8_t aByte) {
  MemsetPanels(aPlain, aByte);
}

__attribute__((noinline)) void CountedDigitRaster(Coverage* aCoverage) {
  RasteriseDigits(aCoverage);
}

__attribute__((noinline)) void
CountedCoverageMemset(uint8_t* aPlain, uint8_t aByte, int aBytes) {
  memset(aPlain, aByte, aBytes);
}

namespace {

void BM_GfxPanelBlendCounted(benchmark::State& aState) {
  std::vector<uint16_t> screen(Width * Height, 0x39E7);
  for (auto _ : aState) {
    CountedPanelBlend(screen.data());
    benchmark::ClobberMemory();
  }
  Pixels(aState, PanelPixels());
}

void BM_GfxPanelMemsetCounted(benchmark::State& aState) {
  std::vector<uint16_t> plain(Width * Height);
  uint8_t byte = 0;
  for (auto _ : aState) {
    CountedPanelMemset(plain.data(), byte++);
    benchmark::ClobberMemory();
  }
  Pixels(aState, PanelPixels());
}

void BM_GfxDigitRasterCounted(benchmark::State& aState) {
  Digits digits;
  if (!digits.built) {
    aState.SkipWithError("an outline did not fit");
    return;
  }
  for (auto _ : aState) {
    aState.PauseTiming();
    ClearAreas(digits.coverage.get());
    aState.ResumeTiming();
    CountedDigitRaster(digits.coverage.get());
    benchmark::ClobberMemory();
  }
  Pixels(aState, digits.covered);
}

void BM_GfxCoverageMemsetCounted(benchmark::State& aState) {
  Digits digits;
  std::vector<uint8_t> plain(digits.covered);
  uint8_t byte = 0;
  for (auto _ : aState) {
    CountedCoverageMemset(plain.data(), byte++, digits.covered);
    benchmark::ClobberMemory();
  }
  Pixels(aState, digits.covered);
}

BENCHMARK(BM_GfxPanelBlendCounted)->Iterations(Rounds);
BENCHMARK(BM_GfxPanelMemsetCounted)->Iterations(Rounds);
BENCHMARK(BM_GfxDigitRasterCounted)->Iterations(Rounds);
BENCHMARK(BM_GfxCoverageMemsetCounted)->Iterations(Rounds);

} // namespace
