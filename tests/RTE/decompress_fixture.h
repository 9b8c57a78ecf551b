// Shared by the decompression tests: a heap of its own for every test, test
// data, streams built code by code, and destinations fenced by guard bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console_capture.h"
#include "lzw.h"
#include "test_heap.h"
#include "vqresource.h"

namespace decompress_test {

using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint32_t>;

constexpr int WorkBufferSize = 15610;
constexpr uint8_t Guard = 0xA5;
constexpr int GuardBytes = 64;

inline Bytes RandomBytes(size_t aSize, uint32_t aSeed) {
  std::mt19937 random(aSeed);
  Bytes bytes(aSize);
  for (uint8_t& byte : bytes)
    byte = (uint8_t)random();
  return bytes;
}

// English-like text: words from a small vocabulary, as string tables hold.
inline Bytes TextBytes(size_t aSize, uint32_t aSeed) {
  static const char* const words[] = {
      "the ",     "clock ", "shows ", "hours ", "minutes ", "and ",
      "seconds ", "as ",    "six ",   "large ", "digits. ", "Set "};
  std::mt19937 random(aSeed);
  Bytes bytes;
  while (bytes.size() < aSize)
    for (const char* c = words[random() % 12]; *c && bytes.size() < aSize; c++)
      bytes.push_back((uint8_t)*c);
  return bytes;
}

// RGB565 pixels of a diagonal gradient, little-endian, as bitmap frames hold.
inline Bytes GradientBytes(int aWidth, int aHeight) {
  Bytes bytes;
  for (int y = 0; y < aHeight; y++)
    for (int x = 0; x < aWidth; x++) {
      uint16_t red = (uint16_t)(x * 31 / (aWidth > 1 ? aWidth - 1 : 1));
      uint16_t green = (uint16_t)((x + y) * 63 / (aWidth + aHeight));
      uint16_t blue = (uint16_t)(y * 31 / (aHeight > 1 ? aHeight - 1 : 1));
      uint16_t pixel = (uint16_t)(red | green << 5 | blue << 11);
      bytes.push_back((uint8_t)pixel);
      bytes.push_back((uint8_t)(pixel >> 8));
    }
  return bytes;
}

// A stream written code by code at the widths the caller states.
struct Codes {
  lzw::StreamWriter writer;
  Codes& operator()(uint32_t aCode, int aWidth = 9) {
    writer.Put(aCode, aWidth);
    return *this;
  }
  Words Finish() const { return writer.Finish(); }
};

// Every test starts with an empty heap and no work buffer, and ends with the
// work buffer released and the heap sound.
class DecompressTest : public testing::Test {
protected:
  static constexpr int HeapSize = 256 * 1024;

  ~DecompressTest() override {
    VqReleaseDecompressBuffers();
    heap.ExpectResourcesBack();
  }

  // Expands aStream, given as exactly its bytes, into aSize bytes of output
  // fenced by guard bytes; fails the test when a guard byte changed.
  Bytes Expand(const Words& aStream, int aSize, int aStreamBytes = -1) {
    int streamBytes =
        aStreamBytes < 0 ? (int)(4 * aStream.size()) : aStreamBytes;
    Words source(aStream);
    Bytes area(GuardBytes + aSize + GuardBytes, Guard);
    produced = VqDecompress(source.data(), area.data() + GuardBytes, 0, 0,
                            aSize, streamBytes);
    ExpectGuardsIntact(area, aSize);
    return Bytes(area.begin() + GuardBytes,
                 area.begin() + GuardBytes + produced);
  }

  static void ExpectGuardsIntact(const Bytes& aArea, int aSize) {
    for (int i = 0; i < GuardBytes; i++) {
      ASSERT_EQ(aArea[i], Guard) << "written before the destination at " << i;
      ASSERT_EQ(aArea[GuardBytes + aSize + i], Guard)
          << "written after the destination at " << i;
    }
  }

  ConsoleCapture console;
  TestHeap heap{HeapSize};
  int resourcesAtStart = heap.resourcesAtStart;
  int produced = 0;
};

inline std::string AsText(const Bytes& aBytes) {
  return std::string(aBytes.begin(), aBytes.end());
}

} // namespace decompress_test
