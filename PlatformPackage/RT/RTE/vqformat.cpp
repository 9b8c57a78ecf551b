// Number formatting into 8-bit buffers, shared by the console print and the
// string creation functions. Floats are expanded exactly in integer
// arithmetic, so the digits do not depend on the FPU or a C library.
#include <string.h>

#include "vqdebug.h"

static constexpr int MaxMinDigits = 128;
static constexpr int MaxPrecision = 32;

static_assert(VQ_FORMAT_MAX_LENGTH == MaxMinDigits);

// Writes the sign, the zeros that make the sign and digits at least
// aMinDigits long, and the digits.
static int WritePadded(char* aDst, char aSign, int aMinDigits,
                       const char* aDigits, int aCount) {
  int length = 0;
  if (aSign) aDst[length++] = aSign;
  if (aMinDigits > MaxMinDigits) aMinDigits = MaxMinDigits;
  for (int zeros = aMinDigits - length - aCount; zeros > 0; zeros--)
    aDst[length++] = '0';
  memcpy(aDst + length, aDigits, aCount);
  return length + aCount;
}

static int FormatMagnitude(char* aDst, char aSign, XUInt32 aValue,
                           int aMinDigits, int aRadix, int aUpperCase) {
  static const char lower[] = "0123456789abcdef";
  static const char upper[] = "0123456789ABCDEF";
  const char* symbols = aUpperCase ? upper : lower;
  XUInt32 radix = (aRadix == 2 || aRadix == 8 || aRadix == 16) ? aRadix : 10;

  // 32 binary digits at most, produced from the end.
  char digits[32];
  int first = sizeof(digits);
  do {
    digits[--first] = symbols[aValue % radix];
    aValue /= radix;
  } while (aValue);
  return WritePadded(aDst, aSign, aMinDigits, digits + first,
                     sizeof(digits) - first);
}

int VqFormatUIntToAnsiString(char* aDst, XUInt32 aValue, int aMinDigits,
                             int aRadix, int aUpperCase, int aPlusSign) {
  return FormatMagnitude(aDst, aPlusSign ? '+' : 0, aValue, aMinDigits, aRadix,
                         aUpperCase);
}

int VqFormatIntToAnsiString(char* aDst, XInt32 aValue, int aMinDigits,
                            int aRadix, int aUpperCase, int aPlusSign) {
  // The magnitude in unsigned arithmetic also covers -2^31.
  if (aValue < 0)
    return FormatMagnitude(aDst, '-', 0u - (XUInt32)aValue, aMinDigits, aRadix,
                           aUpperCase);
  return FormatMagnitude(aDst, aPlusSign ? '+' : 0, (XUInt32)aValue, aMinDigits,
                         aRadix, aUpperCase);
}

// A float as a fixed-point number of 16-bit words, least significant first.
// Ten fraction words hold the smallest subnormal (2^-149) exactly; sixteen
// integer words hold the largest float (below 2^128) times 10^32 (below
// 2^107).
static constexpr int FixedWords = 26;
static constexpr int FractionWords = 10;

struct XFixedPoint {
  XUInt16 Words[FixedWords];
};

// Places the 24-bit mantissa with its lowest bit at aBit.
static void Expand(XFixedPoint& aFixed, XUInt32 aMantissa, int aBit) {
  memset(aFixed.Words, 0, sizeof(aFixed.Words));
  uint64_t bits = (uint64_t)aMantissa << (aBit % 16);
  for (int i = aBit / 16; bits; i++, bits >>= 16)
    aFixed.Words[i] = (XUInt16)bits;
}

static void MultiplyBy10(XFixedPoint& aFixed) {
  XUInt32 carry = 0;
  for (XUInt16& word : aFixed.Words) {
    XUInt32 product = word * 10u + carry;
    word = (XUInt16)product;
    carry = product >> 16;
  }
}

// Adds one half: the top bit of the fraction.
static void RoundHalfUp(XFixedPoint& aFixed) {
  XUInt32 carry = 0x8000;
  for (int i = FractionWords - 1; i < FixedWords && carry; i++) {
    XUInt32 sum = aFixed.Words[i] + carry;
    aFixed.Words[i] = (XUInt16)sum;
    carry = sum >> 16;
  }
}

// Divides the integer part by 10 until it is 0; the decimal digits come out
// least significant first. Returns their count (at least one).
static int IntegerDigits(XFixedPoint& aFixed, char* aDigits) {
  XUInt16* integer = aFixed.Words + FractionWords;
  int top = FixedWords - FractionWords;
  while (top > 0 && !integer[top - 1])
    top--;
  int count = 0;
  do {
    XUInt32 remainder = 0;
    for (int i = top - 1; i >= 0; i--) {
      XUInt32 part = (remainder << 16) | integer[i];
      integer[i] = (XUInt16)(part / 10);
      remainder = part % 10;
    }
    aDigits[count++] = (char)('0' + remainder);
    while (top > 0 && !integer[top - 1])
      top--;
  } while (top > 0);
  return count;
}

int VqFormatFloatToAnsiString(char* aDst, int aMinDigits, int aPrecision,
                              int aPlusSign, XFloat aValue) {
  XUInt32 bits;
  memcpy(&bits, &aValue, sizeof(bits));
  int exponent = (bits >> 23) & 0xFF;
  if (exponent == 0xFF) return 0;

  // Normal numbers carry the hidden bit; subnormals share exponent 1.
  XUInt32 mantissa = bits & 0x7FFFFF;
  if (exponent)
    mantissa |= 0x800000;
  else
    exponent = 1;

  int fraction = aPrecision;
  if (fraction < -MaxPrecision || fraction > MaxPrecision)
    fraction = MaxPrecision;
  else if (fraction < 0)
    fraction = -fraction;

  // value = mantissa * 2^(exponent - 150); bit 0 of the fixed point is
  // 2^(-16 * FractionWords).
  XFixedPoint fixed;
  Expand(fixed, mantissa, exponent - 150 + 16 * FractionWords);
  for (int i = 0; i < fraction; i++)
    MultiplyBy10(fixed);
  RoundHalfUp(fixed);

  // Up to 39 integer digits and the fraction digits, least significant
  // first; short values get the leading zeros "0.00..." needs.
  char reversed[39 + MaxPrecision];
  int count = IntegerDigits(fixed, reversed);
  while (count <= fraction)
    reversed[count++] = '0';

  // A negative precision drops trailing zeros but keeps one digit.
  int dropped = 0;
  if (aPrecision < 0)
    while (dropped < fraction - 1 && reversed[dropped] == '0')
      dropped++;

  char text[sizeof(reversed) + 1];
  int length = 0;
  for (int i = count - 1; i >= dropped; i--) {
    if (i == fraction - 1) text[length++] = '.';
    text[length++] = reversed[i];
  }

  char sign = (bits >> 31) ? '-' : aPlusSign ? '+' : 0;
  return WritePadded(aDst, sign, aMinDigits, text, length);
}
