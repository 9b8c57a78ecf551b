// A heap of its own for a test: a pool in host memory that the system heap
// uses from construction to destruction, the memory counters as they stood
// when it started, a heap for the child of a death test, and the console's
// reports of what went wrong.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vqheap.h"
#include "vqobject.h"

class TestHeap {
public:
  explicit TestHeap(int aBytes) : pool(aBytes / 4) {
    VqInitHeap(0);
    EXPECT_TRUE(VqAddHeapMemoryPool(pool.data(), aBytes));
  }

  // Runs after the owner's tear-down, so whatever the test left is freed.
  ~TestHeap() {
    EXPECT_TRUE(VqVerifyHeap());
    VqDoneHeap();
  }

  TestHeap(const TestHeap&) = delete;
  TestHeap& operator=(const TestHeap&) = delete;

  // The checks at the end of a test, once its owner has freed what it made.
  void ExpectResourcesBack(const char* aWhat = "resources left behind") const {
    EXPECT_EQ(VqResourcesMemory, resourcesAtStart) << aWhat;
  }
  void ExpectObjectsBack() const {
    EXPECT_EQ(VqNoOfObjects, noOfObjectsAtStart) << "objects left behind";
    EXPECT_EQ(VqObjectsMemory, objectsAtStart) << "object memory left behind";
  }
  void ExpectStringsBack() const {
    EXPECT_EQ(VqNoOfStrings, noOfStringsAtStart) << "strings left behind";
    EXPECT_EQ(VqStringsMemory, stringsAtStart) << "string memory left behind";
  }

  const XInt32 resourcesAtStart = VqResourcesMemory;
  const XInt32 objectsAtStart = VqObjectsMemory;
  const XInt32 noOfObjectsAtStart = VqNoOfObjects;
  const XInt32 stringsAtStart = VqStringsMemory;
  const XInt32 noOfStringsAtStart = VqNoOfStrings;

private:
  std::vector<uint32_t> pool;
};

// For the child of a death test, which ends without running destructors:
// a heap on memory that lasts as long as the process.
template <int Bytes>
void StartHeapForDeath() {
  static uint32_t memory[Bytes / 4];
  VqInitHeap(0);
  VqAddHeapMemoryPool(memory, Bytes);
}

// Blocks the system heap has handed out and not yet taken back.
inline int UsedBlocks() {
  int used = 0;
  VqGetHeapInfo(nullptr, nullptr, nullptr, &used, nullptr, nullptr, nullptr,
                nullptr, nullptr, nullptr);
  return used;
}

// The console's text line by line, each with its line end, without the
// documentation line that follows every error report.
inline std::vector<std::string> ReportLines(const std::string& aConsole) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < aConsole.size();) {
    size_t end = aConsole.find('\n', at);
    end = end == std::string::npos ? aConsole.size() : end + 1;
    std::string line = aConsole.substr(at, end - at);
    if (line.rfind("For details please visit ", 0) != 0) lines.push_back(line);
    at = end;
  }
  return lines;
}

// Only the error reports of the console's text, one line each.
inline std::string ErrorLines(const std::string& aConsole) {
  std::string errors;
  for (const std::string& line : ReportLines(aConsole))
    if (line.rfind("VEQA ERROR", 0) == 0 && line.back() == '\n') errors += line;
  return errors;
}
