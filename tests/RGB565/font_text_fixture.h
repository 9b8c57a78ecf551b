// Shared by the font and text tests: an engine core with a glyph cache, and
// small fonts built in memory whose every glyph is a solid box, so that ink
// positions on a surface can be checked against the glyph metrics.
#pragma once

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "resource_records.h"
#include "surface_fixture.h"
#include "vqgfxfont.h"

namespace text_test {

using Text = std::u16string;

struct GlyphSpec {
  char16_t Code;
  int OriginX, OriginY, Width, Height, Advance;
};

inline encoders::GlyphSource SolidGlyph(const GlyphSpec& aSpec) {
  encoders::GlyphSource glyph;
  glyph.CharCode = aSpec.Code;
  glyph.OriginX = (int16_t)aSpec.OriginX;
  glyph.OriginY = (int16_t)aSpec.OriginY;
  glyph.Width = (int16_t)aSpec.Width;
  glyph.Height = (int16_t)aSpec.Height;
  glyph.Advance = (int16_t)aSpec.Advance;
  glyph.Coverage.assign(aSpec.Width * aSpec.Height, 255);
  return glyph;
}

// Box glyphs of varied widths and heights; kerning on A-V, V-A, T-o and
// between full stops. '#' is the default character. No ellipsis, no soft
// hyphen, no no-break space.
inline std::vector<GlyphSpec> KernedGlyphs() {
  return {{' ', 0, 0, 0, 0, 4},     {'#', 0, -7, 5, 7, 6},
          {'-', 0, -3, 3, 1, 4},    {'.', 1, -1, 1, 1, 3},
          {'A', 0, -8, 6, 8, 7},    {'T', 0, -8, 5, 8, 6},
          {'V', 0, -8, 6, 8, 6},    {'a', 1, -5, 4, 5, 6},
          {'b', 1, -9, 4, 9, 6},    {'g', 0, -5, 5, 8, 6},
          {'j', -1, -7, 3, 10, 3},  {'o', 0, -5, 5, 5, 6},
          {'w', 0, -5, 7, 5, 8},    {'x', 0, -5, 5, 5, 5},
          {0x05D0, 0, -6, 5, 6, 6}, {0x05D1, 0, -6, 4, 6, 5},
          {0x0627, 1, -8, 2, 8, 4}, {0x0628, 0, -4, 6, 5, 7}};
}

inline std::vector<encoders::KerningPair> KerningPairs() {
  return {{'A', 'V', -2}, {'V', 'A', -1}, {'T', 'o', -2}, {'.', '.', -1}};
}

inline std::unique_ptr<encoders::FontResource>
MakeTestFont(std::vector<GlyphSpec> aGlyphs, uint16_t aDefChar,
             std::vector<encoders::KerningPair> aKerning = {}) {
  encoders::FontSource source;
  source.Ascent = 10;
  source.Descent = 3;
  source.Leading = 1;
  source.NoOfColors = 16;
  source.DefChar = aDefChar;
  for (const GlyphSpec& glyph : aGlyphs)
    source.Glyphs.push_back(SolidGlyph(glyph));
  source.Kerning = std::move(aKerning);
  return encoders::MakeFont(source);
}

// The pen model written out plainly: each character's glyph after the
// kerning with the previous character that has ink.
struct Reference {
  std::map<char16_t, GlyphSpec> Glyphs;
  std::map<std::pair<char16_t, char16_t>, int> Kerning;
  char16_t DefChar = '#';

  explicit Reference(const std::vector<GlyphSpec>& aGlyphs,
                     const std::vector<encoders::KerningPair>& aKerning) {
    for (const GlyphSpec& g : aGlyphs)
      Glyphs[g.Code] = g;
    for (const encoders::KerningPair& k : aKerning)
      Kerning[{k.First, k.Second}] = k.Value;
  }

  struct Placed {
    GlyphSpec Glyph;
    int Left; // ink's left edge relative to the origin
  };

  std::vector<Placed> Layout(const Text& aText, int* aAdvance = nullptr) const {
    std::vector<Placed> placed;
    int pen = 0;
    char16_t prev = 0;
    for (char16_t c : aText) {
      std::vector<char16_t> shown;
      const bool control = c == '\n' || c == 0x061C || c == 0xFEFF ||
                           (c >= 0x200B && c <= 0x200F) ||
                           (c >= 0x202A && c <= 0x202E) ||
                           (c >= 0x2066 && c <= 0x2069);
      if (control) continue;
      if (c == 0x2026 && !Glyphs.count(c))
        shown = {'.', '.', '.'};
      else if (c == 0x00AD && !Glyphs.count(c))
        shown = {'-'};
      else
        shown = {c};
      for (char16_t s : shown) {
        auto glyph = Glyphs.find(s);
        if (glyph == Glyphs.end()) glyph = Glyphs.find(DefChar);
        if (glyph == Glyphs.end()) continue;
        auto kern = Kerning.find({prev, s});
        pen += kern == Kerning.end() ? 0 : kern->second;
        placed.push_back({glyph->second, pen + glyph->second.OriginX});
        pen += glyph->second.Advance;
        prev = s;
      }
    }
    if (aAdvance) *aAdvance = pen;
    return placed;
  }
};

class TextTest : public gfx_test::GfxTest {
protected:
  void SetUp() override {
    GfxTest::SetUp();
    resource = MakeTestFont(KernedGlyphs(), '#', KerningPairs());
    font = VqLoadFont(resource->Record());
    ASSERT_NE(font, nullptr);
  }
  void TearDown() override {
    VqFreeFont(font);
    GfxTest::TearDown();
  }

  static int Count(const std::string& aText, const std::string& aWhat) {
    int n = 0;
    for (size_t at = aText.find(aWhat); at != std::string::npos;
         at = aText.find(aWhat, at + 1))
      n++;
    return n;
  }

  static const XChar* Chars(const Text& aText) {
    return reinterpret_cast<const XChar*>(aText.c_str());
  }

  XInt32 Advance(const Text& aText) {
    return VqGetTextAdvance(font, Chars(aText), (XInt32)aText.size());
  }

  Reference reference{KernedGlyphs(), KerningPairs()};
  std::unique_ptr<encoders::FontResource> resource;
  XFont* font = nullptr;
};

} // namespace text_test
