// Host side of font resources: glyph coverage images become the sorted
// glyph records, the glyph bit stream and the kerning tables of a font
// resource.
#pragma once

#include <cstdint>
#include <vector>

namespace encoders {

constexpr uint32_t FontMagicNo = 0x666E7464;

struct GlyphSource {
  uint16_t CharCode = 0;
  int16_t OriginX = 0, OriginY = 0;
  int16_t Width = 0, Height = 0;
  int16_t Advance = 0;
  std::vector<uint8_t> Coverage; // Width x Height bytes, 0..255
};

struct KerningPair {
  uint16_t First, Second;
  int Value; // -128..127
};

struct FontSource {
  int32_t Ascent = 0, Descent = 0, Leading = 0;
  int32_t NoOfColors = 16;
  uint16_t DefChar = 0;
  std::vector<GlyphSource> Glyphs; // any order
  std::vector<KerningPair> Kerning;
  uint32_t MagicNo = FontMagicNo;
};

struct GlyphRecord {
  uint16_t CharCode = 0;
  int16_t OriginX = 0, OriginY = 0, Width = 0, Height = 0, Advance = 0;
  uint32_t Pixel = 0; // bit offset of the glyph's code
};

// The contents of a font resource record and the arrays it points to.
struct FontData {
  uint32_t MagicNo = FontMagicNo;
  int32_t Ascent = 0, Descent = 0, Leading = 0, NoOfColors = 0;
  std::vector<GlyphRecord> Glyphs; // sorted, followed by the end record
  std::vector<uint32_t> Pixel;
  std::vector<uint32_t> KerningCodes; // count + 1, then the keys
  std::vector<uint8_t> KerningValues; // kerning + 128
  uint16_t DefChar = 0;
  int32_t NoOfGlyphs() const { return (int32_t)Glyphs.size() - 1; }
};

// Throws std::invalid_argument for duplicate codes or pairs, wrong coverage
// sizes, a bad number of colours or kerning out of range.
FontData EncodeFont(const FontSource& aSource);

} // namespace encoders
