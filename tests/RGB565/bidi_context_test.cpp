// Bidi contexts: creation and its memory, classification of a text, the
// paragraph direction, the null context and the two memory errors.
#include "bidi_fixture.h"

namespace bidi_test {
namespace {

using ContextTest = BidiTest;

// A context for 100 characters adds 2 * 100 + 18 = 218 bytes to the resource count, and freeing it
// must take the same 218 off again.
TEST_F(ContextTest, CreationCountsItsBlockAndFreeingGivesItBack) {
  int before = VqResourcesMemory;
  // Called directly instead of through Create, because the fixture's destructor frees what Create
  // recorded and this test frees the context itself.
  XBidiContext* bidi = VqCreateBidi(100);
  ASSERT_NE(bidi, nullptr);
  EXPECT_EQ(VqResourcesMemory, before + 2 * 100 + 18);
  // The peaks are only bounded from below, as earlier allocations may have left them above the
  // present count.
  EXPECT_GE(VqResourcesMemoryPeak, VqResourcesMemory);
  EXPECT_GE(VqMemoryPeak, VqResourcesMemory);
  EXPECT_EQ(bidi->Size, 100);
  EXPECT_EQ(bidi->Length, 0);
  // The entries start right behind the struct, so both live in one block and go with one
  // VqFreeBidi call.
  EXPECT_EQ((void*)bidi->Data, (void*)(bidi + 1));
  EXPECT_EQ(bidi->ParagraphLevel, 0);
  EXPECT_EQ(bidi->Needed, 0);
  VqFreeBidi(bidi);
  EXPECT_EQ(VqResourcesMemory, before);
  VqFreeBidi(nullptr);
  EXPECT_EQ(VqResourcesMemory, before);
}

// Sizes of zero or below give null silently, unlike a lack of memory, which prints error 17.
TEST_F(ContextTest, NoContextForAnEmptySize) {
  EXPECT_EQ(VqCreateBidi(0), nullptr);
  EXPECT_EQ(VqCreateBidi(-5), nullptr);
  EXPECT_EQ(console.Take(), "");
}

TEST_F(ContextTest, ProcessCountsItsWorkArrayOnlyWhileItRuns) {
  Text text(50, 0x05D0);
  XBidiContext* bidi = Create(50);
  ASSERT_EQ(VqBidiInit(bidi, text.data(), 50, -1), 1);
  int before = VqResourcesMemory;
  // The peak is a high-water mark: without lowering it to the present use, an older, higher peak
  // could hide the work array.
  VqResourcesMemoryPeak = before;
  VqBidiProcess(bidi, text.data());
  EXPECT_EQ(VqResourcesMemory, before);
  // The work array takes one pointer per character plus two, so 50 characters need 52 pointers,
  // 208 bytes where a pointer has 4.
  EXPECT_EQ(VqResourcesMemoryPeak, before + (50 + 2) * (int)sizeof(void*));
}

// Direction -1 takes the paragraph level from the text, 0 and 1 fix it. Result is expected from
// both VqBidiInit and VqBidiIsNeeded.
struct InitCase {
  const char* Name;
  Text Chars;
  int Direction;
  int Result;
  int ParagraphLevel;
};

// In NestedIsolates the outer isolate ends only at the second 0x2069, so 'a' is skipped and 0x05D0
// sets level 1.
const InitCase initCases[] = {
    {"LatinDigitsPunctuation", {'a', '1', '.', ' ', '(', ')'}, 0, 0, 0},
    {"LatinFromText", {'a', '1', '.', ' '}, -1, 0, 0},
    {"LatinRightToLeft", {'a', '1', '.'}, 1, 1, 1},
    {"ArabicIndicDigitsAndLatin", {0x0661, 'a', 0x0662}, -1, 0, 0},
    {"HebrewFromText", {'1', ' ', 0x05D0, 'a'}, -1, 1, 1},
    {"LatinFirstThenHebrew", {'a', 0x05D0}, -1, 1, 0},
    {"HebrewGivenLeftToRight", {0x05D0}, 0, 1, 0},
    {"ArabicLetter", {0x0628}, -1, 1, 1},
    {"RightToLeftEmbedding", {0x202B, 'a', 0x202C}, -1, 1, 0},
    {"RightToLeftOverride", {0x202E, 'a'}, -1, 1, 0},
    {"StrongInsideIsolateIsSkipped", {0x2067, 0x05D0, 0x2069, 'a'}, -1, 1, 0},
    {"IsolateWithoutPdiHidesTheRest", {'1', 0x2066, 'a', 0x05D0}, -1, 1, 0},
    {"NestedIsolates", {0x2067, 0x2066, 0x2069, 'a', 0x2069, 0x05D0}, -1, 1, 1},
    {"NoStrongCharacter", {0x2067, '1', 0x2069, ' '}, -1, 1, 0},
};

class InitTest : public BidiTest, public testing::WithParamInterface<InitCase> {};

TEST_P(InitTest, ResultAndDirection) {
  const InitCase& c = GetParam();
  XBidiContext* bidi = Create(16);
  EXPECT_EQ(VqBidiInit(bidi, c.Chars.data(), (int)c.Chars.size(), c.Direction), c.Result);
  EXPECT_EQ(bidi->Length, (int)c.Chars.size());
  // A zero entry follows the last character; the cases are all shorter than 16, so the index stays
  // inside the context.
  EXPECT_EQ(bidi->Data[c.Chars.size()], 0);
  EXPECT_EQ(VqBidiIsNeeded(bidi), c.Result);
  EXPECT_EQ(bidi->ParagraphLevel, c.ParagraphLevel);
  EXPECT_EQ(VqBidiIsRTL(bidi), c.ParagraphLevel == 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, InitTest, testing::ValuesIn(initCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct EntryCase {
  XChar Char;
  int Class;
  int Property;
};

// Class in bits 0-4, property in bits 5-8, level 0.
TEST_F(ContextTest, EntriesCarryClassAndProperty) {
  // For '(' the entry is 14 | 1 << 5 = 46, for 0x0628 it is 3 | 10 << 5 = 323.
  const EntryCase cases[] = {
      {'a', 1, 0},     {0x05D0, 2, 0},  {0x0627, 3, 8},  {0x0628, 3, 10},
      {0x0640, 3, 11}, {0x0621, 3, 0},  {'(', 14, 1},    {')', 14, 2},
      {'<', 14, 3},    {0x0300, 9, 4},  {' ', 13, 5},    {0x2029, 11, 6},
      {0x0009, 12, 6}, {0x2066, 20, 7}, {0x2069, 23, 7}, {0x200E, 1, 12},
  };
  Text text;
  for (const EntryCase& c : cases) text.push_back(c.Char);
  // Sized before the terminator is added: the 16 characters fill the context exactly and the 0
  // does not count.
  XBidiContext* bidi = Create((int)text.size());
  // A negative length stops at the terminating 0.
  text.push_back(0);
  ASSERT_EQ(VqBidiInit(bidi, text.data(), -1, 1), 1);
  ASSERT_EQ(bidi->Length, (int)std::size(cases));
  for (size_t i = 0; i < std::size(cases); i++) {
    EXPECT_EQ(bidi->Data[i] & 0x1F, cases[i].Class) << std::hex << cases[i].Char;
    EXPECT_EQ((bidi->Data[i] >> 5) & 0xF, cases[i].Property) << std::hex << cases[i].Char;
    EXPECT_EQ(bidi->Data[i] >> 9, 0);
  }
}

TEST_F(ContextTest, TextLongerThanTheContextIsRefused) {
  Text text(11, 0x05D0);
  XBidiContext* bidi = Create(10);
  // Hebrew needs bidi, so 0 can only mean refusal here; the same context then still accepts a text
  // that fits.
  EXPECT_EQ(VqBidiInit(bidi, text.data(), 11, -1), 0);
  EXPECT_EQ(VqBidiInit(bidi, text.data(), 10, -1), 1);
}

TEST_F(ContextTest, NullContextIsANoOpWithNeutralResults) {
  // Hebrew and a bracket would show it if mirroring or reordering touched the text.
  Text text = {0x05D0, '(', 0};
  EXPECT_EQ(VqBidiInit(nullptr, text.data(), -1, 1), 0);
  VqBidiProcess(nullptr, text.data());
  VqBidiMirrorGlyphs(nullptr, text.data());
  VqBidiApplyShaping(nullptr, text.data(), nullptr, nullptr, 0);
  VqBidiCompleteRow(nullptr, 0, 2);
  VqBidiReorderChars(nullptr, 0, 2, text.data());
  EXPECT_EQ(text, (Text{0x05D0, '(', 0}));
  EXPECT_EQ(VqBidiGetCharLevel(nullptr, 0), 0);
  EXPECT_FALSE(VqBidiIsNeeded(nullptr));
  EXPECT_FALSE(VqBidiIsRTL(nullptr));
  // Index 7 lies outside the row 0 to 2 and still comes back unchanged.
  EXPECT_EQ(VqBidiReorderIndex(nullptr, 0, 2, 7), 7);
  EXPECT_EQ(VqBidiReverseReorderIndex(nullptr, 0, 2, 7), 7);
  // The 9s reveal a write to either array.
  XUInt8 types[2] = {9, 9}, levels[2] = {9, 9};
  VqBidiGetTypesAndLevels(nullptr, types, levels);
  EXPECT_EQ(types[0], 9);
  EXPECT_EQ(levels[0], 9);
  EXPECT_EQ(VqInitBidi(), 1);
}

TEST_F(ContextTest, LevelOutsideTheTextIsTheParagraphLevel) {
  XBidiContext* bidi = Resolve({0x05D0, 'a'}, 1);
  EXPECT_EQ(VqBidiGetCharLevel(bidi, -1), 1);
  EXPECT_EQ(VqBidiGetCharLevel(bidi, 2), 1);
  // Inside the text the entry's own level counts: Latin in a right-to-left paragraph rises to 2.
  EXPECT_EQ(VqBidiGetCharLevel(bidi, 1), 2);
}

// A heap whose pool holds a context of 1000 characters but not the work
// array of processing it.
class SmallHeapTest : public testing::Test {
protected:
  ConsoleCapture console;
  // The context takes 2 * 1000 + 18 = 2018 bytes; the work array of 1002 pointers needs at least
  // 4008.
  TestHeap heap{3000};
};

TEST_F(SmallHeapTest, NoMemoryForTheContextReportsError17) {
  int before = VqResourcesMemory;
  EXPECT_EQ(VqCreateBidi(5000), nullptr);
  EXPECT_NE(console.Take().find("VEQA ERROR: code: 17\n"), std::string::npos);
  EXPECT_EQ(VqResourcesMemory, before);
}

TEST_F(SmallHeapTest, NoMemoryForTheWorkArrayReportsError18AndKeepsLevelsZero) {
  // This fixture keeps no list of contexts, so the test has to free this one itself.
  XBidiContext* bidi = VqCreateBidi(1000);
  ASSERT_NE(bidi, nullptr);
  Text text(1000, 0x05D0);
  // At an odd level this bracket would be mirrored; it staying '(' shows that the levels were left
  // at 0.
  text[0] = '(';
  ASSERT_EQ(VqBidiInit(bidi, text.data(), 1000, 1), 1);
  int before = VqResourcesMemory;
  VqBidiProcess(bidi, text.data());
  EXPECT_NE(console.Take().find("VEQA ERROR: code: 18\n"), std::string::npos);
  EXPECT_EQ(VqResourcesMemory, before);
  for (int i = 0; i < 1000; i++) ASSERT_EQ(VqBidiGetCharLevel(bidi, i), 0) << i;
  VqBidiMirrorGlyphs(bidi, text.data());
  EXPECT_EQ(text[0], '(');
  VqFreeBidi(bidi);
}

} // namespace
} // namespace bidi_test
