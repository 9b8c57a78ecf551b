// Inside the string module: the dynamic string block and the steps its
// files share.
#pragma once

#include "vqstring.h"

// One heap block per dynamic string: 12 + 2 x n bytes for n characters.
struct XStringBlock {
  XStringBlock* Next;
  XInt32 Size;
  XChar Header;
  XChar Chars[1]; // n characters and the terminating 0
};
static_assert(sizeof(XStringBlock) == 12);
static_assert(offsetof(XStringBlock, Size) == 4);
static_assert(offsetof(XStringBlock, Header) == 8);
static_assert(offsetof(XStringBlock, Chars) == 10);

// A private string of aLength characters, terminated, the characters not
// yet written; null for aLength <= 0 and, after error 3, when the heap is
// exhausted.
XString VqAllocString(int aLength);

// Panics on a string whose header is neither private nor shared.
void VqCheckString(XString aString);

// Adds to (or with negative values takes from) the string memory and the
// number of strings; growth also raises the peaks.
void VqCountStringMemory(int aSize, int aNoOfStrings);

// Collector step of the string-table cache; returns the tables freed.
int VqDisposeStringCache(int aNoRoots);

// Length of a string that has been checked.
static inline int StringLength(XString aString) {
  int length = 0;
  if (aString)
    while (aString[length])
      length++;
  return length;
}

// A private copy of aCount characters; null for aCount <= 0.
static inline XString CopyChars(const XChar* aChars, int aCount) {
  XString result = VqAllocString(aCount);
  for (int i = 0; result && i < aCount; i++)
    result[i] = aChars[i];
  return result;
}
