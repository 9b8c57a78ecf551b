// Console print: directives, flags, width, precision and long texts.
#include <cfloat>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "console_capture.h"
#include "vqdebug.h"

namespace {

// Runs VqPrint once per table entry and compares the complete console text, so an added line feed
// or a lost character fails too. Each entry wraps its call in a lambda without captures, because a
// variable argument list cannot be stored in a table. The expected texts record where VqPrint
// differs from the standard printf, such as its limits on width and precision. A second suite
// varies the text length around the point where collected characters are written out.
struct PrintCase {
  const char* name;
  void (*print)();
  std::string expected;
};

// Makes GoogleTest name the case in a failure message rather than dump the struct's bytes.
void PrintTo(const PrintCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class Print : public ::testing::TestWithParam<PrintCase> {
protected:
  ConsoleCapture console;
};

TEST_P(Print, WritesExpectedText) {
  GetParam().print();
  EXPECT_EQ(console.Take(), GetParam().expected);
}

// The last two characters are outside ASCII and must come out as \x and four hexadecimal digits.
const XChar Text16[] = {'H', 'i', 0xE9, 0x263A, 0};
const XChar Empty16[] = {0};

// Widths stop at 45, so %60d of 1 gives 44 blanks and the digit; float precision stops at 32. A
// negative star width counts as no width, a negative star precision as 0, so 1.5 prints as "2".
// Floats are narrowed to single precision: 0.1 shows as 0.100000001, and 1e300 no longer fits and
// prints "nan". Ties such as 1.125 round up to 1.13, but 1.005 is stored slightly below the tie
// and gives 1.00. Plain %f drops trailing zeros but keeps one decimal. FloatLongest needs 1 + 39 +
// 1 + 32 = 73 characters.
const PrintCase Cases[] = {
    // Literals.
    {"Literal", [] { VqPrint("plain text"); }, "plain text"},
    {"Percent", [] { VqPrint("100%% sure %%"); }, "100% sure %"},
    {"Empty", [] { VqPrint(""); }, ""},
    // Integers.
    {"Width8", [] { VqPrint("%8d", 42); }, "      42"},
    {"ZeroHex", [] { VqPrint("%08X", 255); }, "000000FF"},
    {"ZeroUnsigned", [] { VqPrint("%02u", 7); }, "07"},
    {"Negative", [] { VqPrint("%d", -17); }, "-17"},
    {"MinInt", [] { VqPrint("%d", (int)0x80000000); }, "-2147483648"},
    {"MaxUnsigned", [] { VqPrint("%u", 4294967295u); }, "4294967295"},
    {"HexLower", [] { VqPrint("%x", 0xABCDEFu); }, "abcdef"},
    {"HexUpper", [] { VqPrint("%X", 0xABCDEFu); }, "ABCDEF"},
    {"HexWidth", [] { VqPrint("%4x|", 10u); }, "   a|"},
    {"PlusPositive", [] { VqPrint("%+d", 5); }, "+5"},
    {"PlusZero", [] { VqPrint("%+d", 0); }, "+0"},
    {"PlusNegative", [] { VqPrint("%+d", -5); }, "-5"},
    {"PlusUnsigned", [] { VqPrint("%+u", 5u); }, "+5"},
    {"PlusZeroPad", [] { VqPrint("%+05d", 42); }, "+0042"},
    {"NegativeZeroPad", [] { VqPrint("%05d", -42); }, "-0042"},
    {"BlankPadSign", [] { VqPrint("%6d", -42); }, "   -42"},
    {"ShorterWidth", [] { VqPrint("%2d", 12345); }, "12345"},
    {"LeftNumber", [] { VqPrint("%-5d|", 42); }, "42   |"},
    {"LeftBeatsZero", [] { VqPrint("%-05d|", 42); }, "42   |"},
    {"Width60Is45", [] { VqPrint("%60d", 1); }, std::string(44, ' ') + "1"},
    {"ZeroWidth60Is45", [] { VqPrint("%060d", 1); },
     std::string(44, '0') + "1"},
    {"HugeWidth", [] { VqPrint("%99999999999d", 1); },
     std::string(44, ' ') + "1"},
    {"StarWidth", [] { VqPrint("%*d", 5, 42); }, "   42"},
    {"StarWidthNegative", [] { VqPrint("%*d|", -5, 42); }, "42|"},
    {"StarWidthHuge", [] { VqPrint("%*d", 1000, 7); },
     std::string(44, ' ') + "7"},
    {"PrecisionIgnoredOnInt", [] { VqPrint("%.3d", 7); }, "7"},
    // Pointers.
    {"Pointer", [] { VqPrint("%p", (void*)0x1234); }, "00001234"},
    {"PointerHigh", [] { VqPrint("%p", (void*)0x81000040); }, "81000040"},
    {"PointerNull", [] { VqPrint("%p", (void*)nullptr); }, "00000000"},
    {"PointerWidth", [] { VqPrint("%10p", (void*)0xAB); }, "  000000AB"},
    // Characters.
    {"Char", [] { VqPrint("%c%c", 'o', 'k'); }, "ok"},
    {"CharZero", [] { VqPrint("%c", 0); }, "\\x0000"},
    {"Char16Ascii", [] { VqPrint("%C%C", 'A', 127); }, "A\x7F"},
    {"Char16Control", [] { VqPrint("%C", 31); }, "\\x001F"},
    {"Char16High", [] { VqPrint("%C%C", 128, 0x263A); }, "\\x0080\\x263A"},
    // 8-bit texts.
    {"Text", [] { VqPrint("<%s>", "abc"); }, "<abc>"},
    {"TextWidth", [] { VqPrint("%5s|", "abc"); }, "  abc|"},
    {"TextLeft", [] { VqPrint("%-5s|", "abc"); }, "abc  |"},
    {"TextPrecision", [] { VqPrint("%.2s|", "abc"); }, "ab|"},
    {"TextPrecisionLonger", [] { VqPrint("%.9s|", "abc"); }, "abc|"},
    {"TextPrecisionWidth", [] { VqPrint("%5.2s|", "abc"); }, "   ab|"},
    {"TextStarWidth", [] { VqPrint("%*s|", 6, "ab"); }, "    ab|"},
    {"TextStarLeft", [] { VqPrint("%-*s|", 4, "ab"); }, "ab  |"},
    {"TextStarPrecision", [] { VqPrint("%.*s|", 1, "ab"); }, "a|"},
    {"TextStarPrecisionNegative", [] { VqPrint("%.*s|", -3, "ab"); }, "|"},
    {"TextNull", [] { VqPrint("<%s>", (const char*)nullptr); }, "<>"},
    {"TextLong",
     [] {
       // At 80 characters the argument is longer than the 63 collected per write, so it must
       // continue correctly across a write.
       VqPrint("%s", "0123456789012345678901234567890123456789"
                     "0123456789012345678901234567890123456789");
     },
     "0123456789012345678901234567890123456789"
     "0123456789012345678901234567890123456789"},
    // 16-bit texts.
    {"Text16", [] { VqPrint("%S", Text16); }, "Hi\\x00E9\\x263A"},
    {"Text16Null", [] { VqPrint("<%S>", (XString) nullptr); }, "<>"},
    {"Text16Empty", [] { VqPrint("<%S>", Empty16); }, "<>"},
    // Floats.
    {"FloatHalf", [] { VqPrint("%f", 1.5); }, "1.5"},
    {"FloatWhole", [] { VqPrint("%f", 2.0); }, "2.0"},
    {"FloatSixDigits", [] { VqPrint("%f", 3.14159265); }, "3.141593"},
    {"FloatExactRounding", [] { VqPrint("%.2f", 1.005); }, "1.00"},
    {"FloatTie", [] { VqPrint("%.2f", 1.125); }, "1.13"},
    {"FloatPrecision", [] { VqPrint("%.3f", 1.5); }, "1.500"},
    {"FloatPrecisionZero", [] { VqPrint("%.0f", 2.5); }, "3"},
    {"FloatPrecisionEmpty", [] { VqPrint("%.f", 2.4); }, "2"},
    {"FloatStarPrecision", [] { VqPrint("%.*f", 4, 0.5); }, "0.5000"},
    {"FloatStarNegative", [] { VqPrint("%.*f", -3, 1.5); }, "2"},
    {"FloatPrecision40Is32", [] { VqPrint("%.40f", 0.5); },
     "0.5" + std::string(31, '0')},
    {"FloatNegative", [] { VqPrint("%f", -0.25); }, "-0.25"},
    {"FloatPlus", [] { VqPrint("%+f", 0.25); }, "+0.25"},
    {"FloatZeroPad", [] { VqPrint("%08.2f", -1.5); }, "-0001.50"},
    {"FloatWidth", [] { VqPrint("%8.2f|", 1.5); }, "    1.50|"},
    {"FloatLeft", [] { VqPrint("%-8.2f|", 1.5); }, "1.50    |"},
    {"FloatSinglePrecision", [] { VqPrint("%.9f", 0.1); }, "0.100000001"},
    {"FloatLongest", [] { VqPrint("%045.32f|", (double)-FLT_MAX); },
     "-340282346638528859811704183484516925440." + std::string(32, '0') + "|"},
    {"FloatNan", [] { VqPrint("%f", (double)NAN); }, "nan"},
    {"FloatInfinity", [] { VqPrint("%f|%f", (double)INFINITY, -1.0 / 0.0); },
     "nan|nan"},
    {"FloatBeyondSingle", [] { VqPrint("%f", 1e300); }, "nan"},
    {"FloatNanWidth", [] { VqPrint("%5f|", (double)NAN); }, "  nan|"},
    // Unknown conversions and formats that end inside a directive.
    {"Unknown", [] { VqPrint("a%qb"); }, "ab"},
    {"UnknownTakesNoArgument", [] { VqPrint("%q%d", 7); }, "7"},
    {"UnknownWithFlags", [] { VqPrint("a%-08.3kb"); }, "ab"},
    {"EndsAfterPercent", [] { VqPrint("abc%"); }, "abc"},
    {"EndsAfterWidth", [] { VqPrint("abc%08"); }, "abc"},
    {"EndsAfterPoint", [] { VqPrint("abc%5."); }, "abc"},
    // Several directives between literals.
    {"Mixed", [] { VqPrint("x=%d, y=%s, %c!", -3, "two", 'z'); },
     "x=-3, y=two, z!"},
};

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Print, ::testing::ValuesIn(Cases),
                         [](const auto& aInfo) { return aInfo.param.name; });

// Texts longer than the 63 characters that are collected before each write.
class PrintLong : public ::testing::TestWithParam<int> {
protected:
  ConsoleCapture console;
};

TEST_P(PrintLong, LiteralsArriveComplete) {
  std::string literal;
  // The cycling alphabet makes a lost or repeated block visible: 63 is not a multiple of 26, so
  // the letters after it would be shifted by 11.
  for (int i = 0; i < GetParam(); i++)
    literal += char('A' + i % 26);
  // The text serves as the format itself, which works because it holds letters only and no percent
  // sign.
  VqPrint(literal.c_str());
  EXPECT_EQ(console.Take(), literal);
}

// The number starts right after the head, so the length decides where it meets the write limit.
// With 62 characters before it, "1" takes the 63rd place and "23" belongs to the next write; with
// 63 the whole number comes after a full one.
TEST_P(PrintLong, LiteralsAroundDirectivesArriveComplete) {
  std::string head(GetParam(), 'h');
  std::string tail(GetParam(), 't');
  std::string format = head + "%d" + tail + "%s" + head;
  // The tail is sent twice, once as literal text in the format and once as the %s argument, so
  // both routes must carry the full length.
  VqPrint(format.c_str(), 123, tail.c_str());
  EXPECT_EQ(console.Take(), head + "123" + tail + tail + head);
}

// 62, 63 and 64 surround one full write; 126 is exactly two and 127 one character more. 200 is
// three full writes and a rest of 11.
INSTANTIATE_TEST_SUITE_P(Lengths, PrintLong,
                         ::testing::Values(1, 62, 63, 64, 126, 127, 200));

} // namespace
