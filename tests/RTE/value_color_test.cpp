// Colour values: saturating channel arithmetic, blending, scaling by an
// alpha value, channel replacement and comparison.
#include <cstring>
#include <ostream>

#include <gtest/gtest.h>

#include "vqcolor.h"

// Checks the colour functions of vqcolor.h against results worked out by hand. Operations on two
// colours and scalings by an alpha value are rows of a table: a row carries a function pointer and
// the expected colour, and one parameterised test per table makes the call. Construction, channel
// replacement and comparison are plain tests. The equality and stream operators defined first
// serve GoogleTest, which compares the colours with one and prints them with the other when a
// check fails.
static bool operator==(XColor aColor1, XColor aColor2) {
  return aColor1.Red == aColor2.Red && aColor1.Green == aColor2.Green &&
         aColor1.Blue == aColor2.Blue && aColor1.Alpha == aColor2.Alpha;
}

// The unary plus promotes the 8-bit channels to int, as a stream would otherwise write them as
// characters. The operator stays outside the unnamed namespace, because GoogleTest finds it by
// argument-dependent lookup in the namespace of XColor.
static std::ostream& operator<<(std::ostream& aOut, XColor aColor) {
  return aOut << "(" << +aColor.Red << ", " << +aColor.Green << ", "
              << +aColor.Blue << ", " << +aColor.Alpha << ")";
}

namespace {

constexpr XColor OpaqueWhite = {255, 255, 255, 255};

TEST(Color, NewColorKeepsTheChannelOrder) {
  XColor color = VqNewColor(1, 2, 3, 4);
  EXPECT_EQ(color, (XColor{1, 2, 3, 4}));
  // As a word: red in the low byte, alpha in the high one.
  XUInt32 word;
  // The four channels must fill the word exactly. With padding the copy below would take in only
  // part of the colour.
  static_assert(sizeof word == sizeof color);
  std::memcpy(&word, &color, sizeof word);
  // Red 1 is the first byte in memory, so it ends up lowest only on a little-endian host.
  EXPECT_EQ(word, 0x04030201u);
}

// One call of a two-colour operation. The order of a and b matters: subtraction takes b from a,
// and blending has a as the background.
struct PairCase {
  const char* name;
  XColor (*operation)(XColor, XColor);
  XColor a, b, expected;
};

// GoogleTest picks this up by argument-dependent lookup and shows the name instead of the raw
// bytes of the struct.
void PrintTo(const PairCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class ColorPair : public testing::TestWithParam<PairCase> {};

TEST_P(ColorPair, GivesTheExpectedColor) {
  const PairCase& c = GetParam();
  EXPECT_EQ(c.operation(c.a, c.b), c.expected);
}

// Saturating means clipping, not wrapping: red 200 + 100 = 300 gives 255, and 100 - 200 gives 0,
// where 8-bit wrapping would give 156. Blending divides by 255 and drops the fraction, so 25400 /
// 255 = 99.6 becomes 99.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorPair,
    testing::Values(
        // Each channel on its own, alpha included, saturating.
        PairCase{"PlusSaturates",
                 VqPlusColor,
                 {200, 10, 0, 250},
                 {100, 20, 255, 10},
                 {255, 30, 255, 255}},
        PairCase{"PlusExactlyFull",
                 VqPlusColor,
                 {128, 0, 1, 0},
                 {127, 0, 254, 0},
                 {255, 0, 255, 0}},
        PairCase{"MinusSaturates",
                 VqMinusColor,
                 {100, 50, 0, 255},
                 {200, 20, 1, 55},
                 {0, 30, 0, 200}},
        PairCase{"MinusToZero",
                 VqMinusColor,
                 {7, 8, 9, 10},
                 {7, 8, 9, 10},
                 {0, 0, 0, 0}},
        // b laid over a.
        PairCase{"BlendTransparentOverWhite",
                 VqBlendColor,
                 OpaqueWhite,
                 {10, 20, 30, 0},
                 OpaqueWhite},
        PairCase{"BlendOpaqueOverWhite",
                 VqBlendColor,
                 OpaqueWhite,
                 {10, 20, 30, 255},
                 {10, 20, 30, 255}},
        // (200 x 127 + 0 x 128) / 255 = 99, (100 x 127 + 100 x 128) / 255
        // = 100, (200 x 128) / 255 = 100, 255 - 127 x 127 / 255 = 192.
        PairCase{"BlendHalfOverHalf",
                 VqBlendColor,
                 {200, 100, 0, 128},
                 {0, 100, 200, 128},
                 {99, 100, 100, 192}},
        // The colour underneath counts with all of 255 - b.Alpha, whatever
        // its own alpha: 255 x 64 / 255 = 64, alpha 255 - 255 x 191 / 255.
        PairCase{"BlendOverTransparent",
                 VqBlendColor,
                 {0, 0, 0, 0},
                 {255, 0, 0, 64},
                 {64, 0, 0, 64}}),
    [](const testing::TestParamInfo<PairCase>& aInfo) {
      // The name becomes part of the test name, so it must be unique within the table and consist
      // of letters, digits or underscores.
      return std::string(aInfo.param.name);
    });

struct ScaleCase {
  const char* name;
  // Takes the colour alone; the alpha value is fixed inside each lambda. Lambdas without captures
  // convert to this pointer type, so the signed and the unsigned function fit in one table.
  XColor (*operation)(XColor);
  XColor expected;
};

void PrintTo(const ScaleCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

// With an alpha of 255 the scaled alpha equals the factor itself: 255 x 128 / 255 = 128.
constexpr XColor Sample = {100, 150, 200, 255};

class ColorScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(ColorScale, ScalesEveryChannel) {
  EXPECT_EQ(GetParam().operation(Sample), GetParam().expected);
}

// 100 x 128 / 255 = 50, 150 x 128 / 255 = 75, 200 x 128 / 255 = 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorScale,
    testing::Values(
        ScaleCase{"IntNegative",
                  [](XColor c) { return VqBlendColorInt(c, -5); },
                  {0, 0, 0, 0}},
        ScaleCase{"IntZero",
                  [](XColor c) { return VqBlendColorInt(c, 0); },
                  {0, 0, 0, 0}},
        ScaleCase{"IntHalf",
                  [](XColor c) { return VqBlendColorInt(c, 128); },
                  {50, 75, 100, 128}},
        ScaleCase{"IntFull", [](XColor c) { return VqBlendColorInt(c, 255); },
                  Sample},
        ScaleCase{"IntAbove", [](XColor c) { return VqBlendColorInt(c, 300); },
                  Sample},
        ScaleCase{"UIntHalf",
                  [](XColor c) { return VqBlendColorUInt(c, 128); },
                  {50, 75, 100, 128}},
        ScaleCase{"UIntAbove",
                  [](XColor c) { return VqBlendColorUInt(c, 256); }, Sample},
        // Only the signed form reads this as negative.
        ScaleCase{"UIntHuge",
                  [](XColor c) { return VqBlendColorUInt(c, 0xFFFFFFFF); },
                  Sample},
        ScaleCase{"IntMinusOne",
                  [](XColor c) { return VqBlendColorInt(c, -1); },
                  {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<ScaleCase>& aInfo) {
      return std::string(aInfo.param.name);
    });

// The setters mask instead of clipping: 0x1FF leaves 0xFF = 255, 0x100 leaves 0, and -1 has its
// low eight bits set and gives 255.
TEST(Color, SetChannelTakesTheLowEightBits) {
  const XColor base = {1, 2, 3, 4};
  EXPECT_EQ(VqSetColorRed(base, 0x1FF), (XColor{255, 2, 3, 4}));
  EXPECT_EQ(VqSetColorGreen(base, 0x100), (XColor{1, 0, 3, 4}));
  EXPECT_EQ(VqSetColorBlue(base, -1), (XColor{1, 2, 255, 4}));
  EXPECT_EQ(VqSetColorAlpha(base, 77), (XColor{1, 2, 3, 77}));
}

// The second colour differs by 1 in a single channel each time, so a comparison that skipped a
// channel would return 0 in that row and fail.
TEST(Color, CompareIsZeroOnlyWhenAllChannelsAreEqual) {
  const XColor base = {10, 20, 30, 40};
  EXPECT_EQ(VqCompColor(base, base), 0);
  EXPECT_EQ(VqCompColor(base, (XColor{11, 20, 30, 40})), 1);
  EXPECT_EQ(VqCompColor(base, (XColor{10, 21, 30, 40})), 1);
  EXPECT_EQ(VqCompColor(base, (XColor{10, 20, 31, 40})), 1);
  EXPECT_EQ(VqCompColor(base, (XColor{10, 20, 30, 41})), 1);
}

} // namespace
