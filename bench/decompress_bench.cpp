// VqDecompress against zlib's inflate of the same data, both timed in the
// same iterations so that the ratio is not skewed by load that comes and
// goes: a 510 x 272 RGB565 gradient (contiguous, and as rows into a wider
// surface) and a string table of UTF-16 text.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "lzw.h"
#include "vqheap.h"
#include "vqresource.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int Width = 510, Height = 272;

// Diagonal gradient with a little noise in the low bits, as an artist's
// smooth background comes out of a converter.
Bytes Gradient() {
  std::mt19937 random(1);
  Bytes bytes;
  for (int y = 0; y < Height; y++)
    for (int x = 0; x < Width; x++) {
      int red = x * 31 / (Width - 1);
      int green = ((x + y) * 63 + (int)(random() % 24)) / (Width + Height);
      int blue = y * 31 / (Height - 1);
      uint16_t pixel = (uint16_t)(red | green << 5 | blue << 11);
      bytes.push_back((uint8_t)pixel);
      bytes.push_back((uint8_t)(pixel >> 8));
    }
  return bytes;
}

// String table entries: step, header, characters, 0; a step of 0 at the end.
Bytes StringTable() {
  static const char* const words[] = {"Set ",   "time ",    "date ",   "timer ",
                                      "style ", "minutes ", "seconds", "hours ",
                                      "Cancel", "OK",       "Start ",  "Stop "};
  std::mt19937 random(2);
  std::vector<uint16_t> units;
  while (units.size() < 32 * 1024 / 2) {
    std::vector<uint16_t> text;
    for (int n = 1 + (int)(random() % 4); n > 0; n--)
      for (const char* c = words[random() % 12]; *c; c++)
        text.push_back((uint16_t)*c);
    units.push_back((uint16_t)(text.size() + 3));
    units.push_back(0x5651);
    units.insert(units.end(), text.begin(), text.end());
    units.push_back(0);
  }
  units.push_back(0);
  Bytes bytes(2 * units.size());
  std::memcpy(bytes.data(), units.data(), bytes.size());
  return bytes;
}

double Seconds(std::chrono::steady_clock::duration aTime) {
  return std::chrono::duration<double>(aTime).count();
}

// aPitch 0: contiguous output; else rows of 2 x Width bytes aPitch apart.
void Compare(benchmark::State& aState, const Bytes& aData, int aPitch) {
  static std::vector<uint32_t> pool(1 << 18);
  VqInitHeap(0);
  VqAddHeapMemoryPool(pool.data(), (int)(4 * pool.size()));

  std::vector<uint32_t> stream = lzw_compress(aData.data(), aData.size());
  uLongf packedSize = compressBound(aData.size());
  Bytes packed(packedSize);
  compress2(packed.data(), &packedSize, aData.data(), aData.size(),
            Z_BEST_COMPRESSION);

  int rowLength = aPitch ? 2 * Width : 0;
  size_t span =
      aPitch ? (size_t)aPitch * (aData.size() / rowLength) : aData.size();
  Bytes out(span), inflated(aData.size());

  using Clock = std::chrono::steady_clock;
  Clock::duration vqTime{}, zlibTime{};
  for (auto _ : aState) {
    Clock::time_point start = Clock::now();
    int produced = VqDecompress(stream.data(), out.data(), rowLength, aPitch,
                                (int)aData.size(), (int)(4 * stream.size()));
    Clock::time_point middle = Clock::now();
    uLongf inflatedSize = inflated.size();
    int result =
        uncompress(inflated.data(), &inflatedSize, packed.data(), packedSize);
    Clock::time_point end = Clock::now();
    benchmark::DoNotOptimize(produced);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
    vqTime += middle - start;
    zlibTime += end - middle;
  }

  double bytes = (double)aData.size() * (double)aState.iterations();
  aState.counters["lzw_MB/s"] = bytes / Seconds(vqTime) / 1e6;
  aState.counters["zlib_MB/s"] = bytes / Seconds(zlibTime) / 1e6;
  aState.counters["lzw/zlib_speed"] = Seconds(zlibTime) / Seconds(vqTime);
  aState.counters["lzw_size%"] = 400.0 * stream.size() / aData.size();
  aState.counters["zlib_size%"] = 100.0 * packedSize / aData.size();

  VqReleaseDecompressBuffers();
  VqDoneHeap();
}

void BM_DecompressGradient(benchmark::State& aState) {
  Compare(aState, Gradient(), 0);
}
void BM_DecompressGradientRows(benchmark::State& aState) {
  Compare(aState, Gradient(), 2 * 512);
}
void BM_DecompressStringTable(benchmark::State& aState) {
  Compare(aState, StringTable(), 0);
}

BENCHMARK(BM_DecompressGradient)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecompressGradientRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecompressStringTable)->Unit(benchmark::kMicrosecond);

} // namespace
