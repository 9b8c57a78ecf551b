// Glyph helpers for the font resource tests.
#pragma once

#include "bitmap_fixture.h"
#include "glyph_encoder.h"
#include "vqfntaccess.h"

namespace resource_test {

// Random coverage that the font's levels hold exactly.
inline std::vector<uint8_t> RandomCoverage(int aNoOfColors, int aCount,
                                           uint32_t aSeed) {
  std::mt19937 random(aSeed);
  std::vector<uint8_t> coverage(aCount);
  for (uint8_t& c : coverage)
    c = encoders::GlyphLevelValue(aNoOfColors, random() % aNoOfColors);
  return coverage;
}

inline encoders::GlyphSource Glyph(uint16_t aCode, int aWidth, int aHeight,
                                   std::vector<uint8_t> aCoverage) {
  encoders::GlyphSource glyph;
  glyph.CharCode = aCode;
  glyph.OriginX = (int16_t)(aCode % 3 - 1);
  glyph.OriginY = (int16_t)aHeight;
  glyph.Width = (int16_t)aWidth;
  glyph.Height = (int16_t)aHeight;
  glyph.Advance = (int16_t)(aWidth + 1);
  glyph.Coverage = std::move(aCoverage);
  return glyph;
}

inline encoders::FontSource FontOf(int aNoOfColors,
                                   std::vector<encoders::GlyphSource> aGlyphs) {
  encoders::FontSource font;
  font.Ascent = 14;
  font.Descent = 4;
  font.Leading = 1;
  font.NoOfColors = aNoOfColors;
  font.DefChar = 0x25A1;
  font.Glyphs = std::move(aGlyphs);
  return font;
}

// Loads a glyph into an Alpha8 area two bytes wider than the glyph and
// fenced by guard rows; returns the glyph's bytes and checks the guards.
constexpr uint8_t GlyphGuard = 0x5A;

inline std::vector<uint8_t> LoadGlyph(XHandle aFont, uint32_t aCode, int aWidth,
                                      int aHeight, int* aResult) {
  int pitch = aWidth + 2;
  std::vector<uint8_t> area((aHeight + 2) * pitch, GlyphGuard);
  XSurfaceMemory memory{area.data() + pitch, 1, pitch, nullptr, 0, 0, nullptr};
  *aResult = VqFntLoadGlyph(aFont, aCode, &memory);
  std::vector<uint8_t> glyph;
  for (int y = -1; y <= aHeight; y++)
    for (int x = 0; x < pitch; x++) {
      uint8_t value = area[(y + 1) * pitch + x];
      if (y >= 0 && y < aHeight && x < aWidth)
        glyph.push_back(value);
      else
        EXPECT_EQ(value, GlyphGuard) << "written outside the glyph at (" << x
                                     << ", " << y << ")";
    }
  return glyph;
}

} // namespace resource_test
