// One line of 30 characters in the large application font with a warm glyph
// cache: recording and drawing it (VqDrawText plus the flush that runs its
// task), and measuring it, each against writing the same glyph boxes' pixels
// with memset in the same iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "TempixRes.h"
#include "vqgfx.h"
#include "vqgfxfont.h"
#include "vqgfxtasks.h"
#include "vqheap.h"

namespace {

double Seconds(std::chrono::steady_clock::duration aTime) {
  return std::chrono::duration<double>(aTime).count();
}

const XChar* Line() {
  static const char text[] = "Tempix 12:45:09 Mon 21 Dec AVA";
  static XChar line[sizeof(text)];
  for (size_t i = 0; i < sizeof(text); i++)
    line[i] = (XChar)text[i];
  return line;
}

void BM_TextLine(benchmark::State& aState) {
  static std::vector<uint32_t> pool(1 << 20);
  VqInitHeap(0);
  VqAddHeapMemoryPool(pool.data(), (int)(4 * pool.size()));
  VqMaxSurfaceCacheSize = 0x800000;
  VqMaxGlyphSurfaceWidth = 512;
  VqMaxGlyphSurfaceHeight = 256;
  VqMaxIssueTasks = 100;
  VqInitGfxCore();
  XFont* font = VqLoadFont(&TempixFontXXLRes);
  constexpr int W = 480, H = 64;
  XBitmap* bitmap = VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {W, H}, 0, 1);
  const XChar* line = Line();
  const XColor white{255, 255, 255, 255};
  const bool draw = aState.range(0) != 0;
  auto drawLine = [&] {
    VqDrawText(bitmap, font, line, 30, 0, {{0, 0}, {W, H}}, {{0, 0}, {W, H}},
               {0, -40}, 0, 0, white, white, white, white, 1);
    VqFlushBitmap(bitmap);
  };
  drawLine(); // warms the glyph cache

  // The baseline touches every pixel of the same glyph boxes once.
  std::vector<uint32_t> pixels(W * H);
  struct Box {
    int X, Y, Width, Height;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < 30; i++) {
    XGlyphMetricsRecord m{};
    VqGetGlyphMetrics(font, line[i], &m);
    const int pen = VqGetPositionAtTextColumn(font, line, 30, i, 0);
    boxes.push_back({pen + m.OriginX, 40 + m.OriginY, m.Width, m.Height});
  }

  using Clock = std::chrono::steady_clock;
  Clock::duration textTime{}, baseTime{};
  XInt32 sink = 0;
  for (auto _ : aState) {
    Clock::time_point start = Clock::now();
    if (draw)
      drawLine();
    else
      sink += VqGetTextAdvance(font, line, 30) +
              VqGetTextExtent(font, line, 30).Point2.X;
    Clock::time_point middle = Clock::now();
    for (const Box& b : boxes)
      for (int y = 0; y < b.Height; y++)
        std::memset(&pixels[(b.Y + y) * W + b.X], 0xFF, 4 * b.Width);
    Clock::time_point end = Clock::now();
    benchmark::DoNotOptimize(sink);
    benchmark::ClobberMemory();
    textTime += middle - start;
    baseTime += end - middle;
  }
  const double lines = (double)aState.iterations();
  aState.counters["lines/s"] = lines / Seconds(textTime);
  aState.counters["text/memset_time"] = Seconds(textTime) / Seconds(baseTime);
  aState.SetLabel(draw ? "draw and flush" : "advance and extent");
  VqFreeBitmap(bitmap);
  VqFreeFont(font);
  VqDoneGfxCore();
  VqDoneHeap();
}

BENCHMARK(BM_TextLine)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
