// Round trips through the host compressor and the firmware's decoder, and
// streams written code by code that pin the code widths and table resets.
#include "decompress_fixture.h"

namespace decompress_test {
namespace {

enum class Kind { Random, AllEqual, Text, Gradient, Pattern };

struct RoundTrip {
  Kind kind;
  size_t size;
};

Bytes Data(const RoundTrip& aCase) {
  switch (aCase.kind) {
  case Kind::Random:
    return RandomBytes(aCase.size, (uint32_t)aCase.size);
  case Kind::AllEqual:
    return Bytes(aCase.size, 0x5A);
  case Kind::Text:
    return TextBytes(aCase.size, 7);
  case Kind::Gradient: {
    Bytes pixels = GradientBytes(510, 272);
    pixels.resize(aCase.size);
    return pixels;
  }
  case Kind::Pattern: {
    Bytes bytes(aCase.size);
    for (size_t i = 0; i < bytes.size(); i++)
      bytes[i] = (uint8_t) "abcabd"[i % 6];
    return bytes;
  }
  }
  return {};
}

std::string Name(const testing::TestParamInfo<RoundTrip>& aInfo) {
  static const char* const kinds[] = {"Random", "AllEqual", "Text", "Gradient",
                                      "Pattern"};
  return std::string(kinds[(int)aInfo.param.kind]) + "_" +
         std::to_string(aInfo.param.size);
}

class RoundTripTest : public DecompressTest,
                      public testing::WithParamInterface<RoundTrip> {};

TEST_P(RoundTripTest, ExpandsToTheOriginal) {
  Bytes data = Data(GetParam());
  Words stream = lzw_compress(data.data(), data.size());

  Bytes out = Expand(stream, (int)data.size());

  EXPECT_EQ(produced, (int)data.size());
  EXPECT_TRUE(out == data)
      << "first difference at "
      << std::mismatch(out.begin(), out.end(), data.begin()).first -
             out.begin();
}

// Sizes around the literal range, the table size and beyond several resets.
constexpr size_t Sizes[] = {1,    2,    3,    255,   256,   257,
                            4095, 4096, 4097, 65536, 65537, 300000};

std::vector<RoundTrip> Cases() {
  std::vector<RoundTrip> cases;
  for (Kind kind : {Kind::Random, Kind::AllEqual, Kind::Text, Kind::Gradient,
                    Kind::Pattern})
    for (size_t size : Sizes)
      if (kind != Kind::Gradient || size <= 510 * 272 * 2)
        cases.push_back({kind, size});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Data, RoundTripTest, testing::ValuesIn(Cases()), Name);

TEST_F(DecompressTest, EmptyInputGivesClearAndEnd) {
  Words stream = lzw_compress(nullptr, 0);
  EXPECT_EQ(stream, Codes()(256)(257).Finish());
  Bytes out = Expand(stream, 16);
  EXPECT_EQ(produced, 0);
}

TEST_F(DecompressTest, CompressesRepetitionAndNotNoise) {
  Bytes equal(65536, 0);
  Bytes noise = RandomBytes(65536, 1);
  size_t equalBytes = 4 * lzw_compress(equal.data(), equal.size()).size();
  size_t noiseBytes = 4 * lzw_compress(noise.data(), noise.size()).size();
  EXPECT_LT(equalBytes, 1000u);
  // Noise costs about 12 bits a byte and never much more.
  EXPECT_GT(noiseBytes, 65536u);
  EXPECT_LT(noiseBytes, 65536u * 3 / 2 + 64);
}

// CLEAR, a, b, the code for "ab", END.
TEST_F(DecompressTest, TableCodeRepeatsItsString) {
  Words stream = Codes()(256)('a')('b')(258)(257).Finish();
  EXPECT_EQ(AsText(Expand(stream, 4)), "abab");
  EXPECT_EQ(produced, 4);
}

// The code being defined stands for the previous string plus its first byte.
TEST_F(DecompressTest, CodeNotYetDefinedExtendsThePreviousString) {
  Words stream = Codes()(256)('a')(258)(259)(257).Finish();
  // a, a+a (258), aa+a (259)
  EXPECT_EQ(AsText(Expand(stream, 6)), "aaaaaa");
}

TEST_F(DecompressTest, StreamWithoutLeadingClearStartsFresh) {
  Words stream = Codes()('x')('y')(258)(257).Finish();
  EXPECT_EQ(AsText(Expand(stream, 4)), "xyxy");
}

// Literals only, at the widths the decoder must use: the first code after a
// reset defines nothing, every other one defines the next entry, and the
// width grows once entry 511, 1023 and 2047 is defined. Reading one code at
// a wrong width garbles everything after it.
struct LiteralRun {
  Codes codes;
  Bytes expected;
  int width = 9;
  int next = 258;
  bool afterReset = true;

  void Literal(uint8_t aByte) {
    codes(aByte, width);
    expected.push_back(aByte);
    if (!afterReset && ++next == (1 << width) && width < 12) width++;
    afterReset = false;
  }
  void Clear() {
    codes(256, width);
    width = 9;
    next = 258;
    afterReset = true;
  }
  void End() { codes(257, width); }
};

TEST_F(DecompressTest, WidthsGrowAtTheTableBoundariesAndResetWithClear) {
  LiteralRun run;
  Bytes noise = RandomBytes(3 * 3839 + 100, 3);
  size_t at = 0;
  // Clear once the table is full (code 4095 defined), three times.
  for (int reset = 0; reset < 3; reset++) {
    run.Clear();
    while (run.next <= 4095)
      run.Literal(noise[at++]);
    EXPECT_EQ(run.width, 12);
  }
  run.Clear();
  for (int i = 0; i < 100; i++)
    run.Literal(noise[at++]);
  run.End();

  Bytes out = Expand(run.codes.Finish(), (int)run.expected.size());
  EXPECT_EQ(produced, (int)run.expected.size());
  EXPECT_TRUE(out == run.expected);
}

TEST_F(DecompressTest, ClearBeforeTheLastEntryIsDefinedAlsoResets) {
  LiteralRun run;
  Bytes noise = RandomBytes(2 * 3838, 4);
  size_t at = 0;
  for (int reset = 0; reset < 2; reset++) {
    run.Clear();
    while (run.next < 4095)
      run.Literal(noise[at++]);
  }
  run.Clear();
  run.Literal('z');
  run.End();

  Bytes out = Expand(run.codes.Finish(), (int)run.expected.size());
  EXPECT_TRUE(out == run.expected);
}

} // namespace
} // namespace decompress_test
