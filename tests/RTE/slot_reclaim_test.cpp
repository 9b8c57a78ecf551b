// Signals and observers under the real collector: pending signals keep
// their senders alive while the receiver lives, nothing keeps a receiver or
// an observer alive, and a collection without roots drops every signal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "slot_fixture.h"
#include "vqclass.h"
#include "vqslot.h"

namespace slot_test {
namespace {

struct _obj_Node;
typedef _obj_Node* Node;

// A node refers to one other node and has one slot.
struct _obj_Node : _obj_XObject {
  XSection _Objects;
  Node Peer;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Id;
};

extern const XDescriptor<_vmt_XObject> __vmt_Node;

std::vector<std::string> Events;

std::string IdOf(XObject aObject) {
  return aObject ? std::to_string(static_cast<Node>(aObject)->Id) : "null";
}

void Node__Init(Node _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_Node;
  _this->VMT = &__vmt_Node;
  _this->Id = (XInt32)aArg;
}

void Node__Done(Node _this) {
  Events.push_back("done " + IdOf(_this));
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

void Node_OnSignal(XObject aThis, XObject aSender) {
  Events.push_back("signal " + IdOf(aThis) + " from " + IdOf(aSender));
}

const XDescriptor<_vmt_XObject> __vmt_Node = {
    VqClassHead<_obj_Node, _obj_XObject>("Test::Node", &__vmt_XObject),
    VqProc<Node__Init>, XObject__ReInit, VqProc<Node__Done>, 0};

class ReclaimTest : public RuntimeTest {
protected:
  ReclaimTest() {
    Events.clear();
    root = NewNode(0);
    VqLockObject(root);
  }
  ~ReclaimTest() override {
    VqUnlockObject(root);
    VqReclaimMemory();
    EXPECT_FALSE(VqAnyPendingSignals());
    EXPECT_EQ(ObjectsMemoryDelta(), 0);
  }

  static Node NewNode(XInt32 aId) {
    return static_cast<Node>(VqNewObjectIndirect(&__vmt_Node, aId));
  }
  static XSlot SlotOf(Node aNode) { return VqNewSlot(aNode, Node_OnSignal); }

  // Collects and returns what was finalised.
  std::vector<std::string> Collect() {
    Events.clear();
    VqReclaimMemory();
    std::vector<std::string> events;
    events.swap(Events);
    return events;
  }

  std::vector<std::string> Deliver() {
    Events.clear();
    while (VqAnyPendingSignals())
      VqProcessSignals();
    std::vector<std::string> events;
    events.swap(Events);
    return events;
  }

  using Events_ = std::vector<std::string>;
  Node root;
};

TEST_F(ReclaimTest, ReceiverReachableOnlyThroughItsSignalIsCollected) {
  Node lonely = NewNode(1);
  VqPostSignal(SlotOf(lonely), root);
  VqIdleSignal(SlotOf(lonely), nullptr);
  EXPECT_EQ(Collect(), Events_{"done 1"});
  EXPECT_FALSE(VqAnyPendingSignals());
  EXPECT_EQ(Deliver(), Events_{});
}

// The sender of a pending signal lives as long as the signal, and so does
// what it refers to; once delivered, it goes.
TEST_F(ReclaimTest, SenderOfAPendingSignalSurvivesWhileTheReceiverLives) {
  Node sender = NewNode(1);
  sender->Peer = NewNode(2);
  VqPostSignal(SlotOf(root), sender);
  EXPECT_EQ(Collect(), Events_{});
  EXPECT_EQ(Deliver(), Events_{"signal 0 from 1"});
  EXPECT_EQ(Collect(), (Events_{"done 2", "done 1"}));
}

// A sender kept alive by a signal keeps the senders of its own signals
// alive: marking goes on until no signal adds anything.
TEST_F(ReclaimTest, SendersAreFollowedUntilNothingIsAdded) {
  Node first = NewNode(1);
  Node second = NewNode(2);
  Node dead = NewNode(3);
  VqIdleSignal(SlotOf(first), second);
  VqPostSignal(SlotOf(root), first);
  VqPostSignal(SlotOf(dead), root);
  EXPECT_EQ(Collect(), Events_{"done 3"});
  EXPECT_EQ(Deliver(), (Events_{"signal 0 from 1", "signal 1 from 2"}));
}

TEST_F(ReclaimTest, ObserversGoWithTheirSlotObjectOrTheirSubject) {
  Node watcher = NewNode(1);
  Node subject = NewNode(2);
  root->Peer = subject;
  VqAttachObjObserver(SlotOf(root), subject, 1); // both live
  VqAttachObjObserver(SlotOf(watcher), root, 1); // dead slot object
  VqAttachObserver(SlotOf(watcher), 1);          // dead slot object
  EXPECT_EQ(Collect(), Events_{"done 1"});
  VqNotifyObjObservers(root, 1);
  VqNotifyObservers(1);
  EXPECT_EQ(Deliver(), Events_{});
  VqNotifyObjObservers(subject, 1);
  EXPECT_EQ(Deliver(), Events_{"signal 0 from null"});

  root->Peer = nullptr;
  EXPECT_EQ(Collect(), Events_{"done 2"});
  VqNotifyObjObservers(subject, 1); // the address is stale, nothing matches
  EXPECT_EQ(Deliver(), Events_{});
}

TEST_F(ReclaimTest, CollectionWithoutRootsDropsEverySignal) {
  VqPostSignal(SlotOf(root), nullptr);
  VqIdleSignal(SlotOf(root), nullptr);
  VqUnlockObject(root);
  EXPECT_EQ(Collect(), Events_{"done 0"});
  EXPECT_FALSE(VqAnyPendingSignals());
  root = NewNode(9);
  VqLockObject(root);
}

} // namespace
} // namespace slot_test
