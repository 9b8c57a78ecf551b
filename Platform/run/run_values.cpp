/*
 * Turns option text into numbers, reading no further than aEnd, so the text needs no terminator.
 * The two number parsers take digits through Digits, which moves a cursor, and succeed only if it
 * stops exactly at aEnd; the date parser checks a fixed layout and reads its fields with Fixed.
 * Results are written only on success, so a caller's default survives rejected text.
 */
#include "run_values.h"

namespace {

bool IsDigit(char aChar) {
  return aChar >= '0' && aChar <= '9';
}

// Up to aMaxDigits digits from aCursor on, at least one; aCursor ends after
// them.
bool Digits(const char*& aCursor, const char* aEnd, int aMaxDigits,
            uint64_t* aValue, int* aCount) {
  *aValue = 0;
  *aCount = 0;
  for (; aCursor < aEnd && IsDigit(*aCursor); aCursor++) {
    // Gives up on the first digit too many before adding it, so the value cannot overflow.
    if (++*aCount > aMaxDigits) return false;
    *aValue = *aValue * 10 + uint64_t(*aCursor - '0');
  }
  return *aCount > 0;
}

// Exactly aCount digits at aText.
int Fixed(const char* aText, int aCount) {
  int value = 0;
  for (int i = 0; i < aCount; i++) {
    // -1 is below every date field's range, so the caller's range checks reject non-digits too.
    if (!IsDigit(aText[i])) return -1;
    value = value * 10 + (aText[i] - '0');
  }
  return value;
}

// Days since 1970-01-01 of a Gregorian date.
int64_t DaysFromCivil(int aYear, int aMonth, int aDay) {
  // Years start in March here, which puts the leap day last; January and February count to the
  // year before.
  const int year = aMonth <= 2 ? aYear - 1 : aYear;
  const int era = year / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear =
      (153 * (aMonth > 2 ? aMonth - 3 : aMonth + 9) + 2) / 5 + aDay - 1;
  const int dayOfEra =
      yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 1970-01-01 becomes year 1969, era 4, day of era 135080: 584388 + 135080 - 719468 = 0.
  return int64_t(era) * 146097 + dayOfEra - 719468;
}

int DaysInMonth(int aYear, int aMonth) {
  static const uint8_t days[12] = {31, 28, 31, 30, 31, 30,
                                   31, 31, 30, 31, 30, 31};
  const bool leap = (aYear % 4 == 0 && aYear % 100 != 0) || aYear % 400 == 0;
  return aMonth == 2 && leap ? 29 : days[aMonth - 1];
}

} // namespace

namespace run {

bool ParseSeconds(const char* aBegin, const char* aEnd, uint64_t* aMs) {
  const char* p = aBegin;
  uint64_t seconds, fraction = 0;
  int count;
  if (!Digits(p, aEnd, 9, &seconds, &count)) return false;
  if (p < aEnd && *p == '.') {
    p++;
    if (!Digits(p, aEnd, 3, &fraction, &count)) return false;
    // "2.5" leaves count 1 and fraction 5, scaled to 500 ms.
    for (; count < 3; count++)
      fraction *= 10;
  }
  if (p != aEnd) return false;
  *aMs = seconds * 1000 + fraction;
  return true;
}

bool ParseWhole(const char* aBegin, const char* aEnd, uint32_t aMin,
                uint32_t aMax, uint32_t* aValue) {
  const char* p = aBegin;
  uint64_t value;
  int count;
  if (!Digits(p, aEnd, 9, &value, &count) || p != aEnd || value < aMin ||
      value > aMax)
    return false;
  *aValue = uint32_t(value);
  return true;
}

bool ParseDateTime(const char* aBegin, const char* aEnd, uint32_t* aSeconds) {
  if (aEnd - aBegin != 19) return false;
  const char* t = aBegin;
  if (t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' ||
      t[16] != ':')
    return false;
  const int year = Fixed(t, 4), month = Fixed(t + 5, 2), day = Fixed(t + 8, 2);
  const int hour = Fixed(t + 11, 2), minute = Fixed(t + 14, 2),
            second = Fixed(t + 17, 2);
  // The month is checked before DaysInMonth uses it as a table index.
  if (year < 1970 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59)
    return false;
  const int64_t seconds = DaysFromCivil(year, month, day) * 86400 +
                          hour * 3600 + minute * 60 + second;
  // The sum is 64 bits wide, so late dates such as year 9999 are caught before narrowing.
  if (seconds > 0xFFFFFFFFll) return false;
  *aSeconds = uint32_t(seconds);
  return true;
}

} // namespace run
