// The generated string constants: each loads through the string-table
// cache with its text, from one compressed table per unit.
#include <set>

#include "GraphicsRes.h"
#include "ResourcesRes.h"
#include "TempixRes.h"
#include "generated_resources.h"
#include "string_fixture.h"

namespace {

// The name has to equal the name of the string's line in the description, since EveryLineIsChecked
// compares the two sets; it also labels failures.
struct StringCase {
  const char* name;
  const XVariant* variant;
  const char16_t* text;
};

// Texts are compared exactly, so the blanks in ", " and " " count. Adjacent literals are joined
// into one text, which is why the long messages keep a blank before the line break.
const StringCase Strings[] = {
    {"ResourcesJanuary", &ResourcesJanuary, u"January"},
    {"ResourcesFebruary", &ResourcesFebruary, u"February"},
    {"ResourcesMarch", &ResourcesMarch, u"March"},
    {"ResourcesApril", &ResourcesApril, u"April"},
    {"ResourcesMay", &ResourcesMay, u"May"},
    {"ResourcesJune", &ResourcesJune, u"June"},
    {"ResourcesJuly", &ResourcesJuly, u"July"},
    {"ResourcesAugust", &ResourcesAugust, u"August"},
    {"ResourcesSeptember", &ResourcesSeptember, u"September"},
    {"ResourcesOctober", &ResourcesOctober, u"October"},
    {"ResourcesNovember", &ResourcesNovember, u"November"},
    {"ResourcesDecember", &ResourcesDecember, u"December"},
    {"ResourcesJanuaryAbbr", &ResourcesJanuaryAbbr, u"Jan"},
    {"ResourcesFebruaryAbbr", &ResourcesFebruaryAbbr, u"Feb"},
    {"ResourcesMarchAbbr", &ResourcesMarchAbbr, u"Mar"},
    {"ResourcesAprilAbbr", &ResourcesAprilAbbr, u"Apr"},
    {"ResourcesMayAbbr", &ResourcesMayAbbr, u"May"},
    {"ResourcesJuneAbbr", &ResourcesJuneAbbr, u"Jun"},
    {"ResourcesJulyAbbr", &ResourcesJulyAbbr, u"Jul"},
    {"ResourcesAugustAbbr", &ResourcesAugustAbbr, u"Aug"},
    {"ResourcesSeptemberAbbr", &ResourcesSeptemberAbbr, u"Sep"},
    {"ResourcesOctoberAbbr", &ResourcesOctoberAbbr, u"Oct"},
    {"ResourcesNovemberAbbr", &ResourcesNovemberAbbr, u"Nov"},
    {"ResourcesDecemberAbbr", &ResourcesDecemberAbbr, u"Dec"},
    {"ResourcesSunday", &ResourcesSunday, u"Sunday"},
    {"ResourcesMonday", &ResourcesMonday, u"Monday"},
    {"ResourcesTuesday", &ResourcesTuesday, u"Tuesday"},
    {"ResourcesWednesday", &ResourcesWednesday, u"Wednesday"},
    {"ResourcesThursday", &ResourcesThursday, u"Thursday"},
    {"ResourcesFriday", &ResourcesFriday, u"Friday"},
    {"ResourcesSaturday", &ResourcesSaturday, u"Saturday"},
    {"ResourcesSundayAbbr", &ResourcesSundayAbbr, u"Sun"},
    {"ResourcesMondayAbbr", &ResourcesMondayAbbr, u"Mon"},
    {"ResourcesTuesdayAbbr", &ResourcesTuesdayAbbr, u"Tue"},
    {"ResourcesWednesdayAbbr", &ResourcesWednesdayAbbr, u"Wed"},
    {"ResourcesThursdayAbbr", &ResourcesThursdayAbbr, u"Thu"},
    {"ResourcesFridayAbbr", &ResourcesFridayAbbr, u"Fri"},
    {"ResourcesSaturdayAbbr", &ResourcesSaturdayAbbr, u"Sat"},
    {"GraphicsCanvasResizeAttached", &GraphicsCanvasResizeAttached,
     u"Can not resize explicitly attached graphics engine bitmaps"},
    {"GraphicsCanvasNoBitmap", &GraphicsCanvasNoBitmap,
     u"No graphics engine bitmap attached to this canvas"},
    {"GraphicsCanvasAlreadyAttached", &GraphicsCanvasAlreadyAttached,
     u"The canvas is already initialized with a graphics engine bitmap"},
    {"GraphicsCanvasWarpTooLarge", &GraphicsCanvasWarpTooLarge,
     u"WarpBitmap() operation has been omitted due to the resulting area being wider or "
     u"higher than 4069 pixel."},
    {"GraphicsCanvasScaleTooLarge", &GraphicsCanvasScaleTooLarge,
     u"ScaleBitmap() operation has been omitted due to the resulting area being wider or "
     u"higher than 4069 pixel."},
    {"GraphicsCanvasThickLineTooLarge", &GraphicsCanvasThickLineTooLarge,
     u"DrawThickLine() operation has been omitted due to the resulting area being wider or "
     u"higher than 4069 pixel."},
    {"TempixConfirm", &TempixConfirm, u"Confirm"},
    {"TempixCancel", &TempixCancel, u"Cancel"},
    {"TempixDateText", &TempixDateText, u"Text"},
    {"TempixDateComma", &TempixDateComma, u", "},
    {"TempixDateSpace", &TempixDateSpace, u" "},
    {"TempixColon", &TempixColon, u":"},
};

using StringConstants = strings::StringTest;

// Returns a reference into the variant's own table, for the language VqLangId holds at the time of
// the call. The size passed has to be that of the entry type cast to. Unlike SelectedResource,
// this wants the entry's Value, which here is the string descriptor.
const XStringRes& ResOf(const XVariant* aVariant) {
  return static_cast<const XVariantEntry<XStringRes>*>(
             VqGetVariantOf(aVariant, (int)sizeof(XVariantEntry<XStringRes>)))
      ->Value;
}

// A failed ASSERT ends the whole test at that row, while a failed EXPECT lets the remaining rows
// run; the trace tells which row it was.
TEST_F(StringConstants, EveryConstantLoadsWithItsText) {
  for (const StringCase& c : Strings) {
    SCOPED_TRACE(c.name);
    // With a single language there is one text to find, so the lookup under language 3 below has
    // to come back to that same entry.
    ASSERT_EQ(c.variant->NoOfLanguages, 1);
    XString s = VqLoadString(&ResOf(c.variant));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(strings::Text(s), c.text);
    // The word just before the first character is a header. Its top bit is masked off, and the
    // other 15 bits must hold the shared mark.
    EXPECT_EQ(s[-1] & 0x7FFF, VQ_STRING_SHARED);
    // The same through the language selection, for another language too.
    EXPECT_EQ(strings::Text(VqGetVariantOfString(c.variant)), c.text);
    // VqLangId is global state. Language 3 is outside the one language each constant has, so this
    // exercises the fallback.
    VqLangId = 3;
    EXPECT_EQ(strings::Text(VqGetVariantOfString(c.variant)), c.text);
    // Put back before the next row, whose ResOf and first checks are meant to run under language
    // 0.
    VqLangId = 0;
  }
}

// Each unit's strings come from one compressed table, cached once.
TEST_F(StringConstants, OneCompressedTablePerUnit) {
  // Blocks are collected by address, so constants that share a table count once.
  std::set<const void*> tables;
  for (const StringCase& c : Strings) {
    const XStringRes& res = ResOf(c.variant);
    // The test takes a first word of all ones as the sign of a table that is not compressed. Any
    // other value is used as a byte count further down.
    EXPECT_NE(*static_cast<const XUInt32*>(res.Block), 0xFFFFFFFFu) << c.name;
    tables.insert(res.Block);
  }
  // One table each for the Resources, Graphics and Tempix constants.
  EXPECT_EQ(tables.size(), 3u);
  for (const StringCase& c : Strings)
    VqLoadString(&ResOf(c.variant));
  // Taken after a first pass over all constants, when every table has been loaded. The second pass
  // must therefore find each one cached and leave the figure alone.
  int cached = VqStringsMemory;
  for (const StringCase& c : Strings)
    VqLoadString(&ResOf(c.variant));
  EXPECT_EQ(VqStringsMemory, cached) << "a table was decompressed twice";
  // A cached table is charged its first word plus 16 bytes: a first word of 200 would add 216.
  int tableBlocks = 0;
  for (const void* table : tables)
    tableBlocks += 16 + (int)*static_cast<const XUInt32*>(table);
  // Equality also demands that nothing but these tables is counted in the cache.
  EXPECT_EQ(cached, tableBlocks);
}

// The table above covers every string line of the description.
TEST(StringDescription, EveryLineIsChecked) {
  // Comparing whole sets fails in both directions: for a string line without a row above, and for
  // a row whose string has left the description.
  std::set<std::string> listed, described;
  for (const StringCase& c : Strings)
    listed.insert(c.name);
  for (const rescomp::StringDef& s : generated::CommittedDescription().Strings)
    described.insert(s.Name);
  EXPECT_EQ(listed, described);
}

} // namespace
