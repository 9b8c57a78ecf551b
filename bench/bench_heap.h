// The firmware's heap on a pool of its own for a host benchmark, closed again
// when the benchmark ends.
#pragma once

#include <cstdint>
#include <vector>

#include "vqheap.h"

class BenchHeap {
public:
  explicit BenchHeap(int aBytes) : pool(aBytes / 4) {
    VqInitHeap(0);
    VqAddHeapMemoryPool(pool.data(), (int)(4 * pool.size()));
  }
  ~BenchHeap() { VqDoneHeap(); }
  BenchHeap(const BenchHeap&) = delete;
  BenchHeap& operator=(const BenchHeap&) = delete;

private:
  std::vector<uint32_t> pool;
};

// The heap's allocations so far, small and large blocks together.
inline XUInt32 HeapAllocations() {
  XUInt32 small = 0, large = 0;
  VqGetHeapInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                &small, &large, nullptr);
  return small + large;
}
