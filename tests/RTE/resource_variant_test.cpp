// Selecting the entry of a variant for the current language and styles
// set, and the styles test.
#include <climits>

#include "resource_fixture.h"

namespace resource_test {
namespace {

using Entry = XVariantEntry<XInt32>;

template <size_t N>
constexpr XVariant Plain(const Entry (&aEntries)[N]) {
  return {aEntries, (XInt32)N, nullptr};
}

// Base: default 10, language 2 gives 12. Style 1 variant: language 2 gives
// 21. Style 4 variant: default 40, with a style 8 variant of its own for
// language 3. Style 16 variant: no entries at all.
const Entry Style1Entries[] = {{2, 21}};
const XVariant Style1 = Plain(Style1Entries);
const Entry Style48Entries[] = {{3, 483}};
const XVariant Style48 = Plain(Style48Entries);
const XSubVariant Style4Subs[] = {{8, &Style48}, {0, nullptr}};
const Entry Style4Entries[] = {{0, 40}, {1, 41}};
const XVariant Style4 = {Style4Entries, 2, Style4Subs};
const XVariant Style16 = {nullptr, 0, nullptr};
const XSubVariant BaseSubs[] = {
    {1, &Style1}, {4, &Style4}, {16, &Style16}, {0, nullptr}};
const Entry BaseEntries[] = {{0, 10}, {2, 12}};
const XVariant Base = {BaseEntries, 2, BaseSubs};

struct Selection {
  int language;
  int styles;
  int expected; // -1: no entry
};

class SelectionTest : public ResourceTest,
                      public testing::WithParamInterface<Selection> {};

TEST_P(SelectionTest, PicksTheEntryThatApplies) {
  VqSetLanguage(GetParam().language);
  VqSetStyles(GetParam().styles);
  const Entry* entry =
      static_cast<const Entry*>(VqGetVariantOf(&Base, sizeof(Entry)));
  EXPECT_EQ(entry ? entry->Value : -1, GetParam().expected);
  EXPECT_EQ(VqGetVariantValue<XInt32>(&Base), entry ? entry->Value : 0);
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndStyles, SelectionTest,
    testing::Values(
        Selection{2, 0, 12},   // the language's own entry
        Selection{1, 0, 10},   // no entry for 1: the default
        Selection{2, 1, 21},   // the style's entry for the language
        Selection{1, 1, 10},   // the style has no default: the base's
        Selection{2, 2, 12},   // style bit 2 selects nothing
        Selection{1, 4, 41},   // style 4 overrides the language 1 entry
        Selection{2, 4, 12},   // ... but not a language match of the base
        Selection{5, 4, 40},   // its default wins over the base's
        Selection{3, 12, 483}, // style 4, then its style 8 variant
        Selection{3, 8, 10},   // style 8 alone is not reachable
        Selection{2, 5, 21},   // the first applicable style is taken
        Selection{2, 16, 12},  // an empty variant adds nothing
        Selection{7, 0, 10}));

// Later entries of the same language replace earlier ones; so do defaults.
TEST_F(ResourceTest, LaterEntriesWin) {
  const Entry entries[] = {{0, 1}, {3, 2}, {0, 3}, {3, 4}};
  const XVariant variant = Plain(entries);
  EXPECT_EQ(VqGetVariantValue<XInt32>(&variant), 3);
  VqSetLanguage(3);
  EXPECT_EQ(VqGetVariantValue<XInt32>(&variant), 4);
}

TEST_F(ResourceTest, NothingToSelect) {
  const Entry entries[] = {{4, 1}};
  const XVariant onlyOther = Plain(entries);
  const XVariant empty = {nullptr, 0, nullptr};
  EXPECT_EQ(VqGetVariantOf(nullptr, 8), nullptr);
  EXPECT_EQ(VqGetVariantOf(&onlyOther, 8), nullptr);
  EXPECT_EQ(VqGetVariantOf(&empty, 8), nullptr);
  EXPECT_EQ(VqGetVariantOfLangId(&onlyOther), 0);
  EXPECT_EQ(VqGetVariantOfStylesSet(nullptr), 0u);
}

// Entry sizes other than 8 step over whole entries.
TEST_F(ResourceTest, WideEntries) {
  const XVariantEntry<XRect> rects[] = {{0, {{1, 2}, {3, 4}}},
                                        {6, {{5, 6}, {7, 8}}}};
  const XVariant variant = {rects, 2, nullptr};
  VqSetLanguage(6);
  XRect rect = VqGetVariantValue<XRect>(&variant);
  EXPECT_EQ(rect.Point1.X, 5);
  EXPECT_EQ(rect.Point2.Y, 8);
}

TEST_F(ResourceTest, LanguageAndStylesConstants) {
  const XVariantEntry<XInt32> languages[] = {{0, 0x0409}, {1, 0x0407}};
  const XVariantEntry<XSet> styles[] = {{0, 0x6}, {1, 0x11}};
  const XVariant languageVariant = {languages, 2, nullptr};
  const XVariant stylesVariant = {styles, 2, nullptr};
  EXPECT_EQ(VqGetVariantOfLangId(&languageVariant), 0x0409);
  EXPECT_EQ(VqGetVariantOfStylesSet(&stylesVariant), 0x6u);
  VqSetLanguage(1);
  EXPECT_EQ(VqGetVariantOfLangId(&languageVariant), 0x0407);
  EXPECT_EQ(VqGetVariantOfStylesSet(&stylesVariant), 0x11u);
}

struct Contains {
  int set;
  int styles;
  int expected;
};

TEST(StylesContainsTest, AllBitsOfANonEmptySet) {
  const Contains cases[] = {{0b1011, 0b0011, 1}, {0b1011, 0b1011, 1},
                            {0b1011, 0b0100, 0}, {0b0001, 0b0011, 0},
                            {0b1011, 0, 0},      {0, 0, 0},
                            {-1, INT_MIN, 1},    {INT_MAX, INT_MIN, 0}};
  for (const Contains& c : cases)
    EXPECT_EQ(VqStylesContains(c.set, c.styles), c.expected)
        << c.set << " contains " << c.styles;
}

} // namespace
} // namespace resource_test
