// Parsers of integers and floating-point numbers.
#include <climits>
#include <cmath>

#include "string_fixture.h"

namespace strings {
namespace {

// Feeds texts to the parsers for signed, unsigned and floating-point numbers, each with a table
// and a parameterized test of its own. A parser skips leading blanks, reads as much of a number as
// it can and ignores the rest; without a digit to read it returns the fallback passed by the
// caller. No row expects 777 as a parsed number, so a fallback can't be mistaken for a result.
constexpr XInt32 Default = 777;

struct IntCase {
  const char* name;
  std::u16string text;
  // Rows with 3 and -16 show that an unsupported radix is read as 10 and doesn't lead to the
  // fallback.
  int radix;
  XInt32 expected;
};

void PrintTo(const IntCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class ParseInt32 : public StringTest,
                   public ::testing::WithParamInterface<IntCase> {};

TEST_P(ParseInt32, GivesTheNumberOrTheDefault) {
  // The Empty row passes a null string, which must give the fallback like a text without digits.
  EXPECT_EQ(VqStringParseInt32(S(GetParam().text), Default, GetParam().radix),
            GetParam().expected);
}

// Reading stops at the first character that is no digit in the radix: binary "1012" is 101, so 5,
// and "0x1F" is just the 0 before the x. Values too large wrap modulo 2^32 and are not clamped:
// 99999999999 less 23 times 4294967296 leaves 1215752191.
const IntCase IntCases[] = {
    {"Decimal", u"123", 10, 123},
    {"BlankSignDigitsLetter", u" -42x", 10, -42},
    {"Plus", u"+12", 10, 12},
    {"AllBlanks", u"\t\n\v\f\r 12", 10, 12},
    {"TrailingText", u"12a", 10, 12},
    {"StopsAtFirstNonDigit", u"1_000", 10, 1},
    {"LetterFirst", u"x42", 10, Default},
    {"Empty", u"", 10, Default},
    {"OnlyBlanks", u"   ", 10, Default},
    {"OnlyMinus", u"-", 10, Default},
    {"OnlyPlus", u"+", 10, Default},
    {"BlankAfterSign", u"- 1", 10, Default},
    {"TwoSigns", u"--1", 10, Default},
    {"BackspaceIsNoBlank", u"\b12", 10, Default},
    {"FullWidthDigit", u"\uFF11", 10, Default},
    {"HexLower", u"ff", 16, 255},
    {"HexUpper", u"FF", 16, 255},
    {"HexMixed", u"-aB", 16, -171},
    {"HexPrefixIsNotRead", u"0x1F", 16, 0},
    {"HexBadDigit", u"g1", 16, Default},
    {"HexLettersOnlyInHex", u"ff", 10, Default},
    {"Binary", u"1012", 2, 5},
    {"BinaryBadDigit", u"2", 2, Default},
    {"Octal", u"789", 8, 7},
    {"OctalBadDigit", u"8", 8, Default},
    {"OtherRadixIsDecimal", u"19", 3, 19},
    {"NegativeRadixIsDecimal", u"19", -16, 19},
    {"MaxInt", u"2147483647", 10, INT_MAX},
    {"WrapsToMinInt", u"2147483648", 10, INT_MIN},
    {"MinInt", u"-2147483648", 10, INT_MIN},
    {"WrapsToMinusOne", u"4294967295", 10, -1},
    {"WrapsToZero", u"4294967296", 10, 0},
    {"WrapsLong", u"99999999999", 10, 1215752191},
    {"HexAllBits", u"ffffffff", 16, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseInt32, ::testing::ValuesIn(IntCases),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param.name);
                         });

struct UIntCase {
  const char* name;
  std::u16string text;
  int radix;
  // Default fits here without a narrowing error because it is a constant and not negative.
  XUInt32 expected;
};

void PrintTo(const UIntCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class ParseUInt32 : public StringTest,
                    public ::testing::WithParamInterface<UIntCase> {};

TEST_P(ParseUInt32, GivesTheNumberOrTheDefault) {
  EXPECT_EQ(VqStringParseUInt32(S(GetParam().text), Default, GetParam().radix),
            GetParam().expected);
}

// A minus sign is accepted and negates modulo 2^32, so "-1" gives 0xFFFFFFFF. Octal "777" is 7*64
// + 7*8 + 7 = 511.
const UIntCase UIntCases[] = {
    {"Decimal", u" 42", 10, 42},     {"Max", u"4294967295", 10, 0xFFFFFFFFu},
    {"Wraps", u"4294967296", 10, 0}, {"MinusNegates", u"-1", 10, 0xFFFFFFFFu},
    {"MinusZero", u"-0", 10, 0},     {"Hex", u"DEADbeef", 16, 0xDEADBEEFu},
    {"Octal", u"777", 8, 511},       {"NoDigits", u"x", 10, Default},
    {"Empty", u"", 16, Default},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseUInt32, ::testing::ValuesIn(UIntCases),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param.name);
                         });

// Has an exact binary form, so the test may compare it with ==.
constexpr XFloat FloatDefault = -7.5f;

struct FloatCase {
  const char* name;
  std::u16string text;
  XFloat expected;
};

void PrintTo(const FloatCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class ParseFloat : public StringTest,
                   public ::testing::WithParamInterface<FloatCase> {};

TEST_P(ParseFloat, GivesTheNumberOrTheDefault) {
  XFloat value = VqStringParseFloat(S(GetParam().text), FloatDefault);
  XFloat expected = GetParam().expected;
  // These values need an exact comparison. EXPECT_FLOAT_EQ allows a distance of 4 representable
  // values, so the largest finite float would pass for infinity and a tiny denormal for zero. The
  // other rows need that tolerance for rounding.
  if (std::isinf(expected) || expected == FloatDefault || expected == 0)
    EXPECT_EQ(value, expected);
  else
    EXPECT_FLOAT_EQ(value, expected);
  // Needed for the MinusZero row, as -0.0f and 0.0f compare equal.
  EXPECT_EQ(std::signbit(value), std::signbit(expected));
}

// One digit before or after the point is enough, so "1." and ".5" are numbers while "." and ".e1"
// are not. An exponent without digits is dropped and the number before it stays: "1e+" is 1. The
// exponent in HugeExponent doesn't fit 32 bits and must still end in infinity.
const FloatCase FloatCases[] = {
    {"Integer", u"42", 42.0f},
    {"Fraction", u"-1.25", -1.25f},
    {"PointFirst", u".5", 0.5f},
    {"MinusPointFirst", u"-.5", -0.5f},
    {"Plus", u"+2", 2.0f},
    {"BlanksAndTrailingText", u" \t3.5abc", 3.5f},
    {"PointWithoutFraction", u"1.", 1.0f},
    {"ManyFractionDigits", u"0.123", 0.123f},
    {"Exponent", u"1e3", 1000.0f},
    {"ExponentUpper", u"2E2", 200.0f},
    {"ExponentPlus", u"5e+1", 50.0f},
    {"ExponentNegative", u"1e-2", 0.01f},
    {"ExponentAfterPoint", u"1.e2", 100.0f},
    {"FractionAndExponent", u"2.5e-1", 0.25f},
    {"ExponentZero", u"3e0", 3.0f},
    {"ExponentWithoutDigits", u"1e", 1.0f},
    {"ExponentSignWithoutDigits", u"1e+", 1.0f},
    {"ExponentLetter", u"4ex", 4.0f},
    {"LongInteger", u"1234567890123", 1234567890123.0f},
    {"Zero", u"0", 0.0f},
    {"MinusZero", u"-0", -0.0f},
    {"Overflow", u"1e999", INFINITY},
    {"NegativeOverflow", u"-1e999", -INFINITY},
    {"HugeExponent", u"1e99999999999999", INFINITY},
    {"Underflow", u"1e-999", 0.0f},
    {"LonePoint", u".", FloatDefault},
    {"PointThenExponent", u".e1", FloatDefault},
    {"SignThenPoint", u"+.", FloatDefault},
    {"OnlyMinus", u"-", FloatDefault},
    {"ExponentOnly", u"e3", FloatDefault},
    {"Letters", u"nan", FloatDefault},
    {"Empty", u"", FloatDefault},
    {"OnlyBlanks", u"  ", FloatDefault},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseFloat, ::testing::ValuesIn(FloatCases),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param.name);
                         });

} // namespace
} // namespace strings
