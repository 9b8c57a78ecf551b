// What the fuzz targets share: a quiet simulated board with a heap of its
// own, the check that stops a run where it fails, and the input read as a
// 16-bit string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim_soc.h"
#include "vqheap.h"
#include "vqtypes.h"

// A fresh board whose console goes nowhere, with a heap of aHeapBytes.
inline void StartFuzzBoard(int aHeapBytes) {
  sim::Config config;
  config.console = [](char, void*) {};
  sim::PowerUp(config);
  static std::vector<uint32_t> heap;
  heap.assign(aHeapBytes / 4, 0);
  VqInitHeap(0);
  VqAddHeapMemoryPool(heap.data(), aHeapBytes);
}

// Stops the run at a broken expectation, where the fuzzer reports it.
inline void Require(bool aCondition) {
  if (!aCondition) __builtin_trap();
}

// Two bytes a character, low byte first; an odd byte at the end is left
// out. The string ends with a 0 and the vector holds exactly that, so
// reading past the terminator leaves the allocation.

inline std::vector<XChar> FuzzString(const uint8_t* aData, size_t aSize) {
  const size_t count = aSize / 2;
  std::vector<XChar> text(count + 1, 0);
  for (size_t i = 0; i < count; i++)
    text[i] = (XChar)(aData[2 * i] | aData[2 * i + 1] << 8);
  return text;
}
