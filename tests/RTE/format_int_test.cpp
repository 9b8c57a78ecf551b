// Integer formatting into 8-bit buffers.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "vqdebug.h"

namespace {

// Must be a character that no formatted number contains; otherwise a stray write of it would go
// unnoticed.
constexpr char Unwritten = '#';

// Formats into a buffer pre-filled with a marker and checks that nothing
// beyond the returned count was touched (no terminating 0 either).
template <typename Format>
std::string Formatted(Format aFormat) {
  // The 16 spare bytes catch a write just past the maximum length, where the loop below can still
  // see it.
  char buffer[VQ_FORMAT_MAX_LENGTH + 16];
  std::fill(std::begin(buffer), std::end(buffer), Unwritten);
  int count = aFormat(buffer);
  // Even zero gives one digit, so an empty result is an error here.
  EXPECT_GE(count, 1);
  EXPECT_LE(count, VQ_FORMAT_MAX_LENGTH);
  for (int i = count; i < (int)sizeof(buffer); i++)
    EXPECT_EQ(buffer[i], Unwritten) << "written at " << i;
  return std::string(buffer, count);
}

// This wrapper and Int differ only in the function they call; Formatted makes the same buffer
// checks for both.
std::string UInt(XUInt32 aValue, int aMinDigits, int aRadix, int aUpper,
                 int aPlus) {
  return Formatted([&](char* aDst) {
    return VqFormatUIntToAnsiString(aDst, aValue, aMinDigits, aRadix, aUpper,
                                    aPlus);
  });
}

std::string Int(XInt32 aValue, int aMinDigits, int aRadix, int aUpper,
                int aPlus) {
  return Formatted([&](char* aDst) {
    return VqFormatIntToAnsiString(aDst, aValue, aMinDigits, aRadix, aUpper,
                                   aPlus);
  });
}

// The 64-bit value holds the whole unsigned range as well as negative numbers; isSigned chooses
// the 32-bit type it is cast to and the function under test.
struct IntCase {
  bool isSigned;
  int64_t value;
  int minDigits, radix, upper, plus;
  std::string expected;
};

// GoogleTest finds this function through the namespace of IntCase and uses it to describe a
// failing case, so it has to stay in the same namespace.
void PrintTo(const IntCase& aCase, std::ostream* aOut) {
  *aOut << aCase.value << " min " << aCase.minDigits << " radix " << aCase.radix
        << " upper " << aCase.upper << " plus " << aCase.plus;
}

class IntFormat : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntFormat, MatchesExpectedText) {
  const IntCase& c = GetParam();
  std::string text =
      c.isSigned
          ? Int((XInt32)c.value, c.minDigits, c.radix, c.upper, c.plus)
          : UInt((XUInt32)c.value, c.minDigits, c.radix, c.upper, c.plus);
  EXPECT_EQ(text, c.expected);
}

// The longest text without padding or sign: one digit for each bit of 0xFFFFFFFF.
const std::string Ones32(32, '1');

// Large minimums are cut to 128 characters in total, sign included: a minimum of 500 with a plus
// gives "+", 126 zeros and "7". Negative values print as sign and magnitude in every radix, so
// -255 in radix 16 is "-FF" and not its two's complement. INT_MIN is the edge case, as its
// magnitude does not fit in XInt32.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntFormat,
    ::testing::Values(
        // Digits in each radix; any other radix is decimal.
        IntCase{false, 0, 0, 10, 0, 0, "0"},
        IntCase{false, 4294967295u, 0, 10, 0, 0, "4294967295"},
        IntCase{false, 0xDEADBEEF, 0, 16, 0, 0, "deadbeef"},
        IntCase{false, 0xDEADBEEF, 0, 16, 1, 0, "DEADBEEF"},
        IntCase{false, 8, 0, 8, 0, 0, "10"},
        IntCase{false, 0xFFFFFFFF, 0, 8, 0, 0, "37777777777"},
        IntCase{false, 5, 0, 2, 0, 0, "101"},
        IntCase{false, 0xFFFFFFFF, 0, 2, 0, 0, Ones32},
        IntCase{false, 100, 0, 7, 0, 0, "100"},
        IntCase{false, 100, 0, 0, 0, 0, "100"},
        IntCase{false, 100, 0, 36, 1, 0, "100"},
        // Zero padding; the sign counts towards the minimum.
        IntCase{false, 42, 5, 10, 0, 0, "00042"},
        IntCase{false, 42, 1, 10, 0, 0, "42"},
        IntCase{false, 42, -3, 10, 0, 0, "42"},
        IntCase{false, 0xA, 4, 16, 0, 0, "000a"},
        IntCase{false, 7, 0, 10, 0, 1, "+7"},
        IntCase{false, 0, 0, 10, 0, 1, "+0"},
        IntCase{false, 7, 4, 10, 0, 1, "+007"},
        IntCase{false, 7, 128, 10, 0, 0, std::string(127, '0') + "7"},
        IntCase{false, 7, 500, 10, 0, 1, "+" + std::string(126, '0') + "7"},
        // Signed values.
        IntCase{true, -5, 0, 10, 0, 0, "-5"},
        IntCase{true, -5, 4, 10, 0, 0, "-005"},
        IntCase{true, -5, 4, 10, 0, 1, "-005"},
        IntCase{true, 5, 0, 10, 0, 1, "+5"},
        IntCase{true, 0, 0, 10, 0, 1, "+0"}, IntCase{true, 0, 0, 10, 0, 0, "0"},
        IntCase{true, INT_MAX, 0, 10, 0, 0, "2147483647"},
        IntCase{true, INT_MIN, 0, 10, 0, 0, "-2147483648"},
        IntCase{true, INT_MIN, 0, 16, 0, 0, "-80000000"},
        IntCase{true, INT_MIN, 0, 8, 0, 0, "-20000000000"},
        IntCase{true, INT_MIN, 0, 2, 0, 0, "-1" + std::string(31, '0')},
        IntCase{true, INT_MIN, 12, 10, 0, 1, "-02147483648"},
        IntCase{true, -1, 0, 16, 1, 0, "-1"},
        IntCase{true, -255, 0, 16, 1, 0, "-FF"},
        IntCase{true, -1, 200, 10, 0, 0, "-" + std::string(126, '0') + "1"}));

// Reference for radix 2, built from the lowest bit up: 5 gives "1", "01", then "101". The loop
// tests at its end so that 0 still yields "0".
std::string Binary(XUInt32 aValue) {
  std::string digits;
  do {
    digits.insert(digits.begin(), char('0' + (aValue & 1)));
    aValue >>= 1;
  } while (aValue);
  return digits;
}

// Many values and paddings against the C library's own conversions.
TEST(IntFormatSweep, AgreesWithCLibrary) {
  // A fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937 random(20240501);
  for (int i = 0; i < 3000; i++) {
    XUInt32 value = random();
    // Plain random values are nearly all close to full length; shifting every third one by 0 to 31
    // bits brings in short numbers too. The shift must stay below 32, the width of the type.
    if (i % 3 == 1) value >>= random() % 32;
    // 0 to 23 covers no padding, minimums shorter than the number and minimums well beyond the 11
    // octal digits of a 32-bit value. The results also stay well inside the 64 bytes of expected.
    int minDigits = random() % 24;
    char expected[64];
    // The C library's zero-padded width counts the sign as part of the minimum, just as minDigits
    // does, so both take the same number.
    snprintf(expected, sizeof(expected), "%0*u", minDigits, value);
    EXPECT_EQ(UInt(value, minDigits, 10, 0, 0), expected);
    snprintf(expected, sizeof(expected), "%0*x", minDigits, value);
    EXPECT_EQ(UInt(value, minDigits, 16, 0, 0), expected);
    snprintf(expected, sizeof(expected), "%0*X", minDigits, value);
    EXPECT_EQ(UInt(value, minDigits, 16, 1, 0), expected);
    snprintf(expected, sizeof(expected), "%0*o", minDigits, value);
    EXPECT_EQ(UInt(value, minDigits, 8, 0, 0), expected);
    // Compared without padding, since Binary adds none.
    EXPECT_EQ(UInt(value, 0, 2, 0, 0), Binary(value));

    // The same bits read as signed: values from 0x80000000 up become negative, so the sweep covers
    // both signs.
    XInt32 signedValue = (XInt32)value;
    snprintf(expected, sizeof(expected), "%0*d", minDigits, signedValue);
    EXPECT_EQ(Int(signedValue, minDigits, 10, 0, 0), expected);
    // The "+" flag corresponds to aPlus = 1 and leaves negative numbers with their minus.
    snprintf(expected, sizeof(expected), "%+0*d", minDigits, signedValue);
    EXPECT_EQ(Int(signedValue, minDigits, 10, 0, 1), expected);
  }
}

} // namespace
