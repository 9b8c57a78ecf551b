// Shared by the signal, observer and timer tests: a heap in host memory, the
// console, error reports line by line and death tests that show the
// console on stderr.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "console_capture.h"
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

inline void ConsoleToStderr(char aChar, void*) {
  fputc(aChar, stderr);
}

// For the body of a death test: a fresh SoC whose console goes to stderr
// and a heap with no memory left.
inline void PowerUpWithExhaustedHeap() {
  sim::Config config;
  config.console = ConsoleToStderr;
  sim::PowerUp(config);
  StartHeapForDeath<4 * 1024>();
  while (VqAlloc(4))
    ;
}

inline void PowerUpWithConsoleOnStderr() {
  sim::Config config;
  config.console = ConsoleToStderr;
  sim::PowerUp(config);
}

// What a halting report leaves on the console: the error line, the
// documentation line and the panic message.
inline std::string HaltPattern(const std::string& aErrorLine) {
  std::string pattern;
  for (char c : aErrorLine) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
      pattern += '\\';
    pattern += c;
  }
  return pattern + ".*PANIC: System halted\r\n";
}

} // namespace slot_test
