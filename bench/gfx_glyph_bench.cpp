// Glyph decoding against a copy of the decoded bytes into the same rows,
// both timed in the same iterations: the ten digits of a 24-pixel-high font
// with an 18-pixel advance, at each colour depth.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "resource_records.h"
#include "segment_font.h"
#include "vqextpxl_RGB565.h"
#include "vqfntaccess.h"
#include "vqheap.h"

namespace {

// Builds a font in memory, decodes its digits into one small surface and copies the same digits'
// unpacked coverage there with memcpy. Each iteration times the two halves separately and adds
// them to running sums. The counters come from those sums, since the library's own time column
// covers both halves together.
double Seconds(std::chrono::steady_clock::duration aTime) {
  return std::chrono::duration<double>(aTime).count();
}

void BM_GlyphDecode(benchmark::State& aState) {
  static std::vector<uint32_t> pool(1 << 16);
  VqInitHeap(0);
  VqAddHeapMemoryPool(pool.data(), (int)(4 * pool.size()));

  int colors = (int)aState.range(0);
  auto font = encoders::MakeFont(encoders::SegmentFont(colors, 24));
  XHandle handle = VqFntOpen(font->Record());
  std::vector<const encoders::GlyphSource*> digits;
  // The same font again, for its unpacked coverage. The digits list points into it, so it has to
  // outlive the loop and its glyph list must not change.
  encoders::FontSource source = encoders::SegmentFont(colors, 24);
  for (const encoders::GlyphSource& glyph : source.Glyphs)
    if (glyph.CharCode >= '0' && glyph.CharCode <= '9')
      digits.push_back(&glyph);

  // A glyph cache surface: 256 bytes per row.
  constexpr int Pitch = 256;
  std::vector<uint8_t> cache(Pitch * 32);
  XSurfaceMemory memory{cache.data(), 1, Pitch, nullptr, 0, 0, nullptr};

  using Clock = std::chrono::steady_clock;
  Clock::duration decodeTime{}, copyTime{};
  int64_t pixels = 0;
  for (auto _ : aState) {
    Clock::time_point start = Clock::now();
    for (const encoders::GlyphSource* glyph : digits)
      VqFntLoadGlyph(handle, glyph->CharCode, &memory);
    Clock::time_point middle = Clock::now();
    for (const encoders::GlyphSource* glyph : digits)
      for (int y = 0; y < glyph->Height; y++)
        std::memcpy(cache.data() + y * Pitch,
                    glyph->Coverage.data() + y * glyph->Width, glyph->Width);
    Clock::time_point end = Clock::now();
    benchmark::ClobberMemory();
    decodeTime += middle - start;
    copyTime += end - middle;
  }
  // One set of digits, not multiplied by the iterations, because the bits below are summed over
  // one set too.
  for (const encoders::GlyphSource* glyph : digits)
    pixels += glyph->Width * glyph->Height;

  double glyphs = (double)digits.size() * (double)aState.iterations();
  aState.counters["glyphs/s"] = glyphs / Seconds(decodeTime);
  aState.counters["memcpy_glyphs/s"] = glyphs / Seconds(copyTime);
  // Time over time: 3 means that decoding takes three times as long as the copy.
  aState.counters["decode/memcpy_time"] = Seconds(decodeTime) / Seconds(copyTime);
  const std::vector<encoders::GlyphRecord>& records = font->Data().Glyphs;
  double bits = 0;
  // A glyph's size is the distance to the next record's Pixel, so the last record serves only as
  // an end: 100 followed by 196 gives 96 bits.
  for (size_t i = 0; i + 1 < records.size(); i++)
    if (records[i].CharCode >= '0' && records[i].CharCode <= '9')
      bits += records[i + 1].Pixel - records[i].Pixel;
  aState.counters["bits/pixel"] = bits / (double)pixels;
  VqDoneHeap();
}

BENCHMARK(BM_GlyphDecode)->Arg(16)->Arg(4)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
