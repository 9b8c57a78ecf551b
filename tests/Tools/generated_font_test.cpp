// The generated fonts: the metrics and character set the screens are laid
// out for, digits on one advance, and every glyph expanding to the
// rasteriser's coverage at the font's 16 levels.
#include "TempixRes.h"
#include "font_fixture.h"
#include "font_raster.h"
#include "generated_resources.h"
#include "vqfntaccess.h"

namespace {

using resource_test::ResourceTest;

struct FontCase {
  const char* name;
  const XVariant* variant;
  const XFntRes* record;
  XInt32 ascent, descent, leading, digitAdvance;
};

const FontCase Fonts[] = {
    {"TempixFontL", &TempixFontL, &TempixFontLRes, 19, 5, 0, 12},
    {"TempixFontXXL", &TempixFontXXL, &TempixFontXXLRes, 32, 8, 0, 18},
};

class GeneratedFont : public ResourceTest, public testing::WithParamInterface<FontCase> {
protected:
  XHandle Open() { return VqFntOpen(GetParam().record); }
};

TEST_P(GeneratedFont, OpensWithItsMetrics) {
  const FontCase& c = GetParam();
  XHandle font = Open();
  ASSERT_EQ(font, (XHandle)c.record);
  XInt32 ascent, descent, leading;
  XChar defChar;
  ASSERT_EQ(VqFntGetMetrics(font, &ascent, &descent, &leading, &defChar), 1);
  EXPECT_EQ(ascent, c.ascent);
  EXPECT_EQ(descent, c.descent);
  EXPECT_EQ(leading, c.leading);
  EXPECT_EQ(defChar, 1);
  EXPECT_EQ(c.record->NoOfColors, 16);
  // Built without kerning: even a pair the typeface kerns reads 0.
  EXPECT_EQ(VqFntGetKerning(font, 'T', 'o'), 0);
  EXPECT_EQ(generated::SelectedResource(c.variant), c.record);
  VqFntClose(font);
}

TEST_P(GeneratedFont, HoldsTheDefaultCharacterAndPrintableAscii) {
  XHandle font = Open();
  EXPECT_EQ(GetParam().record->NoOfGlyphs, 1 + 95);
  for (XUInt32 code = 0; code < 0x100; code++)
    EXPECT_EQ(VqFntIsGlyphAvailable(font, code), code == 1 || (code >= 32 && code <= 126))
        << "character " << code;
  // The default character is visible: it stands in for what is missing.
  XInt32 x, y, w, h, advance;
  ASSERT_EQ(VqFntGetGlyphMetrics(font, 1, &x, &y, &w, &h, &advance), 1);
  EXPECT_GT(w * h, 0);
  EXPECT_GT(advance, 0);
}

TEST_P(GeneratedFont, DigitsShareOneAdvanceEachCentred) {
  const FontCase& c = GetParam();
  XHandle font = Open();
  for (XUInt32 digit = '0'; digit <= '9'; digit++) {
    XInt32 x, y, w, h, advance;
    ASSERT_EQ(VqFntGetGlyphMetrics(font, digit, &x, &y, &w, &h, &advance), 1);
    EXPECT_EQ(advance, c.digitAdvance) << (char)digit;
    int leftGap = x, rightGap = advance - x - w;
    EXPECT_GE(leftGap, 0) << (char)digit;
    EXPECT_TRUE(rightGap == leftGap || rightGap == leftGap + 1) << (char)digit;
    // Digits stand on the baseline and reach most of the way up.
    EXPECT_LT(y, -c.ascent / 2) << (char)digit;
    EXPECT_GE(y, -c.ascent) << (char)digit;
    EXPECT_LE(y + h, 1) << (char)digit;
  }
}

// Glyphs fit the line: nothing printable reaches far beyond ascent or
// descent.
TEST_P(GeneratedFont, GlyphsStayWithinTheLine) {
  const FontCase& c = GetParam();
  for (int i = 0; i < c.record->NoOfGlyphs; i++) {
    const XFntGlyphRes& g = c.record->Glyphs[i];
    EXPECT_GE(g.OriginY, -c.ascent - 1) << "character " << g.CharCode;
    EXPECT_LE(g.OriginY + g.Height, c.descent + 1) << "character " << g.CharCode;
  }
}

TEST_P(GeneratedFont, EveryGlyphExpandsToTheQuantisedRasterisation) {
  const FontCase& c = GetParam();
  encoders::FontSource drawn = rescomp::RenderFont(generated::FontLine(c.name));
  XHandle font = Open();
  ASSERT_EQ(drawn.Glyphs.size(), (size_t)c.record->NoOfGlyphs);
  for (const encoders::GlyphSource& g : drawn.Glyphs) {
    SCOPED_TRACE("character " + std::to_string(g.CharCode));
    XInt32 x, y, w, h, advance;
    ASSERT_EQ(VqFntGetGlyphMetrics(font, g.CharCode, &x, &y, &w, &h, &advance), 1);
    EXPECT_EQ(std::vector<XInt32>({x, y, w, h, advance}),
              std::vector<XInt32>({g.OriginX, g.OriginY, g.Width, g.Height, g.Advance}));
    std::vector<uint8_t> expected;
    for (uint8_t coverage : g.Coverage)
      expected.push_back(encoders::QuantiseCoverage(16, coverage));
    int result = 0;
    EXPECT_EQ(resource_test::LoadGlyph(font, g.CharCode, w, h, &result), expected);
    EXPECT_EQ(result, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(All, GeneratedFont, testing::ValuesIn(Fonts),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace
