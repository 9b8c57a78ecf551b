/*
 * Checks the board's clock code against the simulated chip: the millisecond tick, the cycle counts
 * behind the CPU load, and the conversion between seconds since 1970 and the calendar date in the
 * real-time clock. The fixture starts the clock before each test body, and time passes only in
 * virtual time, so counts can be compared exactly. Dates are checked twice, against a short table
 * written by hand and against the host's calendar over the whole 32-bit range.
 */
#include <chrono>
#include <cstdint>
#include <vector>

#include <ostream>

#include "board_fixture.h"
#include "sim_probe.h"
#include "sim_soc.h"

using namespace std::chrono;

namespace {

struct Calendar {
  int year, month, day, hour, minute, second;
  bool operator==(const Calendar&) const = default;
};

// googletest finds this by argument type, so it must stay in the namespace of Calendar; failures
// then show a readable date.
void PrintTo(const Calendar& aDate, std::ostream* aOut) {
  *aOut << aDate.year << '-' << aDate.month << '-' << aDate.day << ' '
        << aDate.hour << ':' << aDate.minute << ':' << aDate.second;
}

// The host library's calendar, exact for any date.
Calendar HostCalendar(uint32_t aSeconds) {
  const sys_days day{days{aSeconds / 86400}};
  const year_month_day date{day};
  // For 1709209496 the division gives day 19782 and leaves 44696 s, which is 12:24:56.
  const uint32_t second = aSeconds % 86400;
  return Calendar{int(date.year()),          int(unsigned(date.month())),
                  int(unsigned(date.day())), int(second / 3600),
                  int(second / 60 % 60),     int(second % 60)};
}

Calendar Written() {
  const snvs_hp_rtc_datetime_t date = sim::RtcLastWritten();
  return Calendar{date.year, date.month,  date.day,
                  date.hour, date.minute, date.second};
}

// Every step of just under a day moves the time of day on, so the sweep
// meets every month and many times of day; the edges come on top.
std::vector<uint32_t> SweepTimes() {
  std::vector<uint32_t> times;
  // The counter has 64 bits because a 32-bit one would wrap and never exceed UINT32_MAX, so the
  // loop would not end.
  for (uint64_t t = 0; t <= UINT32_MAX; t += 86399)
    times.push_back(uint32_t(t));
  // The edges sit around leap days: 2000 has a 29 February, 2100 has none although 4 divides it,
  // and 2104 has one again.
  for (uint32_t t :
       {0u, 1u, 86399u, 86400u, 951782399u, 951782400u, 4102444799u,
        4102444800u, 4107542400u, 4107542399u, 4107456000u, 4233686400u,
        4233772800u, UINT32_MAX - 1, UINT32_MAX})
    times.push_back(t);
  return times;
}

class ClockTest : public BoardTest {};

TEST_F(ClockTest, InitStartsMillisecondTickCycleCounterAndRtc) {
  // SysTick counts from LOAD down to 0, so a period is LOAD + 1 = 600000 cycles, 1 ms at 600 MHz.
  EXPECT_EQ(SysTick->LOAD, 599999u);
  EXPECT_EQ(SysTick->CTRL, 7u);
  EXPECT_EQ(SCB->SHPR[11], 0xF0);
  EXPECT_TRUE(SNVS->HPCR & SNVS_HPCR_RTC_EN_MASK);

  AdvanceMs(25);
  EXPECT_EQ(VqBspClockGetTicks(), 25u);
  // The unit was unlocked, so the enable took and the counter runs.
  EXPECT_FALSE(DWT->LSR & DWT_LSR_Access_Msk);
  EXPECT_EQ(DWT->CYCCNT, 25u * 600000u);
}

TEST_F(ClockTest, InitRestartsTicksAndLoadCounters) {
  AdvanceMs(3);
  // Going idle books the 3 ms as working time, so the second init has something to clear.
  VqBspClockCpuLoadSetIdle();
  VqBspClockInit();
  EXPECT_EQ(VqBspClockGetTicks(), 0u);
  EXPECT_EQ(WorkingTime, 0u);
  EXPECT_EQ(SleepingTime, 0u);
}

TEST_F(ClockTest, CpuLoadSplitsCyclesIntoWorkingAndSleeping) {
  AdvanceMs(3); // working
  VqBspClockCpuLoadSetIdle();
  AdvanceMs(5); // waiting
  VqBspClockCpuLoadSetActive();
  AdvanceMs(2);
  // This ends the second working span: 3 + 2 = 5 ms working against 5 ms asleep.
  VqBspClockCpuLoadSetIdle();

  EXPECT_EQ(WorkingTime, 5u * 600000u);
  EXPECT_EQ(SleepingTime, 5u * 600000u);
}

struct DateCase {
  uint32_t time;
  Calendar date;
};

void PrintTo(const DateCase& aCase, std::ostream* aOut) {
  *aOut << aCase.time;
}

class SetTimeTest : public ClockTest,
                    public ::testing::WithParamInterface<DateCase> {};

TEST_P(SetTimeTest, WritesCalendarDate) {
  VqBspClockSetTime(GetParam().time);
  EXPECT_EQ(Written(), GetParam().date);
  EXPECT_EQ(VqBspClockGetTime(), GetParam().time);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, SetTimeTest,
    ::testing::Values(DateCase{0, {1970, 1, 1, 0, 0, 0}},
                      DateCase{951782400, {2000, 2, 29, 0, 0, 0}},
                      DateCase{1709209496, {2024, 2, 29, 12, 24, 56}},
                      DateCase{4102444799, {2099, 12, 31, 23, 59, 59}},
                      DateCase{4102444800, {2100, 1, 1, 0, 0, 0}},
                      DateCase{4107456000, {2100, 2, 28, 0, 0, 0}},
                      DateCase{4107542400, {2100, 3, 1, 0, 0, 0}},
                      DateCase{4233686400, {2104, 2, 29, 0, 0, 0}},
                      DateCase{UINT32_MAX, {2106, 2, 7, 6, 28, 15}}));

TEST_F(ClockTest, SetTimeMatchesHostCalendarOverWholeRange) {
  for (uint32_t t : SweepTimes()) {
    VqBspClockSetTime(t);
    // Stops at the first mismatch, as a broken conversion could otherwise report nearly 50000 of
    // them.
    ASSERT_EQ(Written(), HostCalendar(t)) << "t = " << t;
    ASSERT_EQ(sim::RtcSeconds(), t) << "t = " << t;
  }
}

TEST_F(ClockTest, GetTimeReturnsWhatWasSetOverWholeRange) {
  for (uint32_t t : SweepTimes()) {
    VqBspClockSetTime(t);
    ASSERT_EQ(VqBspClockGetTime(), t) << "t = " << t;
  }
}

TEST_F(ClockTest, GetTimeFollowsRunningRtc) {
  VqBspClockSetTime(1709209496);
  AdvanceMs(2500);
  // Only whole seconds are returned: 2.5 s after ...496 reads ...498.
  EXPECT_EQ(VqBspClockGetTime(), 1709209498u);
}

class PoweredRtcTest : public BoardTest {
protected:
  // The time is in the chip before the fixture runs VqBspClockInit, so the test fails if the init
  // resets a running clock.
  PoweredRtcTest() : BoardTest(sim::Config{.rtcSeconds = 1575158400}) {}
};

TEST_F(PoweredRtcTest, GetTimeReadsRtcKeptAcrossPowerUp) {
  EXPECT_EQ(VqBspClockGetTime(), 1575158400u);
}

} // namespace
