// Strings and the collector: what a live object refers to survives, what
// only a local variable holds is freed, and cached tables stay while used
// or while the cache is within its limit.
#include "object_fixture.h"
#include "string_tables.h"

namespace {

using strings::Compressed;
using strings::Table;

// Runs the collector over strings whose only link to life is a field of a locked holder object.
// The constructor creates and locks that root; each test then fills or clears its fields, calls
// VqReclaimMemory and compares the counters. A local variable does not protect a string, so
// anything needed after a collection must sit in a field.
class StringCollection : public object_test::ObjectTest {
protected:
  StringCollection() {
    root = NewHolder(1);
    VqLockObject(root);
  }
  // One test sets this global limit to 0; restoring it keeps later tests independent.
  ~StringCollection() override { VqMaxStringCacheSize = 0x4000; }

  object_test::TestHolder root;
};

TEST_F(StringCollection, StringHeldOnlyByALocalIsFreed) {
  root->Caption = VqRetainString(VqNewStringAnsi("field"));
  XInt32 strings = VqNoOfStrings;
  int used = UsedBlocks();
  XString local = VqNewStringAnsi("local");
  ASSERT_NE(local, nullptr);

  EXPECT_EQ(VqReclaimMemory(), 1);
  EXPECT_EQ(VqNoOfStrings, strings);
  EXPECT_EQ(UsedBlocks(), used);
  EXPECT_EQ(VqGetStringLength(root->Caption), 5);
}

TEST_F(StringCollection, FieldKeepsItsStringUntilItLetsGo) {
  XString s = VqRetainString(VqNewStringAnsi("kept"));
  root->Label = s;
  XInt32 memory = VqStringsMemory;
  for (int pass = 0; pass < 3; pass++) {
    VqReclaimMemory();
    EXPECT_EQ(VqStringsMemory, memory);
    EXPECT_EQ(s[-1], VQ_STRING_SHARED);
  }
  root->Label = nullptr;
  EXPECT_EQ(VqReclaimMemory(), 1);
  // The four characters of "kept" cost 20 bytes.
  EXPECT_EQ(VqStringsMemory, memory - (12 + 2 * 4));
}

TEST_F(StringCollection, ReferencedTableStaysOverTheLimit) {
  Table used = Compressed({u"Used", u"Also"});
  Table idle = Compressed({u"Idle"});
  XStringRes rUsed = used.Res(1), rIdle = idle.Res(0);
  root->Caption = VqLoadString(&rUsed);
  VqLoadString(&rIdle);
  XInt32 strings = VqNoOfStrings;

  // Within the limit nothing goes, referenced or not.
  EXPECT_EQ(VqReclaimMemory(), 0);
  EXPECT_EQ(VqNoOfStrings, strings);

  // With no cache allowed, only the reference in Caption keeps a table. The idle one goes and
  // counts as one string.
  VqMaxStringCacheSize = 0;
  EXPECT_EQ(VqReclaimMemory(), 1);
  EXPECT_EQ(VqNoOfStrings, strings - 1);
  int blocks = UsedBlocks();
  // The same pointer and block count show that the table was not decoded again.
  EXPECT_EQ(VqLoadString(&rUsed), root->Caption);
  EXPECT_EQ(UsedBlocks(), blocks);
  EXPECT_EQ(VqGetStringLength(root->Caption), 4);
}

TEST_F(StringCollection, WithoutRootsTablesAndDecoderBufferGo) {
  Table table = Compressed({u"Gone"});
  XStringRes res = table.Res(0);
  root->Caption = VqLoadString(&res);
  XInt32 resources = VqResourcesMemory;
  ASSERT_GT(resources, 0);
  VqReclaimMemory();
  EXPECT_EQ(VqResourcesMemory, resources);

  // Unlocking leaves the holder unreachable, and its string goes with it.
  VqUnlockObject(root);
  VqReclaimMemory();
  EXPECT_EQ(VqStringsMemory, 0);
  EXPECT_EQ(VqNoOfStrings, 0);
  EXPECT_EQ(VqResourcesMemory, 0);
}

} // namespace
