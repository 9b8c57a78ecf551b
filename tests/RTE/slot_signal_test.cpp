// Slots and signals: immediate calls, the postponed and idle queues, their
// coalescing, posting during delivery and the memory the records take.
#include <gtest/gtest.h>

#include "slot_objects.h"

namespace slot_test {
namespace {

TEST_F(SignalTest, NewSlotAndCompare) {
  XSlot slot = VqNewSlot(&x, Slot<'a'>);
  EXPECT_EQ(slot.Object, x.Object());
  EXPECT_EQ(slot.SlotProc, &Slot<'a'>);
  EXPECT_EQ(VqCompSlot(slot, SlotOf(x)), 0);
  EXPECT_EQ(VqCompSlot(slot, SlotOf(y)), 1);
  EXPECT_EQ(VqCompSlot(slot, SlotOf(x, Slot<'b'>)), 1);
  EXPECT_EQ(VqCompSlot(XSlot{}, XSlot{}), 0);
}

TEST_F(SignalTest, SignalCallsTheSlotRightAway) {
  VqSignal(SlotOf(x), s1.Object());
  EXPECT_EQ(CallLog(), Calls{"x.a(s1)"});
  EXPECT_FALSE(VqAnyPendingSignals());
}

TEST_F(SignalTest, NullSlotIsIgnoredEverywhere) {
  XSlot null = VqNewSlot(nullptr, Slot<'a'>);
  VqSignal(null, s1.Object());
  VqPostSignal(null, s1.Object());
  VqIdleSignal(null, s1.Object());
  EXPECT_FALSE(VqAnyPendingSignals());
  EXPECT_EQ(ObjectsMemoryDelta(), 0);
  int result = -1;
  EXPECT_EQ(Deliver(&result), Calls{});
  EXPECT_EQ(result, 0);
}

TEST_F(SignalTest, PostedSignalsWaitForTheSignalStep) {
  VqPostSignal(SlotOf(x), s1.Object());
  VqPostSignal(SlotOf(y), nullptr);
  EXPECT_TRUE(CallLog().empty());
  EXPECT_TRUE(VqAnyPendingSignals());
  int result = -1;
  EXPECT_EQ(Deliver(&result), (Calls{"x.a(s1)", "y.a(null)"}));
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(VqAnyPendingSignals());
  EXPECT_EQ(Deliver(&result), Calls{});
  EXPECT_EQ(result, 0);
}

// A, B, A: the second A moves to the end and carries the latest sender.
TEST_F(SignalTest, PostingAQueuedSlotMovesItToTheEnd) {
  VqPostSignal(SlotOf(x), s1.Object());
  VqPostSignal(SlotOf(y), s1.Object());
  VqPostSignal(SlotOf(x), s2.Object());
  EXPECT_EQ(Deliver(), (Calls{"y.a(s1)", "x.a(s2)"}));
}

// A slot is the pair of object and procedure.
TEST_F(SignalTest, ObjectAndProcedureTogetherIdentifyTheSlot) {
  VqPostSignal(SlotOf(x, Slot<'a'>), s1.Object());
  VqPostSignal(SlotOf(x, Slot<'b'>), s1.Object());
  VqPostSignal(SlotOf(y, Slot<'a'>), s1.Object());
  VqPostSignal(SlotOf(x, Slot<'a'>), s2.Object());
  EXPECT_EQ(Deliver(), (Calls{"x.b(s1)", "y.a(s1)", "x.a(s2)"}));
}

TEST_F(SignalTest, EachQueuedSignalTakesOneRecordOfTwentyBytes) {
  int blocks = UsedBlocks();
  VqPostSignal(SlotOf(x), nullptr);
  VqIdleSignal(SlotOf(y), nullptr);
  EXPECT_EQ(ObjectsMemoryDelta(), 40);
  EXPECT_EQ(UsedBlocks(), blocks + 2);

  // Coalescing reuses the record.
  VqPostSignal(SlotOf(x), s1.Object());
  VqIdleSignal(SlotOf(y), s1.Object());
  EXPECT_EQ(ObjectsMemoryDelta(), 40);
  EXPECT_EQ(UsedBlocks(), blocks + 2);

  // Delivered records are kept for the next signals, still counted.
  Deliver();
  Deliver();
  EXPECT_EQ(ObjectsMemoryDelta(), 40);
  VqDiscardSignals();
  EXPECT_EQ(ObjectsMemoryDelta(), 0);
  EXPECT_EQ(UsedBlocks(), blocks);
  EXPECT_TRUE(VqVerifyHeap());
}

TEST_F(SignalTest, SignalPostedDuringDeliveryIsDeliveredInTheSameStep) {
  x.action = [&](XObject) { VqPostSignal(SlotOf(y), x.Object()); };
  VqPostSignal(SlotOf(x), nullptr);
  VqPostSignal(SlotOf(z), nullptr);
  EXPECT_EQ(Deliver(), (Calls{"x.a(null)", "z.a(null)", "y.a(x)"}));
  EXPECT_FALSE(VqAnyPendingSignals());
}

// Queue x, y, z; x posts y again, which moves behind z.
TEST_F(SignalTest, RepostingDuringDeliveryMovesTheWaitingSlot) {
  x.action = [&](XObject) { VqPostSignal(SlotOf(y), s2.Object()); };
  VqPostSignal(SlotOf(x), nullptr);
  VqPostSignal(SlotOf(y), s1.Object());
  VqPostSignal(SlotOf(z), nullptr);
  EXPECT_EQ(Deliver(), (Calls{"x.a(null)", "z.a(null)", "y.a(s2)"}));
}

TEST_F(SignalTest, SlotPostingItselfDuringItsCallIsReportedAndDropped) {
  x.action = [&](XObject) { VqPostSignal(SlotOf(x), s2.Object()); };
  VqPostSignal(SlotOf(x), s1.Object());
  VqPostSignal(SlotOf(y), nullptr);
  EXPECT_EQ(Deliver(), (Calls{"x.a(s1)", "y.a(null)"}));
  EXPECT_EQ(Reports(), std::vector<std::string>{"VEQA ERROR: code: 308\n"});
  EXPECT_FALSE(VqAnyPendingSignals());
  EXPECT_EQ(ObjectsMemoryDelta(), 2 * 20); // the refused post took none
}

// Only the slot being called is refused: its other procedures, and the
// same procedure of other objects, are queued as usual.
TEST_F(SignalTest, OnlyTheSlotBeingDeliveredIsRefused) {
  bool first = true;
  x.action = [&](XObject) {
    if (!first) return;
    first = false;
    VqPostSignal(SlotOf(x, Slot<'b'>), nullptr);
    VqPostSignal(SlotOf(y), nullptr);
  };
  VqPostSignal(SlotOf(x), nullptr);
  EXPECT_EQ(Deliver(), (Calls{"x.a(null)", "x.b(null)", "y.a(null)"}));
  EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(SignalTest, SlotMayQueueItselfForTheNextStepThroughTheIdleQueue) {
  int calls = 0;
  x.action = [&](XObject) {
    if (++calls < 3) VqIdleSignal(SlotOf(x), s1.Object());
  };
  VqPostSignal(SlotOf(x), nullptr);
  EXPECT_EQ(Deliver(), Calls{"x.a(null)"});
  EXPECT_EQ(Deliver(), Calls{"x.a(s1)"});
  EXPECT_EQ(Deliver(), Calls{"x.a(s1)"});
  EXPECT_EQ(Deliver(), Calls{});
  EXPECT_EQ(Reports(), std::vector<std::string>{});
}

// Idle signals wait one more step: the step that finds only them delivers
// nothing, reports nothing done and moves them up.
TEST_F(SignalTest, IdleSignalsAreDeliveredOneStepLater) {
  VqIdleSignal(SlotOf(x), s1.Object());
  EXPECT_TRUE(VqAnyPendingSignals());
  int result = -1;
  EXPECT_EQ(Deliver(&result), Calls{});
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(VqAnyPendingSignals());
  EXPECT_EQ(Deliver(&result), Calls{"x.a(s1)"});
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(VqAnyPendingSignals());
}

TEST_F(SignalTest, IdleSignalPostedDuringDeliveryWaitsForTheNextStep) {
  x.action = [&](XObject) { VqIdleSignal(SlotOf(y), x.Object()); };
  VqPostSignal(SlotOf(x), nullptr);
  EXPECT_EQ(Deliver(), Calls{"x.a(null)"});
  EXPECT_TRUE(VqAnyPendingSignals());
  EXPECT_EQ(Deliver(), Calls{"y.a(x)"});
}

TEST_F(SignalTest, IdleQueueCoalescesToo) {
  VqIdleSignal(SlotOf(x), s1.Object());
  VqIdleSignal(SlotOf(y), s1.Object());
  VqIdleSignal(SlotOf(x), s2.Object());
  Deliver();
  EXPECT_EQ(Deliver(), (Calls{"y.a(s1)", "x.a(s2)"}));
}

// The queues are separate: a slot may wait in both at once.
TEST_F(SignalTest, PostedAndIdleCopiesOfOneSlotAreBothDelivered) {
  VqIdleSignal(SlotOf(x), s2.Object());
  VqPostSignal(SlotOf(x), s1.Object());
  EXPECT_EQ(Deliver(), Calls{"x.a(s1)"});
  EXPECT_EQ(Deliver(), Calls{"x.a(s2)"});
}

// Posted signals that arrive while idle ones are waiting go first.
TEST_F(SignalTest, IdleSignalsMovedUpComeBeforeLaterPosts) {
  VqIdleSignal(SlotOf(x), nullptr);
  Deliver();
  VqPostSignal(SlotOf(y), nullptr);
  VqPostSignal(SlotOf(x), s1.Object());
  EXPECT_EQ(Deliver(), (Calls{"y.a(null)", "x.a(s1)"}));
}

TEST_F(SignalTest, DiscardDropsBothQueuesAndTheirMemory) {
  int blocks = UsedBlocks();
  VqPostSignal(SlotOf(x), nullptr);
  VqPostSignal(SlotOf(y), nullptr);
  VqIdleSignal(SlotOf(z), nullptr);
  VqDiscardSignals();
  EXPECT_FALSE(VqAnyPendingSignals());
  EXPECT_EQ(ObjectsMemoryDelta(), 0);
  EXPECT_EQ(UsedBlocks(), blocks);
  EXPECT_EQ(Deliver(), Calls{});
  EXPECT_EQ(Deliver(), Calls{});

  // The queues work on after being emptied.
  VqPostSignal(SlotOf(z), nullptr);
  EXPECT_EQ(Deliver(), Calls{"z.a(null)"});
}

TEST(SignalDeathTest, NoMemoryForASignalHalts) {
  EXPECT_EXIT(
      {
        PowerUpWithExhaustedHeap();
        Actor x("x");
        VqPostSignal(SlotOf(x), nullptr);
      },
      testing::ExitedWithCode(3), HaltPattern("VEQA ERROR: code: 4"));
  EXPECT_EXIT(
      {
        PowerUpWithExhaustedHeap();
        Actor x("x");
        VqIdleSignal(SlotOf(x), nullptr);
      },
      testing::ExitedWithCode(3), HaltPattern("VEQA ERROR: code: 4"));
}

// Re-posting needs no memory, so it works on a full heap.
// Re-posting and posting into delivered records need no memory.
TEST(SignalDeathTest, RepostingOnAFullHeapNeedsNoMemory) {
  EXPECT_EXIT(
      {
        PowerUpWithConsoleOnStderr();
        StartHeapForDeath<4 * 1024>();
        Actor x("x");
        Actor y("y");
        Actor z("z");
        VqPostSignal(SlotOf(x), nullptr);
        VqPostSignal(SlotOf(y), nullptr);
        while (VqAlloc(4))
          ;
        VqPostSignal(SlotOf(x), nullptr);
        fputs(VqProcessSignals() ? "delivered\n" : "none\n", stderr);
        VqPostSignal(SlotOf(z), nullptr);
        VqPostSignal(SlotOf(x), nullptr);
        fputs("reused\n", stderr);
        VqPostSignal(SlotOf(y), nullptr); // a fresh record: no memory
      },
      testing::ExitedWithCode(3),
      "delivered\nreused\n" + HaltPattern("VEQA ERROR: code: 4"));
}

} // namespace
} // namespace slot_test
