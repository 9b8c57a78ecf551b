// Constant strings: uncompressed and compressed string tables, the cache
// ordered by last use, its trimming by the collector step, and variants.
#include <cstring>

#include "string_fixture.h"
#include "string_tables.h"
#include "vqextrte.h"

namespace strings {
namespace {

class StringTables : public StringTest {
protected:
  ~StringTables() override { VqMaxStringCacheSize = 0x4000; }

  // Heap blocks of one cached table.
  static int CachedSize(const Table& aTable) { return 16 + aTable.dataSize; }

  Table a = Compressed({u"Alpha", u":", u"Apfel"});
  Table b = Compressed({u"Beta", u"Birne"});
  Table c = Compressed({u"Gamma"});
};

TEST_F(StringTables, NullGivesTheEmptyString) {
  EXPECT_EQ(VqLoadString(nullptr), nullptr);
  XStringRes none = {nullptr, 0};
  EXPECT_EQ(VqLoadString(&none), nullptr);
}

TEST_F(StringTables, UncompressedTableIsReadInPlace) {
  Table rom = Uncompressed({u"Hello", u"World"});
  int used = UsedBlocks();
  XStringRes res = rom.Res(1);
  XString s = VqLoadString(&res);
  EXPECT_EQ((const char*)s, (const char*)rom.Block() + 2 * rom.offsets[1]);
  EXPECT_EQ(Text(s), u"World");
  EXPECT_EQ(UsedBlocks(), used);
  EXPECT_EQ(VqStringsMemory, 0);
  // Valid for every operation, yet never marked by the collector.
  EXPECT_EQ(VqGetStringLength(s), 5);
  EXPECT_EQ(VqCanMarkString(s), nullptr);
  EXPECT_EQ(VqDisposeStrings(0), 0);
  EXPECT_EQ(Header(s), VQ_STRING_SHARED | VQ_STRING_MARK);
}

// The entry for ":" is the four words 4, 0x5651, 0x003A, 0.
TEST_F(StringTables, CompressedTableIsCachedAsAWhole) {
  int used = UsedBlocks();
  XStringRes colon = a.Res(1);
  EXPECT_EQ(colon.Offset, 2 + 8);
  XString s = VqLoadString(&colon);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Text(s), u":");
  EXPECT_EQ(s[-2], 4);
  EXPECT_EQ(Header(s), VQ_STRING_SHARED);
  EXPECT_EQ(VqStringsMemory, CachedSize(a));
  EXPECT_EQ(VqNoOfStrings, 3);
  EXPECT_EQ(VqCanMarkString(s), s);

  // The cache block and the decoder's work buffer.
  int cached = UsedBlocks();
  EXPECT_EQ(cached, used + 2);
  XStringRes first = a.Res(0), last = a.Res(2);
  EXPECT_EQ(Text(VqLoadString(&first)), u"Alpha");
  EXPECT_EQ(Text(VqLoadString(&last)), u"Apfel");
  EXPECT_EQ(VqLoadString(&colon), s);
  EXPECT_EQ(UsedBlocks(), cached);
  EXPECT_EQ(VqNoOfStrings, 3);
}

TEST_F(StringTables, CachedStringsAreSharedNotCopied) {
  XStringRes res = a.Res(0);
  XString s = VqLoadString(&res);
  EXPECT_EQ(VqShareString(s), s);
  XString changed = VqSetStringChar(s, 0, 'a');
  EXPECT_NE(changed, s);
  EXPECT_EQ(Text(changed), u"alpha");
  EXPECT_EQ(Text(VqLoadString(&res)), u"Alpha");
}

TEST_F(StringTables, CollectorKeepsTablesWithinTheLimit) {
  XStringRes ra = a.Res(0), rb = b.Res(0), rc = c.Res(0);
  VqLoadString(&ra);
  VqLoadString(&rb);
  VqLoadString(&rc);
  EXPECT_EQ(VqStringsMemory, CachedSize(a) + CachedSize(b) + CachedSize(c));
  EXPECT_EQ(VqNoOfStrings, 6);
  EXPECT_EQ(VqDisposeStrings(0), 0);
  EXPECT_EQ(VqNoOfStrings, 6);
}

// Over the limit the oldest unused tables go first, until the rest fits.
TEST_F(StringTables, CollectorDropsLeastRecentlyUsedTablesFirst) {
  XStringRes ra = a.Res(0), rb = b.Res(1), rc = c.Res(0);
  XString sa = VqLoadString(&ra);
  VqLoadString(&rb);
  VqLoadString(&rc);
  EXPECT_EQ(VqLoadString(&ra), sa); // a is now the newest
  VqMaxStringCacheSize = CachedSize(a);
  EXPECT_EQ(VqDisposeStrings(0), 2);
  EXPECT_EQ(VqStringsMemory, CachedSize(a));
  EXPECT_EQ(VqNoOfStrings, 3);

  int used = UsedBlocks();
  EXPECT_EQ(VqLoadString(&ra), sa);
  EXPECT_EQ(UsedBlocks(), used);
  EXPECT_EQ(Text(VqLoadString(&rb)), u"Birne");
  EXPECT_EQ(UsedBlocks(), used + 1);
}

TEST_F(StringTables, MarkedEntryKeepsItsTable) {
  XStringRes ra = a.Res(0), rb = b.Res(1), rc = c.Res(0);
  VqLoadString(&ra);
  XString kept = VqLoadString(&rb);
  VqLoadString(&rc);
  kept[-1] |= VQ_STRING_MARK;
  VqMaxStringCacheSize = 0;
  EXPECT_EQ(VqDisposeStrings(0), 2);
  EXPECT_EQ(VqStringsMemory, CachedSize(b));
  EXPECT_EQ(VqNoOfStrings, 2);
  // Marks are cleared for the next collection.
  EXPECT_EQ(Header(kept), VQ_STRING_SHARED);
  int used = UsedBlocks();
  EXPECT_EQ(VqLoadString(&rb), kept);
  EXPECT_EQ(UsedBlocks(), used);
  EXPECT_EQ(VqDisposeStrings(0), 1);
  EXPECT_EQ(VqStringsMemory, 0);
}

TEST_F(StringTables, WithoutRootsEveryUnmarkedTableGoes) {
  XStringRes ra = a.Res(0), rb = b.Res(0);
  VqLoadString(&ra);
  XString kept = VqLoadString(&rb);
  kept[-1] |= VQ_STRING_MARK;
  S(u"dynamic");
  EXPECT_EQ(VqDisposeStrings(1), 2);
  EXPECT_EQ(VqStringsMemory, CachedSize(b));
  EXPECT_EQ(VqDisposeStrings(1), 1);
  EXPECT_EQ(VqStringsMemory, 0);
  EXPECT_EQ(VqNoOfStrings, 0);
}

TEST_F(StringTables, NoMemoryForATableReportsErrorTwo) {
  // A table that claims more data than the heap holds.
  std::vector<uint32_t> huge = c.words;
  huge[0] = HeapSize * 2;
  XStringRes res = {huge.data(), 2};
  console.Take();
  EXPECT_EQ(VqLoadString(&res), nullptr);
  EXPECT_NE(console.Take().find("VEQA ERROR: code: 2\n"), std::string::npos);
  EXPECT_EQ(VqStringsMemory, 0);
  EXPECT_EQ(VqNoOfStrings, 0);
}

// A stream that ends before the stated size (here it lacks the final step
// of 0) leaves the rest of the data empty, not whatever the heap held.
TEST_F(StringTables, ShortStreamEndsTheTable) {
  Table cut = Compressed({u"Gamma", u"Delta"}, 2);
  void* garbage = VqAlloc(CachedSize(cut));
  std::memset(garbage, 1, CachedSize(cut));
  VqFree(garbage);
  XStringRes res = cut.Res(1);
  EXPECT_EQ(Text(VqLoadString(&res)), u"Delta");
  EXPECT_EQ(VqNoOfStrings, 2);
  EXPECT_EQ(VqStringsMemory, CachedSize(cut));
}

TEST_F(StringTables, VariantSelectsTheLanguage) {
  XInt32 language = VqLangId;
  const XVariantEntry<XStringRes> entries[] = {{0, a.Res(0)}, {2, b.Res(0)}};
  const XVariant variant = {entries, 2, nullptr};
  VqLangId = 2;
  EXPECT_EQ(Text(VqGetVariantOfString(&variant)), u"Beta");
  VqLangId = 1;
  EXPECT_EQ(Text(VqGetVariantOfString(&variant)), u"Alpha");
  VqLangId = language;
  EXPECT_EQ(VqGetVariantOfString(nullptr), nullptr);
}

TEST_F(StringTables, CharacterVariantSelectsTheLanguage) {
  XInt32 language = VqLangId;
  const XVariantEntry<XChar> entries[] = {{0, u'.'}, {3, u','}};
  const XVariant variant = {entries, 2, nullptr};
  VqLangId = 3;
  EXPECT_EQ(VqGetVariantOfChar(&variant), u',');
  VqLangId = 0;
  EXPECT_EQ(VqGetVariantOfChar(&variant), u'.');
  VqLangId = language;
  EXPECT_EQ(VqGetVariantOfChar(nullptr), 0);
}

} // namespace
} // namespace strings
