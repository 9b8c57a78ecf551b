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
#include "vqextrte.h"
#include "vqheap.h"
#include "vqobject.h"

namespace slot_test {

inline std::vector<std::string> Lines(const std::string& aText) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < aText.size();) {
    size_t end = aText.find('\n', at);
    end = end == std::string::npos ? aText.size() : end + 1;
    lines.push_back(aText.substr(at, end - at));
    at = end;
  }
  return lines;
}

inline int UsedBlocks() {
  int used = 0;
  VqGetHeapInfo(nullptr, nullptr, nullptr, &used, nullptr, nullptr, nullptr,
                nullptr, nullptr, nullptr);
  return used;
}

class RuntimeTest : public testing::Test {
protected:
  RuntimeTest() : pool(PoolWords) {
    VqInitHeap(0);
    EXPECT_TRUE(VqAddHeapMemoryPool(pool.data(), PoolWords * 4));
    objectsMemory = VqObjectsMemory;
  }
  ~RuntimeTest() override { VqDoneHeap(); }

  // The error lines since the last call, without the documentation line
  // after each.
  std::vector<std::string> Reports() {
    std::vector<std::string> reports;
    for (const std::string& line : Lines(console.Take()))
      if (line.rfind("For details please visit ", 0) != 0)
        reports.push_back(line);
    return reports;
  }

  // Object memory counted since the fixture started.
  int ObjectsMemoryDelta() const { return VqObjectsMemory - objectsMemory; }

  static constexpr int PoolWords = 16384;
  ConsoleCapture console;
  std::vector<uint32_t> pool;
  int objectsMemory;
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
  static uint32_t memory[1024];
  VqInitHeap(0);
  VqAddHeapMemoryPool(memory, sizeof(memory));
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
