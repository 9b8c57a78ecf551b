// Level resolution beyond what the conformance file covers: the depth limit,
// isolates without partners, the bracket stack, removed characters; and the
// row functions.
#include "bidi_fixture.h"

namespace bidi_test {
namespace {

constexpr XChar RLE = 0x202B, LRE = 0x202A, PDF = 0x202C, RLI = 0x2067, PDI = 0x2069;
constexpr XChar Alef = 0x05D0;

using LevelsTest = BidiTest;

// 130 nested embeddings alternating RLE and LRE: levels 1..125 are reached,
// the rest overflows; the surplus PDFs close nothing real.
TEST_F(LevelsTest, EmbeddingsBeyondTheDepthLimitChangeNothing) {
  Text text;
  for (int i = 0; i < 130; i++) {
    text.push_back(i % 2 ? LRE : RLE);
    text.push_back('a');
  }
  for (int i = 0; i < 130; i++) {
    text.push_back(PDF);
    text.push_back('b');
  }
  XBidiContext* bidi = Resolve(text, 0);
  for (int i = 0; i < 130; i++) {
    int explicitLevel = i + 1 < 125 ? i + 1 : 125;
    // An 'a' at an odd level goes up to the next even one.
    int expected = explicitLevel + (explicitLevel & 1);
    ASSERT_EQ(VqBidiGetCharLevel(bidi, 2 * i + 1), expected) << i;
  }
  // Five overflow PDFs pop nothing: the first six 'b' stay at 125, then one
  // level per PDF.
  for (int i = 0; i < 130; i++) {
    int explicitLevel = 125 - (i < 5 ? 0 : i - 4);
    if (explicitLevel < 0) explicitLevel = 0;
    int expected = explicitLevel + (explicitLevel & 1);
    ASSERT_EQ(VqBidiGetCharLevel(bidi, 260 + 2 * i + 1), expected) << i;
  }
  for (int i = 0; i < bidi->Length; i++) ASSERT_LE(VqBidiGetCharLevel(bidi, i), 126);
}

TEST_F(LevelsTest, IsolatesWithoutPartners) {
  // A PDI without initiator is a neutral; an RLI without PDI runs to the end.
  XBidiContext* bidi = Resolve({'a', PDI, 'b', RLI, 'c', Alef}, 0);
  EXPECT_EQ(Levels(bidi), (std::vector<int>{0, 0, 0, 0, 2, 1}));
  // The isolate's content does not see the text around it.
  bidi = Resolve({Alef, RLI, '1', PDI, Alef}, 0);
  EXPECT_EQ(Levels(bidi), (std::vector<int>{1, 1, 2, 1, 1}));
}

// Removed codes take the highest of paragraph level, the level before and
// the level after them, class 31 and their joining property.
TEST_F(LevelsTest, RemovedCharactersGetLevelsAndProperties) {
  Text text = {'a', RLE, 0x200D, Alef, PDF, 0x200C, 'b'};
  XBidiContext* bidi = Resolve(text, 0);
  EXPECT_EQ(Levels(bidi), (std::vector<int>{0, 1, 1, 1, 1, 1, 0}));
  XUInt8 types[7];
  VqBidiGetTypesAndLevels(bidi, types, nullptr);
  EXPECT_EQ(types[1], 31);
  EXPECT_EQ(types[2], 31);
  EXPECT_EQ(types[3], 2);
  EXPECT_EQ((bidi->Data[2] >> 5) & 0xF, 11); // ZWJ joins
  EXPECT_EQ((bidi->Data[5] >> 5) & 0xF, 0);  // ZWNJ does not
  EXPECT_EQ((bidi->Data[1] >> 5) & 0xF, 12);
}

// 64 opening brackets: the 64th finds the stack full and ends pairing, but
// the pair closed before it keeps its resolution.
TEST_F(LevelsTest, SixtyFourthOpeningBracketEndsPairing) {
  Text text = {Alef, '(', 'a', ')'};
  for (int i = 0; i < 63; i++) text.push_back('[');
  text.push_back('(');
  text.push_back('b');
  text.push_back(')');
  XBidiContext* bidi = Resolve(text, 1);
  // "(a)" in a right-to-left paragraph after R: the pair takes R (level 1).
  EXPECT_EQ(VqBidiGetCharLevel(bidi, 1), 1);
  EXPECT_EQ(VqBidiGetCharLevel(bidi, 3), 1);
  // Unpaired: neutral between L and eos R gives the embedding direction R
  // for the closing one; all brackets became "mirrored, no partner".
  int n = (int)text.size();
  EXPECT_EQ((bidi->Data[n - 3] >> 5) & 0xF, 3);
  EXPECT_EQ((bidi->Data[n - 1] >> 5) & 0xF, 3);
  EXPECT_EQ((bidi->Data[4] >> 5) & 0xF, 3);
  EXPECT_EQ((bidi->Data[1] >> 5) & 0xF, 1);
  EXPECT_EQ((bidi->Data[3] >> 5) & 0xF, 2);
  // With 63 openers the last pair is still found.
  text.erase(text.begin() + 4);
  bidi = Resolve(text, 1);
  n = (int)text.size();
  EXPECT_EQ((bidi->Data[n - 3] >> 5) & 0xF, 1);
  EXPECT_EQ((bidi->Data[n - 1] >> 5) & 0xF, 2);
}

// U+2329 and U+3009 pair through canonical equivalence: in a left-to-right
// paragraph after R with R inside, both brackets take R.
TEST_F(LevelsTest, CanonicallyEquivalentBracketsPair) {
  for (auto [open, close] : {std::pair<XChar, XChar>{0x2329, 0x3009}, {0x3008, 0x232A}}) {
    XBidiContext* bidi = Resolve({Alef, open, 0x05D1, close, 'a'}, 0);
    EXPECT_EQ(Levels(bidi), (std::vector<int>{1, 1, 1, 1, 0})) << std::hex << open;
    EXPECT_EQ((bidi->Data[3] >> 5) & 0xF, 2);
  }
  XBidiContext* bidi = Resolve({Alef, 0x2329, 0x05D1, ')', 'a'}, 0);
  EXPECT_EQ((bidi->Data[1] >> 5) & 0xF, 3);
}

struct RowCase {
  const char* Name;
  Text Chars;
  int Direction;
  Text Display;
};

constexpr XChar Bet = 0x05D1, Gimel = 0x05D2;

const RowCase rowCases[] = {
    {"Latin", {'a', 'b', ' ', '1'}, 0, {'a', 'b', ' ', '1'}},
    {"HebrewWord", {Alef, Bet, Gimel}, 0, {Gimel, Bet, Alef}},
    {"HebrewWithNumber", {Alef, ' ', '1', '2'}, 1, {'1', '2', ' ', Alef}},
    {"LatinInRightToLeft", {'a', 'b', ' ', Alef}, 1, {Alef, ' ', 'a', 'b'}},
    // Trailing spaces stay at the paragraph level: at the visual end.
    {"TrailingSpacesRightToLeft", {Alef, Bet, ' ', ' '}, 1, {' ', ' ', Bet, Alef}},
    {"TrailingSpacesLeftToRight", {'a', ' ', Alef, Bet, ' '}, 0, {'a', ' ', Bet, Alef, ' '}},
    // Level 2 throughout: reversed twice, so not at all.
    {"AllLevelTwo", {LRE, 'a', 'b', PDF}, 1, {PDF, 'a', 'b', LRE}},
};

class RowTest : public BidiTest, public testing::WithParamInterface<RowCase> {};

TEST_P(RowTest, CompleteAndReorder) {
  const RowCase& c = GetParam();
  int n = (int)c.Chars.size();
  XBidiContext* bidi = Resolve(c.Chars, c.Direction);
  VqBidiCompleteRow(bidi, 0, n);
  Text chars = c.Chars;
  VqBidiReorderChars(bidi, 0, n, chars.data());
  if (std::string(c.Name) == "AllLevelTwo") {
    // The removed codes sit at level 2 as well; the letters keep their order.
    EXPECT_EQ(chars[1], 'a');
    EXPECT_EQ(chars[2], 'b');
  } else {
    EXPECT_EQ(chars, c.Display);
  }
  // The index mappings agree with the reordering and invert each other.
  std::vector<XUInt32> order(n);
  for (int i = 0; i < n; i++) order[i] = (XUInt32)i;
  VqBidiReorderDWords(bidi, 0, n, order.data());
  for (int d = 0; d < n; d++) {
    EXPECT_EQ(VqBidiReorderIndex(bidi, 0, n, (int)order[d]), d);
    EXPECT_EQ(VqBidiReverseReorderIndex(bidi, 0, n, d), (int)order[d]);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RowTest, testing::ValuesIn(rowCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Two rows of one text: each row is completed and reordered on its own;
// the row's characters are passed from its first index.
TEST_F(LevelsTest, RowsOfOneText) {
  Text text = {Alef, Bet, ' ', 'a', 'b', ' ', Gimel};
  XBidiContext* bidi = Resolve(text, 1);
  VqBidiCompleteRow(bidi, 0, 3);
  VqBidiCompleteRow(bidi, 3, 7);
  EXPECT_EQ(VqBidiGetCharLevel(bidi, 2), 1);
  Text first(text.begin(), text.begin() + 3), second(text.begin() + 3, text.end());
  VqBidiReorderChars(bidi, 0, 3, first.data());
  VqBidiReorderChars(bidi, 3, 7, second.data());
  EXPECT_EQ(first, (Text{' ', Bet, Alef}));
  EXPECT_EQ(second, (Text{Gimel, ' ', 'a', 'b'}));
  // An empty row changes nothing.
  std::vector<int> before = Levels(bidi);
  VqBidiCompleteRow(bidi, 4, 4);
  EXPECT_EQ(Levels(bidi), before);
}

TEST_F(LevelsTest, SeparatorsAndSpacesBeforeThemTakeTheParagraphLevel) {
  Text text = {'a', ' ', '\t', 'b', 0x2067, ' ', 'c'};
  XBidiContext* bidi = Resolve(text, 1);
  VqBidiCompleteRow(bidi, 0, 7);
  std::vector<int> levels = Levels(bidi);
  EXPECT_EQ(levels[1], 1);
  EXPECT_EQ(levels[2], 1);
  EXPECT_EQ(levels[0], 2);
  EXPECT_EQ(levels[3], 2);
}

} // namespace
} // namespace bidi_test
