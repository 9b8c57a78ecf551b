// Shared by the signal, observer and timer tests: a heap in host memory, the
// console, error reports line by line and death tests that show the
// console on stderr.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_capture.h"
#include "death_test.h"
#include "test_heap.h"
#include "vqextrte.h"

namespace slot_test {

class RuntimeTest : public testing::Test {
protected:
  // The error lines since the last call, without the documentation line
  // after each.
  std::vector<std::string> Reports() { return ReportLines(console.Take()); }

  // Object memory counted since the fixture started.
  int ObjectsMemoryDelta() const {
    return VqObjectsMemory - heap.objectsAtStart;
  }

  static constexpr int PoolWords = 16384;
  ConsoleCapture console;
  TestHeap heap{PoolWords * 4};
};

// For the body of a death test: a fresh SoC whose console goes to stderr
// and a heap with no memory left.
inline void PowerUpWithExhaustedHeap() {
  PowerUpWithConsoleOnStderr();
  StartHeapForDeath<4 * 1024>();
  while (VqAlloc(4))
    ;
}

} // namespace slot_test
