// Conversions: numbers into strings, 8-bit text, UTF-8 both ways.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "string_fixture.h"

namespace strings {
namespace {

using Bytes = std::vector<unsigned char>;

// Checks conversions between strings and numbers, 8-bit text and UTF-8. Tables of named cases feed
// the parameterised suites for number formatting, encoding and decoding; separate tests cover
// buffer limits and the input count. Output buffers are filled with '#' beforehand, so a byte
// written past the reported result shows up. The last test joins both UTF-8 directions and sends
// each character from 1 to 0xFFFF out and back.
struct NumberCase {
  const char* name;
  XString (*make)();
  std::u16string expected;
};

void PrintTo(const NumberCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

// The parameter comes in as a second base because StringTest already supplies the fixture with its
// heap.
class Numbers : public StringTest,
                public ::testing::WithParamInterface<NumberCase> {};

TEST_P(Numbers, AreFormattedIntoNewStrings) {
  XString s = GetParam().make();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Header(s), VQ_STRING_PRIVATE);
  EXPECT_EQ(Text(s), GetParam().expected);
}

// The width counts the whole text, sign and point included, and is filled with zeros after the
// sign: -42 with width 5 gives "-0042", and 1.5 with width 6 and two decimals gives "001.50".
// Radixes other than 2, 8 and 16 mean decimal. A negative precision drops trailing zeros but keeps
// one decimal, and infinities read "nan" without padding.
const NumberCase NumberCases[] = {
    {"Int", [] { return VqNewStringInt(42, 0, 10); }, u"42"},
    {"IntZero", [] { return VqNewStringInt(0, 0, 10); }, u"0"},
    {"IntNegativePadded", [] { return VqNewStringInt(-42, 5, 10); }, u"-0042"},
    {"IntPadded", [] { return VqNewStringInt(7, 2, 10); }, u"07"},
    {"IntShorterPadding", [] { return VqNewStringInt(12345, 2, 10); },
     u"12345"},
    {"IntMin", [] { return VqNewStringInt(INT_MIN, 0, 10); }, u"-2147483648"},
    {"IntBinary", [] { return VqNewStringInt(5, 0, 2); }, u"101"},
    {"IntOctal", [] { return VqNewStringInt(-8, 0, 8); }, u"-10"},
    {"IntHexLowerCase", [] { return VqNewStringInt(0xBEEF, 0, 16); }, u"beef"},
    {"IntOtherRadixIsDecimal", [] { return VqNewStringInt(255, 0, 7); },
     u"255"},
    {"IntRadixZeroIsDecimal", [] { return VqNewStringInt(19, 0, 0); }, u"19"},
    {"UInt", [] { return VqNewStringUInt(4294967295u, 0, 10); }, u"4294967295"},
    {"UIntHexPadded", [] { return VqNewStringUInt(255, 4, 16); }, u"00ff"},
    {"UIntHexAllBits", [] { return VqNewStringUInt(0xFFFFFFFF, 0, 16); },
     u"ffffffff"},
    {"UIntBinaryPadded", [] { return VqNewStringUInt(2, 8, 2); }, u"00000010"},
    {"Float", [] { return VqNewStringFloat(1.5f, 0, 2); }, u"1.50"},
    {"FloatNegative", [] { return VqNewStringFloat(-0.25f, 0, 2); }, u"-0.25"},
    {"FloatPadded", [] { return VqNewStringFloat(1.5f, 6, 2); }, u"001.50"},
    {"FloatTrimmed", [] { return VqNewStringFloat(100.125f, 0, -1); },
     u"100.125"},
    {"FloatTrimmedKeepsOneDigit", [] { return VqNewStringFloat(2.0f, 0, -3); },
     u"2.0"},
    // Any negative precision means at most six digits.
    {"FloatNegativeIsSixDigits",
     [] { return VqNewStringFloat(0.1234567f, 0, -2); }, u"0.123457"},
    {"FloatNan", [] { return VqNewStringFloat(NAN, 0, 2); }, u"nan"},
    {"FloatInfinity", [] { return VqNewStringFloat(INFINITY, 4, 2); }, u"nan"},
    {"FloatMinusInfinity", [] { return VqNewStringFloat(-INFINITY, 0, -1); },
     u"nan"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Numbers, ::testing::ValuesIn(NumberCases),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param.name);
                         });

using ToAnsi = StringTest;

TEST_F(ToAnsi, ReplacesWideCharactersAndTerminates) {
  XString s = S(u"A\u00E9\u20ACz");
  char buffer[8];
  std::memset(buffer, '#', sizeof(buffer));
  // The result counts the closing zero: four characters and the zero make 5. The euro sign does
  // not fit in a byte and becomes '?', while 0xE9 is kept.
  EXPECT_EQ(VqStringToAnsi(s, buffer, 8, '?'), 5);
  // The explicit length of 6 is needed because the compared bytes contain a zero, which would
  // otherwise end the string.
  EXPECT_EQ(std::string(buffer, 6), std::string("A\xE9?z\0#", 6));
}

TEST_F(ToAnsi, WritesAtMostSizeMinusOneCharacters) {
  XString s = S(u"Hello");
  char buffer[8];
  std::memset(buffer, '#', sizeof(buffer));
  // Size 3 leaves room for "He" and the zero, so the result is 3. Cutting the text short is not an
  // error.
  EXPECT_EQ(VqStringToAnsi(s, buffer, 3, '?'), 3);
  EXPECT_EQ(std::string(buffer, 4), std::string("He\0#", 4));
  EXPECT_EQ(VqStringToAnsi(s, buffer, 1, '?'), 1);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(VqStringToAnsi(nullptr, buffer, 8, '?'), 1);
  EXPECT_EQ(buffer[0], 0);
  std::memset(buffer, '#', sizeof(buffer));
  // With no room even for the zero nothing may be written, and 0 is returned, which sets this
  // apart from the 1 for an empty text.
  EXPECT_EQ(VqStringToAnsi(s, buffer, 0, '?'), 0);
  EXPECT_EQ(VqStringToAnsi(s, buffer, -5, '?'), 0);
  EXPECT_EQ(buffer[0], '#');
}

struct EncodeCase {
  const char* name;
  std::u16string text;
  Bytes utf8;
};

void PrintTo(const EncodeCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class Utf8Encoding : public StringTest,
                     public ::testing::WithParamInterface<EncodeCase> {};

// VqGetUtf8StringLength leaves out the closing zero, but the result of VqStringToUtf8 includes it,
// hence the difference of one.
TEST_P(Utf8Encoding, WritesOneToThreeBytesPerCharacter) {
  XString s = S(GetParam().text);
  const Bytes& expected = GetParam().utf8;
  EXPECT_EQ(VqGetUtf8StringLength(s), (int)expected.size());
  Bytes buffer(expected.size() + 4, '#');
  EXPECT_EQ(VqStringToUtf8(s, (char*)buffer.data(), (int)buffer.size()),
            (int)expected.size() + 1);
  Bytes terminated = expected;
  terminated.push_back(0);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + terminated.size()),
            terminated);
  EXPECT_EQ(buffer[terminated.size()], '#');
}

// The pairs stand on both sides of each change in length: 0x7F takes one byte and 0x80 two, 0x7FF
// two and 0x800 three. A lone surrogate is encoded like any other 16-bit value. It is built by a
// constructor since a literal may not name it.
const EncodeCase EncodeCases[] = {
    {"Ascii", u"Az", {'A', 'z'}},
    {"Last1Byte", u"\u007F", {0x7F}},
    {"First2Bytes", u"\u0080", {0xC2, 0x80}},
    {"Last2Bytes", u"\u07FF", {0xDF, 0xBF}},
    {"First3Bytes", u"\u0800", {0xE0, 0xA0, 0x80}},
    {"Last3Bytes", u"\uFFFF", {0xEF, 0xBF, 0xBF}},
    {"Surrogate", std::u16string(1, (char16_t)0xD800), {0xED, 0xA0, 0x80}},
    {"Mixed", u"a\u00E9\u20AC", {'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC}},
    {"Empty", u"", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Encoding, ::testing::ValuesIn(EncodeCases),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param.name);
                         });

using Utf8Buffer = StringTest;

// "a", e-acute and the euro sign take 1, 2 and 3 bytes.
TEST_F(Utf8Buffer, HoldsOnlyWholeCharacters) {
  XString s = S(u"a\u00E9\u20AC");
  // A character is written only if the zero still fits behind it. With size 6, 'a' and e-acute use
  // 3 bytes; the euro sign would bring this to 6 and the zero to 7, so output stops and the result
  // is 4. With size 3 even e-acute is left out.
  struct {
    int size, result;
    Bytes written;
  } cases[] = {
      {7, 7, {'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0}},
      {6, 4, {'a', 0xC3, 0xA9, 0}},
      {4, 4, {'a', 0xC3, 0xA9, 0}},
      {3, 2, {'a', 0}},
      {2, 2, {'a', 0}},
      {1, 1, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    Bytes buffer(c.size + 2, '#');
    EXPECT_EQ(VqStringToUtf8(s, (char*)buffer.data(), c.size), c.result);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + c.result), c.written);
    EXPECT_EQ(buffer[c.result], '#');
  }
  Bytes buffer(4, '#');
  EXPECT_EQ(VqStringToUtf8(s, (char*)buffer.data(), 0), 0);
  EXPECT_EQ(VqStringToUtf8(s, (char*)buffer.data(), -1), 0);
  EXPECT_EQ(buffer, Bytes(4, '#'));
}

struct DecodeCase {
  const char* name;
  Bytes utf8;
  std::u16string expected; // empty: null
};

void PrintTo(const DecodeCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class Utf8Decoding : public StringTest,
                     public ::testing::WithParamInterface<DecodeCase> {};

// The input is copied into a buffer of exactly its size.
TEST_P(Utf8Decoding, GivesTheCharacters) {
  const Bytes& input = GetParam().utf8;
  std::unique_ptr<unsigned char[]> exact(new unsigned char[input.size() + 1]);
  std::copy(input.begin(), input.end(), exact.get());
  XString s = VqNewStringUtf8(exact.get(), (int)input.size());
  // A text without characters comes back as null, so there is no header or content to compare.
  if (GetParam().expected.empty()) {
    EXPECT_EQ(s, nullptr);
    return;
  }
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Header(s), VQ_STRING_PRIVATE);
  EXPECT_EQ(Text(s), GetParam().expected);
}

// The lead byte sets the length and each following byte gives its low six bits. For 0xC3 and 'A'
// that is 3 * 64 + 1 = 0xC1, and for 0x80 and 0x41 it is 0 * 64 + 1 = 1. Four-byte values above
// 0xFFFF become 0xFFFF, while overlong ones that fit are kept: 0xF0 0x8F 0xBF 0xBE gives 0xFFFE.
const DecodeCase DecodeCases[] = {
    {"Ascii", {'H', 'i'}, u"Hi"},
    {"TwoBytes", {0xC3, 0xA9}, u"\u00E9"},
    {"ThreeBytes", {0xE2, 0x82, 0xAC}, u"\u20AC"},
    {"ThreeBytesTop", {0xEF, 0xBF, 0xBF}, u"\uFFFF"},
    {"ThreeBytesSurrogate", {0xED, 0xA0, 0x80}, std::u16string(1, 0xD800)},
    {"FourBytesOutsideThePlane", {0xF0, 0x9F, 0x98, 0x80}, u"\uFFFF"},
    {"FourBytesFirstAbove", {0xF0, 0x90, 0x80, 0x80}, u"\uFFFF"},
    {"FourBytesLargest", {0xF7, 0xBF, 0xBF, 0xBF}, u"\uFFFF"},
    {"FourBytesOverlongFFFE", {0xF0, 0x8F, 0xBF, 0xBE}, u"\uFFFE"},
    {"FourBytesOverlongA", {0xF0, 0x80, 0x81, 0x81}, u"A"},
    {"Mixed",
     {'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 'z'},
     u"a\u00E9\u20AC\uFFFFz"},
    // Only the lead byte counts: continuation bytes are taken as they are.
    {"StrayContinuationLeadsTwo", {0x80, 0x41, 'b'}, u"\u0001b"},
    {"HighContinuationLeadsTwo", {0xBF, 0xBF}, u"\u07FF"},
    {"OverlongTwoBytes", {0xC1, 0x81}, u"A"},
    {"BadContinuation", {0xC3, 'A', 'b'}, u"\u00C1b"},
    // A sequence cut off by the end of the input ends the text.
    {"CutTwo", {'a', 0xC3}, u"a"},
    {"CutThree", {'a', 'b', 0xE2, 0x82}, u"ab"},
    {"CutFour", {'x', 0xF0, 0x9F, 0x98}, u"x"},
    {"CutFourOnly", {0xF0, 0x9F, 0x98}, u""},
    {"CutLeadOnly", {0xE2}, u""},
    // A 16-bit string cannot hold a 0: it ends the text.
    {"ZeroEnds", {'a', 'b', 0, 'c'}, u"ab"},
    {"ZeroFirst", {0, 'a'}, u""},
    {"OverlongZeroEnds", {'a', 0xC0, 0x80, 'b'}, u"a"},
    {"Empty", {}, u""},
};

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding, ::testing::ValuesIn(DecodeCases),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param.name);
                         });

TEST_F(Utf8Buffer, CountLimitsTheInput) {
  const unsigned char text[] = {'a', 'b', 'c', 0xC3, 0xA9};
  EXPECT_EQ(Text(VqNewStringUtf8(text, 2)), u"ab");
  // The limit of 4 falls inside the last sequence, so its lead byte is dropped and "abc" remains.
  EXPECT_EQ(Text(VqNewStringUtf8(text, 4)), u"abc");
  EXPECT_EQ(VqNewStringUtf8(text, -1), nullptr);
}

// Every character but 0 survives the way out and back in.
TEST_F(Utf8Buffer, RoundTripsEveryCharacter) {
  constexpr int Chunk = 4096;
  for (int first = 1; first <= 0xFFFF; first += Chunk) {
    // The chunks begin at 1, 4097 and so on. The last one begins at 61441 and has only 4095
    // characters, which ends it exactly at 0xFFFF.
    int count = std::min(Chunk, 0x10000 - first);
    // The '?' only reserves the space, since a fill character of 0 would give null. The loop below
    // overwrites it directly, which works because the string is new and private, and no zero is
    // stored because counting starts at 1.
    XString s = VqNewStringChar('?', count);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < count; i++)
      s[i] = (XChar)(first + i);
    int length = VqGetUtf8StringLength(s);
    Bytes utf8(length + 1);
    ASSERT_EQ(VqStringToUtf8(s, (char*)utf8.data(), length + 1), length + 1);
    // The length without the closing zero is passed on, so the decoder sees only the characters.
    XString back = VqNewStringUtf8(utf8.data(), length);
    ASSERT_EQ(VqCompString(back, s), 0) << "from U+" << std::hex << first;
    // Each round makes two strings of up to 12 + 2 * 4096 = 8204 bytes; disposing here keeps
    // sixteen rounds from piling up on the heap.
    VqDisposeStrings(1);
  }
}

} // namespace
} // namespace strings
