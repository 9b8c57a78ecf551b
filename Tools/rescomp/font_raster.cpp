/*
 * Draws the characters of one font through FreeType and returns them as coverage bitmaps with
 * their metrics. RenderFont opens the library and the face, sets the pixel size, renders glyph by
 * glyph and reads the kerning last. The size must be set before either of these, as it scales both
 * outlines and kerning.
 */
#include "font_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>

namespace rescomp {
namespace {

// Owns the FreeType handles, so they are released when RenderFont throws as well as when it
// returns. The face goes first: FT_Done_FreeType frees the faces of its library too, and closing
// one after that would touch freed memory.
struct Library {
  FT_Library handle = nullptr;
  FT_Face face = nullptr;
  ~Library() {
    if (face)
      FT_Done_Face(face);
    if (handle)
      FT_Done_FreeType(handle);
  }
};

std::string CharName(uint16_t aCode) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", aCode);
  return text;
}

// A digit's ink centred in the common advance (rounded to the left).
void CentreIn(encoders::GlyphSource& aGlyph, int aAdvance) {
  // Ink of 10 in an advance of 17 starts at 3. Ink that is too wide sticks out on both sides: 13
  // in 10 leaves -3 and starts at -2, where plain division would give -1.
  int spare = aAdvance - aGlyph.Width;
  aGlyph.OriginX = (int16_t)(spare >= 0 ? spare / 2 : -((1 - spare) / 2));
  aGlyph.Advance = (int16_t)aAdvance;
}

encoders::GlyphSource Render(FT_Face aFace, FT_UInt aIndex, uint16_t aCode,
                             const FontDef& aFont) {
  if (FT_Load_Glyph(aFace, aIndex, FT_LOAD_DEFAULT) ||
      FT_Render_Glyph(aFace->glyph, FT_RENDER_MODE_NORMAL))
    throw InputError(aFont.At, "cannot draw " + CharName(aCode) + " of '" +
                                   aFont.File + "'");
  const FT_GlyphSlot slot = aFace->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  encoders::GlyphSource glyph;
  glyph.CharCode = aCode;
  // FreeType counts in 64ths of a pixel; adding 32 rounds to the nearest, so 672 (10.5 pixels)
  // becomes 11.
  glyph.Advance = (int16_t)((slot->advance.x + 32) >> 6);
  if (bitmap.width == 0 || bitmap.rows == 0)
    return glyph; // a blank: only an advance
  // The copy below takes one byte as one pixel, so packed formats must not get past here.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.num_grays != 256)
    throw InputError(aFont.At, "unexpected coverage format in '" + aFont.File + "'");
  glyph.Width = (int16_t)bitmap.width;
  glyph.Height = (int16_t)bitmap.rows;
  // The top-left pixel's offset from the pen on the baseline, y downwards.
  glyph.OriginX = (int16_t)slot->bitmap_left;
  glyph.OriginY = (int16_t)-slot->bitmap_top;
  // Rows lie pitch bytes apart, which may include padding, so they are copied one by one to leave
  // Width x Height bytes. The glyph needs its own copy, as the next FT_Load_Glyph reuses the slot.
  for (unsigned y = 0; y < bitmap.rows; y++) {
    const unsigned char* row = bitmap.buffer + (long)y * bitmap.pitch;
    glyph.Coverage.insert(glyph.Coverage.end(), row, row + bitmap.width);
  }
  return glyph;
}

// The font's pairs among the listed characters, grid-fitted to whole
// pixels at this size; pairs of no kerning are left out.
std::vector<encoders::KerningPair> Kerning(FT_Face aFace, const FontDef& aFont) {
  std::vector<encoders::KerningPair> pairs;
  if (!FT_HAS_KERNING(aFace))
    return pairs;
  // Both orders of a pair are asked for, as their kerning may differ. Chars ascends, so the pairs
  // come out sorted by first, then by second.
  for (uint16_t first : aFont.Chars)
    for (uint16_t second : aFont.Chars) {
      FT_Vector kerning{};
      FT_Get_Kerning(aFace, FT_Get_Char_Index(aFace, first),
                     FT_Get_Char_Index(aFace, second), FT_KERNING_DEFAULT, &kerning);
      const int value = (int)((kerning.x + 32) >> 6);
      if (value < -128 || value > 127)
        throw InputError(aFont.At, "kerning of " + CharName(first) + " " +
                                       CharName(second) + " beyond -128..127");
      if (value)
        pairs.push_back({first, second, value});
    }
  return pairs;
}

} // namespace

encoders::FontSource RenderFont(const FontDef& aFont) {
  Library ft;
  if (FT_Init_FreeType(&ft.handle))
    throw InputError(aFont.At, "cannot start the font rasteriser");
  if (FT_New_Face(ft.handle, aFont.File.c_str(), 0, &ft.face))
    throw InputError(aFont.At, "'" + aFont.File + "' is not a font file");
  if (FT_Set_Pixel_Sizes(ft.face, aFont.PixelWidth, aFont.PixelHeight))
    throw InputError(aFont.At, "'" + aFont.File + "' has no size " +
                                   std::to_string(aFont.PixelWidth) + "x" +
                                   std::to_string(aFont.PixelHeight));
  encoders::FontSource font;
  font.Ascent = aFont.Ascent;
  font.Descent = aFont.Descent;
  font.Leading = aFont.Leading;
  font.NoOfColors = aFont.Colors;
  font.DefChar = aFont.DefChar;
  // Glyph 0 is the font's own shape for a character it lacks.
  font.Glyphs.push_back(Render(ft.face, 0, aFont.DefChar, aFont));
  for (uint16_t code : aFont.Chars) {
    FT_UInt index = FT_Get_Char_Index(ft.face, code);
    // Without this test, the missing-glyph shape would be stored under a character the description
    // asks for.
    if (index == 0)
      throw InputError(aFont.At, "'" + aFont.File + "' lacks the character " +
                                     CharName(code));
    encoders::GlyphSource glyph = Render(ft.face, index, code, aFont);
    if (aFont.DigitAdvance && code >= '0' && code <= '9')
      CentreIn(glyph, aFont.DigitAdvance);
    font.Glyphs.push_back(std::move(glyph));
  }
  if (aFont.Kerning)
    font.Kerning = Kerning(ft.face, aFont);
  return font;
}

} // namespace rescomp
