/*
 * Models a seconds clock without ticking it: a base count and the SoC time at which it held are
 * stored, and a read adds the whole seconds gone by since. Reset and a successful set replace that
 * base pair; the calendar calls convert the count to and from a date by way of days since
 * 1970-01-01. The driver calls leave their SNVS_Type argument unused and work on the statics here,
 * so there is one clock.
 */
#include "soc_snvs.h"

#include "soc_host.h"

static SNVS_Type Snvs;
SNVS_Type* const SNVS = &Snvs;

static const uint64_t NsPerSecond = 1000000000u;
static const int64_t SecondsPerDay = 86400;

// The counter holds `BaseSeconds` at SoC time `BaseNs` and counts on from
// there.
static uint32_t BaseSeconds;
static uint64_t BaseNs;
static snvs_hp_rtc_datetime_t LastWritten;

namespace soc {

void RtcReset(uint32_t aSeconds) {
  Snvs = SNVS_Type{};
  BaseSeconds = aSeconds;
  BaseNs = NowNs();
  LastWritten = snvs_hp_rtc_datetime_t{};
}

uint32_t RtcSeconds() {
  const uint64_t elapsed = (NowNs() - BaseNs) / NsPerSecond;
  // The sum is made in 64 bits and cut to 32, so one second after 0xFFFFFFFF the clock reads 0.
  return static_cast<uint32_t>(BaseSeconds + elapsed);
}

snvs_hp_rtc_datetime_t RtcLastWritten() {
  return LastWritten;
}

} // namespace soc

// Days since 1970-01-01 of a proleptic Gregorian date, counted in 400-year
// eras that start on 1 March so the leap day falls at the end of a year.
static int64_t DaysFromCivil(int64_t aYear, int aMonth, int aDay) {
  const int64_t year = aMonth <= 2 ? aYear - 1 : aYear;
  // Division truncates towards zero, so negative years are shifted first: year -1 gives -400 / 400
  // = -1, not era 0.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear =
      (153 * (aMonth > 2 ? aMonth - 3 : aMonth + 9) + 2) / 5 + aDay - 1;
  const int64_t dayOfEra =
      yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 the year is 1969, era 4 and dayOfEra 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

static void CivilFromDays(int64_t aDays, snvs_hp_rtc_datetime_t* aDate) {
  const int64_t days = aDays + 719468;
  const int64_t era = days / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. The last term is for the era's final day:
  // 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear =
      dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  aDate->year = static_cast<uint16_t>(yearOfEra + era * 400 + (month <= 2));
  aDate->month = static_cast<uint8_t>(month);
  aDate->day =
      static_cast<uint8_t>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
}

static bool IsLeapYear(int aYear) {
  return (aYear % 4 == 0 && aYear % 100 != 0) || aYear % 400 == 0;
}

static int DaysInMonth(int aYear, int aMonth) {
  static const uint8_t days[12] = {31, 28, 31, 30, 31, 30,
                                   31, 31, 30, 31, 30, 31};
  return aMonth == 2 && IsLeapYear(aYear) ? 29 : days[aMonth - 1];
}

// The month is checked before DaysInMonth uses it as a table index, so the order of the conditions
// matters.
static bool IsValid(const snvs_hp_rtc_datetime_t& aDate) {
  return aDate.year >= 1970 && aDate.month >= 1 && aDate.month <= 12 &&
         aDate.day >= 1 && aDate.day <= DaysInMonth(aDate.year, aDate.month) &&
         aDate.hour < 24 && aDate.minute < 60 && aDate.second < 60;
}

void SNVS_HP_RTC_GetDefaultConfig(snvs_hp_rtc_config_t* aConfig) {
  soc::CallPoint();
  *aConfig = snvs_hp_rtc_config_t{};
}

void SNVS_HP_RTC_Init(SNVS_Type*, const snvs_hp_rtc_config_t*) {
  // Calibration and the periodic interrupt are not modelled.
  soc::CallPoint();
}

status_t SNVS_HP_RTC_SetDatetime(SNVS_Type*,
                                 const snvs_hp_rtc_datetime_t* aDatetime) {
  soc::CallPoint();
  // Stored before the check, so a refused date still shows in RtcLastWritten while the clock runs
  // on from its earlier base.
  LastWritten = *aDatetime;
  if (!IsValid(*aDatetime)) return kStatus_Fail;

  const int64_t seconds =
      DaysFromCivil(aDatetime->year, aDatetime->month, aDatetime->day) *
          SecondsPerDay +
      aDatetime->hour * 3600 + aDatetime->minute * 60 + aDatetime->second;
  // The counter has 32 bits of whole seconds.
  if (seconds > 0xFFFFFFFFll) return kStatus_Fail;

  // Both halves of the base change together; with the old BaseNs, the time already elapsed would
  // be added to the new date.
  BaseSeconds = static_cast<uint32_t>(seconds);
  BaseNs = soc::NowNs();
  return kStatus_Success;
}

void SNVS_HP_RTC_GetDatetime(SNVS_Type*, snvs_hp_rtc_datetime_t* aDatetime) {
  soc::CallPoint();
  const uint32_t seconds = soc::RtcSeconds();
  const uint32_t secondOfDay = seconds % SecondsPerDay;
  CivilFromDays(seconds / SecondsPerDay, aDatetime);
  aDatetime->hour = static_cast<uint8_t>(secondOfDay / 3600);
  aDatetime->minute = static_cast<uint8_t>(secondOfDay / 60 % 60);
  aDatetime->second = static_cast<uint8_t>(secondOfDay % 60);
}
