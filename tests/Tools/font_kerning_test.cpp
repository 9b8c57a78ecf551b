// Kerning from the font file: asked for with kerning=yes, the compiler keeps
// the font's non-zero pairs among the line's characters, and the firmware
// reads back each pair's value from the compiled record.
#include <gtest/gtest.h>

#include "compiler.h"
#include "font_raster.h"
#include "resource_records.h"
#include "vqfntaccess.h"

namespace {

// Ends in a space so that a test's options can be appended directly. The tests need the DejaVu
// Sans file at this path.
const std::string FontLine =
    "unit Demo\nfont DemoFont /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "
    "pixels=14x14 ascent=15 descent=4 leading=0 colors=16 default=1 ";

encoders::FontSource Render(const std::string& aOptions) {
  rescomp::Description all = rescomp::ParseDescription(FontLine + aOptions, "demo.txt");
  return rescomp::RenderFont(all.Fonts.at(0));
}

// Returns 0 for a pair that is not stored. That cannot be mistaken for a stored value, as pairs of
// value 0 are not kept, which KeepsThePairsOnlyWhenAsked checks.
int KerningOf(const encoders::FontSource& aFont, char16_t aFirst, char16_t aSecond) {
  for (const encoders::KerningPair& pair : aFont.Kerning)
    if (pair.First == aFirst && pair.Second == aSecond) return pair.Value;
  return 0;
}

struct OptionCase {
  const char* name;
  const char* options;
  bool kerned;
};

void PrintTo(const OptionCase& aCase, std::ostream* aOut) { *aOut << aCase.name; }

// Leaving the option out must give the same result as kerning=no.
const OptionCase OptionCases[] = {
    {"WithoutTheOption", "chars=32-126", false},
    {"No", "chars=32-126 kerning=no", false},
    {"Yes", "chars=32-126 kerning=yes", true},
};

class KerningOption : public testing::TestWithParam<OptionCase> {};

TEST_P(KerningOption, KeepsThePairsOnlyWhenAsked) {
  encoders::FontSource font = Render(GetParam().options);
  EXPECT_EQ(font.Kerning.empty(), !GetParam().kerned);
  // The checks below need pairs to look at, so the cases without kerning end here.
  if (!GetParam().kerned) return;
  EXPECT_LT(KerningOf(font, 'T', 'o'), 0);
  EXPECT_LT(KerningOf(font, 'L', 'T'), 0);
  EXPECT_EQ(KerningOf(font, 'o', 'T'), 0) << "pairs are ordered";
  for (const encoders::KerningPair& pair : font.Kerning) {
    EXPECT_NE(pair.Value, 0) << pair.First << " " << pair.Second;
    // A value left in 1/64 pixel would show as -64 for a single pixel and fall far below this
    // bound.
    EXPECT_GE(pair.Value, -3) << "in pixels, not in 1/64 pixel";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KerningOption, testing::ValuesIn(OptionCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Pairs with a character the line does not list are left out.
TEST(Kerning, StaysAmongTheListedCharacters) {
  encoders::FontSource capitals = Render("chars=65-90 kerning=yes");
  // With no pairs at all the loop would pass without checking anything.
  ASSERT_FALSE(capitals.Kerning.empty());
  for (const encoders::KerningPair& pair : capitals.Kerning) {
    EXPECT_TRUE(pair.First >= 'A' && pair.First <= 'Z') << pair.First;
    EXPECT_TRUE(pair.Second >= 'A' && pair.Second <= 'Z') << pair.Second;
  }
  // 'o' is 111, outside 65 to 90, so the pair found with the full range is absent here.
  EXPECT_EQ(KerningOf(capitals, 'T', 'o'), 0);
  // Narrowing the character range drops pairs but must not change the value of one that stays.
  EXPECT_EQ(KerningOf(capitals, 'L', 'T'), KerningOf(Render("chars=32-126 kerning=yes"), 'L', 'T'));
}

// Every pair, and nothing else, comes back through the record.
TEST(Kerning, ReadsBackFromTheCompiledRecord) {
  encoders::FontSource source = Render("chars=32-126 kerning=yes");
  // Held in a local until the font is closed, because font is opened on its record.
  auto compiled = encoders::MakeFont(source);
  XHandle font = VqFntOpen(compiled->Record());
  ASSERT_NE(font, 0u);
  // Tries all 95 * 95 = 9025 ordered pairs. KerningOf gives 0 for those the source lacks, so a
  // pair that appears only in the record fails as well.
  for (char16_t first = 32; first < 127; first++)
    for (char16_t second = 32; second < 127; second++)
      ASSERT_EQ(VqFntGetKerning(font, first, second), KerningOf(source, first, second))
          << (char)first << (char)second;
  VqFntClose(font);
}

} // namespace
