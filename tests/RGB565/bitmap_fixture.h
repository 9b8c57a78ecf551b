// Shared by the bitmap and font resource tests: a powered-up board with a
// heap of its own, test pixels and the set-up of death tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console_capture.h"
#include "death_test.h"
#include "resource_records.h"
#include "sim_soc.h"
#include "test_heap.h"
#include "vqextbmp_RGB565.h"
#include "vqextrte.h"
#include "vqextfnt.h"
#include "vqextpxl_RGB565.h"
#include "vqresource.h"

namespace resource_test {

using encoders::BitmapFormat;

// Every test starts with an empty heap and ends with the decompression
// buffer released, the resource memory back where it was and the heap
// sound.
class ResourceTest : public testing::Test {
protected:
  static constexpr int HeapSize = 512 * 1024;

  ~ResourceTest() override {
    VqReleaseDecompressBuffers();
    heap.ExpectResourcesBack();
  }

  ConsoleCapture console;
  TestHeap heap{HeapSize};
  int resourcesAtStart = heap.resourcesAtStart;
};

// Random pixels of a format in its loaded layout.
inline std::vector<uint32_t> RandomPixels(BitmapFormat aFormat, int aCount,
                                          uint32_t aSeed) {
  std::mt19937 random(aSeed);
  std::vector<uint32_t> pixels(aCount);
  for (uint32_t& p : pixels) {
    p = random();
    if (aFormat == BitmapFormat::RGB565)
      p &= 0xFFFF;
    else if (aFormat != BitmapFormat::RGBA8888)
      p &= 0xFF;
  }
  return pixels;
}

// Smooth pixels with long runs, as pictures hold: compresses well and runs
// the decoder through table resets.
inline std::vector<uint32_t> GradientPixels(BitmapFormat aFormat, int aWidth,
                                            int aHeight) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < aHeight; y++)
    for (int x = 0; x < aWidth; x++) {
      uint32_t r = x * 255 / aWidth, g = y * 255 / aHeight, b = (x + y) & 0xFF;
      switch (aFormat) {
      case BitmapFormat::RGBA8888:
        pixels.push_back((x * 7 & 0xFF) << 24 | r << 16 | g << 8 | b);
        break;
      case BitmapFormat::RGB565:
        pixels.push_back((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
        break;
      default:
        pixels.push_back((x / 4 + y / 4) & 0xFF);
      }
    }
  return pixels;
}

inline encoders::BitmapSource Source(BitmapFormat aFormat, int aWidth,
                                     int aHeight, int aFrames,
                                     bool aCompressed, uint32_t aSeed = 1) {
  encoders::BitmapSource source;
  source.Format = aFormat;
  source.Width = aWidth;
  source.Height = aHeight;
  source.Compressed = aCompressed;
  source.Name = "TestBitmap";
  for (int f = 0; f < aFrames; f++)
    source.Frames.push_back(
        {RandomPixels(aFormat, aWidth * aHeight, aSeed + f), {}});
  if (aFormat == BitmapFormat::Index8)
    source.Clut = RandomPixels(BitmapFormat::RGBA8888, 256, aSeed + 100);
  return source;
}

// For the body of a death test: a fresh board whose console goes to stderr
// and a heap of its own.
inline void PowerUpForDeath() {
  PowerUpWithConsoleOnStderr();
  StartHeapForDeath<64 * 1024>();
}

} // namespace resource_test
