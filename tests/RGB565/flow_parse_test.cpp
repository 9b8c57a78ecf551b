// Flow strings: markup, wrapping at spaces, break marks and soft hyphens,
// cutting of long words, row limits and the widest row.
#include "flow_fixture.h"

namespace text_test {
namespace {

// Checks how text is broken into rows and how wide the result is, using fonts with known letter
// widths. The table-driven tests pass each input through Flow, which parses it and splits the flow
// string into rows, and compare the rows in the readable form made by Show. The other tests keep
// the raw flow string where they also need its advance, or check totals and null results. The
// second table runs with a bidi context, so its rows come back reordered for display.
struct FlowCase {
  const char* Name;
  // Holds markup: '^' marks a possible break, '~' a soft hyphen, and '%' makes the next character
  // literal.
  Text Input;
  // In pixels; -1 never wraps, while 0 still puts one character on each row.
  int Width;
  // -1 sets no limit; otherwise text beyond the last permitted row is dropped.
  int MaxRows;
  // Brackets enclose one row each. Markup and spaces hidden at a break keep their place as U+FEFF,
  // so they show up as '|'.
  std::string Rows; // '|' stands for U+FEFF
};

// Letters are 5 pixels, the space 3, the hyphen 4.
const FlowCase FlowCases[] = {
    {"break mark", u"ab^cd", 10, -1, "[ab|][cd]"},
    {"break mark unused", u"ab^cd", 20, -1, "[ab|cd]"},
    {"word cut where it overflows", u"abcdef", 12, -1, "[ab][cd][ef]"},
    {"single character wider than the row", u"ab", 3, -1, "[a][b]"},
    {"break at the space", u"ab cd", 12, -1, "[ab|][cd]"},
    {"second word does not fit", u"ab cd", 20, -1, "[ab|][cd]"},
    {"everything fits", u"ab cd", 23, -1, "[ab cd]"},
    {"spaces after the break are hidden", u"ab  cd", 12, -1, "[ab||][cd]"},
    {"last space wins", u"a b c d", 18, -1, "[a b|][c d]"},
    {"soft hyphen breaks", u"abc~def", 20, -1, "[abc<shy>][def]"},
    {"soft hyphen unused", u"abc~def", 40, -1, "[abc|def]"},
    {"later break replaces the hyphen", u"ab~c de", 25, -1, "[ab|c|][de]"},
    {"hyphen that does not fit forces the earlier break", u"ab c~de", 19, -1,
     "[ab|][c|de]"},
    {"soft hyphen at the row start", u"~ab", 40, -1, "[|ab]"},
    {"soft hyphen after a space", u"a ~b", 40, -1, "[a |b]"},
    {"soft hyphens after a break are hidden", u"ab ~~cd", 12, -1,
     "[ab|||][cd]"},
    {"escaped soft hyphen", u"a%~b", 40, -1, "[a|~b]"},
    {"escaped escape and mark", u"%%%^", 40, -1, "[|%|^]"},
    {"format characters", u"a\u202Ab\u200Fc\u2066", 40, -1, "[a|b|c|]"},
    {"line feeds end rows", u"ab\ncd", 100, -1, "[ab\\n][cd]"},
    {"no empty last row", u"ab\n", 100, -1, "[ab\\n]"},
    {"empty lines", u"\n\nx", 100, -1, "[\\n][\\n][x]"},
    {"one row only", u"ab cd ef", 12, 1, "[ab|]"},
    {"two rows only", u"ab cd ef", 12, 2, "[ab|][cd|]"},
    {"unlimited width", u"ab cd ef gh ij kl", -1, -1, "[ab cd ef gh ij kl]"},
    {"zero width", u"abc", 0, -1, "[a][b][c]"},
    {"leading space is kept", u" ab", 100, -1, "[ ab]"},
};

class FlowCaseTest : public FlowTest,
                     public testing::WithParamInterface<FlowCase> {};

TEST_P(FlowCaseTest, RowsAreBrokenAsExpected) {
  const FlowCase& c = GetParam();
  // For "ab c~de" at width 19, "ab c" takes 10 + 3 + 5 = 18, but a hyphen would make it 22. The
  // break therefore falls back to the space, giving [ab|][c|de].
  EXPECT_EQ(Show(Flow(c.Input, c.Width, c.MaxRows)), c.Rows);
  EXPECT_EQ(Console(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FlowCaseTest, testing::ValuesIn(FlowCases),
                         [](const testing::TestParamInfo<FlowCase>& aInfo) {
                           // Test names may hold only letters, digits and underscores, and must be
                           // unique within the suite. Case names that differ only in punctuation
                           // would collide here.
                           std::string name;
                           for (const char* p = aInfo.param.Name; *p; p++)
                             name += std::isalnum((unsigned char)*p) ? *p : '_';
                           return name;
                         });

// Every row fits the width, and the visible text is the input's.
TEST_F(FlowTest, LongParagraphFitsItsWidth) {
  Text text;
  // Nine of the 60 words carry a soft hyphen.
  for (int i = 0; i < 60; i++)
    text += (i % 7 == 3) ? u"wrap~ping " : u"word ";
  // At 17 even "word", 20 wide, must be cut. At 30 "wrapping", 40 wide, can only break at its soft
  // hyphen, where "wrap" and the hyphen take 24.
  for (int width : {17, 30, 48, 100, 333}) {
    XString flow = VqParseFlowString(uniform, String(text), width, -1, nullptr);
    std::vector<Text> rows = Rows(flow);
    Text visible;
    for (const Text& row : rows) {
      EXPECT_LE(VqGetTextAdvance(uniform, Chars(row), (XInt32)row.size()),
                width)
          << Show({row});
      // Spaces may be hidden at breaks and hyphens appear only there, so both are left out of the
      // comparison.
      for (char16_t c : row)
        if (c != 0xFEFF && c != 0xAD && c != ' ') visible += c;
    }
    Text expected;
    for (char16_t c : text)
      if (c != '~' && c != ' ') expected += c;
    EXPECT_EQ(visible == expected, true) << width;
    // The text is 51 * 23 + 9 * 43 = 1560 pixels wide, so even width 333 needs several rows.
    EXPECT_GT(rows.size(), 1u);
    EXPECT_LE(VqGetFlowTextAdvance(uniform, flow), width);
  }
}

// Growing the buffer keeps rows and unread text: many narrow rows of one
// character each need far more room than the estimate.
TEST_F(FlowTest, ManyShortRowsOutgrowTheEstimate) {
  // Each row takes a length and one letter, so with the leading row count the flow string needs 1
  // + 300 * 2 = 601 characters for 300 of input.
  Text text(300, u'x');
  std::vector<Text> rows = Flow(text, 5);
  ASSERT_EQ(rows.size(), 300u);
  for (const Text& row : rows)
    EXPECT_EQ(row, u"x");
}

TEST_F(FlowTest, WidestRowIsTheFlowAdvance) {
  XString flow =
      VqParseFlowString(uniform, String(u"ab\nabcd\nabc"), 100, -1, nullptr);
  // The rows are 10, 20 and 15 wide; the line feed kept in a row adds nothing.
  EXPECT_EQ(VqGetFlowTextAdvance(uniform, flow), 20);
  // A null flow string is an empty text and reports nothing, whereas a null font is an error.
  EXPECT_EQ(VqGetFlowTextAdvance(uniform, nullptr), 0);
  EXPECT_EQ(Console(), "");
  EXPECT_EQ(VqGetFlowTextAdvance(nullptr, flow), 0);
  EXPECT_EQ(Count(Console(), "code: 201"), 1);
}

// A row length running past the end stops the walk instead of reading on.
TEST_F(FlowTest, DamagedFlowStringStopsTheWalk) {
  // Three rows are announced. The first has length 3, counting itself, and holds "ab", 10 wide;
  // the next claims 40 in a string of six characters, so only the first is measured.
  XString flow = String(Text{3, 3, 'a', 'b', 40, 'c'});
  EXPECT_EQ(VqGetFlowTextAdvance(uniform, flow), 10);
}

TEST_F(FlowTest, NothingToFlowGivesNull) {
  EXPECT_EQ(VqParseFlowString(uniform, nullptr, 10, -1, nullptr), nullptr);
  EXPECT_EQ(VqParseFlowString(nullptr, String(u"ab"), 10, -1, nullptr),
            nullptr);
  // A limit of 0 rows gives null, unlike -1, which means no limit.
  EXPECT_EQ(VqParseFlowString(uniform, String(u"ab"), 10, 0, nullptr), nullptr);
  EXPECT_EQ(VqInitAttrText(), 1);
}

// Kerning counts between neighbours of a row, as drawing does.
TEST_F(FlowTest, KerningDecidesWhatFits) {
  // AV is 7 + 6 - 2 = 11 wide in the kerned font, 13 without the pair.
  XString flow = VqParseFlowString(font, String(u"AV"), 11, -1, nullptr);
  EXPECT_EQ(Show(Rows(flow)), "[AV]");
  // Two A's take 7 + 7 = 14, over 11, so the word is cut.
  flow = VqParseFlowString(font, String(u"AA"), 11, -1, nullptr);
  EXPECT_EQ(Show(Rows(flow)), "[A][A]");
}

// Right-to-left rows come out in display order; rows are reordered one by
// one.
struct BidiCase {
  const char* Name;
  Text Input;
  int Width;
  std::vector<Text> Rows; // without U+FEFF
};

// Inputs are in reading order. In "each row reordered" two words of 15 and a space make 33, over
// 20, so the text wraps first and each word is then reversed in its own row. Reordering the whole
// text before wrapping would put the second word on top.
const BidiCase BidiCases[] = {
    {"hebrew paragraph with latin",
     u"\u05D0\u05D1 abc",
     100,
     {u"abc \u05D1\u05D0"}},
    {"latin paragraph with hebrew and arabic",
     u"abc \u05D0\u05D1 \u062F\u062C",
     100,
     {u"abc \u062C\u062F \u05D1\u05D0"}},
    {"each row reordered",
     u"\u05D0\u05D1\u05D2 \u05D3\u05D4\u05D5",
     20,
     {u"\u05D2\u05D1\u05D0", u"\u05D5\u05D4\u05D3"}},
    {"latin only stays", u"ab cd", 12, {u"ab", u"cd"}},
};

class BidiRowTest : public FlowTest,
                    public testing::WithParamInterface<BidiCase> {};

TEST_P(BidiRowTest, RowsAreInDisplayOrder) {
  const BidiCase& c = GetParam();
  // The context is sized from the input; the fixture keeps it and frees it in TearDown, so the
  // test must not.
  XBidiContext* bidi = Bidi((int)c.Input.size() + 1);
  ASSERT_NE(bidi, nullptr);
  std::vector<Text> rows = Flow(c.Input, c.Width, -1, bidi);
  std::vector<Text> shown;
  for (const Text& row : rows) {
    Text visible;
    for (char16_t ch : row)
      if (ch != 0xFEFF) visible += ch;
    shown.push_back(visible);
  }
  // Show writes Hebrew and Arabic letters as hex codes, so a failure reveals their stored order
  // whatever the terminal does with right-to-left text.
  EXPECT_EQ(Show(shown), Show(c.Rows));
}

INSTANTIATE_TEST_SUITE_P(Cases, BidiRowTest, testing::ValuesIn(BidiCases),
                         [](const testing::TestParamInfo<BidiCase>& aInfo) {
                           std::string name;
                           for (const char* p = aInfo.param.Name; *p; p++)
                             name += std::isalnum((unsigned char)*p) ? *p : '_';
                           return name;
                         });

} // namespace
} // namespace text_test
