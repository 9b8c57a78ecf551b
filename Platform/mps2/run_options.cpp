/*
 * Splits the command line at spaces and stores its options in the caller's struct. One cursor
 * moves through the text, and an option takes its value from the words after it. Words point into
 * the command line itself, so it must outlive them. The first bad option ends the parse with a
 * message.
 */
#include "run_options.h"

#include <string.h>

#include "run_values.h"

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

// At the end of the text this returns an empty word and leaves the cursor on the terminator, which
// is how the loops below stop.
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
    // One byte stays free for the terminator: a buffer of 8 takes 7 characters and the rest is
    // dropped.
    for (size_t i = 0; i < aLength && length + 1 < size; i++)
      buffer[length++] = aText[i];
    if (size > 0) buffer[length] = 0;
    return *this;
  }
  char* buffer;
  int size;
  int length = 0;
};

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
      uint64_t ms = 0;
      // Zero is refused because a stored duration of 0 means a run without end.
      if (!run::ParseSeconds(value.begin, value.end, &ms) || ms == 0) {
        message << "--duration: expected a positive number of seconds, got \""
                << value << "\"";
        return false;
      }
      aOptions->durationNs = ms * 1000000u;
    } else if (word.Is("--time")) {
      // The date and the time of day are two words of the command line.
      Word value = NextWord(cursor);
      // Looks ahead on a copy, so a following option such as "--duration" stays unread for the
      // main loop.
      const char* rest = cursor;
      const Word clock = NextWord(rest);
      if (clock.Length() && strncmp(clock.begin, "--", 2) != 0) {
        // Stretches the value over both words and the spaces between them.
        value.end = clock.end;
        cursor = rest;
      }
      if (!run::ParseDateTime(value.begin, value.end, &aOptions->rtcSeconds)) {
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
  // Also reached without any options, leaving the defaults; a repeated option overwrites the
  // earlier one.
  return true;
}

} // namespace mps2
