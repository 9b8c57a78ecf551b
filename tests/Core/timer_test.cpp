// The timer object: defaults, clamping setters, periodic and one-shot
// triggers on the runtime timer, the trigger time and the slot's sender,
// and the runtime timer made only when needed and freed with the object.
#include <vector>

#include "CoreTimer.h"
#include "root_fixture.h"

namespace core_test {
namespace {

// Steps the tick count by hand and records when a CoreTimer's slot runs. NewTimer connects
// RecordTrigger, which appends the sender and the timer's Time to the shared Triggers list; tests
// then enable the timer, run passes at chosen ticks and compare the list. Ticks stand at 1000 when
// a test begins, so expected times are 1000 plus the begin or period. A pass must be run at or
// after a due tick for the slot to be called.
struct Trigger {
  XObject sender;
  XUInt32 time; // the timer's Time when its slot ran
  bool operator==(const Trigger&) const = default;
};

std::vector<Trigger> Triggers;

// Time is copied while the slot runs because the next trigger or a change of Enabled overwrites
// it. The slot's object is the timer itself, which makes the cast valid.
void RecordTrigger(XObject aThis, XObject aSender) {
  Triggers.push_back({aSender, static_cast<CoreTimer>(aThis)->Time});
}

class TimerTest : public CoreTest {
protected:
  TimerTest() { Triggers.clear(); }

  // A locked timer that records its triggers.
  static CoreTimer NewTimer(XInt32 aPeriod, XInt32 aBegin) {
    // Slot, period and begin are set while the timer is still disabled, so nothing runs until the
    // test enables it.
    CoreTimer timer = Locked(VqNewObject(CoreTimer, 0));
    timer->OnTrigger = VqNewSlot(timer, RecordTrigger);
    CoreTimer__OnSetPeriod(timer, aPeriod);
    CoreTimer__OnSetBegin(timer, aBegin);
    return timer;
  }

  // Empties the list as well, so a later call would return new triggers only. Senders are dropped.
  static std::vector<XUInt32> TriggerTimes() {
    std::vector<XUInt32> times;
    for (const Trigger& t : Triggers)
      times.push_back(t.time);
    Triggers.clear();
    return times;
  }
};

TEST_F(TimerTest, StartsDisabledWithASecondPeriodAndNoRuntimeTimer) {
  CoreTimer timer = Locked(VqNewObject(CoreTimer, 0));
  EXPECT_EQ(timer->Period, 1000);
  EXPECT_EQ(timer->Begin, 0);
  EXPECT_FALSE(timer->Enabled);
  EXPECT_EQ(timer->timer, 0u);
  // This value means that no expiration is pending; later tests use it to show that nothing is
  // left running.
  EXPECT_EQ(VqNextTimerExpiration(), 0x7FFFFFFF);
}

TEST_F(TimerTest, SettersClampToZero) {
  struct Case {
    XInt32 value;
    XInt32 stored;
  };
  const Case cases[] = {{-5, 0}, {0, 0}, {1, 1}, {750, 750}};
  for (const Case& c : cases) {
    CoreTimer timer = NewTimer(c.value, c.value);
    EXPECT_EQ(timer->Period, c.stored) << c.value;
    EXPECT_EQ(timer->Begin, c.stored) << c.value;
  }
}

TEST_F(TimerTest, PeriodicTimerTriggersOnItsPeriodWithItselfAsSender) {
  CoreTimer timer = NewTimer(200, 0);
  CoreTimer__OnSetEnabled(timer, 1);
  // Enabling stamps the current tick. With no begin, the first trigger comes a full period later,
  // at 1000 + 200 = 1200, and a pass at 1199 is one tick early.
  EXPECT_EQ(timer->Time, 1000u);

  EXPECT_EQ(PassAt(1199), 0);
  EXPECT_EQ(PassAt(1200), 1);
  EXPECT_EQ(PassAt(1400), 1);
  ASSERT_EQ(Triggers.size(), 2u);
  EXPECT_EQ(Triggers[0], (Trigger{timer, 1200}));
  EXPECT_EQ(Triggers[1], (Trigger{timer, 1400}));
  EXPECT_TRUE(timer->Enabled);
}

TEST_F(TimerTest, BeginDelaysTheFirstTrigger) {
  CoreTimer timer = NewTimer(100, 350);
  CoreTimer__OnSetEnabled(timer, 1);
  // Passes 50 ticks apart land exactly on the due ticks: 1000 + 350 = 1350, then 100 more each
  // time. The next, 1650, lies past the loop's end.
  for (XUInt32 t = 1000; t <= 1600; t += 50)
    PassAt(t);
  EXPECT_EQ(TriggerTimes(), (std::vector<XUInt32>{1350, 1450, 1550}));
}

TEST_F(TimerTest, ZeroPeriodTriggersOnceAndDisablesItself) {
  CoreTimer timer = NewTimer(0, 500);
  CoreTimer__OnSetEnabled(timer, 1);
  // Runs far beyond 1000 + 500 = 1500, so a second trigger would be seen.
  for (XUInt32 t = 1000; t <= 3000; t += 100)
    PassAt(t);
  EXPECT_EQ(TriggerTimes(), (std::vector<XUInt32>{1500}));
  EXPECT_FALSE(timer->Enabled);
  EXPECT_EQ(VqNextTimerExpiration(), 0x7FFFFFFF);
}

TEST_F(TimerTest, DisablingStopsAndStampsTheTime) {
  CoreTimer timer = NewTimer(100, 0);
  CoreTimer__OnSetEnabled(timer, 1);
  PassAt(1100);
  // Moves the time without running a pass, so the 1130 checked below can come only from the
  // disabling, not from a trigger.
  SetTicks(1130);
  CoreTimer__OnSetEnabled(timer, 0);
  EXPECT_EQ(timer->Time, 1130u);
  PassAt(1500);
  EXPECT_EQ(TriggerTimes(), (std::vector<XUInt32>{1100}));
}

TEST_F(TimerTest, ChangingThePeriodWhileEnabledRestartsFromNow) {
  CoreTimer timer = NewTimer(100, 0);
  CoreTimer__OnSetEnabled(timer, 1);
  SetTicks(1050);
  // The wait starts over at 1050, so the trigger due at 1100 is dropped and the next one falls at
  // 1050 + 300 = 1350.
  CoreTimer__OnSetPeriod(timer, 300);
  PassAt(1100);
  PassAt(1350);
  EXPECT_EQ(TriggerTimes(), (std::vector<XUInt32>{1350}));
}

// With period and begin both 0 there is nothing to wait for. Disabling must then cope with a
// handle that is still 0.
TEST_F(TimerTest, NothingToRunMakesNoRuntimeTimer) {
  CoreTimer timer = NewTimer(0, 0);
  CoreTimer__OnSetEnabled(timer, 1);
  EXPECT_EQ(timer->timer, 0u);
  CoreTimer__OnSetEnabled(timer, 0);
  EXPECT_EQ(timer->timer, 0u);
}

TEST_F(TimerTest, TheCollectedTimerTakesItsRuntimeTimerAlong) {
  CoreTimer timer = NewTimer(100, 0);
  CoreTimer__OnSetEnabled(timer, 1);
  EXPECT_NE(timer->timer, 0u);
  // Gives up the lock taken in NewTimer so that the reclaim can collect the object. The pointer is
  // dead after that, which is why the remaining checks ask the runtime and the list and not the
  // timer.
  VqUnlockObject(timer);
  VqReclaimMemory();
  EXPECT_EQ(VqNextTimerExpiration(), 0x7FFFFFFF);
  EXPECT_EQ(PassAt(5000), 0);
  EXPECT_TRUE(Triggers.empty());
}

} // namespace
} // namespace core_test
