// A new heap after a run that never shut down: whatever the runtime kept in
// the old pool is forgotten, so that none of it is touched once that memory
// serves something else, and the new run counts from zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "console_capture.h"
#include "object_classes.h"
#include "vqheap.h"
#include "vqobject.h"
#include "vqresource.h"
#include "vqslot.h"
#include "vqstring.h"
#include "vqtimer.h"

using namespace object_test;

namespace {

constexpr int PoolBytes = 256 * 1024;
const int SomeResource = 0;

void Ignore(XObject, XObject) {}
void IgnoreTimer(XHandle) {}

struct LeftRun {
  XObject object;
  XTimer* timer;
};

// Records of every kind the runtime keeps, left as a run stopped among
// them: a locked object, posted and idle signals, an observer, a running
// timer, a string and a resource record.
LeftRun LeaveARunBehind() {
  XObject object = VqNewObjectIndirect(&__vmt_TestBase, 1);
  VqLockObject(object);
  VqPostSignal(XSlot{object, Ignore}, nullptr);
  VqIdleSignal(XSlot{object, Ignore}, object);
  VqAttachObserver(XSlot{object, Ignore}, 7);
  XTimer* timer = VqCreateTimer(IgnoreTimer, 0);
  VqStartTimer(timer, 100, 100);
  VqNewStringAnsi("left behind");
  VqRegisterResource(object, &SomeResource);
  return {object, timer};
}

XInt32 Counted() {
  return VqObjectsMemory + VqNoOfObjects + VqStringsMemory + VqNoOfStrings +
         VqResourcesMemory;
}

TEST(HeapRestart, ANewHeapForgetsWhatTheRuntimeKeptInTheOldOne) {
  ConsoleCapture console;
  std::vector<uint32_t> first(PoolBytes / 4), second(PoolBytes / 4);
  VqInitHeap(0);
  ASSERT_TRUE(VqAddHeapMemoryPool(first.data(), PoolBytes));
  LeaveARunBehind();
  ASSERT_GT(Counted(), 0);
  std::fill(first.begin(), first.end(), 0xA5A5A5A5u);

  VqInitHeap(0);
  ASSERT_TRUE(VqAddHeapMemoryPool(second.data(), PoolBytes));
  EXPECT_EQ(Counted(), 0);
  for (XInt32 peak : {VqObjectsMemoryPeak, VqStringsMemoryPeak,
                      VqResourcesMemoryPeak, VqMemoryPeak})
    EXPECT_EQ(peak, 0);
  EXPECT_FALSE(VqAnyPendingSignals());
  EXPECT_EQ(VqNextTimerExpiration(), 0x7FFFFFFF);
  EXPECT_EQ(VqProcessTimers(), 0);
  EXPECT_EQ(VqProcessSignals(), 0);
  EXPECT_EQ(VqReclaimMemory(), 0);

  // The new run keeps its own records, and gives them all back when it
  // ends in order.
  const LeftRun run = LeaveARunBehind();
  EXPECT_EQ(VqNextTimerExpiration(), 100);
  VqDestroyTimer(run.timer);
  VqDeregisterResource(run.object);
  VqUnlockObject(run.object);
  EXPECT_EQ(VqReclaimMemory(), 2) << "the object and the string";
  EXPECT_EQ(Counted(), 0);
  EXPECT_EQ(console.Take(), "");
  VqDoneHeap();
}

} // namespace
