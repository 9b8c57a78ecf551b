// Queries and operations on strings. An operation whose result equals one
// of its arguments returns that argument instead of a copy.
#include "vqstringblock.h"

#include "vqdebug.h"
#include "vqextrte.h"
#include "vqrteerrors.h"

// Either part may have a count of 0, as when VqStringRemove cuts at the start or the end.
static XString Concat(const XChar* aFirst, int aFirstCount,
                      const XChar* aSecond, int aSecondCount) {
  XString result = VqAllocString(aFirstCount + aSecondCount);
  if (!result) return nullptr;
  for (int i = 0; i < aFirstCount; i++)
    result[i] = aFirst[i];
  for (int i = 0; i < aSecondCount; i++)
    result[aFirstCount + i] = aSecond[i];
  return result;
}

// Moves a negative start into the count and clips the part to the string;
// the count is 0 or more afterwards.
static void ClipPart(int aLength, int* aStart, int* aCount) {
  // In 64 bits: a negative start added to a count near INT_MIN must not wrap.
  int64_t count = *aCount;
  // With a length of 5, start -2 and count 4 become start 0 and count 2: the part before the
  // string is lost, not shifted.
  if (*aStart < 0) {
    count += *aStart;
    *aStart = 0;
  }
  if (*aStart > aLength) *aStart = aLength;
  // Comparing with the rest of the string avoids the sum of start and count, which could overflow
  // for a count near INT_MAX.
  if (count > aLength - *aStart) count = aLength - *aStart;
  if (count < 0) count = 0;
  *aCount = static_cast<int>(count);
}

int VqGetStringLength(XString aString) {
  VqCheckString(aString);
  return StringLength(aString);
}

// An index outside the string is allowed here and gives 0, unlike in VqSetStringChar.
XChar VqGetStringChar(XString aString, int aIndex) {
  VqCheckString(aString);
  if (aIndex < 0 || aIndex >= StringLength(aString)) return 0;
  return aString[aIndex];
}

// A private string is not referenced anywhere else yet, so it may change in
// place. Storing 0 at the start would leave a string of length 0.
XString VqSetStringChar(XString aString, int aIndex, XChar aChar) {
  VqCheckString(aString);
  int length = StringLength(aString);
  // Writing outside the string is treated as fatal, so the code below can rely on a valid index.
  if (aIndex < 0 || aIndex >= length) {
    VqError(VQ_ERROR_STRING_INDEX);
    VqPanic();
  }
  if (!aChar && !aIndex) return nullptr;
  XString result = aString;
  // The unit before the first character is the header. The mark bit is masked out so that a marked
  // private string still counts as private. Any other string is copied first, so callers must go
  // on with the returned pointer.
  if ((aString[-1] & ~VQ_STRING_MARK) != VQ_STRING_PRIVATE)
    result = CopyChars(aString, length);
  if (result) result[aIndex] = aChar;
  return result;
}

// Orders by the 16-bit character values, not by language: "Z" (0x5A) comes before "a" (0x61). A
// prefix comes first, since its terminating 0 is the smaller value.
int VqCompString(XString aString1, XString aString2) {
  VqCheckString(aString1);
  VqCheckString(aString2);
  // Lets null compare equal to an empty string without a special case in the loop.
  static const XChar empty = 0;
  const XChar* a = aString1 ? aString1 : &empty;
  const XChar* b = aString2 ? aString2 : &empty;
  // Testing *a is enough: while both characters are equal and *a is not 0, *b is not 0 either, so
  // neither pointer passes its end.
  while (*a && *a == *b) {
    a++;
    b++;
  }
  if (*a == *b) return 0;
  return *a < *b ? -1 : 1;
}

XString VqConcatString(XString aString1, XString aString2) {
  VqCheckString(aString1);
  VqCheckString(aString2);
  int length1 = StringLength(aString1);
  int length2 = StringLength(aString2);
  if (!length2) return aString1;
  if (!length1) return aString2;
  return Concat(aString1, length1, aString2, length2);
}

XString VqConcatStringChar(XString aString, XChar aChar) {
  VqCheckString(aString);
  // A 0 would only end the text, so it adds nothing.
  if (!aChar) return aString;
  return Concat(aString, StringLength(aString), &aChar, 1);
}

XString VqConcatCharString(XChar aChar, XString aString) {
  VqCheckString(aString);
  if (!aChar) return aString;
  return Concat(&aChar, 1, aString, StringLength(aString));
}

XString VqStringLeft(XString aString, int aCount) {
  return VqStringMiddle(aString, 0, aCount);
}

XString VqStringRight(XString aString, int aCount) {
  VqCheckString(aString);
  int length = StringLength(aString);
  // Must precede the copy, which would otherwise start at or past the end of the string.
  if (aCount <= 0) return nullptr;
  if (aCount >= length) return aString;
  return CopyChars(aString + length - aCount, aCount);
}

XString VqStringMiddle(XString aString, int aStart, int aCount) {
  VqCheckString(aString);
  int length = StringLength(aString);
  ClipPart(length, &aStart, &aCount);
  if (!aCount) return nullptr;
  // After clipping, the count can equal the length only if the start is 0, so this is the whole
  // string.
  if (aCount == length) return aString;
  return CopyChars(aString + aStart, aCount);
}

XString VqStringInsert(XString aString, XString aInsertion, int aIndex) {
  VqCheckString(aString);
  VqCheckString(aInsertion);
  int length = StringLength(aString);
  int count = StringLength(aInsertion);
  if (!count) return aString;
  if (!length) return aInsertion;
  // An index outside the string is moved to the nearer end, so the insertion goes before or after
  // the whole text.
  if (aIndex < 0) aIndex = 0;
  if (aIndex > length) aIndex = length;
  XString result = VqAllocString(length + count);
  if (!result) return nullptr;
  for (int i = 0; i < aIndex; i++)
    result[i] = aString[i];
  for (int i = 0; i < count; i++)
    result[aIndex + i] = aInsertion[i];
  // The tail moves up by the inserted count: "XY" put into "abcd" at 1 gives "aXYbcd", with 'b'
  // going from 1 to 3.
  for (int i = aIndex; i < length; i++)
    result[count + i] = aString[i];
  return result;
}

XString VqStringRemove(XString aString, int aIndex, int aCount) {
  VqCheckString(aString);
  int length = StringLength(aString);
  ClipPart(length, &aIndex, &aCount);
  if (!aCount) return aString;
  // Joins what lies before and after the gap: removing 2 at 1 from "abcdef" joins "a" with the
  // last 6 - 1 - 2 = 3 characters, "def".
  return Concat(aString, aIndex, aString + aIndex + aCount,
                length - aIndex - aCount);
}

int VqStringFindChar(XString aString, XChar aChar, int aStart) {
  VqCheckString(aString);
  int length = StringLength(aString);
  if (aStart < 0 || aStart >= length) return -1;
  for (int i = aStart; i < length; i++)
    if (aString[i] == aChar) return i;
  return -1;
}

int VqStringFind(XString aString, XString aPattern, int aStart) {
  VqCheckString(aString);
  VqCheckString(aPattern);
  int length = StringLength(aString);
  int count = StringLength(aPattern);
  if (aStart < 0 || aStart >= length) return -1;
  // The last place where the pattern still fits; for a pattern longer than the string the bound is
  // negative and the loop does not run.
  for (int i = aStart; i <= length - count; i++) {
    int matched = 0;
    while (matched < count && aString[i + matched] == aPattern[matched])
      matched++;
    // An empty pattern matches at once, at aStart.
    if (matched == count) return i;
  }
  return -1;
}

// The mapping is one to one, so the length stays the same.
static XString MapChars(XString aString, XChar (*aMap)(XChar)) {
  VqCheckString(aString);
  int length = StringLength(aString);
  XString result = VqAllocString(length);
  for (int i = 0; result && i < length; i++)
    result[i] = aMap(aString[i]);
  return result;
}

// Characters without a mapping, such as digits, come back unchanged.
XString VqGetStringUpper(XString aString) {
  return MapChars(aString, VqGetCharUpper);
}

XString VqGetStringLower(XString aString) {
  return MapChars(aString, VqGetCharLower);
}
