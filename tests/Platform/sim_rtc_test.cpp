/*
 * Checks the simulated real-time clock through the SDK's date calls and through the simulator's
 * own seconds counter. The fixture powers up at a fixed second, BOARD_BusyLoop moves time on
 * (23,600 iterations are one millisecond), and the tests compare what the driver reads back with
 * what the simulator holds. A parameterised suite then tries dates at the edges of the calendar
 * and of the 32-bit counter.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "board_sdk.h"
#include "sim_probe.h"
#include "sim_soc.h"

namespace {

snvs_hp_rtc_datetime_t Date(int aYear, int aMonth, int aDay, int aHour = 0,
                            int aMinute = 0, int aSecond = 0) {
  // The casts are needed because brace initialisation rejects narrowing from int.
  return snvs_hp_rtc_datetime_t{uint16_t(aYear),  uint8_t(aMonth),
                                uint8_t(aDay),    uint8_t(aHour),
                                uint8_t(aMinute), uint8_t(aSecond)};
}

bool Same(const snvs_hp_rtc_datetime_t& aA, const snvs_hp_rtc_datetime_t& aB) {
  return aA.year == aB.year && aA.month == aB.month && aA.day == aB.day &&
         aA.hour == aB.hour && aA.minute == aB.minute && aA.second == aB.second;
}

snvs_hp_rtc_datetime_t Now() {
  snvs_hp_rtc_datetime_t now;
  SNVS_HP_RTC_GetDatetime(SNVS, &now);
  return now;
}

class RtcTest : public ::testing::Test {
protected:
  RtcTest() { sim::PowerUp(sim::Config{.rtcSeconds = 1709209496}); }
};

// 1709209496 is 44,696 seconds into 29 February 2024, hence 12:24:56. The count must hold at 999
// ms and step at exactly 1,000 ms.
TEST_F(RtcTest, StartsAtPowerUpSecondsAndCountsSocTime) {
  EXPECT_TRUE(Same(Now(), Date(2024, 2, 29, 12, 24, 56)));
  BOARD_BusyLoop(999 * 23600);
  EXPECT_EQ(sim::RtcSeconds(), 1709209496u);
  BOARD_BusyLoop(23600);
  EXPECT_EQ(sim::RtcSeconds(), 1709209497u);
}

// The 500 ms already elapsed must be dropped on setting; if they were kept, the date would change
// halfway through the 999 ms wait.
TEST_F(RtcTest, SettingRestartsTheSecond) {
  BOARD_BusyLoop(500 * 23600);
  const snvs_hp_rtc_datetime_t date = Date(2000, 2, 29, 23, 59, 59);
  EXPECT_EQ(SNVS_HP_RTC_SetDatetime(SNVS, &date), kStatus_Success);
  EXPECT_EQ(sim::RtcSeconds(), 951868799u);
  BOARD_BusyLoop(999 * 23600);
  EXPECT_TRUE(Same(Now(), date));
  BOARD_BusyLoop(23600);
  EXPECT_TRUE(Same(Now(), Date(2000, 3, 1)));
}

struct DateCase {
  const char* name;
  snvs_hp_rtc_datetime_t date;
  bool valid;
};

void PrintTo(const DateCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class RtcDateTest : public RtcTest,
                    public ::testing::WithParamInterface<DateCase> {};

TEST_P(RtcDateTest, AcceptsOnlyDatesTheCounterCanHold) {
  const DateCase& c = GetParam();
  const status_t status = SNVS_HP_RTC_SetDatetime(SNVS, &c.date);
  EXPECT_EQ(status == kStatus_Success, c.valid);
  // The simulator records the date as written, even when the driver's call is refused.
  EXPECT_TRUE(Same(sim::RtcLastWritten(), c.date));
  if (c.valid)
    EXPECT_TRUE(Same(Now(), c.date));
  else
    EXPECT_EQ(sim::RtcSeconds(), 1709209496u) << "left unchanged";
}

// LastSecond is 4294967295, the largest unsigned 32-bit count, so one second more must be refused.
// 2100 divides by 100 but not by 400 and has no leap day, unlike 2000.
INSTANTIATE_TEST_SUITE_P(
    Dates, RtcDateTest,
    ::testing::Values(
        DateCase{"Epoch", Date(1970, 1, 1), true},
        DateCase{"LeapDay2000", Date(2000, 2, 29), true},
        DateCase{"LeapDay2104", Date(2104, 2, 29), true},
        DateCase{"LastSecond", Date(2106, 2, 7, 6, 28, 15), true},
        DateCase{"PastLastSecond", Date(2106, 2, 7, 6, 28, 16), false},
        DateCase{"Before1970", Date(1969, 12, 31, 23, 59, 59), false},
        DateCase{"NoLeapDay2100", Date(2100, 2, 29), false},
        DateCase{"NoLeapDay2023", Date(2023, 2, 29), false},
        DateCase{"April31", Date(2024, 4, 31), false},
        DateCase{"Day0", Date(2024, 1, 0), false},
        DateCase{"Month0", Date(2024, 0, 1), false},
        DateCase{"Month13", Date(2024, 13, 1), false},
        DateCase{"Hour24", Date(2024, 1, 1, 24), false},
        DateCase{"Minute60", Date(2024, 1, 1, 0, 60), false},
        DateCase{"Second60", Date(2024, 1, 1, 0, 0, 60), false}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace
