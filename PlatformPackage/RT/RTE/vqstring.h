// 16-bit strings: dynamic strings in the heap, constant strings in string
// tables that are decompressed into a small cache on demand. Strings are
// immutable values; null is the empty string and no operation creates a
// string of length 0.
#pragma once

#include "vqtypes.h"

struct XVariant;

// A constant string: its table and its position in 16-bit units from the
// start of the table's decompressed data.
struct XStringRes {
  const void* Block;
  XUInt16 Offset;
};
static_assert(sizeof(XStringRes) == 8);

// Bits 0..14 of the word before the first character; bit 15 is the
// collector's mark.
constexpr XChar VQ_STRING_PRIVATE = 0x4677;
constexpr XChar VQ_STRING_SHARED = 0x5651;
constexpr XChar VQ_STRING_MARK = 0x8000;

// First word of a table that is stored uncompressed.
constexpr XUInt32 VQ_STRING_TABLE_UNCOMPRESSED = 0xFFFFFFFF;

// Bytes of cached string tables above which the collector drops unused
// ones; set when the graphics engine starts.
extern int VqMaxStringCacheSize;

// Creation: null for an empty result; null and error 3 when the heap is
// exhausted.
XString VqNewString(XString aString);
XString VqNewStringAnsi(const char* aString);
XString VqNewStringUtf8(const unsigned char* aString, int aCount);
XString VqNewStringChar(XChar aChar, int aCount);
XString VqNewStringInt(XInt32 aValue, int aNoOfDigits, int aRadix);
XString VqNewStringUInt(XUInt32 aValue, int aNoOfDigits, int aRadix);
XString VqNewStringFloat(XFloat aValue, int aNoOfDigits, int aPrecision);

// Constants: error 2 and null when the table cannot be cached.
XString VqLoadString(const XStringRes* aStringRes);
XString VqGetVariantOfString(const XVariant* aVariant);
XChar VqGetVariantOfChar(const XVariant* aVariant);

// Queries and operations. Arguments are never modified; an operation whose
// result equals an argument returns that argument.
int VqGetStringLength(XString aString);
XChar VqGetStringChar(XString aString, int aIndex);
XString VqSetStringChar(XString aString, int aIndex, XChar aChar);
int VqCompString(XString aString1, XString aString2);
XString VqConcatString(XString aString1, XString aString2);
XString VqConcatStringChar(XString aString, XChar aChar);
XString VqConcatCharString(XChar aChar, XString aString);
XString VqStringLeft(XString aString, int aCount);
XString VqStringRight(XString aString, int aCount);
XString VqStringMiddle(XString aString, int aStart, int aCount);
XString VqStringInsert(XString aString, XString aInsertion, int aIndex);
XString VqStringRemove(XString aString, int aIndex, int aCount);
int VqStringFindChar(XString aString, XChar aChar, int aStart);
int VqStringFind(XString aString, XString aPattern, int aStart);
XString VqGetStringUpper(XString aString);
XString VqGetStringLower(XString aString);
XChar VqGetCharUpper(XChar aChar);
XChar VqGetCharLower(XChar aChar);

// Parsers: leading blanks, an optional sign, then the number; the default
// when no number starts there.
XInt32 VqStringParseInt32(XString aString, XInt32 aDefault, int aRadix);
XUInt32 VqStringParseUInt32(XString aString, XUInt32 aDefault, int aRadix);
XFloat VqStringParseFloat(XString aString, XFloat aDefault);

// Conversions into 8-bit buffers; both write a terminating 0 and return the
// bytes written including it, or 0 when aSize <= 0.
int VqStringToAnsi(XString aString, char* aBuffer, int aSize,
                   char aReplacement);
int VqGetUtf8StringLength(XString aString);
int VqStringToUtf8(XString aString, char* aBuffer, int aSize);

// Generated code shares a string whenever it stores it into a field.
XString VqShareString(XString aString);
inline XString VqRetainString(XString aString) {
  return VqShareString(aString);
}

// aString itself when it lies in a dynamic string block or a cached table,
// null for a string in read-only memory.
XString VqCanMarkString(XString aString);

// Collector step: frees the unmarked dynamic strings and, while the cache is
// over its limit (or always when there are no roots), the cached tables with
// no marked entry; clears the marks. Returns the number freed.
int VqDisposeStrings(int aNoRoots);
