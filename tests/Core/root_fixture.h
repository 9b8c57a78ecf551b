// Shared by the root, event and timer tests: the simulated board with its
// console, a heap of their own, the millisecond tick under the test's
// control, and a runtime that every test leaves empty again.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "console_capture.h"
#include "death_test.h"
#include "test_heap.h"
#include "vq_bsp_clock.h"
#include "vqobjectlists.h"
#include "vqobject.h"
#include "vqslot.h"
#include "vqtimer.h"

// Points and rectangles compare and print as values in the tests.
inline bool operator==(const XPoint& a, const XPoint& b) {
  return a.X == b.X && a.Y == b.Y;
}
inline bool operator==(const XRect& a, const XRect& b) {
  return a.Point1 == b.Point1 && a.Point2 == b.Point2;
}
inline void PrintTo(const XPoint& a, std::ostream* aOut) {
  *aOut << "(" << a.X << ", " << a.Y << ")";
}
inline void PrintTo(const XRect& a, std::ostream* aOut) {
  *aOut << "(" << a.Point1.X << ", " << a.Point1.Y << ", " << a.Point2.X
        << ", " << a.Point2.Y << ")";
}

namespace core_test {

inline XRect Rect(XInt32 aX1, XInt32 aY1, XInt32 aX2, XInt32 aY2) {
  return XRect{{aX1, aY1}, {aX2, aY2}};
}

class CoreTest : public testing::Test {
protected:
  CoreTest() { SetTicks(1000); }

  ~CoreTest() override {
    CollectEverything();
    heap.ExpectObjectsBack();
  }

  // Unlocks all and collects: every object of the test is finalised.
  static void CollectEverything() {
    while (VqLockList)
      VqUnlockObject(VqLockList->Object);
    VqDiscardSignals();
    VqReclaimMemory();
  }

  static void SetTicks(XUInt32 aTicks) { VeQaSystemTicks = aTicks; }

  // Moves the tick on and fires what expired, as a pass of the main loop.
  static int PassAt(XUInt32 aTicks) {
    SetTicks(aTicks);
    return VqProcessTimers();
  }

  template <typename Class>
  static Class Locked(Class aObject) {
    VqLockObject(aObject);
    return aObject;
  }

  static constexpr int PoolBytes = 1024 * 1024;
  ConsoleCapture console;
  TestHeap heap{PoolBytes};
};

// For the body of a death test: a fresh board whose console goes to stderr
// and a heap of its own.
inline void PowerUpForDeath() {
  PowerUpWithConsoleOnStderr();
  StartHeapForDeath<256 * 1024>();
}

} // namespace core_test
