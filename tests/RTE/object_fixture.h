// Shared by the object and collector tests: a heap in host memory, the
// console, and a runtime that every test leaves empty again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "console_capture.h"
#include "object_classes.h"
#include "vqextrte.h"
#include "vqheap.h"
#include "vqobject.h"
#include "vqobjectlists.h"
#include "vqresource.h"
#include "vqslot.h"

namespace object_test {

// Drops every lock and collects with no roots: nothing survives.
inline void EmptyRuntime() {
  while (VqLockList)
    VqUnlockObject(VqLockList->Object);
  VqReclaimMemory();
}

inline int NoOfLocks() {
  int count = 0;
  for (XLockRecord* lock = VqLockList; lock; lock = lock->Next)
    count++;
  return count;
}

class ObjectTest : public testing::Test {
protected:
  ObjectTest() : pool(PoolWords) {
    VqInitHeap(0);
    EXPECT_TRUE(VqAddHeapMemoryPool(pool.data(), PoolWords * 4));
    VqSetStyles(0);
    Log.clear();
    objectsMemory = VqObjectsMemory;
    noOfObjects = VqNoOfObjects;
  }

  ~ObjectTest() override {
    PartUnderConstruction = nullptr;
    BaseFinalising = nullptr;
    EmptyRuntime();
    EXPECT_EQ(VqNoOfObjects, noOfObjects) << "objects left behind";
    EXPECT_EQ(VqObjectsMemory, objectsMemory) << "object memory left behind";
    VqSetStyles(0);
    VqDoneHeap();
  }

  template <typename Class>
  Class New(const void* aClass, XHandle aArg = 0) {
    return static_cast<Class>(VqNewObjectIndirect(aClass, aArg));
  }

  TestBase NewBase(XInt32 aId) { return New<TestBase>(&__vmt_TestBase, aId); }
  TestHolder NewHolder(XInt32 aId) {
    return New<TestHolder>(&__vmt_TestHolder, aId);
  }

  // Which of the logged finalisations name this base id.
  int DoneCount(XInt32 aId) const {
    int count = 0;
    const std::string prefix = "done base " + std::to_string(aId) + ",";
    for (const std::string& line : Log)
      count += line.rfind(prefix, 0) == 0;
    return count;
  }

  std::vector<std::string> TakeLog() {
    std::vector<std::string> log;
    log.swap(Log);
    return log;
  }

  static constexpr int PoolWords = 256 * 1024;
  ConsoleCapture console;
  std::vector<uint32_t> pool;
  XInt32 objectsMemory;
  XInt32 noOfObjects;
};

inline void ConsoleToStderr(char aChar, void*) {
  fputc(aChar, stderr);
}

// For the body of a death test: a fresh board whose console goes to stderr
// and a heap of its own.
inline void PowerUpForDeath() {
  sim::Config config;
  config.console = ConsoleToStderr;
  sim::PowerUp(config);
  static uint32_t memory[4096];
  VqInitHeap(0);
  VqAddHeapMemoryPool(memory, sizeof(memory));
}

inline void ExhaustHeap() {
  while (VqAlloc(4))
    ;
}

// What a halting report leaves on the console, as a death-test pattern.
inline std::string HaltPattern(const std::string& aErrorLine) {
  std::string pattern;
  for (char c : aErrorLine) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
      pattern += '\\';
    pattern += c;
  }
  return pattern + "\r\n.*PANIC: System halted\r\n";
}

} // namespace object_test
