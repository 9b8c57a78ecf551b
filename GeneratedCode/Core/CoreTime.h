// A calendar date and time of day, convertible to and from seconds since
// 1970-01-01 00:00:00 over the whole unsigned 32-bit range, counted with
// the full Gregorian leap-year rule as the board's real-time clock counts.
#pragma once

#include "CoreTypes.h"

// Plain fields without a cached second count: the time and the weekday are computed from them at
// each call. The setters keep each field in its own range but do not check the fields against one
// another.
struct _obj_CoreTime : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Second;
  XInt32 Minute;
  XInt32 Hour;
  XInt32 Day;
  XInt32 Month;
  XInt32 Year;
};

// Adds no virtual methods, so the table has the layout of XObject's.
typedef _vmt_XObject _vmt_CoreTime;

extern const XDescriptor<_vmt_CoreTime> __vmt_CoreTime;

void CoreTime__Init(CoreTime _this, XObject aLink, XHandle aArg);
void CoreTime__ReInit(CoreTime _this);
void CoreTime__Done(CoreTime _this);

// Example: 2000-03-01 00:00:00 is 30 * 365 days, 7 leap days and 60 days of that year, 11017 days
// or 951868800 seconds. The sum is unsigned and wraps for dates after 2106-02-07 06:28:15.
XUInt32 CoreTime_OnGetTime(CoreTime _this);
// Overwrites all six fields; 86399 gives 1970-01-01 23:59:59.
void CoreTime_OnSetTime(CoreTime _this, XUInt32 value);
// Day 0 was a Thursday, hence an offset of 4: day 11017 gives 11021 % 7 = 3, a Wednesday.
XInt32 CoreTime_OnGetDayOfWeek(CoreTime _this);
// Returns a new object and leaves _this untouched.
CoreTime CoreTime_OnGetCurrentTime(CoreTime _this);
// Clamps without a carry: 75 becomes 59 and Minute stays.
void CoreTime_OnSetSecond(CoreTime _this, XInt32 value);
void CoreTime_OnSetMinute(CoreTime _this, XInt32 value);
void CoreTime_OnSetHour(CoreTime _this, XInt32 value);
// Limits to 1..31 whatever the month; day 31 in April yields the time of May 1.
void CoreTime_OnSetDay(CoreTime _this, XInt32 value);
void CoreTime_OnSetMonth(CoreTime _this, XInt32 value);
void CoreTime_OnSetYear(CoreTime _this, XInt32 value);
// Null outside 1..12 and 0..6 (0 is Sunday).
XString CoreTime_getMonthName(CoreTime _this, XInt32 aMonth,
                              XBool aAbbreviated);
// Uses the numbering of OnGetDayOfWeek, whose result can be passed straight in.
XString CoreTime_getDayOfWeekName(CoreTime _this, XInt32 aDayOfWeek,
                                  XBool aAbbreviated);

inline XUInt32 CoreTime__OnGetTime(CoreTime _this) {
  return CoreTime_OnGetTime(_this);
}
inline void CoreTime__OnSetTime(CoreTime _this, XUInt32 value) {
  CoreTime_OnSetTime(_this, value);
}
inline XInt32 CoreTime__OnGetDayOfWeek(CoreTime _this) {
  return CoreTime_OnGetDayOfWeek(_this);
}
inline CoreTime CoreTime__OnGetCurrentTime(CoreTime _this) {
  return CoreTime_OnGetCurrentTime(_this);
}
inline void CoreTime__OnSetSecond(CoreTime _this, XInt32 value) {
  CoreTime_OnSetSecond(_this, value);
}
inline void CoreTime__OnSetMinute(CoreTime _this, XInt32 value) {
  CoreTime_OnSetMinute(_this, value);
}
inline void CoreTime__OnSetHour(CoreTime _this, XInt32 value) {
  CoreTime_OnSetHour(_this, value);
}
inline void CoreTime__OnSetDay(CoreTime _this, XInt32 value) {
  CoreTime_OnSetDay(_this, value);
}
inline void CoreTime__OnSetMonth(CoreTime _this, XInt32 value) {
  CoreTime_OnSetMonth(_this, value);
}
inline void CoreTime__OnSetYear(CoreTime _this, XInt32 value) {
  CoreTime_OnSetYear(_this, value);
}
inline XString CoreTime__getMonthName(CoreTime _this, XInt32 aMonth,
                                      XBool aAbbreviated) {
  return CoreTime_getMonthName(_this, aMonth, aAbbreviated);
}
inline XString CoreTime__getDayOfWeekName(CoreTime _this, XInt32 aDayOfWeek,
                                          XBool aAbbreviated) {
  return CoreTime_getDayOfWeekName(_this, aDayOfWeek, aAbbreviated);
}
