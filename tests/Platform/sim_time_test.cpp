/*
 * Checks how the simulated chip keeps time and what it delivers as time passes: SysTick
 * interrupts, the cycle counter, scheduled actions and the end of a firmware run. Tests set
 * registers or schedule actions, then let time pass in BOARD_BusyLoop or __WFI and look at the
 * counters. In the default mode time is virtual, so results are exact; the real-time tests can
 * only set bounds. Register writes take effect at the next call into the simulator, which is why
 * some tests make an otherwise idle CLOCK_GetFreq call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>

#include <string>
#include <vector>

#include "board_sdk.h"
#include "sim_soc.h"
#include "vq_bsp_clock.h"

namespace {

// One millisecond in nanoseconds, the unit of sim::NowNs().
const uint64_t Ms = 1000000;

class SocTest : public ::testing::Test {
protected:
  explicit SocTest(sim::Config aConfig = {}) { sim::PowerUp(aConfig); }

  // Control bit 0 enables the counter, bit 1 its interrupt and bit 2 selects the core clock, so 7
  // sets all three. The tick count is cleared as well, so that tests count from here.
  static void StartTick(uint32_t aLoad, uint32_t aCtrl) {
    SysTick->LOAD = aLoad;
    SysTick->VAL = 0;
    SysTick->CTRL = aCtrl;
    VeQaSystemTicks = 0;
  }
};

struct BusyCase {
  uint32_t iterations;
  int calls;
  uint64_t ns;
};

void PrintTo(const BusyCase& aCase, std::ostream* aOut) {
  *aOut << aCase.calls << " x " << aCase.iterations;
}

class BusyLoopTest : public SocTest,
                     public ::testing::WithParamInterface<BusyCase> {};

// One iteration lasts about 42.37 ns, so the fraction must carry over between calls: rounding each
// of 23,600 single calls down to 42 ns would give 991,200 ns instead of 1,000,000.
TEST_P(BusyLoopTest, AdvancesVirtualTime) {
  for (int i = 0; i < GetParam().calls; i++)
    BOARD_BusyLoop(GetParam().iterations);
  EXPECT_EQ(sim::NowNs(), GetParam().ns);
}

// 23,600 iterations are one millisecond, however they are split up.
INSTANTIATE_TEST_SUITE_P(Loops, BusyLoopTest,
                         ::testing::Values(BusyCase{0, 5, 0},
                                           BusyCase{23600, 1, Ms},
                                           BusyCase{11800, 1, Ms / 2},
                                           BusyCase{1, 23600, Ms},
                                           BusyCase{7, 3 * 23600, 7 * 3 * Ms},
                                           BusyCase{236000, 10, 100 * Ms}));

TEST_F(SocTest, TimeStandsStillOutsideWaits) {
  BOARD_BusyLoop(23600);
  for (int i = 0; i < 1000; i++)
    CLOCK_GetFreq(kCLOCK_CpuClk);
  EXPECT_EQ(sim::NowNs(), Ms);
}

TEST_F(SocTest, ClockFrequencies) {
  EXPECT_EQ(CLOCK_GetFreq(kCLOCK_CpuClk), 600000000u);
  EXPECT_EQ(CLOCK_GetFreq(kCLOCK_Usb1PllClk), 480000000u);
}

struct TickCase {
  const char* name;
  uint32_t load;
  uint32_t ctrl;
  uint32_t ticksIn10Ms;
};

void PrintTo(const TickCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class SysTickTest : public SocTest,
                    public ::testing::WithParamInterface<TickCase> {};

// The period is the reload value plus one: 599999 gives 600,000 cycles, 1 ms at 600 MHz. With
// 1799999 ticks fall at 3, 6 and 9 ms, so three fit into 10 ms.
TEST_P(SysTickTest, FiresEveryReloadPeriod) {
  StartTick(GetParam().load, GetParam().ctrl);
  BOARD_BusyLoop(10 * 23600);
  EXPECT_EQ(VeQaSystemTicks, GetParam().ticksIn10Ms);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SysTickTest,
    ::testing::Values(TickCase{"Millisecond", 599999, 7, 10},
                      TickCase{"HalfMillisecond", 299999, 7, 20},
                      TickCase{"ThreeMilliseconds", 1799999, 7, 3},
                      TickCase{"NoInterrupt", 599999, 5, 0},
                      TickCase{"NotEnabled", 599999, 6, 0},
                      TickCase{"NoReload", 0, 7, 0}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(SocTest, FirstTickComesOnePeriodAfterEnabling) {
  // Starting 5 ms after power-up shows that the period is counted from the enable, not from time
  // zero.
  BOARD_BusyLoop(5 * 23600);
  StartTick(599999, 7);
  CLOCK_GetFreq(kCLOCK_CpuClk); // the core sees the write here
  // One iteration short of a millisecond, so the tick must still be outstanding.
  BOARD_BusyLoop(23599);
  EXPECT_EQ(VeQaSystemTicks, 0u);
  BOARD_BusyLoop(1);
  EXPECT_EQ(VeQaSystemTicks, 1u);
}

// After 1.25 ms 750,000 cycles have passed: one full period and 150,000 cycles of the next,
// leaving 599999 - 150000 = 449999. The result must be the same with the interrupt off (5) and on
// (7).
TEST_F(SocTest, ValueCountsDownAndReloads) {
  for (uint32_t ctrl : {5u, 7u}) {
    StartTick(599999, ctrl);
    CLOCK_GetFreq(kCLOCK_CpuClk);
    BOARD_BusyLoop(23600 + 23600 / 4);
    EXPECT_EQ(SysTick->VAL, 449999u) << "control " << ctrl;
    // Stopping the timer and making a call lets the simulator see it disabled, so the next round
    // begins with a fresh enable.
    SysTick->CTRL = 0;
    CLOCK_GetFreq(kCLOCK_CpuClk);
  }
}

TEST_F(SocTest, DisablingStopsTicks) {
  StartTick(599999, 7);
  BOARD_BusyLoop(3 * 23600);
  SysTick->CTRL = 0;
  BOARD_BusyLoop(3 * 23600);
  EXPECT_EQ(VeQaSystemTicks, 3u);
}

TEST_F(SocTest, CycleCounterIsLockedUntilUnlockedWithKey) {
  CoreDebug->DEMCR = CoreDebug_DEMCR_TRCENA_Msk;
  // A set access bit means that the unit is still locked.
  EXPECT_TRUE(DWT->LSR & DWT_LSR_Access_Msk);
  DWT->CTRL = DWT_CTRL_CYCCNTENA_Msk;
  BOARD_BusyLoop(23600);
  EXPECT_EQ(DWT->CYCCNT, 0u) << "a locked unit ignores the enable";
  EXPECT_EQ(DWT->CTRL, 0u);

  DWT->LAR = DWT_LAR_KEY;
  DWT->CTRL = DWT_CTRL_CYCCNTENA_Msk;
  BOARD_BusyLoop(23600);
  EXPECT_FALSE(DWT->LSR & DWT_LSR_Access_Msk);
  EXPECT_EQ(DWT->CYCCNT, 600000u);

  // Counting needs the trace enable too.
  CoreDebug->DEMCR = 0;
  // The counter keeps its value while trace is off, although its own enable bit was left set.
  BOARD_BusyLoop(23600);
  EXPECT_EQ(DWT->CYCCNT, 600000u);
}

TEST_F(SocTest, CycleCounterWraps) {
  CoreDebug->DEMCR = CoreDebug_DEMCR_TRCENA_Msk;
  DWT->LAR = DWT_LAR_KEY;
  DWT->CYCCNT = 0xFFFFFF00u;
  DWT->CTRL = DWT_CTRL_CYCCNTENA_Msk;
  BOARD_BusyLoop(23600);
  // The unsigned sum wraps just as the counter does, to 599744.
  EXPECT_EQ(DWT->CYCCNT, 0xFFFFFF00u + 600000u);
}

// --- Actions --------------------------------------------------------------

struct Log {
  std::vector<std::string> entries;
  // Entries carry the time in whole microseconds, so an action run at 2 ms appears as "A@2000".
  void Add(const std::string& aName) {
    entries.push_back(aName + "@" + std::to_string(sim::NowNs() / 1000));
  }
};

Log TheLog;

template <const char* Name>
void Note(void*) {
  TheLog.Add(Name);
}

// Named arrays are needed because a string literal can't be a template argument.
constexpr char A[] = "A";
constexpr char B[] = "B";
constexpr char C[] = "C";

class ActionTest : public SocTest {
protected:
  // The log is global and would otherwise carry entries over from the previous test.
  ActionTest() { TheLog = {}; }
};

// Times are milliseconds since power-up. Actions are registered out of order on purpose; those due
// at the same moment run in the order they were added, B before C.
TEST_F(ActionTest, RunAtTheirTimeInOrder) {
  sim::At(5, Note<B>, nullptr);
  sim::At(2, Note<A>, nullptr);
  sim::At(5, Note<C>, nullptr);
  BOARD_BusyLoop(10 * 23600);
  EXPECT_EQ(TheLog.entries,
            (std::vector<std::string>{"A@2000", "B@5000", "C@5000"}));
}

// Scheduling for a moment already past doesn't run the action at once. It runs at the next call
// and is logged with the current time, 3 ms, not the 1 ms asked for.
TEST_F(ActionTest, DueActionRunsAtNextCallPoint) {
  BOARD_BusyLoop(3 * 23600);
  sim::At(1, Note<A>, nullptr);
  EXPECT_TRUE(TheLog.entries.empty());
  CLOCK_GetFreq(kCLOCK_CpuClk);
  EXPECT_EQ(TheLog.entries, (std::vector<std::string>{"A@3000"}));
}

TEST_F(ActionTest, ActionMaySchedule) {
  sim::At(
      1,
      [](void*) {
        TheLog.Add("A");
        // The 4 is again counted from power-up, not from the running action, so B runs at 4 ms
        // rather than 5.
        sim::At(4, Note<B>, nullptr);
      },
      nullptr);
  BOARD_BusyLoop(5 * 23600);
  EXPECT_EQ(TheLog.entries, (std::vector<std::string>{"A@1000", "B@4000"}));
}

TEST_F(ActionTest, NothingIsDeliveredInsideAnAction) {
  StartTick(599999, 7);
  sim::At(
      1,
      [](void*) {
        TheLog.Add("A");
        const uint32_t ticks = VeQaSystemTicks;
        // This nested wait moves time from 1 to 4 ms. B, due at 2 ms, has to wait until the action
        // has returned.
        BOARD_BusyLoop(3 * 23600);
        if (VeQaSystemTicks != ticks) TheLog.Add("tick inside");
        TheLog.Add("A end");
      },
      nullptr);
  sim::At(2, Note<B>, nullptr);
  BOARD_BusyLoop(10 * 23600);

  EXPECT_EQ(TheLog.entries,
            (std::vector<std::string>{"A@1000", "A end@4000", "B@4000"}));
  // The ticks that fell due meanwhile are not lost.
  EXPECT_EQ(VeQaSystemTicks, 10u);
}

TEST_F(ActionTest, PowerUpDropsActions) {
  sim::At(1, Note<A>, nullptr);
  sim::PowerUp({});
  BOARD_BusyLoop(2 * 23600);
  EXPECT_TRUE(TheLog.entries.empty());
}

// --- Running the firmware -------------------------------------------------

int Returns42() {
  return 42;
}

// Has no way out of its own, so a run of it can end only when the simulator stops it.
int IdlesForEver() {
  for (;;)
    BOARD_BusyLoop(23600);
}

class RunTest : public SocTest {
protected:
  RunTest() : SocTest(sim::Config{.durationMs = 250}) {}
};

TEST_F(RunTest, ReturnsEntryResult) {
  EXPECT_EQ(sim::Run(Returns42), 42);
}

TEST_F(RunTest, StopsFirmwareWhenDurationIsOver) {
  EXPECT_EQ(sim::Run(IdlesForEver), 0);
  EXPECT_EQ(sim::NowNs(), 250 * Ms);
}

// The limit cuts the single 1,000 ms wait short at 250 ms, so the lambda's return 1 is not reached
// and Run gives 0.
TEST_F(RunTest, StopsInsideLongWaitAtTheExactMoment) {
  EXPECT_EQ(sim::Run([] {
              BOARD_BusyLoop(1000 * 23600);
              return 1;
            }),
            0);
  EXPECT_EQ(sim::NowNs(), 250 * Ms);
}

TEST_F(RunTest, CanRunAgainAfterPowerUp) {
  sim::Run(IdlesForEver);
  sim::PowerUp(sim::Config{.durationMs = 250});
  EXPECT_EQ(sim::Run(Returns42), 42);
  EXPECT_EQ(sim::Run(IdlesForEver), 0);
}

// Busy between two idle waits, as a main loop is while it draws.
int DrawsBetweenIdleWaits() {
  for (;;) {
    BOARD_BusyLoop(23600);
    __WFI(); // a tick later
    __WFI();
  }
}

TEST_F(SocTest, AnEndInTheBusyLoopWaitsForTheNextIdleWait) {
  sim::PowerUp(sim::Config{.durationMs = 251, .endInBusyLoop = true});
  StartTick(599999, 7); // one interrupt a millisecond
  EXPECT_EQ(sim::Run(DrawsBetweenIdleWaits), 0);
  // Each round is a millisecond of busy-looping from 3k ms on, then two
  // waits for the tick: 251 ms falls into a wait, and the busy loop from
  // 252 ms on ends the run as it starts.
  EXPECT_EQ(sim::NowNs(), 252 * Ms);
  // Time already lies past the 251 ms limit here, as there was no new power-up, and the run must
  // still end cleanly with 0.
  EXPECT_EQ(sim::Run(IdlesForEver), 0) << "runs again";
}

// The 1 ms limit applies to sim::Run alone; a wait called directly from a test goes on past it.
TEST_F(SocTest, DurationIsIgnoredOutsideRun) {
  sim::PowerUp(sim::Config{.durationMs = 1});
  BOARD_BusyLoop(5 * 23600);
  EXPECT_EQ(sim::NowNs(), 5 * Ms);
}

class RealTimeTest : public SocTest {
protected:
  RealTimeTest() : SocTest(sim::Config{.time = sim::TimeMode::Real}) {}
};

TEST_F(RealTimeTest, BusyLoopWaitsOnHostClock) {
  const uint64_t start = sim::NowNs();
  BOARD_BusyLoop(5 * 23600);
  EXPECT_GE(sim::NowNs() - start, 5 * Ms);
}

// Every tick due by the end of a wait has arrived when it returns, and none
// ahead of the host clock; the tick started at the first call point.
TEST_F(RealTimeTest, TicksFollowHostClock) {
  StartTick(599999, 7);
  // Taken before the call that starts the tick, so the elapsed time can only be overestimated and
  // the upper bound holds.
  const uint64_t before = sim::NowNs();
  CLOCK_GetFreq(kCLOCK_CpuClk);
  BOARD_BusyLoop(20 * 23600);
  EXPECT_GE(VeQaSystemTicks, 20u);
  EXPECT_LE(VeQaSystemTicks, (sim::NowNs() - before) / Ms);
}

// The host stalls the simulation for 15 ms just before the wait would end:
// the ticks that fell due meanwhile are delivered before the wait returns.
// Bounds are taken from the host clock around the events, so that a slow
// host only widens them.
TEST_F(RealTimeTest, TicksCatchUpAfterTheHostStalls) {
  StartTick(599999, 7);
  const uint64_t before = sim::NowNs();
  CLOCK_GetFreq(kCLOCK_CpuClk);
  const uint64_t started = sim::NowNs(); // the tick started before this
  // Static because the action is a plain function pointer, so its lambda can't capture a local.
  static uint64_t stallEnd;
  sim::At(
      15,
      [](void*) {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        stallEnd = sim::NowNs();
      },
      nullptr);
  BOARD_BusyLoop(20 * 23600);
  ASSERT_GE(stallEnd, started + 15 * Ms) << "the stall came inside the wait";
  // Whole milliseconds from a moment after the tick started to the end of the stall: at least this
  // many ticks were due.
  EXPECT_GE(VeQaSystemTicks, (stallEnd - started) / Ms);
  EXPECT_LE(VeQaSystemTicks, (sim::NowNs() - before) / Ms);
}

} // namespace
