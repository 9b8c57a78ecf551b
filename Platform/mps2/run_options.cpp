#include "run_options.h"

#include <string.h>

namespace {

// A word of the command line: [begin, end).
struct Word {
  const char* begin;
  const char* end;
  int Length() const { return static_cast<int>(end - begin); }
  bool Is(const char* aText) const {
    return Length() == static_cast<int>(strlen(aText)) &&
           strncmp(begin, aText, Length()) == 0;
  }
};

Word NextWord(const char*& aCursor) {
  while (*aCursor == ' ')
    aCursor++;
  const char* begin = aCursor;
  while (*aCursor && *aCursor != ' ')
    aCursor++;
  return {begin, aCursor};
}

class Message {
public:
  Message(char* aBuffer, int aSize) : buffer(aBuffer), size(aSize) {
    if (size > 0) buffer[0] = 0;
  }
  Message& operator<<(const char* aText) {
    return Append(aText, strlen(aText));
  }
  Message& operator<<(Word aWord) {
    return Append(aWord.begin, aWord.Length());
  }

private:
  Message& Append(const char* aText, size_t aLength) {
    for (size_t i = 0; i < aLength && length + 1 < size; i++)
      buffer[length++] = aText[i];
    if (size > 0) buffer[length] = 0;
    return *this;
  }
  char* buffer;
  int size;
  int length = 0;
};

bool IsDigit(char aChar) {
  return aChar >= '0' && aChar <= '9';
}

// Seconds with an optional fraction, above 0 and below 2^32.
bool ParseSeconds(Word aWord, uint64_t* aNs) {
  const char* p = aWord.begin;
  uint64_t seconds = 0;
  int digits = 0;
  for (; p < aWord.end && IsDigit(*p); p++, digits++) {
    seconds = seconds * 10 + (*p - '0');
    if (seconds > 0xFFFFFFFFu) return false;
  }
  uint64_t fraction = 0;
  uint64_t scale = 1000000000u;
  if (p < aWord.end && *p == '.') {
    for (p++; p < aWord.end && IsDigit(*p); p++, digits++)
      if (scale > 1) {
        scale /= 10;
        fraction += scale * (*p - '0');
      }
  }
  if (p != aWord.end || digits == 0) return false;
  *aNs = seconds * 1000000000u + fraction;
  return *aNs > 0;
}

bool Number(const char* aText, int aDigits, int* aValue) {
  *aValue = 0;
  for (int i = 0; i < aDigits; i++) {
    if (!IsDigit(aText[i])) return false;
    *aValue = *aValue * 10 + (aText[i] - '0');
  }
  return true;
}

// Days since 1970-01-01 of a Gregorian date.
int64_t DaysFromCivil(int aYear, int aMonth, int aDay) {
  const int year = aMonth <= 2 ? aYear - 1 : aYear;
  const int era = year / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear =
      (153 * (aMonth > 2 ? aMonth - 3 : aMonth + 9) + 2) / 5 + aDay - 1;
  const int dayOfEra =
      yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return int64_t(era) * 146097 + dayOfEra - 719468;
}

int DaysInMonth(int aYear, int aMonth) {
  static const uint8_t days[12] = {31, 28, 31, 30, 31, 30,
                                   31, 31, 30, 31, 30, 31};
  const bool leap = (aYear % 4 == 0 && aYear % 100 != 0) || aYear % 400 == 0;
  return aMonth == 2 && leap ? 29 : days[aMonth - 1];
}

// "YYYY-MM-DD HH:MM:SS" within the RTC's 32-bit range of seconds.
bool ParseTime(Word aWord, uint32_t* aSeconds) {
  if (aWord.Length() != 19) return false;
  const char* t = aWord.begin;
  int year, month, day, hour, minute, second;
  if (!Number(t, 4, &year) || t[4] != '-' || !Number(t + 5, 2, &month) ||
      t[7] != '-' || !Number(t + 8, 2, &day) || t[10] != ' ' ||
      !Number(t + 11, 2, &hour) || t[13] != ':' ||
      !Number(t + 14, 2, &minute) || t[16] != ':' ||
      !Number(t + 17, 2, &second))
    return false;
  if (year < 1970 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
    return false;
  const int64_t seconds = DaysFromCivil(year, month, day) * 86400 +
                          hour * 3600 + minute * 60 + second;
  if (seconds > 0xFFFFFFFFll) return false;
  *aSeconds = static_cast<uint32_t>(seconds);
  return true;
}

} // namespace

namespace mps2 {

bool ParseRunOptions(const char* aCommandLine, RunOptions* aOptions,
                     char* aMessage, int aMessageSize) {
  Message message(aMessage, aMessageSize);
  const char* cursor = aCommandLine;
  Word word = NextWord(cursor);
  while (word.Length() &&
         !(word.Length() > 2 && strncmp(word.begin, "--", 2) == 0))
    word = NextWord(cursor);

  for (; word.Length(); word = NextWord(cursor)) {
    if (word.Is("--duration")) {
      const Word value = NextWord(cursor);
      if (!ParseSeconds(value, &aOptions->durationNs)) {
        message << "--duration: expected a positive number of seconds, got \""
                << value << "\"";
        return false;
      }
    } else if (word.Is("--time")) {
      // The date and the time of day are two words of the command line.
      Word value = NextWord(cursor);
      const char* rest = cursor;
      const Word clock = NextWord(rest);
      if (clock.Length() && strncmp(clock.begin, "--", 2) != 0) {
        value.end = clock.end;
        cursor = rest;
      }
      if (!ParseTime(value, &aOptions->rtcSeconds)) {
        message << "--time: expected \"YYYY-MM-DD HH:MM:SS\" from 1970-01-01 "
                   "00:00:00 to 2106-02-07 06:28:15, got \""
                << value << "\"";
        return false;
      }
      aOptions->timeGiven = true;
    } else {
      message << "unknown option \"" << word << "\"";
      return false;
    }
  }
  return true;
}

} // namespace mps2
