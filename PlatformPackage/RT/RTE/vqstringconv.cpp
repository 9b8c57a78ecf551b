// Conversions: numbers into strings, 8-bit and UTF-8 text both ways.
#include "vqstringblock.h"

#include "vqdebug.h"

// Returns null when the allocation fails; callers pass that on unchanged.
static XString Widen(const char* aText, int aCount) {
  XString result = VqAllocString(aCount);
  // The cast keeps a byte such as 0xE9 at 0x00E9; where char is signed, widening it directly would
  // give 0xFFE9.
  for (int i = 0; result && i < aCount; i++)
    result[i] = (unsigned char)aText[i];
  return result;
}

XString VqNewStringInt(XInt32 aValue, int aNoOfDigits, int aRadix) {
  char text[VQ_FORMAT_MAX_LENGTH];
  // The formatter fills text while the arguments are evaluated, so the characters are in place
  // before Widen reads them.
  return Widen(
      text, VqFormatIntToAnsiString(text, aValue, aNoOfDigits, aRadix, 0, 0));
}

XString VqNewStringUInt(XUInt32 aValue, int aNoOfDigits, int aRadix) {
  char text[VQ_FORMAT_MAX_LENGTH];
  return Widen(
      text, VqFormatUIntToAnsiString(text, aValue, aNoOfDigits, aRadix, 0, 0));
}

// The formatter writes nothing for not-a-number and infinity.
XString VqNewStringFloat(XFloat aValue, int aNoOfDigits, int aPrecision) {
  char text[VQ_FORMAT_MAX_LENGTH];
  // Any negative precision reaches the formatter as -6, so -1 and -20 give the same text.
  if (aPrecision < 0) aPrecision = -6;
  int count =
      VqFormatFloatToAnsiString(text, aNoOfDigits, aPrecision, 0, aValue);
  if (!count) return Widen("nan", 3);
  return Widen(text, count);
}

// The result counts the terminating 0: "abcd" with a size of 3 stores "ab" and returns 3. A size
// of 0 or less leaves the buffer untouched.
int VqStringToAnsi(XString aString, char* aBuffer, int aSize,
                   char aReplacement) {
  VqCheckString(aString);
  if (aSize <= 0) return 0;
  int count = 0;
  for (; aString && aString[count] && count < aSize - 1; count++) {
    XChar c = aString[count];
    aBuffer[count] = c < 256 ? (char)c : aReplacement;
  }
  aBuffer[count] = 0;
  return count + 1;
}

// VqGetUtf8StringLength and VqStringToUtf8 share this, so measured and written lengths agree.
static int Utf8Length(XChar aChar) {
  return aChar < 0x80 ? 1 : aChar < 0x800 ? 2 : 3;
}

// The terminating 0 is not counted; a buffer for VqStringToUtf8 needs one byte more.
int VqGetUtf8StringLength(XString aString) {
  VqCheckString(aString);
  int length = 0;
  for (int i = 0; aString && aString[i]; i++)
    length += Utf8Length(aString[i]);
  return length;
}

int VqStringToUtf8(XString aString, char* aBuffer, int aSize) {
  VqCheckString(aString);
  if (aSize <= 0) return 0;
  unsigned char* out = (unsigned char*)aBuffer;
  int used = 0;
  for (int i = 0; aString && aString[i]; i++) {
    XChar c = aString[i];
    int length = Utf8Length(c);
    // Stops before a character that does not fit whole: with a size of 4, 'a' and 0x20AC would
    // need 1 + 3 bytes plus the 0, so only 'a' is stored and 2 is returned.
    if (used + length > aSize - 1) break;
    if (length == 1) {
      out[used] = (unsigned char)c;
    } else if (length == 2) {
      out[used] = (unsigned char)(0xC0 | c >> 6);
      out[used + 1] = (unsigned char)(0x80 | (c & 0x3F));
    } else {
      // 0x20AC becomes E2 82 AC.
      out[used] = (unsigned char)(0xE0 | c >> 12);
      out[used + 1] = (unsigned char)(0x80 | (c >> 6 & 0x3F));
      out[used + 2] = (unsigned char)(0x80 | (c & 0x3F));
    }
    used += length;
  }
  out[used] = 0;
  return used + 1;
}

// Decodes the sequence at aText[0..aCount): its length by the lead byte
// alone (continuation bytes are not checked), or 0 when the input ends
// inside it.
static int DecodeUtf8(const unsigned char* aText, int aCount, XChar* aChar) {
  unsigned b0 = aText[0];
  int length = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
  // Must come before the branches below, which read up to three bytes after the lead.
  if (length > aCount) return 0;
  if (length == 1) {
    *aChar = (XChar)b0;
  } else if (length == 2) {
    *aChar = (XChar)((b0 & 0x1F) << 6 | (aText[1] & 0x3F));
  } else if (length == 3) {
    *aChar = (XChar)(b0 << 12 | (aText[1] & 0x3F) << 6 | (aText[2] & 0x3F));
  } else {
    // Codes that do not fit become 0xFFFF, such as 0x1F600.
    XUInt32 code = (b0 & 0x07) << 18 | (aText[1] & 0x3F) << 12 |
                   (aText[2] & 0x3F) << 6 | (aText[3] & 0x3F);
    *aChar = code > 0xFFFE ? 0xFFFF : (XChar)code;
  }
  return length;
}

// A decoded 0 ends the text: a 16-bit string cannot hold it.
XString VqNewStringUtf8(const unsigned char* aString, int aCount) {
  // The first pass only counts characters, because the block is allocated at its final size; the
  // second decodes the same bytes again and cannot meet a failing sequence.
  int length = 0;
  XChar c;
  for (int used = 0, step; aString && used < aCount; used += step, length++) {
    step = DecodeUtf8(aString + used, aCount - used, &c);
    if (!step || !c) break;
  }
  XString result = VqAllocString(length);
  for (int i = 0, used = 0; result && i < length; i++)
    used += DecodeUtf8(aString + used, aCount - used, &result[i]);
  return result;
}
