// The collector's hooks into the signal queues and observer lists, driven
// with hand-made marks: a live receiver keeps the senders of its signals
// alive, nothing keeps a receiver or an observer alive.
#include <gtest/gtest.h>

#include "slot_objects.h"
#include "vqref.h"

namespace slot_test {
namespace {

XObject const ChainEnd = reinterpret_cast<XObject>(1);

XInt32 Get(XObject) {
  return 0;
}
void Set(XObject, XInt32) {}

class CollectorHookTest : public SignalTest {
protected:
  ~CollectorHookTest() override { ClearMarks(); }

  // Makes the actors, in this order, the mark chain of a collection.
  void Chain(std::initializer_list<Actor*> aActors) {
    Actor* previous = nullptr;
    for (Actor* actor : aActors) {
      if (previous) previous->header.Mark = actor->Object();
      actor->header.Mark = ChainEnd;
      previous = actor;
    }
  }

  // The chain from aFirst to its end, by name.
  static std::vector<std::string> ChainFrom(Actor& aFirst) {
    std::vector<std::string> names;
    for (XObject object = aFirst.Object();
         object != ChainEnd && names.size() < 20; object = object->Mark)
      names.push_back(NameOf(object));
    return names;
  }

  void ClearMarks() {
    for (Actor* actor : {&x, &y, &z, &s1, &s2, &s3, &u, &w})
      actor->header.Mark = nullptr;
  }

  XRef RefOf(Actor& aActor) {
    return VqNewRef(aActor.Object(), reinterpret_cast<XRefProc>(Get),
                    reinterpret_cast<XRefProc>(Set));
  }

  Actor s3{"s3"}, u{"u"}, w{"w"};
  using Names = std::vector<std::string>;
};

// Senders are appended behind the chain end in queue order, posted queue
// first, each once.
TEST_F(CollectorHookTest, MarkAppendsSendersOfLiveReceivers) {
  VqPostSignal(SlotOf(x), s1.Object());
  VqPostSignal(SlotOf(y), s2.Object());
  VqPostSignal(SlotOf(x, Slot<'b'>), s2.Object()); // already appended
  VqPostSignal(SlotOf(z), y.Object());             // already marked
  VqPostSignal(SlotOf(u), w.Object());             // dead receiver
  VqPostSignal(SlotOf(y, Slot<'b'>), nullptr);
  VqIdleSignal(SlotOf(z), s3.Object());
  Chain({&x, &y, &z});

  EXPECT_EQ(VqMarkSignals(z.Object()), s3.Object());
  EXPECT_EQ(ChainFrom(x), (Names{"x", "y", "z", "s1", "s2", "s3"}));
  // A signal never marks its receiver, nor the sender of a dead one.
  EXPECT_EQ(u.header.Mark, nullptr);
  EXPECT_EQ(w.header.Mark, nullptr);
}

TEST_F(CollectorHookTest, MarkWithNothingToAppendKeepsTheChainEnd) {
  VqPostSignal(SlotOf(u), s1.Object());
  VqPostSignal(SlotOf(x), nullptr);
  VqIdleSignal(SlotOf(x, Slot<'b'>), y.Object());
  Chain({&x, &y});
  EXPECT_EQ(VqMarkSignals(y.Object()), y.Object());
  EXPECT_EQ(ChainFrom(x), (Names{"x", "y"}));
  EXPECT_EQ(s1.header.Mark, nullptr);
}

// A signal goes when its receiver or its sender is unmarked.
TEST_F(CollectorHookTest, DisposeDropsSignalsOfDeadObjects) {
  VqPostSignal(SlotOf(x), s1.Object()); // both live: stays
  VqPostSignal(SlotOf(y), nullptr);     // live receiver, no sender: stays
  VqPostSignal(SlotOf(u), s1.Object()); // dead receiver
  VqPostSignal(SlotOf(z), s2.Object()); // dead sender
  VqIdleSignal(SlotOf(u), nullptr);     // dead receiver
  VqIdleSignal(SlotOf(x), s1.Object()); // stays
  Chain({&x, &y, &z, &s1});
  VqDisposeSignals();
  ClearMarks();

  EXPECT_EQ(ObjectsMemoryDelta(), 6 * 20); // the three dropped are kept
  EXPECT_EQ(Deliver(), (Calls{"x.a(s1)", "y.a(null)"}));
  EXPECT_EQ(Deliver(), Calls{"x.a(s1)"});
  EXPECT_TRUE(VqVerifyHeap());
}

// The signal being delivered is dropped by its delivery, never by the hook:
// dropped twice, its record would be kept twice and freed twice.
TEST_F(CollectorHookTest, DisposeKeepsTheSignalBeingDelivered) {
  x.action = [&](XObject) {
    VqDisposeSignals(); // nothing is marked
    VqPostSignal(SlotOf(x), nullptr);
  };
  VqPostSignal(SlotOf(x), s1.Object());
  VqPostSignal(SlotOf(y), nullptr);
  VqIdleSignal(SlotOf(z), nullptr);
  EXPECT_EQ(Deliver(), Calls{"x.a(s1)"});
  EXPECT_EQ(Reports(), std::vector<std::string>{"VEQA ERROR: code: 308\n"});
  EXPECT_FALSE(VqAnyPendingSignals());
  VqDiscardSignals();
  EXPECT_EQ(ObjectsMemoryDelta(), 0);
  EXPECT_TRUE(VqVerifyHeap());
}

// An observer goes with its slot's object or with the object it observes.
TEST_F(CollectorHookTest, DisposeDropsObserversOfDeadObjects) {
  VqAttachObserver(SlotOf(x), 1);                           // stays
  VqAttachObserver(SlotOf(u), 1);                           // dead slot
  VqAttachObjObserver(SlotOf(y), s1.Object(), 1);           // stays
  VqAttachObjObserver(SlotOf(y, Slot<'b'>), u.Object(), 1); // dead subject
  VqAttachObjObserver(SlotOf(u), s1.Object(), 1);           // dead slot
  VqAttachRefObserver(SlotOf(z), RefOf(s1), 1);             // stays
  VqAttachRefObserver(SlotOf(z, Slot<'b'>), RefOf(u), 1);   // dead subject
  Chain({&x, &y, &z, &s1});
  VqDisposeObservers();
  ClearMarks();

  EXPECT_EQ(ObjectsMemoryDelta(), 3 * 24);
  VqNotifyObservers(1);
  VqNotifyObjObservers(s1.Object(), 1);
  VqNotifyObjObservers(u.Object(), 1);
  VqNotifyRefObservers(RefOf(s1), 1);
  VqNotifyRefObservers(RefOf(u), 1);
  EXPECT_EQ(Deliver(), (Calls{"x.a(null)", "y.a(null)", "z.a(null)"}));
  EXPECT_TRUE(VqVerifyHeap());
}

} // namespace
} // namespace slot_test
