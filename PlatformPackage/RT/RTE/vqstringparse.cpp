// Parsers of integer and floating-point numbers in strings.
#include "vqstringblock.h"

#include "vqextrte.h"

// Exponents beyond this give infinity or zero anyway.
static constexpr int MaxExponent = 100000;

static const XChar* SkipBlanks(const XChar* aText) {
  while (*aText == ' ' || (*aText >= 9 && *aText <= 13))
    aText++;
  return aText;
}

// The value of a digit in the radix, or -1.
static int DigitValue(XChar aChar, int aRadix) {
  int value = -1;
  if (aChar >= '0' && aChar <= '9')
    value = aChar - '0';
  else if (aRadix == 16 && aChar >= 'a' && aChar <= 'f')
    value = aChar - 'a' + 10;
  else if (aRadix == 16 && aChar >= 'A' && aChar <= 'F')
    value = aChar - 'A' + 10;
  return value < aRadix ? value : -1;
}

// Digits wrap around at 32 bits; a '-' negates the result.
static XBool ParseInteger(XString aString, int aRadix, XUInt32* aValue) {
  VqCheckString(aString);
  if (!aString) return 0;
  if (aRadix != 2 && aRadix != 8 && aRadix != 16) aRadix = 10;
  const XChar* text = SkipBlanks(aString);
  XBool negative = *text == '-';
  if (*text == '-' || *text == '+') text++;
  if (DigitValue(*text, aRadix) < 0) return 0;
  XUInt32 value = 0;
  for (int digit; (digit = DigitValue(*text, aRadix)) >= 0; text++)
    value = value * (XUInt32)aRadix + (XUInt32)digit;
  *aValue = negative ? 0u - value : value;
  return 1;
}

XInt32 VqStringParseInt32(XString aString, XInt32 aDefault, int aRadix) {
  XUInt32 value;
  return ParseInteger(aString, aRadix, &value) ? (XInt32)value : aDefault;
}

XUInt32 VqStringParseUInt32(XString aString, XUInt32 aDefault, int aRadix) {
  XUInt32 value;
  return ParseInteger(aString, aRadix, &value) ? value : aDefault;
}

static XBool IsDigit(XChar aChar) {
  return aChar >= '0' && aChar <= '9';
}

// An exponent counts only with at least one digit; otherwise the number
// ends before the 'e'.
static const XChar* ParseExponent(const XChar* aText, int* aExponent) {
  const XChar* text = aText + 1;
  XBool negative = *text == '-';
  if (*text == '-' || *text == '+') text++;
  if (!IsDigit(*text)) return aText;
  int exponent = 0;
  for (; IsDigit(*text); text++)
    if (exponent < MaxExponent) exponent = exponent * 10 + (*text - '0');
  *aExponent = negative ? -exponent : exponent;
  return text;
}

// Single precision throughout, digit by digit.
XFloat VqStringParseFloat(XString aString, XFloat aDefault) {
  VqCheckString(aString);
  if (!aString) return aDefault;
  const XChar* text = SkipBlanks(aString);
  XBool negative = *text == '-';
  if (*text == '-' || *text == '+') text++;
  if (!IsDigit(*text) && !(*text == '.' && IsDigit(text[1]))) return aDefault;
  XFloat value = 0.0f;
  for (; IsDigit(*text); text++)
    value = value * 10.0f + (XFloat)(*text - '0');
  if (*text == '.') {
    XFloat weight = 0.1f;
    for (text++; IsDigit(*text); text++) {
      value += (XFloat)(*text - '0') * weight;
      weight *= 0.1f;
    }
  }
  int exponent = 0;
  if (*text == 'e' || *text == 'E') text = ParseExponent(text, &exponent);
  if (exponent) value *= VqMathPow(10.0f, (XFloat)exponent);
  return negative ? -value : value;
}
