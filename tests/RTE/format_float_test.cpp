// Float formatting: exact expansion of the single-precision value, rounding
// half up.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vqdebug.h"

namespace {

constexpr char Unwritten = '#';

// Formats into a buffer pre-filled with a marker; nothing beyond the count
// may be written.
std::string Float(XFloat aValue, int aPrecision, int aMinDigits = 0,
                  int aPlus = 0) {
  char buffer[VQ_FORMAT_MAX_LENGTH + 16];
  std::fill(std::begin(buffer), std::end(buffer), Unwritten);
  int count =
      VqFormatFloatToAnsiString(buffer, aMinDigits, aPrecision, aPlus, aValue);
  EXPECT_GE(count, 0);
  EXPECT_LE(count, VQ_FORMAT_MAX_LENGTH);
  for (int i = std::max(count, 0); i < (int)sizeof(buffer); i++)
    EXPECT_EQ(buffer[i], Unwritten) << "written at " << i;
  return std::string(buffer, std::max(count, 0));
}

// Reference: the C library prints the exact decimal expansion of a double
// (every float is one, with at most 149 fraction digits); the rounding half
// up at the requested digit is then done on the decimal text.
std::string Reference(XFloat aValue, int aPrecision) {
  int digits = std::abs(aPrecision);
  char exact[256];
  snprintf(exact, sizeof(exact), "%.160f", std::fabs((double)aValue));
  std::string text = exact;
  size_t point = text.find('.');
  std::string integer = text.substr(0, point);
  std::string number = integer + text.substr(point + 1, digits);
  if (text[point + 1 + digits] >= '5') {
    int i = (int)number.size() - 1;
    for (; i >= 0 && number[i] == '9'; i--)
      number[i] = '0';
    if (i < 0)
      number.insert(number.begin(), '1');
    else
      number[i]++;
  }
  std::string fraction = number.substr(number.size() - digits);
  if (aPrecision < 0)
    while (fraction.size() > 1 && fraction.back() == '0')
      fraction.pop_back();
  std::string result = number.substr(0, number.size() - digits);
  if (digits) result += "." + fraction;
  return (std::signbit(aValue) ? "-" : "") + result;
}

struct FloatCase {
  XFloat value;
  int precision, minDigits, plus;
  std::string expected;
};

void PrintTo(const FloatCase& aCase, std::ostream* aOut) {
  *aOut << aCase.value << " precision " << aCase.precision << " min "
        << aCase.minDigits << " plus " << aCase.plus;
}

class FloatFormat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormat, MatchesExpectedText) {
  const FloatCase& c = GetParam();
  EXPECT_EQ(Float(c.value, c.precision, c.minDigits, c.plus), c.expected);
}

const std::string FltMaxDigits = "340282346638528859811704183484516925440";

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatFormat,
    ::testing::Values(
        // Default precision -6: trailing zeros go, one digit stays.
        FloatCase{1.5f, -6, 0, 0, "1.5"}, FloatCase{2.0f, -6, 0, 0, "2.0"},
        FloatCase{0.0f, -6, 0, 0, "0.0"}, FloatCase{100.0f, -6, 0, 0, "100.0"},
        FloatCase{0.1f, -6, 0, 0, "0.1"},
        FloatCase{0.0000004f, -6, 0, 0, "0.0"},
        FloatCase{0.9999999f, -6, 0, 0, "1.0"},
        FloatCase{123.456f, -6, 0, 0, "123.456001"},
        FloatCase{-0.25f, -6, 0, 0, "-0.25"},
        // Rounding at the exact value: 1.005f is 1.00499999523...
        FloatCase{1.005f, 2, 0, 0, "1.00"}, FloatCase{1.5f, 3, 0, 0, "1.500"},
        FloatCase{123.456f, 0, 0, 0, "123"},
        // Ties round up (away from zero), unlike the C library.
        FloatCase{0.5f, 0, 0, 0, "1"}, FloatCase{2.5f, 0, 0, 0, "3"},
        FloatCase{-2.5f, 0, 0, 0, "-3"}, FloatCase{0.125f, 2, 0, 0, "0.13"},
        FloatCase{0.375f, 2, 0, 0, "0.38"}, FloatCase{9.5f, 0, 0, 0, "10"},
        FloatCase{99.995f, 2, 0, 0, "100.00"},
        // Padding: zeros after the sign, the sign counts.
        FloatCase{1.5f, -6, 6, 0, "0001.5"},
        FloatCase{-1.5f, -6, 6, 0, "-001.5"},
        FloatCase{1.5f, -6, 6, 1, "+001.5"}, FloatCase{0.0f, 0, 0, 1, "+0"},
        FloatCase{1.5f, 2, 3, 0, "1.50"},
        FloatCase{1.0f, 0, 300, 0, std::string(127, '0') + "1"},
        // Extremes: precision stops at 32 either way.
        FloatCase{FLT_MAX, 0, 0, 0, FltMaxDigits},
        FloatCase{-FLT_MAX, 32, 0, 0,
                  "-" + FltMaxDigits + "." + std::string(32, '0')},
        FloatCase{0.5f, 40, 0, 0, "0.5" + std::string(31, '0')},
        FloatCase{0.5f, -40, 0, 0, "0.5"},
        FloatCase{FLT_TRUE_MIN, 32, 0, 0, "0." + std::string(32, '0')},
        FloatCase{-FLT_TRUE_MIN, -6, 0, 0, "-0.0"}));

TEST(FloatFormatLimits, LongestTextsFitTheDocumentedSizes) {
  EXPECT_EQ((int)Float(-FLT_MAX, 32).size(), VQ_PRINT_MAX_NUMBER_LENGTH);
  EXPECT_EQ((int)Float(-FLT_MAX, 32, 1000).size(), VQ_FORMAT_MAX_LENGTH);
}

TEST(FloatFormatLimits, NotANumberAndInfinityWriteNothing) {
  for (XFloat value : {NAN, -NAN, INFINITY, -INFINITY})
    for (int precision : {-6, 0, 2})
      EXPECT_EQ(Float(value, precision, 10, 1), "") << value;
}

// The float values of the sweep: special ones, powers of ten across the
// whole range, and random bit patterns of every exponent.
std::vector<XFloat> SweepValues() {
  std::vector<XFloat> values = {
      0.0f,        -0.0f,         1.0f,         3.4e38f,    FLT_MAX,
      FLT_MIN,     FLT_TRUE_MIN,  1e-38f,       1e-10f,     0.1f,
      0.3f,        2.675f,        1.005f,       1234.5678f, 16777216.0f,
      16777215.0f, 4294967296.0f, 0.0009765625f};
  for (int e = -45; e <= 38; e++)
    values.push_back(std::pow(10.0f, (float)e));
  std::mt19937 random(7);
  while (values.size() < 2500) {
    XUInt32 bits = random();
    XFloat value;
    memcpy(&value, &bits, sizeof(value));
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

TEST(FloatFormatSweep, AgreesWithExactReference) {
  const std::vector<int> precisions = {0, 1, 2,  3,  4,  5,  6,  7,
                                       8, 9, 32, -1, -3, -6, -9, -32};
  for (XFloat value : SweepValues())
    for (int precision : precisions)
      ASSERT_EQ(Float(value, precision), Reference(value, precision))
          << "value " << value << " precision " << precision;
}

// k / 2^n has exactly n fraction digits, the last being 5: a tie at n - 1.
TEST(FloatFormatSweep, TiesRoundHalfUp) {
  std::mt19937 random(11);
  for (int n = 1; n <= 20; n++)
    for (int i = 0; i < 50; i++) {
      XUInt32 k = (random() & 0xFFFFF) | 1;
      XFloat value = std::ldexp((float)k, -n);
      std::string text = Float(value, n - 1);
      EXPECT_EQ(text, Reference(value, n - 1));
      char lower[256];
      snprintf(lower, sizeof(lower), "%.*f", n - 1,
               (double)value - std::ldexp(1.0, -n));
      EXPECT_NE(text, lower) << "value " << value << " rounded down";
    }
}

} // namespace
