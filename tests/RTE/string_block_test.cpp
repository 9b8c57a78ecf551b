// Dynamic string blocks: layout, the list of strings, counters, sharing,
// the collector step, exhausted memory and unmanaged strings.
#include <cstring>

#include "string_fixture.h"

namespace strings {
namespace {

// Checks how dynamic strings lie in memory and when they come and go. The tests create strings on
// the fixture's heap, then compare three views of them: the header in the character before the
// text, the block fields in front of that header, and the global counters. The collector's marking
// is imitated by setting the mark bit by hand before VqDisposeStrings runs. Bad indices and
// unknown headers halt the system, so those cases run in death tests, whose child process does its
// own power-up.
struct Block {
  void* next;
  XInt32 size;
};

// The block fields in front of a dynamic string's header.
Block BlockOf(XString aString) {
  Block block;
  // A string pointer addresses the first character, so going back 10 bytes skips the 2-byte header
  // and the 8 bytes of next and size. This fits only where pointers take four bytes. Copying the
  // bytes avoids reading a Block through a character pointer.
  std::memcpy(&block, (char*)aString - 10, sizeof(block));
  return block;
}

// A constant string as compiled-in tables hold it: shared, marked for good.
const XChar RomText[] = {0xD651, 'r', 'o', 'm', 0};
// Skips the header element so that index -1 finds it, as with a heap string. The cast drops const,
// but the characters must still not be written.
XString Rom() {
  return (XString)(RomText + 1);
}

using Blocks = StringTest;

// The 12 fixed bytes are 8 for the block fields, 2 for the header and 2 for the closing zero.
// "hello" adds 10, which gives 22.
TEST_F(Blocks, StringTakesTwelvePlusTwoBytesPerCharacter) {
  XInt32 memory = VqStringsMemory;
  XString s = VqNewStringAnsi("hello");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Header(s), VQ_STRING_PRIVATE);
  EXPECT_EQ(BlockOf(s).size, 12 + 2 * 5);
  EXPECT_EQ(s[5], 0);
  EXPECT_EQ(VqStringsMemory, memory + 22);
  EXPECT_EQ(VqNoOfStrings, 1);
  EXPECT_GE(VqStringsMemoryPeak, VqStringsMemory);
  EXPECT_GE(VqMemoryPeak, VqStringsMemory);
}

TEST_F(Blocks, NewestStringComesFirstInTheList) {
  XString first = VqNewStringAnsi("a");
  XString second = VqNewStringAnsi("b");
  // The link holds the start of the older block, not its text, hence the same offset of 10.
  EXPECT_EQ(BlockOf(second).next, (char*)first - 10);
  EXPECT_EQ(VqNoOfStrings, 2);
}

// Null stands for the empty string, so a null result here is no failure: no block is taken and the
// string count stays at zero.
TEST_F(Blocks, EmptyResultsAreNullAndCostNothing) {
  int used = UsedBlocks();
  EXPECT_EQ(VqNewStringAnsi(""), nullptr);
  EXPECT_EQ(VqNewStringAnsi(nullptr), nullptr);
  EXPECT_EQ(VqNewString(nullptr), nullptr);
  EXPECT_EQ(VqNewStringChar('x', 0), nullptr);
  EXPECT_EQ(VqNewStringChar('x', -3), nullptr);
  // The character 0 would end the string at once.
  EXPECT_EQ(VqNewStringChar(0, 4), nullptr);
  EXPECT_EQ(VqNewStringUtf8(nullptr, 4), nullptr);
  EXPECT_EQ(VqNewStringUtf8((const unsigned char*)"abc", 0), nullptr);
  EXPECT_EQ(VqGetStringLength(nullptr), 0);
  EXPECT_EQ(UsedBlocks(), used);
  EXPECT_EQ(VqNoOfStrings, 0);
}

TEST_F(Blocks, CopiesAreNewPrivateStrings) {
  XString rom = Rom();
  XString copy = VqNewString(rom);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, rom);
  EXPECT_EQ(Text(copy), u"rom");
  EXPECT_EQ(Header(copy), VQ_STRING_PRIVATE);

  // Bytes above 0x7F must widen without their sign: 0xE9 becomes U+00E9, not U+FFE9.
  XString ansi = VqNewStringAnsi("\xE9\xFF!");
  EXPECT_EQ(Text(ansi), u"\u00E9\u00FF!");
  EXPECT_EQ(Text(VqNewStringChar(0x263A, 3)), u"\u263A\u263A\u263A");
}

TEST_F(Blocks, ExhaustedHeapReportsErrorThreeAndGivesNull) {
  // Empties the captured output first, so that the searches below find only the errors of this
  // test.
  console.Take();
  EXPECT_EQ(VqNewStringChar('x', HeapSize), nullptr);
  EXPECT_NE(console.Take().find("VEQA ERROR: code: 3\n"), std::string::npos);
  // Sizes beyond what a block can describe fail the same way.
  EXPECT_EQ(VqNewStringChar('x', 0x7FFFFFFF), nullptr);
  EXPECT_NE(console.Take().find("VEQA ERROR: code: 3\n"), std::string::npos);
  XString a = S(u"abc");
  // The long string needs about half the heap and fits. The result needs a second block of that
  // size plus three characters, and that one fails.
  EXPECT_EQ(VqStringInsert(VqNewStringChar('y', HeapSize / 4), a, 1), nullptr);
  EXPECT_NE(console.Take().find("VEQA ERROR: code: 3\n"), std::string::npos);
  // The two are "abc" and the long string; the failed requests left nothing in the count.
  EXPECT_EQ(VqNoOfStrings, 2);
}

TEST_F(Blocks, SharingChangesOnlyPrivateHeaders) {
  XString s = S(u"abc");
  EXPECT_EQ(VqShareString(s), s);
  EXPECT_EQ(Header(s), VQ_STRING_SHARED);
  EXPECT_EQ(VqRetainString(s), s);
  EXPECT_EQ(Header(s), VQ_STRING_SHARED);
  // Read-only memory: a write would fault.
  EXPECT_EQ(VqShareString(Rom()), Rom());
  EXPECT_EQ(VqShareString(nullptr), nullptr);
  // A mark set by a running collection stays.
  XString marked = S(u"m");
  // Sharing has to change the state bits and keep the mark, or a string already found in use would
  // be freed by the same collection.
  marked[-1] |= VQ_STRING_MARK;
  VqShareString(marked);
  EXPECT_EQ(Header(marked), VQ_STRING_SHARED | VQ_STRING_MARK);
}

// The result is the string itself or null, so a caller can test and use it in one step. Constant
// strings give null because marking would write to their header.
TEST_F(Blocks, OnlyHeapStringsCanBeMarked) {
  XString s = S(u"abc");
  EXPECT_EQ(VqCanMarkString(s), s);
  EXPECT_EQ(VqCanMarkString(VqShareString(s)), s);
  EXPECT_EQ(VqCanMarkString(Rom()), nullptr);
  EXPECT_EQ(VqCanMarkString(nullptr), nullptr);
}

// Of four strings two are marked. The step frees the other two, returns their number and removes
// the marks, leaving the private or shared state as it was.
TEST_F(Blocks, CollectorStepFreesUnmarkedAndClearsMarks) {
  XString kept = VqShareString(S(u"kept"));
  XString privateKept = S(u"private");
  S(u"lost");
  S(u"lost too");
  kept[-1] |= VQ_STRING_MARK;
  privateKept[-1] |= VQ_STRING_MARK;
  int used = UsedBlocks();
  XInt32 memory = VqStringsMemory;
  XInt32 peak = VqStringsMemoryPeak;

  EXPECT_EQ(VqDisposeStrings(0), 2);
  EXPECT_EQ(UsedBlocks(), used - 2);
  EXPECT_EQ(VqNoOfStrings, 2);
  // "lost" took 20 bytes and "lost too" 28, so the total falls by 48, while the peak keeps its old
  // value.
  EXPECT_EQ(VqStringsMemory, memory - (12 + 2 * 4) - (12 + 2 * 8));
  EXPECT_EQ(VqStringsMemoryPeak, peak);
  EXPECT_EQ(Header(kept), VQ_STRING_SHARED);
  EXPECT_EQ(Header(privateKept), VQ_STRING_PRIVATE);
  EXPECT_EQ(Text(kept), u"kept");

  // Unmarked now, so the next step frees them.
  EXPECT_EQ(VqDisposeStrings(0), 2);
  EXPECT_EQ(VqNoOfStrings, 0);
  EXPECT_EQ(VqDisposeStrings(0), 0);
}

// A private string is changed where it is and the same pointer comes back. A shared or constant
// one may have other holders, so the change goes into a new private copy; callers must go on with
// the returned pointer.
TEST_F(Blocks, SettingACharacterChangesPrivateStringsInPlace) {
  XString s = S(u"abc");
  EXPECT_EQ(VqSetStringChar(s, 1, 'X'), s);
  EXPECT_EQ(Text(s), u"aXc");

  XString shared = VqShareString(S(u"abc"));
  XString changed = VqSetStringChar(shared, 2, 'Y');
  EXPECT_NE(changed, shared);
  EXPECT_EQ(Text(changed), u"abY");
  EXPECT_EQ(Header(changed), VQ_STRING_PRIVATE);
  EXPECT_EQ(Text(shared), u"abc");

  XString copy = VqSetStringChar(Rom(), 0, 'R');
  EXPECT_EQ(Text(copy), u"Rom");
  EXPECT_EQ(Text(Rom()), u"rom");
}

TEST_F(Blocks, SettingACharacterToZeroShortensTheString) {
  XString s = S(u"abc");
  // The length follows the first zero, so clearing index 2 of "abc" leaves "ab" in the same block.
  EXPECT_EQ(VqSetStringChar(s, 2, 0), s);
  EXPECT_EQ(VqGetStringLength(s), 2);
  // Nothing would be left: the empty string.
  EXPECT_EQ(VqSetStringChar(s, 0, 0), nullptr);
}

struct BadIndex {
  const char* name;
  std::u16string text;
  int index;
};

class SetStringCharDeathTest : public ::testing::TestWithParam<BadIndex> {};

// The statement runs in a child process because the halt ends it with exit code 3. The heap is
// needed here to build the text before the index is checked.
TEST_P(SetStringCharDeathTest, ReportsErrorAndHalts) {
  EXPECT_EXIT(
      {
        PowerUpWithConsoleOnStderr();
        StartHeapForDeath<4096>();
        VqSetStringChar(S(GetParam().text), GetParam().index, 'x');
      },
      ::testing::ExitedWithCode(3),
      "VEQA ERROR: code: 302\r\n.*\r\nPANIC: System halted\r\n");
}

// Valid indices run from 0 to length - 1. For "ab" that is 0 and 1, so 2, the place of the closing
// zero, is already refused, and an empty text has no valid index at all.
INSTANTIATE_TEST_SUITE_P(Indices, SetStringCharDeathTest,
                         ::testing::Values(BadIndex{"Null", u"", 0},
                                           BadIndex{"Negative", u"ab", -1},
                                           BadIndex{"AtLength", u"ab", 2},
                                           BadIndex{"Beyond", u"ab", 100}),
                         [](const auto& aInfo) {
                           return std::string(aInfo.param.name);
                         });

// Neither a private nor a shared header.
const XChar UnmanagedText[] = {0x1234, 'a', 7, 0x7F, 0xE9, 0x263A, 0};
XString Unmanaged() {
  return (XString)(UnmanagedText + 1);
}

// The lambdas in the table capture nothing, which lets them convert to this plain function
// pointer.
struct Operation {
  const char* name;
  void (*call)();
};

class UnmanagedStringDeathTest : public ::testing::TestWithParam<Operation> {};

// The message shows 'a' and 0x7F as they are, but 7, 0xE9 and 0x263A as a backslash, x and four
// hex digits. Literally keeps the brackets and backslashes from being read as a regular
// expression.
TEST_P(UnmanagedStringDeathTest, PrintsTheStringAndHalts) {
  EXPECT_EXIT(
      {
        PowerUpWithConsoleOnStderr();
        GetParam().call();
      },
      ::testing::ExitedWithCode(3),
      Literally(
          "[FATAL ERROR] Unmanaged string found "
          "'a\\x0007\x7F\\x00E9\\x263A'\r\n\r\nPANIC: System halted\r\n"));
}

// Where an operation takes two strings, the other one is null, which shows that an empty partner
// does not let the header check be skipped.
INSTANTIATE_TEST_SUITE_P(
    Operations, UnmanagedStringDeathTest,
    ::testing::Values(
        Operation{"Length", [] { VqGetStringLength(Unmanaged()); }},
        Operation{"Copy", [] { VqNewString(Unmanaged()); }},
        Operation{"ConcatSecond", [] { VqConcatString(nullptr, Unmanaged()); }},
        Operation{"FindPattern", [] { VqStringFind(nullptr, Unmanaged(), 0); }},
        Operation{"Compare", [] { VqCompString(Unmanaged(), nullptr); }},
        Operation{"Share", [] { VqShareString(Unmanaged()); }},
        Operation{"CanMark", [] { VqCanMarkString(Unmanaged()); }},
        Operation{"ParseFloat", [] { VqStringParseFloat(Unmanaged(), 0); }},
        Operation{"ToUtf8",
                  [] {
                    char buffer[8];
                    VqStringToUtf8(Unmanaged(), buffer, 8);
                  }},
        Operation{"SetChar", [] { VqSetStringChar(Unmanaged(), 0, 'x'); }}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace
} // namespace strings
