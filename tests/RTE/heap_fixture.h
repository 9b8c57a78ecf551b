// Shared by the heap tests: pools in host memory, a view of the heap's words
// and a capture of the error reports.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console_capture.h"
#include "test_heap.h"
#include "vqheap.h"

namespace heap_test {

using Addr = uint32_t;

constexpr uint32_t USED = 1;
constexpr uint32_t PREV_FREE = 2;

// Words of the pool header, in the order the dump names them.
enum PoolField {
  Next,
  Prev,
  TotalSize,
  FreeSize,
  NoOfFreeBlocks,
  NoOfUsedBlocks,
  Start,
  Guard,
  FirstFree,
  LastFree,
  Border,
  SmallAllocCounter,
  LargeAllocCounter,
  FreeCounter
};
constexpr uint32_t PoolHeaderSize = 56;

inline Addr AddrOf(const void* aPointer) {
  return static_cast<Addr>(reinterpret_cast<uintptr_t>(aPointer));
}
inline void* PtrOf(Addr aAddress) {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(aAddress));
}
inline uint32_t& Word(Addr aAddress) {
  return *static_cast<uint32_t*>(PtrOf(aAddress));
}
inline uint32_t& Field(Addr aPool, PoolField aField) {
  return Word(aPool + 4 * aField);
}
// Header address of the block that holds aMemory.
inline Addr BlockOf(const void* aMemory) {
  return AddrOf(aMemory) - 4;
}

inline std::string Hex(Addr aAddress) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", aAddress);
  return text;
}

// The report of VqErrorPD, without the documentation line that follows.
inline std::string ErrorLine(int aCode, Addr aInfo1, int aInfo2) {
  return "VEQA ERROR: code: " + std::to_string(aCode) +
         ", info1: " + Hex(aInfo1) + ", info2: " + std::to_string(aInfo2) +
         "\n";
}

struct Block {
  Addr address;
  uint32_t size;
  bool used;
  bool prevFree;
  bool operator==(const Block&) const = default;
};

// The blocks of a sound pool, from Start to Guard.
inline std::vector<Block> Blocks(Addr aPool) {
  std::vector<Block> blocks;
  blocks.reserve(256);
  for (Addr block = Field(aPool, Start); block < Field(aPool, Guard);) {
    uint32_t header = Word(block);
    uint32_t size = header & ~3u;
    blocks.push_back(
        {block, size, (header & USED) != 0, (header & PREV_FREE) != 0});
    if (!size) break;
    block += size;
  }
  return blocks;
}

inline std::vector<Block> FreeBlocks(Addr aPool) {
  std::vector<Block> free;
  for (const Block& block : Blocks(aPool))
    if (!block.used) free.push_back(block);
  return free;
}

// The free list as its forward links give it.
inline std::vector<Addr> FreeList(Addr aPool) {
  std::vector<Addr> list;
  for (Addr block = Field(aPool, FirstFree); block && list.size() < 100000;
       block = Word(block + 4))
    list.push_back(block);
  return list;
}

// Every byte of the pool, header included.
inline std::vector<uint8_t> Snapshot(Addr aPool) {
  const uint8_t* bytes = static_cast<const uint8_t*>(PtrOf(aPool));
  return std::vector<uint8_t>(bytes, bytes + (Field(aPool, Guard) - aPool));
}

class HeapTest : public testing::Test {
protected:
  void SetUp() override { VqInitHeap(0); }
  void TearDown() override { VqDoneHeap(); }

  // Host memory for a pool of aBytes bytes starting aOffset bytes into a
  // word-aligned buffer.
  Addr Memory(int aBytes, int aOffset = 0) {
    buffers.push_back(
        std::make_unique<uint32_t[]>(std::max(aBytes, 0) / 4 + 2));
    return AddrOf(buffers.back().get()) + aOffset;
  }

  // Adds a pool of aBytes bytes (header included) and returns its address.
  Addr AddPool(int aBytes) {
    Addr pool = Memory(aBytes);
    EXPECT_TRUE(VqAddHeapMemoryPool(PtrOf(pool), aBytes));
    return pool;
  }

  // What the console received since the last call, line by line, without
  // the documentation line that follows each error report.
  std::vector<std::string> Reports() { return ReportLines(console.Take()); }
  using Lines = std::vector<std::string>;

  static Addr Alloc(int aSize) { return BlockOf(VqAllocHeapBlock(aSize)); }
  static void Free(Addr aBlock) { VqFreeHeapBlock(PtrOf(aBlock + 4)); }

  ConsoleCapture console;
  std::vector<std::unique_ptr<uint32_t[]>> buffers;
};

} // namespace heap_test
