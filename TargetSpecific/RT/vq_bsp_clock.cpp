/*
 * Keeps the board's time in three forms: a millisecond tick counted by the SysTick interrupt, a
 * cycle counter that divides time into working and waiting, and the SNVS real-time clock, read and
 * set as seconds since 1970. VqBspClockInit starts all three and zeroes the totals. Both calendar
 * conversions use the same month tables. The two CPU-load calls share PrevCycCnt and have to
 * alternate around each wait, since each books the cycles since the other one.
 */
#include "vq_bsp_clock.h"

#include "board_config.h"
#include "board_sdk.h"

// Wraps to 0 after 2^32 ms, about 49.7 days, so compare ticks by unsigned difference.
volatile XUInt32 VeQaSystemTicks;
XUInt32 WorkingTime;
XUInt32 SleepingTime;
static XUInt32 PrevCycCnt;

static const XUInt8 SysTickPriority = 0xF0; // lowest
// SHPR begins at system exception 4 and SysTick is exception 15: 15 - 4 = 11.
static const int SysTickPriorityIndex = 11;
static const XUInt32 SecondsPerDay = 86400;

// Days before each month.
static constexpr int DaysToMonth[13] = {0,   31,  59,  90,  120, 151, 181,
                                        212, 243, 273, 304, 334, 365};
// The 13th entry, the length of the year, ends the month search in VqBspClockSetTime.
static constexpr int DaysToMonthInLeapYear[13] = {
    0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

static void StartSysTick() {
  const XUInt32 cyclesPerMs = CLOCK_GetFreq(kCLOCK_CpuClk) / 1000;
  // With 0 here the reload value would wrap; the tick interrupt stays off instead.
  if (!cyclesPerMs) return;
  // The counter runs from LOAD down to 0, which takes LOAD + 1 cycles.
  SysTick->LOAD = cyclesPerMs - 1;
  SCB->SHPR[SysTickPriorityIndex] = SysTickPriority;
  SysTick->VAL = 0;
  SysTick->CTRL = SysTick_CTRL_CLKSOURCE_Msk | SysTick_CTRL_TICKINT_Msk |
                  SysTick_CTRL_ENABLE_Msk;
}

static void StartCycleCounter() {
  // The trace enable comes first: the DWT registers depend on it.
  CoreDebug->DEMCR = CoreDebug->DEMCR | CoreDebug_DEMCR_TRCENA_Msk;
  // While the lock is set, writes to the DWT registers are ignored.
  if (DWT->LSR & DWT_LSR_Access_Msk) DWT->LAR = DWT_LAR_KEY;
  DWT->CYCCNT = 0;
  DWT->CTRL = DWT->CTRL | DWT_CTRL_CYCCNTENA_Msk;
  WorkingTime = 0;
  SleepingTime = 0;
  PrevCycCnt = 0;
}

static void StartRtc() {
  snvs_hp_rtc_config_t config;
  SNVS_HP_RTC_GetDefaultConfig(&config);
  SNVS_HP_RTC_Init(SNVS, &config);
  SNVS->HPCR = SNVS->HPCR | SNVS_HPCR_RTC_EN_MASK;
  while (!(SNVS->HPCR & SNVS_HPCR_RTC_EN_MASK))
    ;
}

void VqBspClockInit() {
  VeQaSystemTicks = 0;
  StartSysTick();
  StartCycleCounter();
  StartRtc();
}

extern "C" void SysTick_Handler() {
  VqBspClockTickIncrement();
}

void VqBspClockTickIncrement() {
  VeQaSystemTicks = VeQaSystemTicks + 1;
}

XUInt32 VqBspClockGetTicks() {
  return VeQaSystemTicks;
}

static bool IsLeapYear(int aYear) {
  return (aYear % 4 == 0 && aYear % 100 != 0) || aYear % 400 == 0;
}

static const int* DaysToMonthOf(int aYear) {
  return IsLeapYear(aYear) ? DaysToMonthInLeapYear : DaysToMonth;
}

// Leap days in the years from 1970 up to, not including, `aYear`.
static int LeapDaysSince1970(int aYear) {
  // For 2024: 505 - 20 + 5 = 490, less 477 before 1970, gives 13 (1972 to 2020).
  const int last = aYear - 1;
  const int before1970 = 1969 / 4 - 1969 / 100 + 1969 / 400;
  return last / 4 - last / 100 + last / 400 - before1970;
}

// For 1973..2099 this is 365 x (year - 1970) + (year - 1973) / 4 + days to
// the month + day; counting the leap days with the full rule keeps it exact
// for the other years the clock can hold.
XUInt32 VqBspClockGetTime() {
  snvs_hp_rtc_datetime_t now;
  SNVS_HP_RTC_GetDatetime(SNVS, &now);

  const int year = now.year;
  // 1 March 2024: 54 x 365 = 19710, plus 13 leap days, plus 60, plus 1 - 1, gives day 19783.
  const XUInt32 days = 365u * XUInt32(year - 1970) + LeapDaysSince1970(year) +
                       DaysToMonthOf(year)[now.month - 1] + now.day - 1;
  return days * SecondsPerDay + now.hour * 3600u + now.minute * 60u +
         now.second;
}

// Gregorian years from 1601, the start of a 400-year cycle before 1970.
static const XUInt32 DaysFrom1601To1970 = 134774;
static const XUInt32 DaysPer400Years = 146097;
static const XUInt32 DaysPer100Years = 36524;
static const XUInt32 DaysPer4Years = 1461;
static const XUInt32 DaysPerYear = 365;

// How many whole periods of `aLength` days fit into `aDays`, at most `aMax`
// (the last day of a cycle belongs to its last, longer period); takes them
// off.
static XUInt32 TakePeriods(XUInt32& aDays, XUInt32 aLength, XUInt32 aMax) {
  XUInt32 periods = aDays / aLength;
  // 31 December 2000 is day 146096 of its cycle: 4 centuries would fit, but 3 are taken. Later 4
  // years would fit into the remaining 1460 days, and again 3 are taken, which leaves day 365 of
  // 2000.
  if (periods > aMax) periods = aMax;
  aDays -= periods * aLength;
  return periods;
}

void VqBspClockSetTime(XUInt32 aTime) {
  XUInt32 days = aTime / SecondsPerDay + DaysFrom1601To1970;
  const XUInt32 secondOfDay = aTime % SecondsPerDay;

  int year = 1601 + 400 * int(days / DaysPer400Years);
  days %= DaysPer400Years;
  year += 100 * TakePeriods(days, DaysPer100Years, 3);
  year += 4 * TakePeriods(days, DaysPer4Years, 24);
  year += TakePeriods(days, DaysPerYear, 3);

  const int* daysToMonth = DaysToMonthOf(year);
  int month = 1;
  while (int(days) >= daysToMonth[month])
    month++;

  snvs_hp_rtc_datetime_t datetime;
  datetime.year = static_cast<XUInt16>(year);
  datetime.month = static_cast<XUInt8>(month);
  datetime.day = static_cast<XUInt8>(days - daysToMonth[month - 1] + 1);
  datetime.hour = static_cast<XUInt8>(secondOfDay / 3600);
  datetime.minute = static_cast<XUInt8>(secondOfDay / 60 % 60);
  datetime.second = static_cast<XUInt8>(secondOfDay % 60);
  SNVS_HP_RTC_SetDatetime(SNVS, &datetime);
}

void VqBspClockCpuLoadSetIdle() {
  if constexpr (!VQ_CPU_LOAD_MEASURING)
    return;
  // The unsigned difference stays right when CYCCNT wraps, as long as fewer than 2^32 cycles lie
  // between two calls.
  const XUInt32 now = DWT->CYCCNT;
  WorkingTime += now - PrevCycCnt;
  PrevCycCnt = now;
}

void VqBspClockCpuLoadSetActive() {
  if constexpr (!VQ_CPU_LOAD_MEASURING)
    return;
  const XUInt32 now = DWT->CYCCNT;
  SleepingTime += now - PrevCycCnt;
  PrevCycCnt = now;
}
