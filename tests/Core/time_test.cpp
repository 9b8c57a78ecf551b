// The calendar object: the conversion table at the ends of the 32-bit range
// and across the century rule, agreement with the board's clock over the
// whole range, the day of the week, clamping setters, the names and the
// current time from the real-time clock.
#include <string>

#include "CoreTime.h"
#include "root_fixture.h"
#include "sim_probe.h"

namespace core_test {
namespace {

// Checks the conversion between seconds since 1970 and the six calendar fields of a CoreTime
// object. Tests fill the object through CoreTime__OnSetTime, through the clamping setters, or by
// writing the fields with SetDate, then read it back as a Date or as seconds. Expected values come
// from a fixed table, from the simulated board's clock registers, or from a second date that must
// give the same seconds. The fixture makes a new locked object for each test, so no calendar state
// carries over.
struct Date {
  XInt32 year, month, day, hour, minute, second;
  bool operator==(const Date&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Date.
// Failures then show a date such as 2000-2-29 12:0:0, without padding.
void PrintTo(const Date& aDate, std::ostream* aOut) {
  *aOut << aDate.year << '-' << aDate.month << '-' << aDate.day << ' '
        << aDate.hour << ':' << aDate.minute << ':' << aDate.second;
}

// Reads the stored fields as they are. The order must follow the members of Date, since all six
// have the same type and a swap would compile.
Date DateOf(CoreTime aTime) {
  return Date{aTime->Year, aTime->Month,  aTime->Day,
              aTime->Hour, aTime->Minute, aTime->Second};
}

// Writes the fields directly, past the clamping setters, so a test can store a date like February
// 31.
void SetDate(CoreTime aTime, const Date& aDate) {
  aTime->Year = aDate.year;
  aTime->Month = aDate.month;
  aTime->Day = aDate.day;
  aTime->Hour = aDate.hour;
  aTime->Minute = aDate.minute;
  aTime->Second = aDate.second;
}

// Narrows character by character, which is enough for the plain English names compared here. A
// null string gives an empty text, so a missing name fails the comparison instead of crashing.
std::string Text(XString aString) {
  std::string text;
  for (; aString && *aString; aString++)
    text += char(*aString);
  return text;
}

class TimeTest : public CoreTest {
protected:
  CoreTime time = Locked(VqNewObject(CoreTime, 0));
};

// Month and day start at 0 too, so a fresh object holds no real date, not even 1970-01-01.
TEST_F(TimeTest, AFreshObjectHoldsZeros) {
  EXPECT_EQ(DateOf(time), (Date{0, 0, 0, 0, 0, 0}));
}

// Days of the week count from Sunday as 0 to Saturday as 6; second 0 fell on a Thursday, hence 4.
struct Conversion {
  XUInt32 seconds;
  Date date;
  XInt32 dayOfWeek;
};

// Both ways, with the day of the week. After 2100-02-28 the century rule
// applies: 2100 is not a leap year.
const Conversion Conversions[] = {
    {0, {1970, 1, 1, 0, 0, 0}, 4},
    {86399, {1970, 1, 1, 23, 59, 59}, 4},
    {68169600, {1972, 2, 29, 0, 0, 0}, 2},
    {951782400, {2000, 2, 29, 0, 0, 0}, 2},
    {951825600, {2000, 2, 29, 12, 0, 0}, 2},
    {1640995199, {2021, 12, 31, 23, 59, 59}, 5},
    {2114294400, {2036, 12, 31, 0, 0, 0}, 3},
    {2147483647, {2038, 1, 19, 3, 14, 7}, 2},
    {2147483648u, {2038, 1, 19, 3, 14, 8}, 2},
    {4107542399u, {2100, 2, 28, 23, 59, 59}, 0},
    {4107542400u, {2100, 3, 1, 0, 0, 0}, 1},
    {4133980799u, {2100, 12, 31, 23, 59, 59}, 5},
    {4233686400u, {2104, 2, 29, 0, 0, 0}, 5},
    {4294967295u, {2106, 2, 7, 6, 28, 15}, 0},
};

TEST_F(TimeTest, ConvertsSecondsToDatesAndBack) {
  for (const Conversion& c : Conversions) {
    // Sets the fields that the next three checks read. For 951825600 that is 43200 seconds, or 12
    // hours, past the midnight entry before it, with the same day of the week.
    CoreTime__OnSetTime(time, c.seconds);
    EXPECT_EQ(DateOf(time), c.date) << c.seconds;
    EXPECT_EQ(CoreTime__OnGetTime(time), c.seconds) << c.seconds;
    EXPECT_EQ(CoreTime__OnGetDayOfWeek(time), c.dayOfWeek) << c.seconds;
  }
}

// Every step of just under a day meets every month and many times of day
// from 1970 to 2106; the board's clock writes its calendar registers with
// the full rule and reads them back.
TEST_F(TimeTest, AgreesWithTheBoardsClockOverTheWholeRange) {
  // The counter has 64 bits because a 32-bit one would wrap before exceeding UINT32_MAX and the
  // loop would never end. A step is one second short of a day, so the time of day moves back:
  // 00:00:00, then 23:59:59 on January 1, then 23:59:58 on January 2.
  for (uint64_t t = 0; t <= UINT32_MAX; t += 86399) {
    const XUInt32 seconds = XUInt32(t);
    // The clock must be set before its registers are read, as they serve as the expected date.
    VqBspClockSetTime(seconds);
    const snvs_hp_rtc_datetime_t board = sim::RtcLastWritten();
    const Date written{board.year, board.month,  board.day,
                       board.hour, board.minute, board.second};

    CoreTime__OnSetTime(time, seconds);
    // ASSERT stops at the first mismatch; a wrong rule could otherwise report tens of thousands of
    // dates.
    ASSERT_EQ(DateOf(time), written) << seconds;
    ASSERT_EQ(CoreTime__OnGetTime(time), VqBspClockGetTime()) << seconds;
  }
}

TEST_F(TimeTest, DaysOfTheWeekFollowEachOther) {
  SetDate(time, {2026, 12, 20, 8, 0, 0}); // a Sunday
  for (XInt32 i = 0; i < 14; i++) {
    // With i = 12 the day is 32, which stands for 1 January 2027, a Friday, and 12 % 7 gives 5.
    time->Day = 20 + i; // past the month's end it counts on into January
    EXPECT_EQ(CoreTime__OnGetDayOfWeek(time), i % 7) << time->Day;
  }
}

TEST_F(TimeTest, GetTimeCountsPastTheMonthsEndAndIgnoresMonthsOutOfRange) {
  // February 2023 has 28 days, so day 31 lies three days past its end, on March 3.
  SetDate(time, {2023, 2, 31, 0, 0, 0});
  const XUInt32 february31 = CoreTime__OnGetTime(time);
  SetDate(time, {2023, 3, 3, 0, 0, 0});
  EXPECT_EQ(february31, CoreTime__OnGetTime(time));

  SetDate(time, {2023, 1, 1, 0, 0, 0});
  const XUInt32 january = CoreTime__OnGetTime(time);
  // A month outside 1 to 12 adds no days, so the result equals that of January in the same year.
  for (XInt32 month : {0, 13, -4}) {
    time->Month = month;
    EXPECT_EQ(CoreTime__OnGetTime(time), january) << month;
  }
}

// Pairs a setter with the field it writes, so one loop covers all five.
TEST_F(TimeTest, SettersClampToTheirRanges) {
  struct Case {
    void (*set)(CoreTime, XInt32);
    XInt32 _obj_CoreTime::*field;
    XInt32 low, high; // the range
  };
  const Case cases[] = {
      {CoreTime__OnSetSecond, &_obj_CoreTime::Second, 0, 59},
      {CoreTime__OnSetMinute, &_obj_CoreTime::Minute, 0, 59},
      {CoreTime__OnSetHour, &_obj_CoreTime::Hour, 0, 23},
      {CoreTime__OnSetDay, &_obj_CoreTime::Day, 1, 31},
      {CoreTime__OnSetMonth, &_obj_CoreTime::Month, 1, 12},
  };
  for (const Case& c : cases) {
    // Tries one below the range, one value inside it and one above. For the day, 0 becomes 1, 2 is
    // kept and 32 becomes 31.
    c.set(time, c.low - 1);
    EXPECT_EQ(time->*c.field, c.low);
    c.set(time, c.low + 1);
    EXPECT_EQ(time->*c.field, c.low + 1);
    c.set(time, c.high + 1);
    EXPECT_EQ(time->*c.field, c.high);
  }
  // The year has a lower limit of 1970, but 2200 is kept although it lies beyond what 32-bit
  // seconds can reach.
  CoreTime__OnSetYear(time, 1969);
  EXPECT_EQ(time->Year, 1970);
  CoreTime__OnSetYear(time, 2200);
  EXPECT_EQ(time->Year, 2200);
}

TEST_F(TimeTest, NamesMonthsAndDaysFullAndAbbreviated) {
  const char* const months[] = {"January", "February", "March",
                                "April",   "May",      "June",
                                "July",    "August",   "September",
                                "October", "November", "December"};
  // Months count from 1 and days of the week from 0, hence the index m - 1 here and plain d below.
  // The short form is the first three letters, so May is the same in both.
  for (XInt32 m = 1; m <= 12; m++) {
    EXPECT_EQ(Text(CoreTime__getMonthName(time, m, 0)), months[m - 1]);
    EXPECT_EQ(Text(CoreTime__getMonthName(time, m, 1)),
              std::string(months[m - 1]).substr(0, 3));
  }
  const char* const days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                              "Thursday", "Friday", "Saturday"};
  for (XInt32 d = 0; d <= 6; d++) {
    EXPECT_EQ(Text(CoreTime__getDayOfWeekName(time, d, 0)), days[d]);
    EXPECT_EQ(Text(CoreTime__getDayOfWeekName(time, d, 1)),
              std::string(days[d]).substr(0, 3));
  }
  // Compared as raw pointers, because Text would turn null into an empty string and hide the
  // difference.
  for (XBool abbreviated : {0, 1}) {
    EXPECT_EQ(CoreTime__getMonthName(time, 0, abbreviated), nullptr);
    EXPECT_EQ(CoreTime__getMonthName(time, 13, abbreviated), nullptr);
    EXPECT_EQ(CoreTime__getDayOfWeekName(time, -1, abbreviated), nullptr);
    EXPECT_EQ(CoreTime__getDayOfWeekName(time, 7, abbreviated), nullptr);
  }
}

TEST_F(TimeTest, CurrentTimeIsANewObjectFromTheRealTimeClock) {
  VqBspClockSetTime(1709209496);
  CoreTime now = CoreTime__OnGetCurrentTime(time);
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, time);
  EXPECT_EQ(DateOf(now), (Date{2024, 2, 29, 12, 24, 56}));
  // The object the getter was called on must keep its zeros; the clock's time goes into the new
  // one.
  EXPECT_EQ(DateOf(time), (Date{0, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace core_test
