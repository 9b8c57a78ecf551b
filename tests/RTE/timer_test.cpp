// Timers on the millisecond tick: arming, firing, re-arming on the period
// grid, the 32-bit wrap of the tick, the next expiry and destroying.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "slot_fixture.h"
#include "vq_bsp_clock.h"
#include "vqtimer.h"

namespace slot_test {
namespace {

constexpr int NoTimer = 0x7FFFFFFF;

struct Firing {
  XHandle arg;
  XUInt32 tick;
  bool armedDuringCall;
  bool operator==(const Firing&) const = default;
};

std::ostream& operator<<(std::ostream& aOut, const Firing& aFiring) {
  return aOut << "{timer " << aFiring.arg << " at " << aFiring.tick
              << (aFiring.armedDuringCall ? " armed}" : " disarmed}");
}

using Firings = std::vector<Firing>;

// The timers of the running test by argument, what they fired and what
// their callbacks do besides logging.
std::vector<XTimer*> Timers;
Firings Fired;
std::map<XHandle, std::function<void()>> Actions;

void Callback(XHandle aArg) {
  XTimer* timer = aArg < Timers.size() ? Timers[aArg] : nullptr;
  Fired.push_back({aArg, VeQaSystemTicks, timer && timer->Enabled});
  if (Actions.count(aArg)) Actions[aArg]();
}

class TimerTest : public RuntimeTest {
protected:
  TimerTest() {
    Timers.clear();
    Fired.clear();
    Actions.clear();
    SetTicks(1000);
  }
  ~TimerTest() override {
    for (XTimer* timer : Timers)
      if (timer) VqDestroyTimer(timer);
  }

public:
  static void SetTicks(XUInt32 aTicks) { VeQaSystemTicks = aTicks; }

  // A new timer whose argument is its number.
  static XTimer* NewTimer() {
    XTimer* timer = VqCreateTimer(Callback, Timers.size());
    Timers.push_back(timer);
    return timer;
  }

  static void Destroy(XHandle aArg) {
    XTimer* timer = Timers[aArg];
    Timers[aArg] = nullptr;
    VqDestroyTimer(timer);
  }

  // Sets the tick, processes the timers and returns what fired; the count
  // returned must match.
  static Firings At(XUInt32 aTicks) {
    SetTicks(aTicks);
    int count = VqProcessTimers();
    Firings fired;
    fired.swap(Fired);
    EXPECT_EQ(count, (int)fired.size());
    return fired;
  }

  static int NextAt(XUInt32 aTicks) {
    SetTicks(aTicks);
    return VqNextTimerExpiration();
  }
};

TEST_F(TimerTest, NewTimerIsDisarmedAndCountedAsObjectMemory) {
  XTimer* timer = NewTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Proc, &Callback);
  EXPECT_EQ(timer->Arg, 0u);
  EXPECT_FALSE(timer->Enabled);
  EXPECT_EQ(timer->RepeatTime, 0);
  EXPECT_EQ(ObjectsMemoryDelta(), 32);
  EXPECT_EQ(At(1000000), Firings{});
  EXPECT_EQ(VqNextTimerExpiration(), NoTimer);
  Destroy(0);
  EXPECT_EQ(ObjectsMemoryDelta(), 0);
  EXPECT_TRUE(VqVerifyHeap());
}

struct StartCase {
  XInt32 initial, repeat;
  bool armed;
  XInt32 initialTime, repeatTime; // as stored
};

void PrintTo(const StartCase& aCase, std::ostream* aOut) {
  *aOut << "start(" << aCase.initial << ", " << aCase.repeat << ")";
}

class TimerStart : public TimerTest,
                   public testing::WithParamInterface<StartCase> {};

// The timer is started twice, so the second start must reset what the
// first one left.
TEST_P(TimerStart, ArmsForTheFirstDelay) {
  const StartCase& c = GetParam();
  XTimer* timer = NewTimer();
  VqStartTimer(timer, 7, 3);
  VqStartTimer(timer, c.initial, c.repeat);
  EXPECT_EQ(timer->Enabled, c.armed);
  EXPECT_EQ(timer->InitialTime, c.initialTime);
  EXPECT_EQ(timer->RepeatTime, c.repeatTime);
  if (!c.armed) {
    EXPECT_EQ(timer->Ticks.Lo, 0u);
    EXPECT_EQ(timer->Ticks.Hi, 0u);
    EXPECT_EQ(VqNextTimerExpiration(), NoTimer);
    EXPECT_EQ(At(100000), Firings{});
    return;
  }
  EXPECT_EQ(timer->Ticks.Lo, 1000u + c.initialTime);
  EXPECT_EQ(VqNextTimerExpiration(), c.initialTime);
  EXPECT_EQ(At(999 + c.initialTime), Firings{});
  EXPECT_EQ(At(1000 + c.initialTime),
            (Firings{{0, 1000u + c.initialTime, c.repeatTime > 0}}));
  EXPECT_EQ(VqNextTimerExpiration(), c.repeatTime > 0 ? c.repeatTime : NoTimer);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerStart,
                         testing::Values(StartCase{500, 100, true, 500, 100},
                                         StartCase{500, 0, true, 500, 0},
                                         StartCase{500, -1, true, 500, 0},
                                         StartCase{0, 200, true, 200, 200},
                                         StartCase{-1, 200, true, 200, 200},
                                         StartCase{1, 1, true, 1, 1},
                                         StartCase{0, 0, false, 0, 0},
                                         StartCase{-5, 0, false, 0, 0},
                                         StartCase{0, -3, false, 0, 0}));

TEST_F(TimerTest, PeriodicTimerFiresOncePerPeriod) {
  VqStartTimer(NewTimer(), 50, 200);
  EXPECT_EQ(At(1049), Firings{});
  EXPECT_EQ(At(1050), (Firings{{0, 1050, true}}));
  EXPECT_EQ(At(1050), Firings{});
  EXPECT_EQ(At(1249), Firings{});
  // A little late: the grid stays.
  EXPECT_EQ(At(1280), (Firings{{0, 1280, true}}));
  EXPECT_EQ(VqNextTimerExpiration(), 170);
  EXPECT_EQ(At(1450), (Firings{{0, 1450, true}}));
}

// Missed by 350 ms: one call, and the next expiry is the next point of the
// grid of the first expiry, 50 ms later; no burst of the missed ones.
TEST_F(TimerTest, LongDelayFiresOnceAndRealignsToTheGrid) {
  XTimer* timer = NewTimer();
  VqStartTimer(timer, 100, 100);
  EXPECT_EQ(At(1450), (Firings{{0, 1450, true}}));
  EXPECT_EQ(VqNextTimerExpiration(), 50);
  EXPECT_EQ(timer->Ticks.Lo, 1500u);
  EXPECT_EQ(At(1499), Firings{});
  EXPECT_EQ(At(1500), (Firings{{0, 1500, true}}));
  EXPECT_EQ(At(1600), (Firings{{0, 1600, true}}));
}

TEST_F(TimerTest, DelayEndingOnAGridPointWaitsAWholePeriod) {
  VqStartTimer(NewTimer(), 100, 100);
  EXPECT_EQ(At(1400), (Firings{{0, 1400, true}}));
  EXPECT_EQ(VqNextTimerExpiration(), 100);
  EXPECT_EQ(At(1499), Firings{});
}

// The one-shot timer is disarmed before its callback, which may start it
// again.
TEST_F(TimerTest, OneShotTimerIsDisarmedBeforeItsCallback) {
  XTimer* timer = NewTimer();
  int restarts = 1;
  Actions[0] = [&] {
    if (restarts-- > 0) VqStartTimer(timer, 100, 0);
  };
  VqStartTimer(timer, 300, 0);
  EXPECT_EQ(At(1300), (Firings{{0, 1300, false}}));
  EXPECT_TRUE(timer->Enabled);
  EXPECT_EQ(VqNextTimerExpiration(), 100);
  EXPECT_EQ(At(1400), (Firings{{0, 1400, false}}));
  EXPECT_FALSE(timer->Enabled);
  EXPECT_EQ(At(100000), Firings{});
}

// A periodic timer is re-armed before its callback, so a reset there wins.
TEST_F(TimerTest, CallbackMayStopItsPeriodicTimer) {
  XTimer* timer = NewTimer();
  Actions[0] = [&] { VqResetTimer(timer); };
  VqStartTimer(timer, 100, 100);
  EXPECT_EQ(At(1100), (Firings{{0, 1100, true}}));
  EXPECT_FALSE(timer->Enabled);
  EXPECT_EQ(At(1200), Firings{});
}

TEST_F(TimerTest, ResetAndRestartReplaceThePendingExpiry) {
  XTimer* timer = NewTimer();
  VqStartTimer(timer, 100, 100);
  SetTicks(1050);
  VqStartTimer(timer, 500, 0);
  EXPECT_EQ(At(1100), Firings{});
  EXPECT_EQ(At(1550), (Firings{{0, 1550, false}}));
  VqStartTimer(timer, 100, 100);
  VqResetTimer(timer);
  EXPECT_FALSE(timer->Enabled);
  EXPECT_EQ(timer->RepeatTime, 0);
  EXPECT_EQ(timer->InitialTime, 0);
  EXPECT_EQ(At(100000), Firings{});
}

// Newest first; only expired, armed timers; the result counts the calls.
TEST_F(TimerTest, ExpiredTimersFireNewestFirst) {
  VqStartTimer(NewTimer(), 100, 0);
  VqStartTimer(NewTimer(), 200, 0);
  VqStartTimer(NewTimer(), 50, 0);
  NewTimer(); // never armed
  EXPECT_EQ(At(1150), (Firings{{2, 1150, false}, {0, 1150, false}}));
  EXPECT_EQ(At(1200), (Firings{{1, 1200, false}}));
}

// The walk reads ahead, so a callback may destroy its own timer.
TEST_F(TimerTest, CallbackMayDestroyItsOwnTimer) {
  VqStartTimer(NewTimer(), 100, 0);
  VqStartTimer(NewTimer(), 100, 100);
  Actions[1] = [] { Destroy(1); };
  EXPECT_EQ(At(1100), (Firings{{1, 1100, true}, {0, 1100, false}}));
  EXPECT_EQ(ObjectsMemoryDelta(), 32);
  EXPECT_EQ(At(1200), Firings{});
  EXPECT_TRUE(VqVerifyHeap());
}

// A callback may change any timer, including the one the walk visits next:
// three timers expire together and fire newest first (2, 1, 0); one of
// them changes the others.
struct TimerChange {
  const char* name;
  XHandle changer;
  std::function<void()> change;
  Firings fired;
};

void PrintTo(const TimerChange& aCase, std::ostream* aOut) { *aOut << aCase.name; }

class TimerChangeTest : public TimerTest,
                        public testing::WithParamInterface<TimerChange> {};

TEST_P(TimerChangeTest, WalkSeesTheChange) {
  for (int i = 0; i < 3; i++) VqStartTimer(NewTimer(), 100, 0);
  Actions[GetParam().changer] = GetParam().change;
  EXPECT_EQ(At(1100), GetParam().fired);
  EXPECT_TRUE(VqVerifyHeap());
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, TimerChangeTest,
    testing::Values(
        TimerChange{"DestroysTheNext", 2, [] { TimerTest::Destroy(1); },
                    {{2, 1100, false}, {0, 1100, false}}},
        TimerChange{"DestroysAllOthers", 2, [] { TimerTest::Destroy(1), TimerTest::Destroy(0); },
                    {{2, 1100, false}}},
        TimerChange{"DestroysItselfAndTheNext", 2, [] { TimerTest::Destroy(2), TimerTest::Destroy(1); },
                    {{2, 1100, false}, {0, 1100, false}}},
        TimerChange{"DestroysTheVisitedAndTheNext", 1,
                    [] { TimerTest::Destroy(2), TimerTest::Destroy(0); },
                    {{2, 1100, false}, {1, 1100, false}}},
        TimerChange{"StopsTheNext", 2, [] { VqResetTimer(Timers[1]); },
                    {{2, 1100, false}, {0, 1100, false}}},
        TimerChange{"RestartsTheNextLater", 2,
                    [] { VqStartTimer(Timers[1], 50, 0); },
                    {{2, 1100, false}, {0, 1100, false}}},
        TimerChange{"RestartsTheVisited", 1,
                    [] { VqStartTimer(Timers[2], 50, 0); },
                    {{2, 1100, false}, {1, 1100, false}, {0, 1100, false}}}));

// A timer the walk has not reached yet, restarted, waits for its new time.
TEST_F(TimerTest, TimerRestartedByACallbackFiresOnItsNewTime) {
  for (int i = 0; i < 2; i++) VqStartTimer(NewTimer(), 100, 0);
  Actions[1] = [] { VqStartTimer(Timers[0], 50, 0); };
  EXPECT_EQ(At(1100), (Firings{{1, 1100, false}}));
  EXPECT_EQ(At(1150), (Firings{{0, 1150, false}}));
}

TEST_F(TimerTest, TimerCreatedByACallbackWaitsForTheNextWalk) {
  VqStartTimer(NewTimer(), 100, 0);
  Actions[0] = [] { VqStartTimer(NewTimer(), 1, 0); };
  EXPECT_EQ(At(1100), (Firings{{0, 1100, false}}));
  EXPECT_EQ(At(1101), (Firings{{1, 1101, false}}));
}

TEST_F(TimerTest, NextExpirationIsTheEarliestArmedTimer) {
  EXPECT_EQ(NextAt(1000), NoTimer);
  XTimer* late = NewTimer();
  XTimer* soon = NewTimer();
  NewTimer();
  EXPECT_EQ(NextAt(1000), NoTimer);
  VqStartTimer(late, 300, 0);
  VqStartTimer(soon, 120, 0);
  EXPECT_EQ(NextAt(1000), 120);
  EXPECT_EQ(NextAt(1119), 1);
  EXPECT_EQ(NextAt(1120), 0);
  EXPECT_EQ(NextAt(1125), 0); // 5 ms overdue
  VqResetTimer(soon);
  EXPECT_EQ(NextAt(1125), 175);
  VqResetTimer(late);
  EXPECT_EQ(NextAt(1125), NoTimer);
}

// The tick wraps after 2^32 ms; expiry times beyond the wrap are neither
// taken for past ones before it nor missed after it.
TEST_F(TimerTest, OneShotAcrossTheTickWrap) {
  SetTicks(0xFFFFFF00);
  XTimer* timer = NewTimer();
  VqStartTimer(timer, 0x200, 0);
  EXPECT_EQ(timer->Ticks.Lo, 0x100u);
  EXPECT_EQ(At(0xFFFFFFFF), Firings{});
  EXPECT_EQ(VqNextTimerExpiration(), 0x101);
  EXPECT_EQ(At(0x50), Firings{});
  EXPECT_EQ(VqNextTimerExpiration(), 0xB0);
  EXPECT_EQ(At(0xFF), Firings{});
  EXPECT_EQ(At(0x100), (Firings{{0, 0x100, false}}));
}

TEST_F(TimerTest, PeriodicTimerAcrossTheTickWrap) {
  SetTicks(0xFFFFFFC0);
  XTimer* timer = NewTimer();
  VqStartTimer(timer, 0, 100);
  EXPECT_EQ(At(0xFFFFFFFF), Firings{});
  EXPECT_EQ(At(0x23), Firings{});
  EXPECT_EQ(At(0x24), (Firings{{0, 0x24, true}}));
  EXPECT_EQ(timer->Ticks.Lo, 0x88u);
  EXPECT_EQ(VqNextTimerExpiration(), 100);
  EXPECT_EQ(At(0x88), (Firings{{0, 0x88, true}}));
}

// Grid 0xFFFFFF64 + k x 100; processed 412 ms late at 0x100, after the
// wrap: once, and next on the grid at 0x158.
TEST_F(TimerTest, RealignmentAcrossTheTickWrap) {
  SetTicks(0xFFFFFF00);
  XTimer* timer = NewTimer();
  VqStartTimer(timer, 100, 100);
  EXPECT_EQ(At(0x100), (Firings{{0, 0x100, true}}));
  EXPECT_EQ(timer->Ticks.Lo, 0x158u);
  EXPECT_EQ(VqNextTimerExpiration(), 0x58);
  EXPECT_EQ(At(0x157), Firings{});
  EXPECT_EQ(At(0x158), (Firings{{0, 0x158, true}}));
}

// The high word of the expiry follows the wraps: after a wrap, a timer
// armed before it with a delay of a few days is still days away.
TEST_F(TimerTest, ExpiryKeepsCountingWraps) {
  SetTicks(0xF0000000);
  XTimer* timer = NewTimer();
  VqStartTimer(timer, 0x7FFFFFFF, 0);
  XUInt32 hi = timer->Ticks.Hi;
  EXPECT_EQ(timer->Ticks.Lo, 0x6FFFFFFFu);
  EXPECT_EQ(At(0x10000000), Firings{}); // wrapped
  EXPECT_EQ(timer->Ticks.Hi, hi);
  EXPECT_EQ(VqNextTimerExpiration(), 0x5FFFFFFF);
  EXPECT_EQ(At(0x6FFFFFFE), Firings{});
  EXPECT_EQ(At(0x6FFFFFFF), (Firings{{0, 0x6FFFFFFF, false}}));
}

TEST_F(TimerTest, DestroyedTimerNeverFires) {
  XTimer* kept = NewTimer();
  XTimer* doomed = NewTimer();
  VqStartTimer(kept, 200, 0);
  VqStartTimer(doomed, 100, 100);
  EXPECT_EQ(ObjectsMemoryDelta(), 64);
  Destroy(1);
  EXPECT_EQ(ObjectsMemoryDelta(), 32);
  EXPECT_EQ(VqNextTimerExpiration(), 200);
  EXPECT_EQ(At(1200), (Firings{{0, 1200, false}}));
  EXPECT_TRUE(VqVerifyHeap());
}

TEST(TimerDeathTest, NoMemoryForATimerHalts) {
  EXPECT_EXIT(
      {
        PowerUpWithExhaustedHeap();
        VqCreateTimer(Callback, 0);
      },
      testing::ExitedWithCode(3), HaltPattern("VEQA ERROR: code: 1"));
}

std::string NotInListLine(const void* aTimer) {
  char line[80];
  snprintf(line, sizeof line, "VEQA ERROR: code: 301, info1: %08X, info2: 0",
           (unsigned)(uintptr_t)aTimer);
  return line;
}

// The first destroy runs here, the second in the dying child.
TEST(TimerDeathTest, DestroyingATimerTwiceHalts) {
  TestHeap heap{4 * 1024};
  XTimer* timer = VqCreateTimer(Callback, 0);
  VqStartTimer(timer, 10, 10);
  VqDestroyTimer(timer);
  EXPECT_EXIT(
      {
        PowerUpWithConsoleOnStderr();
        VqDestroyTimer(timer);
      },
      testing::ExitedWithCode(3), HaltPattern(NotInListLine(timer)));
}

TEST(TimerDeathTest, DestroyingAForeignTimerHalts) {
  static XTimer foreign;
  EXPECT_EXIT(
      {
        PowerUpWithConsoleOnStderr();
        VqDestroyTimer(&foreign);
      },
      testing::ExitedWithCode(3), HaltPattern(NotInListLine(&foreign)));
}

} // namespace
} // namespace slot_test
