// Shared by the object and collector tests: a heap in host memory, the
// console, and a runtime that every test leaves empty again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console_capture.h"
#include "death_test.h"
#include "object_classes.h"
#include "test_heap.h"
#include "vqextrte.h"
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
  ObjectTest() {
    VqSetStyles(0);
    Log.clear();
  }

  ~ObjectTest() override {
    PartUnderConstruction = nullptr;
    BaseFinalising = nullptr;
    EmptyRuntime();
    heap.ExpectObjectsBack();
    VqSetStyles(0);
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
  TestHeap heap{PoolWords * 4};
};

// For the body of a death test: a fresh board whose console goes to stderr
// and a heap of its own.
inline void PowerUpForDeath() {
  PowerUpWithConsoleOnStderr();
  StartHeapForDeath<16 * 1024>();
}

inline void ExhaustHeap() {
  while (VqAlloc(4))
    ;
}

} // namespace object_test
