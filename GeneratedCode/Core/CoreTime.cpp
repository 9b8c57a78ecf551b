#include "CoreTime.h"

#include "ResourcesRes.h"
#include "vqextrte.h"

static const XUInt32 SecondsPerDay = 86400;

// Days before each month, the last entry the length of the year.
static const XInt32 DaysToMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// Years from 1601, the start of a 400-year cycle before 1970, so that the
// century rule falls into place for 2100.
static const XUInt32 DaysFrom1601To1970 = 134774;
static const XUInt32 DaysPer400Years = 146097;
static const XUInt32 DaysPer100Years = 36524;
static const XUInt32 DaysPer4Years = 1461;
static const XUInt32 DaysPerYear = 365;

static const XVariant* const MonthNames[2][12] = {
    {&ResourcesJanuary, &ResourcesFebruary, &ResourcesMarch, &ResourcesApril,
     &ResourcesMay, &ResourcesJune, &ResourcesJuly, &ResourcesAugust,
     &ResourcesSeptember, &ResourcesOctober, &ResourcesNovember,
     &ResourcesDecember},
    {&ResourcesJanuaryAbbr, &ResourcesFebruaryAbbr, &ResourcesMarchAbbr,
     &ResourcesAprilAbbr, &ResourcesMayAbbr, &ResourcesJuneAbbr,
     &ResourcesJulyAbbr, &ResourcesAugustAbbr, &ResourcesSeptemberAbbr,
     &ResourcesOctoberAbbr, &ResourcesNovemberAbbr, &ResourcesDecemberAbbr}};

static const XVariant* const DayNames[2][7] = {
    {&ResourcesSunday, &ResourcesMonday, &ResourcesTuesday,
     &ResourcesWednesday, &ResourcesThursday, &ResourcesFriday,
     &ResourcesSaturday},
    {&ResourcesSundayAbbr, &ResourcesMondayAbbr, &ResourcesTuesdayAbbr,
     &ResourcesWednesdayAbbr, &ResourcesThursdayAbbr, &ResourcesFridayAbbr,
     &ResourcesSaturdayAbbr}};

void CoreTime__Init(CoreTime _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreTime;
  _this->VMT = &__vmt_CoreTime;
}

void CoreTime__ReInit(CoreTime _this) { XObject__ReInit(_this); }

void CoreTime__Done(CoreTime _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

static bool IsLeapYear(XInt32 aYear) {
  return (aYear % 4 == 0 && aYear % 100 != 0) || aYear % 400 == 0;
}

// Leap days of the years from 1970 up to, not including, aYear.
static XUInt32 LeapDaysBefore(XInt32 aYear) {
  const XInt32 last = aYear - 1;
  const XInt32 before1970 = 1969 / 4 - 1969 / 100 + 1969 / 400;
  return XUInt32(last / 4 - last / 100 + last / 400 - before1970);
}

// A month outside 2..12 adds no days; a day past the month's end simply
// counts on into the next month.
XUInt32 CoreTime_OnGetTime(CoreTime _this) {
  const XInt32 month = _this->Month;
  XUInt32 days = 365u * XUInt32(_this->Year - 1970) +
                 LeapDaysBefore(_this->Year) + XUInt32(_this->Day - 1);
  if (month >= 2 && month <= 12)
    days += XUInt32(DaysToMonth[IsLeapYear(_this->Year)][month - 1]);
  return days * SecondsPerDay + XUInt32(_this->Hour) * 3600u +
         XUInt32(_this->Minute) * 60u + XUInt32(_this->Second);
}

// How many whole periods of aLength days fit into aDays, at most aMax (the
// last day of a cycle belongs to its last, longer period); takes them off.
static XUInt32 TakePeriods(XUInt32& aDays, XUInt32 aLength, XUInt32 aMax) {
  XUInt32 periods = aDays / aLength;
  if (periods > aMax)
    periods = aMax;
  aDays -= periods * aLength;
  return periods;
}

static XInt32 Clamp(XInt32 aValue, XInt32 aMin, XInt32 aMax) {
  return aValue < aMin ? aMin : aValue > aMax ? aMax : aValue;
}

void CoreTime_OnSetTime(CoreTime _this, XUInt32 value) {
  XUInt32 days = value / SecondsPerDay + DaysFrom1601To1970;
  XInt32 year = 1601 + 400 * XInt32(days / DaysPer400Years);
  days %= DaysPer400Years;
  year += 100 * XInt32(TakePeriods(days, DaysPer100Years, 3));
  year += 4 * XInt32(TakePeriods(days, DaysPer4Years, 24));
  year += XInt32(TakePeriods(days, DaysPerYear, 3));

  // No month is longer than 32 days, so days / 32 is the month or the one
  // before it.
  const XInt32* daysToMonth = DaysToMonth[IsLeapYear(year)];
  const XInt32 dayOfYear = XInt32(days);
  XInt32 month = dayOfYear / 32 + 1;
  if (dayOfYear >= daysToMonth[month])
    month++;

  _this->Year = year < 1970 ? 1970 : year;
  _this->Month = Clamp(month, 1, 12);
  _this->Day = Clamp(dayOfYear - daysToMonth[month - 1] + 1, 1, 31);
  _this->Hour = XInt32(value / 3600 % 24);
  _this->Minute = XInt32(value / 60 % 60);
  _this->Second = XInt32(value % 60);
}

XInt32 CoreTime_OnGetDayOfWeek(CoreTime _this) {
  return XInt32((CoreTime_OnGetTime(_this) / SecondsPerDay + 4) % 7);
}

CoreTime CoreTime_OnGetCurrentTime(CoreTime) {
  CoreTime now = VqNewObject(CoreTime, 0);
  CoreTime_OnSetTime(now, VqGetTime());
  return now;
}

void CoreTime_OnSetSecond(CoreTime _this, XInt32 value) {
  _this->Second = Clamp(value, 0, 59);
}

void CoreTime_OnSetMinute(CoreTime _this, XInt32 value) {
  _this->Minute = Clamp(value, 0, 59);
}

void CoreTime_OnSetHour(CoreTime _this, XInt32 value) {
  _this->Hour = Clamp(value, 0, 23);
}

void CoreTime_OnSetDay(CoreTime _this, XInt32 value) {
  _this->Day = Clamp(value, 1, 31);
}

void CoreTime_OnSetMonth(CoreTime _this, XInt32 value) {
  _this->Month = Clamp(value, 1, 12);
}

void CoreTime_OnSetYear(CoreTime _this, XInt32 value) {
  _this->Year = value < 1970 ? 1970 : value;
}

XString CoreTime_getMonthName(CoreTime, XInt32 aMonth, XBool aAbbreviated) {
  if (aMonth < 1 || aMonth > 12)
    return 0;
  return VqGetVariantOfString(MonthNames[aAbbreviated ? 1 : 0][aMonth - 1]);
}

XString CoreTime_getDayOfWeekName(CoreTime, XInt32 aDayOfWeek,
                                  XBool aAbbreviated) {
  if (aDayOfWeek < 0 || aDayOfWeek > 6)
    return 0;
  return VqGetVariantOfString(DayNames[aAbbreviated ? 1 : 0][aDayOfWeek]);
}

// _GCInfo 16, 16, 16, 16, 16, 16
const XDescriptor<_vmt_CoreTime> __vmt_CoreTime = {
    VqClassHead<_obj_CoreTime, _obj_XObject>("Core::Time", &__vmt_XObject),
    VqProc<CoreTime__Init>,
    VqProc<CoreTime__ReInit>,
    VqProc<CoreTime__Done>,
    0};
