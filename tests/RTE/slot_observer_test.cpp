// Observers of global events, objects and property references: attaching,
// detaching and the postponed signals that notification posts.
#include <gtest/gtest.h>

#include "slot_objects.h"
#include "vqref.h"

namespace slot_test {
namespace {

// Observers tell properties apart by the getter's address, so GetA and GetB stand for two
// properties of one object.
XInt32 GetA(XObject) {
  return 1;
}
XInt32 GetB(XObject) {
  return 2;
}
void SetA(XObject, XInt32) {}
void SetB(XObject, XInt32) {}

// Every call builds a new reference, property A unless told otherwise. A test that attaches with
// one RefOf(s1) and notifies with another therefore shows that references match by content. The
// casts are needed because a reference stores its accessors without their value type.
XRef RefOf(Actor& aActor, XInt32 (*aGet)(XObject) = GetA,
           void (*aSet)(XObject, XInt32) = SetA) {
  return VqNewRef(aActor.Object(), reinterpret_cast<XRefProc>(aGet),
                  reinterpret_cast<XRefProc>(aSet));
}

// A test may end with observers still attached: the inherited destructor discards the signals and
// then drops every observer, while the actors, being members, still exist.
class ObserverTest : public SignalTest {};

TEST_F(ObserverTest, NotificationPostsTheSlotWithoutSender) {
  ASSERT_EQ(VqAttachObserver(SlotOf(x), 7), 1);
  ASSERT_EQ(VqAttachObjObserver(SlotOf(y), s1.Object(), 7), 1);
  ASSERT_EQ(VqAttachRefObserver(SlotOf(z), RefOf(s1), 7), 1);
  VqNotifyObservers(7);
  VqNotifyObjObservers(s1.Object(), 7);
  VqNotifyRefObservers(RefOf(s1), 7);
  // Notifying only queues the slots; none runs before Deliver takes a signal step.
  EXPECT_TRUE(CallLog().empty());
  // The calls come in the order of the three notifications. The sender is null even where s1 was
  // the subject.
  EXPECT_EQ(Deliver(), (Calls{"x.a(null)", "y.a(null)", "z.a(null)"}));
}

TEST_F(ObserverTest, EachRecordTakesTwentyFourBytes) {
  int blocks = UsedBlocks();
  VqAttachObserver(SlotOf(x), 1);
  VqAttachObjObserver(SlotOf(x), s1.Object(), 1);
  VqAttachRefObserver(SlotOf(x), RefOf(s1), 1);
  // Three records of 24 bytes each, one per kind of observer.
  EXPECT_EQ(ObjectsMemoryDelta(), 72);
  EXPECT_EQ(UsedBlocks(), blocks + 3);
  // Detaching gives the block back to the heap at once, unlike a delivered signal, whose record is
  // kept for reuse.
  VqDetachObserver(SlotOf(x), 1);
  VqDetachObjObserver(SlotOf(x), s1.Object(), 1);
  VqDetachRefObserver(SlotOf(x), RefOf(s1), 1);
  EXPECT_EQ(ObjectsMemoryDelta(), 0);
  EXPECT_EQ(UsedBlocks(), blocks);
  EXPECT_TRUE(VqVerifyHeap());
}

TEST_F(ObserverTest, AttachingTwiceAddsOneRecordAndNotifiesOnce) {
  EXPECT_EQ(VqAttachObjObserver(SlotOf(x), s1.Object(), 3), 1);
  // The second attach finds an equal record and returns 0 where the first returned 1.
  EXPECT_EQ(VqAttachObjObserver(SlotOf(x), s1.Object(), 3), 0);
  // Measured before the notification, because the signal it posts counts as object memory too.
  EXPECT_EQ(ObjectsMemoryDelta(), 24);
  VqNotifyObjObservers(s1.Object(), 3);
  EXPECT_EQ(Deliver(), Calls{"x.a(null)"});
}

TEST_F(ObserverTest, LaterObserversAreSignalledFirst) {
  VqAttachObserver(SlotOf(x), 9);
  VqAttachObserver(SlotOf(y), 9);
  VqAttachObserver(SlotOf(z), 9);
  VqNotifyObservers(9);
  // The newest observer is posted first and the signal queue keeps the order of posting, so
  // attaching x, y, z delivers z, y, x.
  EXPECT_EQ(Deliver(), (Calls{"z.a(null)", "y.a(null)", "x.a(null)"}));
}

// Notification posts: an observer that is already queued moves to the end.
TEST_F(ObserverTest, QueuedObserverMovesBehindLaterPosts) {
  VqAttachObjObserver(SlotOf(x), s1.Object(), 1);
  VqPostSignal(SlotOf(x), s2.Object());
  VqPostSignal(SlotOf(y), s2.Object());
  // The queue holds x(s2), y(s2). This posts x again, which moves its one entry behind y and
  // replaces the sender s2 with null, so x runs once.
  VqNotifyObjObservers(s1.Object(), 1);
  EXPECT_EQ(Deliver(), (Calls{"y.a(s2)", "x.a(null)"}));
}

// What each kind answers to: its own list, its object, its getter and its
// identifier; a reference's setter plays no part.
TEST_F(ObserverTest, OnlyMatchingAnnouncementsNotify) {
  // All three observers share identifier 1 and differ in their slot letter, so the log shows which
  // list answered.
  VqAttachObserver(SlotOf(x, Slot<'g'>), 1);
  VqAttachObjObserver(SlotOf(x, Slot<'o'>), s1.Object(), 1);
  VqAttachRefObserver(SlotOf(x, Slot<'r'>), RefOf(s1, GetA, SetA), 1);

  struct Case {
    const char* announcement;
    std::function<void()> announce;
    Calls expected;
  };
  // The rows without calls each miss by one thing: the identifier, the object or the getter. Every
  // row that matches expects a single call, so a global announcement with identifier 1 must not
  // reach the object or reference observers.
  const Case cases[] = {
      {"global 2", [] { VqNotifyObservers(2); }, {}},
      {"global 1", [] { VqNotifyObservers(1); }, {"x.g(null)"}},
      {"object s1 id 2", [&] { VqNotifyObjObservers(s1.Object(), 2); }, {}},
      {"object s2 id 1", [&] { VqNotifyObjObservers(s2.Object(), 1); }, {}},
      {"object null id 1", [] { VqNotifyObjObservers(nullptr, 1); }, {}},
      {"object s1 id 1",
       [&] { VqNotifyObjObservers(s1.Object(), 1); },
       {"x.o(null)"}},
      {"ref s1.A id 2", [&] { VqNotifyRefObservers(RefOf(s1), 2); }, {}},
      {"ref s1.B id 1", [&] { VqNotifyRefObservers(RefOf(s1, GetB), 1); }, {}},
      {"ref s2.A id 1", [&] { VqNotifyRefObservers(RefOf(s2), 1); }, {}},
      {"ref s1.A id 1",
       [&] { VqNotifyRefObservers(RefOf(s1), 1); },
       {"x.r(null)"}},
      {"ref s1.A with other setter id 1",
       [&] { VqNotifyRefObservers(RefOf(s1, GetA, SetB), 1); },
       {"x.r(null)"}},
  };
  for (const Case& c : cases) {
    c.announce();
    // Delivering empties the queue and the log for the next row, while the observers stay
    // attached: the reference observer answers in both of the last two rows.
    EXPECT_EQ(Deliver(), c.expected) << c.announcement;
  }
}

TEST_F(ObserverTest, ReferenceIdentityIgnoresTheSetter) {
  EXPECT_EQ(VqAttachRefObserver(SlotOf(x), RefOf(s1, GetA, SetA), 1), 1);
  EXPECT_EQ(VqAttachRefObserver(SlotOf(x), RefOf(s1, GetA, SetB), 1), 0);
  EXPECT_EQ(VqAttachRefObserver(SlotOf(x), RefOf(s1, GetB, SetA), 1), 1);
  // Removes the record attached with SetA, although SetB is given. Of the two records, 48 bytes,
  // only the one for GetB is left, 24 bytes.
  EXPECT_EQ(VqDetachRefObserver(SlotOf(x), RefOf(s1, GetA, SetB), 1), 1);
  EXPECT_EQ(ObjectsMemoryDelta(), 24);
  VqNotifyRefObservers(RefOf(s1, GetB), 1);
  EXPECT_EQ(Deliver(), Calls{"x.a(null)"});
}

TEST_F(ObserverTest, NullSlotOrSubjectAddsNothing) {
  // A slot counts as null when its object is null, even with a procedure set. The same goes for
  // nullRef below, which has both accessors.
  XSlot null = VqNewSlot(nullptr, Slot<'a'>);
  EXPECT_EQ(VqAttachObserver(null, 1), 0);
  EXPECT_EQ(VqAttachObjObserver(null, s1.Object(), 1), 0);
  EXPECT_EQ(VqAttachRefObserver(null, RefOf(s1), 1), 0);
  EXPECT_EQ(VqAttachObjObserver(SlotOf(x), nullptr, 1), 0);
  XRef nullRef = VqNewRef(nullptr, reinterpret_cast<XRefProc>(GetA),
                          reinterpret_cast<XRefProc>(SetA));
  EXPECT_EQ(VqAttachRefObserver(SlotOf(x), nullRef, 1), 0);
  EXPECT_EQ(ObjectsMemoryDelta(), 0);
  EXPECT_EQ(VqDetachObserver(null, 1), 0);
  EXPECT_EQ(VqDetachObjObserver(null, s1.Object(), 1), 0);
  EXPECT_EQ(VqDetachRefObserver(null, RefOf(s1), 1), 0);
}

// Detaching needs every field to match and removes one record.
TEST_F(ObserverTest, DetachRemovesOnlyTheMatchingRecord) {
  VqAttachObjObserver(SlotOf(x), s1.Object(), 1);
  VqAttachObjObserver(SlotOf(y), s1.Object(), 1);
  // Each of these three calls changes one field of x's record: the identifier, the subject, then
  // the slot procedure. None may remove it, which the successful detach further down confirms.
  EXPECT_EQ(VqDetachObjObserver(SlotOf(x), s1.Object(), 2), 0);
  EXPECT_EQ(VqDetachObjObserver(SlotOf(x), s2.Object(), 1), 0);
  EXPECT_EQ(VqDetachObjObserver(SlotOf(x, Slot<'b'>), s1.Object(), 1), 0);
  EXPECT_EQ(VqDetachObserver(SlotOf(x), 1), 0); // another list
  EXPECT_EQ(VqDetachObjObserver(SlotOf(x), s1.Object(), 1), 1);
  // The record is gone, so a repeated detach returns 0 and leaves y's record alone.
  EXPECT_EQ(VqDetachObjObserver(SlotOf(x), s1.Object(), 1), 0);
  VqNotifyObjObservers(s1.Object(), 1);
  EXPECT_EQ(Deliver(), Calls{"y.a(null)"});

  VqAttachObserver(SlotOf(z), 4);
  // The wrong identifier leaves the record in place, or the next detach could not return 1.
  EXPECT_EQ(VqDetachObserver(SlotOf(z), 5), 0);
  EXPECT_EQ(VqDetachObserver(SlotOf(z), 4), 1);
  VqNotifyObservers(4);
  EXPECT_EQ(Deliver(), Calls{});
}

// An observer may detach itself, or others, when it is signalled.
TEST_F(ObserverTest, ObserverDetachingDuringDelivery) {
  // y is attached first so that x is signalled first; x's action then runs while y's signal still
  // waits.
  VqAttachObserver(SlotOf(y), 1);
  VqAttachObserver(SlotOf(x), 1);
  x.action = [&](XObject) {
    EXPECT_EQ(VqDetachObserver(SlotOf(x), 1), 1);
    EXPECT_EQ(VqDetachObserver(SlotOf(y), 1), 1);
  };
  VqNotifyObservers(1);
  // y was posted before x detached it; the queued signal stays.
  EXPECT_EQ(Deliver(), (Calls{"x.a(null)", "y.a(null)"}));
  // Both records are gone by now, so nothing is posted.
  VqNotifyObservers(1);
  EXPECT_EQ(Deliver(), Calls{});
  EXPECT_EQ(ObjectsMemoryDelta(), 2 * 20); // only the delivered signals, kept
}

// One way to attach an observer and the error code expected when its record can't be allocated.
// The function is a plain pointer, so the lambdas in the table can't capture anything.
struct AttachCase {
  const char* name;
  void (*attach)(XSlot aSlot, XObject aObject);
  int code;
};

// GoogleTest calls this to print the parameter, which would otherwise appear as raw bytes.
void PrintTo(const AttachCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

// Has no heap fixture, since the body of the death test starts a heap of its own.
class ObserverDeathTest : public testing::TestWithParam<AttachCase> {};

TEST_P(ObserverDeathTest, NoMemoryForAnObserverHalts) {
  const AttachCase& c = GetParam();
  // The statement runs in a child process, so the used up heap doesn't reach other tests. The
  // actors are host objects and need none of that heap; the first allocation to fail is the
  // observer's record.
  EXPECT_EXIT(
      {
        PowerUpWithExhaustedHeap();
        Actor x("x");
        Actor subject("s");
        c.attach(SlotOf(x), subject.Object());
      },
      testing::ExitedWithCode(3),
      HaltPattern("VEQA ERROR: code: " + std::to_string(c.code)));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ObserverDeathTest,
    testing::Values(
        AttachCase{"Global",
                   [](XSlot aSlot, XObject) { VqAttachObserver(aSlot, 1); }, 7},
        AttachCase{"Object",
                   [](XSlot aSlot, XObject aObject) {
                     VqAttachObjObserver(aSlot, aObject, 1);
                   },
                   5},
        AttachCase{"Reference",
                   [](XSlot aSlot, XObject aObject) {
                     // Built field by field, as RefOf takes an Actor and only the object is at
                     // hand here.
                     XRef ref{aObject, reinterpret_cast<XRefProc>(GetA),
                              reinterpret_cast<XRefProc>(SetA)};
                     VqAttachRefObserver(aSlot, ref, 1);
                   },
                   6}),
    [](const testing::TestParamInfo<AttachCase>& aInfo) {
      // Becomes part of the test's name, so each name must be unique and made of letters, digits
      // or underscores.
      return std::string(aInfo.param.name);
    });

} // namespace
} // namespace slot_test
