// Queries and operations: results, and whether an operation hands back one
// of its arguments, a new string or the empty string.
#include <climits>

#include "string_fixture.h"

namespace strings {
namespace {

// Runs the string functions through two tables of cases: operations that return a string and
// queries that return an int. A row holds two texts and a small function; the test body builds
// heap strings from the texts, passes them to the function and compares the outcome with the row.
// An operation's row also says which string must come back, judged by address, because a needless
// copy would still have the right characters. Rows keep plain texts since the tables are built
// before a test has its heap.
enum Result { New, First, Second, Empty };

// A row has room for two strings. An operation on one string leaves b empty, and numbers such as
// an index or a count are written into the call in op.
struct OpCase {
  const char* name;
  std::u16string a, b;
  // A plain function pointer, so a lambda fits here only as long as it captures nothing.
  XString (*op)(XString aFirst, XString aSecond);
  Result result;
  // With another result the test doesn't look at this text, so a value put there would go
  // unchecked.
  std::u16string expected; // for New
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of OpCase.
// Without it a failure would show the row as raw bytes.
void PrintTo(const OpCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

// Each row runs on a fixture object of its own and so on a fresh heap; no row sees strings of
// another.
class Operations : public StringTest,
                   public ::testing::WithParamInterface<OpCase> {};

TEST_P(Operations, GiveTheExpectedString) {
  const OpCase& c = GetParam();
  // An empty text gives null here, so the rows about empty strings test null arguments.
  XString a = S(c.a);
  XString b = S(c.b);
  XString result = c.op(a, b);
  switch (c.result) {
  case New:
    // Has to be an ASSERT: it leaves the test on null, before Header reads the word in front of
    // the characters.
    ASSERT_NE(result, nullptr);
    // Compares addresses, not characters. UpperUnchanged turns "HI 1" into the same text and must
    // still give a new string.
    EXPECT_NE(result, a);
    EXPECT_NE(result, b);
    // The whole header word must match, so a stray mark bit on a new string fails as well.
    EXPECT_EQ(Header(result), VQ_STRING_PRIVATE);
    EXPECT_EQ(Text(result), c.expected);
    break;
  case First:
    EXPECT_EQ(result, a);
    break;
  case Second:
    EXPECT_EQ(result, b);
    break;
  case Empty:
    // The empty string is the null pointer, not a block that holds just a terminator.
    EXPECT_EQ(result, nullptr);
    break;
  }
  // Arguments are never changed.
  EXPECT_EQ(Text(a), c.a);
  // For First and Second these two checks cover the text of the result too, as it is the same
  // string as the argument.
  EXPECT_EQ(Text(b), c.b);
}

// Makes a call into a function for the op column. The rows rely on the parameter names a and b,
// which their calls use. The casts to void avoid warnings where a row leaves a parameter unused,
// and commas within the parentheses of a call don't split the macro argument.
#define OP(body)                                                               \
  [](XString a, XString b) -> XString {                                        \
    (void)a, (void)b;                                                          \
    return body;                                                               \
  }

// A negative start uses up part of the count: Middle from -2 with count 4 covers -2 to 1, which
// leaves the two characters "He"; from -5 with count 5 nothing is left. Remove works alike: -1
// with count 2 drops just the H. Insert moves its index into the string instead, -3 to 0 and 99 to
// 5. In the INT_MIN row for Middle, a sum of -1 and INT_MIN that wrapped would be INT_MAX and
// return the whole string instead of the empty one.
const OpCase OpCases[] = {
    {"Concat", u"ab", u"cd", OP(VqConcatString(a, b)), New, u"abcd"},
    {"ConcatEmptySecond", u"ab", u"", OP(VqConcatString(a, b)), First, u""},
    {"ConcatEmptyFirst", u"", u"cd", OP(VqConcatString(a, b)), Second, u""},
    {"ConcatBothEmpty", u"", u"", OP(VqConcatString(a, b)), Empty, u""},
    {"AppendChar", u"ab", u"", OP(VqConcatStringChar(a, 'c')), New, u"abc"},
    {"AppendZero", u"ab", u"", OP(VqConcatStringChar(a, 0)), First, u""},
    {"AppendToEmpty", u"", u"", OP(VqConcatStringChar(a, 0x263A)), New,
     u"\u263A"},
    {"AppendZeroToEmpty", u"", u"", OP(VqConcatStringChar(a, 0)), Empty, u""},
    {"PrependChar", u"ab", u"", OP(VqConcatCharString('x', a)), New, u"xab"},
    {"PrependZero", u"ab", u"", OP(VqConcatCharString(0, a)), First, u""},
    {"PrependToEmpty", u"", u"", OP(VqConcatCharString('x', a)), New, u"x"},

    {"Left", u"Hello", u"", OP(VqStringLeft(a, 2)), New, u"He"},
    {"LeftAll", u"Hello", u"", OP(VqStringLeft(a, 5)), First, u""},
    {"LeftMore", u"Hello", u"", OP(VqStringLeft(a, 9)), First, u""},
    {"LeftNone", u"Hello", u"", OP(VqStringLeft(a, 0)), Empty, u""},
    {"LeftNegative", u"Hello", u"", OP(VqStringLeft(a, -1)), Empty, u""},
    {"LeftOfEmpty", u"", u"", OP(VqStringLeft(a, 3)), Empty, u""},
    {"Right", u"Hello", u"", OP(VqStringRight(a, 2)), New, u"lo"},
    {"RightAll", u"Hello", u"", OP(VqStringRight(a, 5)), First, u""},
    {"RightMore", u"Hello", u"", OP(VqStringRight(a, 6)), First, u""},
    {"RightNone", u"Hello", u"", OP(VqStringRight(a, 0)), Empty, u""},
    {"RightNegative", u"Hello", u"", OP(VqStringRight(a, -3)), Empty, u""},

    {"Middle", u"Hello", u"", OP(VqStringMiddle(a, 1, 3)), New, u"ell"},
    {"MiddleNegativeStart", u"Hello", u"", OP(VqStringMiddle(a, -2, 4)), New,
     u"He"},
    {"MiddleClipped", u"Hello", u"", OP(VqStringMiddle(a, 3, 10)), New, u"lo"},
    {"MiddleWhole", u"Hello", u"", OP(VqStringMiddle(a, 0, 5)), First, u""},
    {"MiddleWholeClipped", u"Hello", u"", OP(VqStringMiddle(a, -1, 9)), First,
     u""},
    {"MiddleAtEnd", u"Hello", u"", OP(VqStringMiddle(a, 5, 1)), Empty, u""},
    {"MiddleBeyond", u"Hello", u"", OP(VqStringMiddle(a, 7, 2)), Empty, u""},
    {"MiddleStartEatsCount", u"Hello", u"", OP(VqStringMiddle(a, -5, 5)), Empty,
     u""},
    {"MiddleNoCount", u"Hello", u"", OP(VqStringMiddle(a, 2, 0)), Empty, u""},
    {"MiddleNegativeCount", u"Hello", u"", OP(VqStringMiddle(a, 2, -1)), Empty,
     u""},
    {"MiddleHugeCount", u"Hello", u"", OP(VqStringMiddle(a, 4, 0x7FFFFFFF)),
     New, u"o"},
    // The start is added to the count without wrapping round.
    {"MiddleNegativeStartMinCount", u"Hello", u"",
     OP(VqStringMiddle(a, -1, INT_MIN)), Empty, u""},
    {"MiddleMinStartHugeCount", u"Hello", u"",
     OP(VqStringMiddle(a, INT_MIN, 0x7FFFFFFF)), Empty, u""},

    {"Insert", u"Hello", u"XY", OP(VqStringInsert(a, b, 2)), New, u"HeXYllo"},
    {"InsertFront", u"Hello", u"XY", OP(VqStringInsert(a, b, 0)), New,
     u"XYHello"},
    {"InsertNegative", u"Hello", u"XY", OP(VqStringInsert(a, b, -3)), New,
     u"XYHello"},
    {"InsertEnd", u"Hello", u"XY", OP(VqStringInsert(a, b, 5)), New,
     u"HelloXY"},
    {"InsertBeyond", u"Hello", u"XY", OP(VqStringInsert(a, b, 99)), New,
     u"HelloXY"},
    {"InsertNothing", u"Hello", u"", OP(VqStringInsert(a, b, 2)), First, u""},
    {"InsertIntoEmpty", u"", u"XY", OP(VqStringInsert(a, b, 3)), Second, u""},

    {"Remove", u"Hello", u"", OP(VqStringRemove(a, 1, 2)), New, u"Hlo"},
    {"RemoveNegativeIndex", u"Hello", u"", OP(VqStringRemove(a, -1, 2)), New,
     u"ello"},
    {"RemoveClipped", u"Hello", u"", OP(VqStringRemove(a, 3, 10)), New, u"Hel"},
    {"RemoveLast", u"Hello", u"", OP(VqStringRemove(a, 4, 1)), New, u"Hell"},
    {"RemoveAll", u"Hello", u"", OP(VqStringRemove(a, 0, 5)), Empty, u""},
    {"RemoveAllClipped", u"Hello", u"", OP(VqStringRemove(a, -2, 10)), Empty,
     u""},
    {"RemoveAtEnd", u"Hello", u"", OP(VqStringRemove(a, 5, 1)), First, u""},
    {"RemoveNoCount", u"Hello", u"", OP(VqStringRemove(a, 1, 0)), First, u""},
    {"RemoveNegativeCount", u"Hello", u"", OP(VqStringRemove(a, 1, -2)), First,
     u""},
    {"RemoveIndexEatsCount", u"Hello", u"", OP(VqStringRemove(a, -3, 2)), First,
     u""},
    {"RemoveFromEmpty", u"", u"", OP(VqStringRemove(a, 0, 2)), Empty, u""},
    {"RemoveNegativeStartMinCount", u"Hello", u"",
     OP(VqStringRemove(a, -1, INT_MIN)), First, u""},

    {"Upper", u"Hello, \u00E9t\u00E9!", u"", OP(VqGetStringUpper(a)), New,
     u"HELLO, \u00C9T\u00C9!"},
    {"UpperUnchanged", u"HI 1", u"", OP(VqGetStringUpper(a)), New, u"HI 1"},
    {"UpperEmpty", u"", u"", OP(VqGetStringUpper(a)), Empty, u""},
    {"Lower", u"Hello \u0391\u03A3", u"", OP(VqGetStringLower(a)), New,
     u"hello \u03B1\u03C3"},
    {"LowerEmpty", u"", u"", OP(VqGetStringLower(a)), Empty, u""},
};

#undef OP

// The parts form the full test name, for example Cases/Operations.GiveTheExpectedString/Concat.
INSTANTIATE_TEST_SUITE_P(Cases, Operations, ::testing::ValuesIn(OpCases),
                         [](const auto& aInfo) {
                           // A name must be unique within its table and consist of letters, digits
                           // and underscores; GoogleTest refuses to run otherwise.
                           return std::string(aInfo.param.name);
                         });

// One int serves for lengths, characters, positions and comparison results, so a single table
// covers all queries.
struct QueryCase {
  const char* name;
  std::u16string a, b;
  int (*query)(XString aFirst, XString aSecond);
  int expected;
};

void PrintTo(const QueryCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

// A fixture has one parameter type, so the queries need a class apart from Operations.
class Queries : public StringTest,
                public ::testing::WithParamInterface<QueryCase> {};

TEST_P(Queries, GiveTheExpectedValue) {
  const QueryCase& c = GetParam();
  // The strings needn't be released here; the fixture's collector steps free them at the end.
  EXPECT_EQ(c.query(S(c.a), S(c.b)), c.expected);
}

// Differs from OP in the return type: a character from VqGetStringChar becomes an int here.
#define Q(body)                                                                \
  [](XString a, XString b) -> int {                                            \
    (void)a, (void)b;                                                          \
    return body;                                                               \
  }

// Comparisons must give exactly -1, 0 or 1, and a prefix sorts before the longer string.
// Characters count as unsigned: read as signed 16-bit values, 0xFFFF would be -1 and sort below
// 'a'. Searches return positions from the start of the string, not from the start of the search:
// "ab" in "abab" from 1 is found at 2. An empty pattern matches at the start position, but only
// while that lies inside the string, so 3 gives 3 and 5 gives -1.
const QueryCase QueryCases[] = {
    {"Length", u"Hello", u"", Q(VqGetStringLength(a)), 5},
    {"LengthOfEmpty", u"", u"", Q(VqGetStringLength(a)), 0},
    {"CharFirst", u"Hello", u"", Q(VqGetStringChar(a, 0)), 'H'},
    {"CharLast", u"Hello", u"", Q(VqGetStringChar(a, 4)), 'o'},
    {"CharNegative", u"Hello", u"", Q(VqGetStringChar(a, -1)), 0},
    {"CharAtLength", u"Hello", u"", Q(VqGetStringChar(a, 5)), 0},
    {"CharOfEmpty", u"", u"", Q(VqGetStringChar(a, 0)), 0},

    {"CompareEqual", u"abc", u"abc", Q(VqCompString(a, b)), 0},
    {"CompareBothEmpty", u"", u"", Q(VqCompString(a, b)), 0},
    {"CompareWithEmpty", u"a", u"", Q(VqCompString(a, b)), 1},
    {"CompareEmptyWith", u"", u"a", Q(VqCompString(a, b)), -1},
    {"CompareSmaller", u"abc", u"abd", Q(VqCompString(a, b)), -1},
    {"CompareGreater", u"abd", u"abc", Q(VqCompString(a, b)), 1},
    {"CompareShorter", u"ab", u"abc", Q(VqCompString(a, b)), -1},
    {"CompareLonger", u"abc", u"ab", Q(VqCompString(a, b)), 1},
    {"CompareUnsigned", u"\uFFFF", u"a", Q(VqCompString(a, b)), 1},
    {"CompareUnsignedLow", u"a", u"\u8000", Q(VqCompString(a, b)), -1},

    {"FindChar", u"Hello", u"", Q(VqStringFindChar(a, 'l', 0)), 2},
    {"FindCharFromStart", u"Hello", u"", Q(VqStringFindChar(a, 'l', 3)), 3},
    {"FindCharLast", u"Hello", u"", Q(VqStringFindChar(a, 'o', 4)), 4},
    {"FindCharMissing", u"Hello", u"", Q(VqStringFindChar(a, 'l', 4)), -1},
    {"FindCharNegative", u"Hello", u"", Q(VqStringFindChar(a, 'H', -1)), -1},
    {"FindCharAtLength", u"Hello", u"", Q(VqStringFindChar(a, 'H', 5)), -1},
    {"FindCharZero", u"Hello", u"", Q(VqStringFindChar(a, 0, 0)), -1},
    {"FindCharInEmpty", u"", u"", Q(VqStringFindChar(a, 'a', 0)), -1},

    {"Find", u"Hello", u"lo", Q(VqStringFind(a, b, 0)), 3},
    {"FindFromStart", u"abab", u"ab", Q(VqStringFind(a, b, 1)), 2},
    {"FindAtStart", u"Hello", u"l", Q(VqStringFind(a, b, 3)), 3},
    {"FindWhole", u"Hello", u"Hello", Q(VqStringFind(a, b, 0)), 0},
    {"FindLonger", u"Hello", u"Hello!", Q(VqStringFind(a, b, 0)), -1},
    {"FindMissing", u"Hello", u"lo", Q(VqStringFind(a, b, 4)), -1},
    {"FindPartialAtEnd", u"Hello", u"oo", Q(VqStringFind(a, b, 0)), -1},
    {"FindEmptyPattern", u"Hello", u"", Q(VqStringFind(a, b, 3)), 3},
    {"FindEmptyPatternAtLength", u"Hello", u"", Q(VqStringFind(a, b, 5)), -1},
    {"FindNegativeStart", u"Hello", u"H", Q(VqStringFind(a, b, -1)), -1},
    {"FindInEmpty", u"", u"", Q(VqStringFind(a, b, 0)), -1},
};

#undef Q

INSTANTIATE_TEST_SUITE_P(Cases, Queries, ::testing::ValuesIn(QueryCases),
                         [](const auto& aInfo) {
                           // CompareEqual and the other names also serve to pick single rows with
                           // a test filter.
                           return std::string(aInfo.param.name);
                         });

} // namespace
} // namespace strings
