/*
 * Checks a font source and builds the data of its resource, throwing std::invalid_argument at the
 * first violation. EncodeFont copies the metrics, then has glyphs and kerning pairs encoded into
 * the same FontData. Both steps sort by key first, which lets a comparison of neighbours find
 * duplicates.
 */
#include "font_encoder.h"

#include <algorithm>
#include <stdexcept>

#include "glyph_encoder.h"

namespace encoders {

static void EncodeGlyphs(const FontSource& aSource, FontData& aData) {
  std::vector<const GlyphSource*> glyphs;
  for (const GlyphSource& glyph : aSource.Glyphs) {
    // The sign test is needed besides the size test: -2 x -3 would wrap round to 6 and match six
    // coverage bytes.
    if (glyph.Width < 0 || glyph.Height < 0 ||
        glyph.Coverage.size() != (size_t)glyph.Width * glyph.Height)
      throw std::invalid_argument("glyph coverage does not match its size");
    glyphs.push_back(&glyph);
  }
  std::sort(glyphs.begin(), glyphs.end(), [](auto* aA, auto* aB) {
    return aA->CharCode < aB->CharCode;
  });
  BitWriter stream;
  for (size_t i = 0; i < glyphs.size(); i++) {
    const GlyphSource& g = *glyphs[i];
    if (i > 0 && glyphs[i - 1]->CharCode == g.CharCode)
      throw std::invalid_argument("two glyphs for one character");
    // Read before the glyph is encoded, BitCount() is where its code starts; an empty glyph shares
    // its offset with the next record.
    aData.Glyphs.push_back({g.CharCode, g.OriginX, g.OriginY, g.Width,
                            g.Height, g.Advance, stream.BitCount()});
    EncodeGlyph(stream, g.Coverage.data(), g.Width, g.Height,
                aSource.NoOfColors);
  }
  // The end record's offset is the total bit count, so even the last glyph's code ends where the
  // following record starts.
  GlyphRecord end;
  end.Pixel = stream.BitCount();
  aData.Glyphs.push_back(end);
  aData.Pixel = stream.Words();
  if (aData.Pixel.empty())
    aData.Pixel.push_back(0);
}

// Keys are first | second << 16, ascending; the table's first word counts
// itself, so a font with kerning stores pairs + 1 there and one without 0.
static void EncodeKerning(const FontSource& aSource, FontData& aData) {
  std::vector<std::pair<uint32_t, int>> pairs;
  for (const KerningPair& pair : aSource.Kerning) {
    if (pair.Value < -128 || pair.Value > 127)
      throw std::invalid_argument("kerning out of range");
    // First 0x41 and Second 0x56 give 0x00560041, so pairs are ordered by their second character,
    // then by the first.
    pairs.push_back({pair.First | (uint32_t)pair.Second << 16, pair.Value});
  }
  std::sort(pairs.begin(), pairs.end());
  aData.KerningCodes.push_back(pairs.empty() ? 0 : (uint32_t)pairs.size() + 1);
  for (size_t i = 0; i < pairs.size(); i++) {
    if (i > 0 && pairs[i - 1].first == pairs[i].first)
      throw std::invalid_argument("two kerning values for one pair");
    // The leading count shifts the keys by one: KerningCodes[i + 1] belongs to KerningValues[i].
    aData.KerningCodes.push_back(pairs[i].first);
    aData.KerningValues.push_back((uint8_t)(pairs[i].second + 128));
  }
  if (aData.KerningValues.empty())
    aData.KerningValues.push_back(0);
}

FontData EncodeFont(const FontSource& aSource) {
  if (aSource.NoOfColors != 2 && aSource.NoOfColors != 4 &&
      aSource.NoOfColors != 16)
    throw std::invalid_argument("a font has 2, 4 or 16 colours");
  FontData data;
  data.MagicNo = aSource.MagicNo;
  data.Ascent = aSource.Ascent;
  data.Descent = aSource.Descent;
  data.Leading = aSource.Leading;
  data.NoOfColors = aSource.NoOfColors;
  data.DefChar = aSource.DefChar;
  EncodeGlyphs(aSource, data);
  EncodeKerning(aSource, data);
  return data;
}

} // namespace encoders
