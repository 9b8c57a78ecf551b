/*
 * Runs the event wait in simulated time, so its length and its load accounting can be compared
 * exactly. The parameterised test measures one wait both in nanoseconds and in clock ticks. The
 * load test checks how the time around a wait is split between the working and sleeping counters.
 */
#include <climits>

#include <ostream>

#include "board_fixture.h"
#include "sim_soc.h"
#include "vq_bsp_event.h"

namespace {

struct WaitCase {
  int timeout;
  uint32_t waitedMs;
};

void PrintTo(const WaitCase& aCase, std::ostream* aOut) {
  *aOut << "timeout " << aCase.timeout;
}

class EventWaitTest : public BoardTest,
                      public ::testing::WithParamInterface<WaitCase> {};

TEST_P(EventWaitTest, WaitsAtMostTenMilliseconds) {
  const uint64_t start = sim::NowNs();
  const uint32_t ticks = VqBspClockGetTicks();

  VqBspEventWait(GetParam().timeout);

  // Negative timeouts must not wait and long ones stop at 10 ms, so a timeout of 11 has to take
  // exactly 10 * 1000000 ns.
  EXPECT_EQ(sim::NowNs() - start, GetParam().waitedMs * 1000000ull);
  EXPECT_EQ(VqBspClockGetTicks() - ticks, GetParam().waitedMs);
}

INSTANTIATE_TEST_SUITE_P(Timeouts, EventWaitTest,
                         ::testing::Values(WaitCase{INT_MIN, 0},
                                           WaitCase{-1, 0}, WaitCase{0, 0},
                                           WaitCase{1, 1}, WaitCase{9, 9},
                                           WaitCase{10, 10}, WaitCase{11, 10},
                                           WaitCase{INT_MAX, 10}));

class EventWaitLoadTest : public BoardTest {};

TEST_F(EventWaitLoadTest, WaitCountsAsSleepingAndTheRestAsWorking) {
  AdvanceMs(4);
  VqBspEventWait(7);
  EXPECT_EQ(WorkingTime, 4u * 600000u);
  EXPECT_EQ(SleepingTime, 7u * 600000u);

  // A wait that returns at once marks nothing.
  AdvanceMs(1);
  VqBspEventWait(0);
  // The 1 ms that just passed is not booked yet, so both counters still hold the values from the
  // first wait.
  EXPECT_EQ(WorkingTime, 4u * 600000u);
  EXPECT_EQ(SleepingTime, 7u * 600000u);
}

} // namespace
