// The row workers on a full 480 x 272 screen: a solid fill against memset of
// the same bytes and a plain copy against memcpy, both timed in the same
// iterations; blended copies and the alpha-blended fill in pixels per
// second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vqgfxsoftware.h"

namespace {

// Runs single row workers over a whole screen through VqEmulateFill and VqEmulateCopy, each
// followed in the same iteration by a memset or memcpy as the baseline. Three clock readings split
// an iteration into work and baseline, which are summed over the run and turned into counters at
// the end. The library's own time column holds both parts, so only the counters tell them apart.
// CopyAgainstMemcpy and Blend carry the shared loops, and the short functions after them just
// choose worker, surface format and colour.
constexpr int Width = 480, Height = 272, Pixels = Width * Height;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration aTime) {
  return std::chrono::duration<double>(aTime).count();
}

// Four equal corner colours make a gradient that is constant over the whole screen. The alpha is
// the top byte.
XGradient Solid(uint32_t aColor) {
  const uint32_t c[4] = {aColor, aColor, aColor, aColor};
  XGradient g;
  VqInitColorGradient(Width, Height, c, &g);
  return g;
}

// Source of a copy: an opaque pattern, or one with every alpha.
std::vector<uint32_t> NativeSource(bool aTranslucent) {
  std::vector<uint32_t> s(Pixels);
  // As 7 is odd, i * 7 % 256 runs through all 256 alphas in every 256 pixels. The colour is a
  // multiplicative hash whose unsigned product may wrap: i = 1 gives alpha 7 and colour 0x9E3779,
  // so the pixel is 0x079E3779.
  for (int i = 0; i < Pixels; i++)
    s[i] = (aTranslucent ? uint32_t(i * 7 % 256) << 24 : 0xFF000000u) |
           uint32_t(i * 2654435761u >> 8 & 0xFFFFFF);
  return s;
}

void BM_GfxScreenFillSolid(benchmark::State& aState) {
  std::vector<uint16_t> screen(Pixels), plain(Pixels);
  XSurfaceMemory mem{screen.data(), 2, Width * 2, nullptr, 0, 0, nullptr};
  XGradient g = Solid(0xFF3366CC);
  Clock::duration fill{}, base{};
  for (auto _ : aState) {
    Clock::time_point t0 = Clock::now();
    VqEmulateFill(&mem, 0, 0, Width, Height, &g, 0, 0, VqScreenFillRowSolid);
    // The barrier comes before the clock is read, so that the compiler cannot move the fill's
    // stores out of the interval being timed.
    benchmark::ClobberMemory();
    Clock::time_point t1 = Clock::now();
    std::memset(plain.data(), 0x5A, Pixels * 2);
    benchmark::ClobberMemory();
    Clock::time_point t2 = Clock::now();
    fill += t1 - t0;
    base += t2 - t1;
  }
  benchmark::DoNotOptimize(screen.data());
  benchmark::DoNotOptimize(plain.data());
  // Baseline time over work time, that is relative speed: a fill of 200 us beside a memset of 100
  // us gives 0.5, and higher is better. The other ratios here are formed the same way.
  aState.counters["fill/memset"] = Seconds(base) / Seconds(fill);
  aState.counters["Mpixel/s"] =
      Pixels * (double)aState.iterations() / Seconds(fill) / 1e6;
}

// A copy between two surfaces of the same format, against memcpy of the
// same bytes.
template <typename Pixel>
void CopyAgainstMemcpy(benchmark::State& aState, XCopyWorker aWorker) {
  // Pixel sets both the bytes per pixel and the pitch (960 bytes a row for uint16_t, 1920 for
  // uint32_t), so it has to match the format that aWorker handles.
  std::vector<Pixel> src(Pixels), dst(Pixels), plain(Pixels);
  for (int i = 0; i < Pixels; i++)
    src[i] = (Pixel)(i * 2654435761u);
  XSurfaceMemory s{
      src.data(), sizeof(Pixel), Width * (int)sizeof(Pixel), nullptr, 0,
      0,          nullptr};
  XSurfaceMemory d{
      dst.data(), sizeof(Pixel), Width * (int)sizeof(Pixel), nullptr, 0,
      0,          nullptr};
  Clock::duration copy{}, base{};
  for (auto _ : aState) {
    Clock::time_point t0 = Clock::now();
    VqEmulateCopy(&d, &s, 0, 0, Width, Height, 0, 0, nullptr, 0, 0, aWorker);
    benchmark::ClobberMemory();
    Clock::time_point t1 = Clock::now();
    std::memcpy(plain.data(), src.data(), Pixels * sizeof(Pixel));
    benchmark::ClobberMemory();
    Clock::time_point t2 = Clock::now();
    copy += t1 - t0;
    base += t2 - t1;
  }
  benchmark::DoNotOptimize(dst.data());
  benchmark::DoNotOptimize(plain.data());
  aState.counters["copy/memcpy"] = Seconds(base) / Seconds(copy);
  aState.counters["Mpixel/s"] =
      Pixels * (double)aState.iterations() / Seconds(copy) / 1e6;
}

void BM_GfxScreenCopyRGB565(benchmark::State& aState) {
  CopyAgainstMemcpy<uint16_t>(aState, VqScreenCopyRGB565Row);
}
void BM_GfxCopyNative(benchmark::State& aState) {
  CopyAgainstMemcpy<uint32_t>(aState, VqCopyNativeRow);
}

// Blends: pixels per second, and the cost per pixel relative to memcpy of
// the destination's bytes (the memory traffic every blend has anyway).
void Blend(benchmark::State& aState, bool aScreen, XCopyWorker aCopy,
           XFillWorker aFill, uint32_t aColor) {
  // The caller passes either aCopy or aFill and nullptr for the other; aCopy wins if it is set.
  // The destination is not reset between iterations, so each blend works on the result of the one
  // before.
  std::vector<uint32_t> src = NativeSource(true);
  std::vector<uint32_t> native(Pixels, 0xFF102030), plain(Pixels);
  std::vector<uint16_t> screen(Pixels, 0x1234);
  XSurfaceMemory s{src.data(), 4, Width * 4, nullptr, 0, 0, nullptr};
  XSurfaceMemory d =
      aScreen
          ? XSurfaceMemory{screen.data(), 2, Width * 2, nullptr, 0, 0, nullptr}
          : XSurfaceMemory{native.data(), 4, Width * 4, nullptr, 0, 0, nullptr};
  XGradient g = Solid(aColor);
  // The baseline moves as many bytes as the destination holds: 261120 for the RGB565 screen,
  // 522240 for a native surface. Both src and plain have four bytes per pixel, so either length
  // fits.
  int bytes = Pixels * (aScreen ? 2 : 4);
  Clock::duration work{}, base{};
  for (auto _ : aState) {
    Clock::time_point t0 = Clock::now();
    if (aCopy)
      VqEmulateCopy(&d, &s, 0, 0, Width, Height, 0, 0, &g, 0, 0, aCopy);
    else
      VqEmulateFill(&d, 0, 0, Width, Height, &g, 0, 0, aFill);
    benchmark::ClobberMemory();
    Clock::time_point t1 = Clock::now();
    std::memcpy(plain.data(), src.data(), bytes);
    benchmark::ClobberMemory();
    Clock::time_point t2 = Clock::now();
    work += t1 - t0;
    base += t2 - t1;
  }
  benchmark::DoNotOptimize(native.data());
  benchmark::DoNotOptimize(screen.data());
  aState.counters["Mpixel/s"] =
      Pixels * (double)aState.iterations() / Seconds(work) / 1e6;
  aState.counters["blend/memcpy"] = Seconds(base) / Seconds(work);
}

void BM_GfxScreenCopyNativeBlend(benchmark::State& aState) {
  Blend(aState, true, VqScreenCopyNativeRowBlend, nullptr, 0xFFFFFFFF);
}
void BM_GfxScreenCopyNativeSolidBlend(benchmark::State& aState) {
  // Alpha 0xB0 is 176 of 255, so this gradient is translucent, unlike the opaque white in the
  // plain blend above.
  Blend(aState, true, VqScreenCopyNativeRowSolidBlend, nullptr, 0xB0FFFFFF);
}
void BM_GfxCopyNativeBlend(benchmark::State& aState) {
  Blend(aState, false, VqCopyNativeRowBlend, nullptr, 0xFFFFFFFF);
}
void BM_GfxScreenFillBlend(benchmark::State& aState) {
  // With aCopy null, Blend takes the fill branch; the source pixels then serve only the memcpy
  // baseline.
  Blend(aState, true, nullptr, VqScreenFillRowSolidBlend, 0x80CC6633);
}
void BM_GfxFillBlend(benchmark::State& aState) {
  Blend(aState, false, nullptr, VqFillRowSolidBlend, 0x80CC6633);
}

BENCHMARK(BM_GfxScreenFillSolid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfxScreenCopyRGB565)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfxCopyNative)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfxScreenCopyNativeBlend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfxScreenCopyNativeSolidBlend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfxCopyNativeBlend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfxScreenFillBlend)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfxFillBlend)->Unit(benchmark::kMicrosecond);

} // namespace
