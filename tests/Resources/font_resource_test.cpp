// Font resource objects: metrics from the engine font, measuring and flowing
// text from an offset, empty objects and their end with the collection.
#include <gtest/gtest.h>

#include <string>

#include "../Graphics/class_fixture.h"
#include "ResourcesFont.h"
#include "TempixRes.h"
#include "vqgfxattrtext.h"
#include "vqgfxfont.h"
#include "vqstring.h"

namespace class_test {
namespace {

// Loads one font object for each test and checks it against two independent sources: the constant
// record it was built from, and the engine font it wraps. Measuring and flowing are called twice,
// through the object and directly on the engine with a pointer or string already moved to the
// offset, and the results must agree. An object made without a resource covers the case with no
// engine font behind it. The last test gives up the fixture's object and follows the memory
// counter down.
class FontResource : public ClassTest {
protected:
  void SetUp() override {
    ClassTest::SetUp();
    // Read before the load, so that it leaves out the font; CollectionFreesTheFont expects to come
    // back to exactly this figure.
    withoutFont = VqResourcesMemory;
    font = VqLoadResourceOf(&TempixFontL, ResourcesFont);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->font, 0u);
    engineFont = reinterpret_cast<XFont*>(font->font);
  }

  ResourcesFont font = nullptr;
  // The same engine font that the object's handle refers to, not a second one, so it must not be
  // used once the object has been collected.
  XFont* engineFont = nullptr;
  XInt32 withoutFont = 0;
};

TEST_F(FontResource, MetricsAreTheEngineFontsAndTheRegistryHandsOutOneObject) {
  EXPECT_EQ(font->Ascent, TempixFontLRes.Ascent);
  EXPECT_EQ(font->Descent, TempixFontLRes.Descent);
  EXPECT_EQ(font->Leading, TempixFontLRes.Leading);
  EXPECT_GT(font->Ascent, 0);
  EXPECT_EQ(ResourcesFont__OnGetAscent(font), font->Ascent);
  EXPECT_EQ(ResourcesFont__OnGetDescent(font), font->Descent);
  EXPECT_EQ(ResourcesFont__OnGetLeading(font), font->Leading);
  EXPECT_EQ(font->resource, reinterpret_cast<XHandle>(&TempixFontLRes));
  EXPECT_EQ(VqLoadResourceOf(&TempixFontL, ResourcesFont), font);
  EXPECT_STREQ(VqClassOf(font)->_Name, "Resources::Font");
}

TEST_F(FontResource, TextAdvanceCountsFromTheOffset) {
  XString text = VqNewStringAnsi("12:34");
  const XInt32 whole = VqGetTextAdvance(engineFont, text, -1);
  ASSERT_GT(whole, 0);
  struct Case {
    XInt32 Offset, Count, Expected;
  };
  // The text has five characters, so offset 5 is its end and 9 lies beyond it. Count -1 measures
  // to the end; offset 1 with count 2 measures just "2:".
  const Case cases[] = {
      {0, -1, whole},
      {-2, -1, whole}, // a negative offset measures from the start
      {2, -1, VqGetTextAdvance(engineFont, text + 2, -1)},
      {1, 2, VqGetTextAdvance(engineFont, text + 1, 2)},
      {4, -1, VqGetTextAdvance(engineFont, text + 4, -1)},
      {5, -1, 0}, // at the end
      {9, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResourcesFont__GetTextAdvance(font, text, c.Offset, c.Count),
              c.Expected)
        << "offset " << c.Offset << ", count " << c.Count;
  // Guards the comparison above, which would also hold if both sides ignored the offset or
  // returned 0.
  EXPECT_LT(cases[2].Expected, whole);
  EXPECT_GT(cases[2].Expected, 0);
}

// Copies the characters out, so that EXPECT_EQ compares contents and not two pointers.
std::u16string Chars(XString aString) {
  std::u16string chars;
  for (int i = 0; i < VqGetStringLength(aString); i++)
    chars += (char16_t)aString[i];
  return chars;
}

TEST_F(FontResource, FlowStringsAreTheEnginesFromTheOffset) {
  XString text = VqNewStringAnsi("10 20 30 40 50 60");
  // As wide as "10 20", so the 17 characters cannot fit in one row.
  const XInt32 width = VqGetTextAdvance(engineFont, text, 5);
  for (XInt32 offset : {-1, 0, 3, 9}) {
    XString flow =
        ResourcesFont__ParseFlowString(font, text, offset, width, -1, 0);
    // The engine takes no offset, so the expected text is cut first; 100 exceeds the length and
    // keeps the whole rest.
    XString expected = VqParseFlowString(
        engineFont, VqStringMiddle(text, offset < 0 ? 0 : offset, 100), width,
        -1, nullptr);
    ASSERT_NE(flow, nullptr) << "offset " << offset;
    EXPECT_EQ(Chars(flow), Chars(expected)) << "offset " << offset;
    EXPECT_EQ(ResourcesFont__GetFlowTextAdvance(font, flow),
              VqGetFlowTextAdvance(engineFont, flow));
    EXPECT_GT(ResourcesFont__GetFlowTextAdvance(font, flow), 0);
  }
  // More than one row from the start, fewer from further on.
  XString all = ResourcesFont__ParseFlowString(font, text, 0, width, -1, 0);
  XString tail = ResourcesFont__ParseFlowString(font, text, 12, width, -1, 0);
  // Element 0 holds the number of rows. Offset 12 leaves only "50 60"; 17 is the end of the text
  // and yields no string at all.
  EXPECT_GT(all[0], tail[0]);
  EXPECT_EQ(ResourcesFont__ParseFlowString(font, text, 17, width, -1, 0),
            nullptr);
  EXPECT_EQ(ResourcesFont__ParseFlowString(font, text, 30, width, -1, 0),
            nullptr);
  // The row limit reaches the engine.
  XString one = ResourcesFont__ParseFlowString(font, text, 0, width, 1, 0);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one[0], 1);
}

TEST_F(FontResource, AnObjectWithoutFontMeasuresNothing) {
  ResourcesFont empty = VqNewObject(ResourcesFont, 0);
  XString text = VqNewStringAnsi("12:34");
  EXPECT_EQ(empty->font, 0u);
  EXPECT_EQ(empty->Ascent, 0);
  EXPECT_EQ(empty->Descent, 0);
  EXPECT_EQ(empty->Leading, 0);
  EXPECT_EQ(ResourcesFont__GetTextAdvance(empty, text, 0, -1), 0);
  EXPECT_EQ(ResourcesFont__ParseFlowString(empty, text, 0, 100, -1, 0),
            nullptr);
  // Made with the loaded font, since the empty one returns null: the 0 below then comes from the
  // missing font, not from a missing string.
  XString flow = ResourcesFont__ParseFlowString(font, text, 0, 100, -1, 0);
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(ResourcesFont__GetFlowTextAdvance(empty, flow), 0);
}

TEST_F(FontResource, CollectionFreesTheFont) {
  VqLockObject(font);
  // Collects while the font is locked, so whatever else can go is gone before the figure is read
  // and the later drop is the font's.
  VqReclaimMemory();
  const XInt32 withFont = VqResourcesMemory;
  VqUnlockObject(font);
  VqReclaimMemory();
  EXPECT_LT(VqResourcesMemory, withFont);
  EXPECT_EQ(VqResourcesMemory, withoutFont);
  // The registry forgets it: a new object with a new engine font.
  ResourcesFont again = VqLoadResourceOf(&TempixFontL, ResourcesFont);
  // The address is not compared with the old one, as the heap may hand out the same place again.
  EXPECT_NE(again->font, 0u);
  EXPECT_EQ(again->Ascent, TempixFontLRes.Ascent);
}

} // namespace
} // namespace class_test
