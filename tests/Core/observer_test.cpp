// The property observer: told of its property's notifications only, moved
// from one property to another, set twice to the same one, disabled, and
// cleared.
#include <vector>

#include "CorePropertyObserver.h"
#include "CoreTime.h"
#include "root_fixture.h"
#include "vqref.h"

namespace core_test {
namespace {

// Counts the events an observer passes on when a property of a CoreTime object is notified.
// OnSetOutlet attaches the observer to a reference, VqNotifyRefObservers announces a change, and
// processing the signals delivers it to RecordEvent, which stores the sender here. The list is
// shared by the tests, so the fixture's constructor and EventsFor empty it.
std::vector<XObject> Senders;

void RecordEvent(XObject, XObject aSender) { Senders.push_back(aSender); }

XInt32 GetSecond(CoreTime aTime) { return aTime->Second; }
XInt32 GetMinute(CoreTime aTime) { return aTime->Minute; }
void SetSecond(CoreTime aTime, XInt32 aValue) { aTime->Second = aValue; }
void SetMinute(CoreTime aTime, XInt32 aValue) { aTime->Minute = aValue; }

class ObserverTest : public CoreTest {
protected:
  // The observer is declared further down, but member initializers run before this body, so it
  // already exists here.
  ObserverTest() {
    Senders.clear();
    observer->OnEvent = VqNewSlot(observer, RecordEvent);
  }

  // A reference is built from the object and its two accessors. Separate calls with the same
  // accessors name the same property, which the comparisons below rely on.
  XRef Ref(XInt32 (*aGet)(CoreTime), void (*aSet)(CoreTime, XInt32)) {
    return VqNewRef(subject, reinterpret_cast<XRefProc>(aGet),
                    reinterpret_cast<XRefProc>(aSet));
  }
  XRef SecondRef() { return Ref(GetSecond, SetSecond); }
  XRef MinuteRef() { return Ref(GetMinute, SetMinute); }

  // How many events one notification of aRef gives, once delivered.
  size_t EventsFor(XRef aRef) {
    Senders.clear();
    VqNotifyRefObservers(aRef, 0);
    // Delivery is deferred, so the count is complete only when no signals are left to process.
    while (VqProcessSignals())
      ;
    return Senders.size();
  }

  CoreTime subject = Locked(VqNewObject(CoreTime, 0));
  CorePropertyObserver observer =
      Locked(VqNewObject(CorePropertyObserver, 0));
};

TEST_F(ObserverTest, StartsEnabledWithoutOutlet) {
  EXPECT_TRUE(observer->Enabled);
  EXPECT_EQ(observer->Outlet.Object, nullptr);
}

TEST_F(ObserverTest, SignalsItsSlotForItsPropertyOnlyWithItselfAsSender) {
  CorePropertyObserver__OnSetOutlet(observer, SecondRef());
  EXPECT_EQ(EventsFor(SecondRef()), 1u);
  ASSERT_EQ(Senders.size(), 1u);
  EXPECT_EQ(Senders[0], observer);
  // Both references share one object, so the accessors alone tell the properties apart.
  EXPECT_EQ(EventsFor(MinuteRef()), 0u);
}

TEST_F(ObserverTest, MovesFromTheOldPropertyToTheNew) {
  CorePropertyObserver__OnSetOutlet(observer, SecondRef());
  // A second attachment here would survive the single detachment on the next line, and the old
  // property would still give an event.
  CorePropertyObserver__OnSetOutlet(observer, SecondRef());
  CorePropertyObserver__OnSetOutlet(observer, MinuteRef());
  EXPECT_EQ(EventsFor(SecondRef()), 0u); // attached once, detached once
  EXPECT_EQ(EventsFor(MinuteRef()), 1u);
  EXPECT_EQ(VqCompRef(observer->Outlet, MinuteRef()), 0);
}

TEST_F(ObserverTest, ANullOutletDetaches) {
  CorePropertyObserver__OnSetOutlet(observer, SecondRef());
  CorePropertyObserver__OnSetOutlet(observer, XRef{});
  EXPECT_EQ(EventsFor(SecondRef()), 0u);
}

TEST_F(ObserverTest, ADisabledObserverAttachesNothing) {
  observer->Enabled = 0;
  CorePropertyObserver__OnSetOutlet(observer, SecondRef());
  // The outlet is stored even though the disabled observer does not attach to it.
  EXPECT_EQ(VqCompRef(observer->Outlet, SecondRef()), 0);
  EXPECT_EQ(EventsFor(SecondRef()), 0u);
}

} // namespace
} // namespace core_test
