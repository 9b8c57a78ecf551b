/*
 * Draws the compiled bitmaps and fonts into RGB canvases and returns them as PNG bytes in staged
 * files, writing nothing itself. ReviewPictures puts the contact sheet first and then one specimen
 * per font. Both drawings go through Canvas::Blend, which clips at the borders, so text can also
 * be drawn on a tiny canvas just to measure it. The contact sheet takes its labels from the first
 * font.
 */
#include "review.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "glyph_encoder.h"

namespace rescomp {
namespace {

struct Color {
  uint8_t R, G, B;
};

class Canvas {
public:
  Canvas(int aWidth, int aHeight, Color aFill)
      : width(aWidth), height(aHeight), rgb((size_t)aWidth * aHeight * 3) {
    Fill(0, 0, aWidth, aHeight, aFill);
  }

  // Mixes the colour in by its alpha with rounding: 255 replaces the pixel and 0 leaves it as it
  // was. Points outside the canvas are dropped, which callers rely on for measuring.
  void Blend(int aX, int aY, Color aColor, int aAlpha) {
    if (aX < 0 || aY < 0 || aX >= width || aY >= height)
      return;
    uint8_t* p = &rgb[((size_t)aY * width + aX) * 3];
    const uint8_t c[3] = {aColor.R, aColor.G, aColor.B};
    for (int i = 0; i < 3; i++)
      p[i] = (uint8_t)((p[i] * (255 - aAlpha) + c[i] * aAlpha + 127) / 255);
  }

  void Fill(int aX, int aY, int aWidth, int aHeight, Color aColor) {
    for (int y = aY; y < aY + aHeight; y++)
      for (int x = aX; x < aX + aWidth; x++)
        Blend(x, y, aColor, 255);
  }

  std::string Png() const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    // The first call has no buffer and only reports the size needed; the second fills the string
    // and sets the size really used.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
      throw std::runtime_error("cannot encode a review picture");
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
      throw std::runtime_error("cannot encode a review picture");
    bytes.resize(size);
    return bytes;
  }

  int Width() const { return width; }

private:
  int width, height;
  std::vector<uint8_t> rgb;
};

// Falls back to the default character for a code the font lacks; null when that is missing as
// well, and DrawText then skips the character without moving the pen.
const encoders::GlyphSource* FindGlyph(const encoders::FontSource& aFont, uint16_t aCode) {
  for (const encoders::GlyphSource& g : aFont.Glyphs)
    if (g.CharCode == aCode)
      return &g;
  for (const encoders::GlyphSource& g : aFont.Glyphs)
    if (g.CharCode == aFont.DefChar)
      return &g;
  return nullptr;
}

// Draws text on the baseline at aY as the firmware would: quantised
// coverage, pen moved by the advances. Returns the pen's end.
int DrawText(Canvas& aCanvas, const encoders::FontSource& aFont, int aX, int aY,
             const std::u16string& aText, Color aColor) {
  for (char16_t c : aText) {
    const encoders::GlyphSource* g = FindGlyph(aFont, c);
    if (!g)
      continue;
    for (int y = 0; y < g->Height; y++)
      for (int x = 0; x < g->Width; x++)
        aCanvas.Blend(aX + g->OriginX + x, aY + g->OriginY + y, aColor,
                      encoders::QuantiseCoverage(aFont.NoOfColors,
                                                 g->Coverage[(size_t)y * g->Width + x]));
    aX += g->Advance;
  }
  return aX;
}

// Widens byte by byte, so the text has to be plain ASCII.
std::u16string Ascii(const std::string& aText) { return {aText.begin(), aText.end()}; }

constexpr Color Sheet{32, 32, 36}, Label{220, 220, 220}, White{255, 255, 255};

// Small frames are shown enlarged so that their edges can be judged.
int ZoomOf(const encoders::BitmapSource& aBitmap) {
  // The longer side decides: 64 pixels are still doubled, 65 are not. Layout and drawing both ask
  // here, so the space reserved fits what is drawn.
  return std::max(aBitmap.Width, aBitmap.Height) <= 64 ? 2 : 1;
}

void DrawFrame(Canvas& aCanvas, const encoders::BitmapSource& aBitmap,
               const encoders::BitmapFrame& aFrame, int aX, int aY) {
  int zoom = ZoomOf(aBitmap);
  for (int y = 0; y < aBitmap.Height * zoom; y++)
    for (int x = 0; x < aBitmap.Width * zoom; x++) {
      // Dividing by the zoom repeats each source pixel, which keeps edges hard instead of
      // smoothing them.
      uint32_t p = aFrame.Pixels[(size_t)(y / zoom) * aBitmap.Width + x / zoom];
      if (aBitmap.Format == encoders::BitmapFormat::RGB565) {
        // The top bits are repeated in the low ones so that the full range is reached: red 31
        // becomes 248 | 7 = 255, and 16 becomes 132.
        uint32_t r = p >> 11 & 31, g = p >> 5 & 63, b = p & 31;
        aCanvas.Blend(aX + x, aY + y,
                      {(uint8_t)(r << 3 | r >> 2), (uint8_t)(g << 2 | g >> 4),
                       (uint8_t)(b << 3 | b >> 2)},
                      255);
      } else if (aBitmap.Format == encoders::BitmapFormat::RGBA8888) {
        // Blended by its own alpha, so the sheet's background shows through transparent parts.
        aCanvas.Blend(aX + x, aY + y,
                      {(uint8_t)(p >> 16), (uint8_t)(p >> 8), (uint8_t)p}, (int)(p >> 24));
      } else {
        // Masks in white over a checkerboard that shows their extent.
        bool dark = (x / 6 + y / 6) % 2;
        // The opaque square goes first, as the mask is blended over it.
        aCanvas.Blend(aX + x, aY + y, dark ? Color{64, 64, 70} : Color{84, 84, 92}, 255);
        aCanvas.Blend(aX + x, aY + y, White, (int)(p & 0xFF));
      }
    }
}

std::string ContactSheet(const Compiled& aCompiled) {
  const encoders::FontSource* font = aCompiled.Fonts.empty() ? nullptr : &aCompiled.Fonts[0].second;
  constexpr int Width = 1100, Margin = 16, Gap = 12, LabelHeight = 30;
  // Two passes: measure, then draw.
  for (int pass = 0, height = 0; pass < 2; pass++) {
    Canvas canvas(Width, pass ? height : 1, Sheet);
    int y = Margin;
    for (const auto& [def, bitmap] : aCompiled.Bitmaps) {
      if (pass && font)
        DrawText(canvas, *font, Margin, y + 20,
                 Ascii(def->Name + "  " + std::to_string(bitmap.Width) + " x " +
                       std::to_string(bitmap.Height) + ", " +
                       std::to_string(bitmap.Frames.size()) + " frame" +
                       (bitmap.Frames.size() > 1 ? "s" : "") +
                       (ZoomOf(bitmap) > 1 ? ", shown twice the size" : "")),
                 Label);
      // Added even without a font to label with, so the layout stays the same.
      y += LabelHeight;
      int zoom = ZoomOf(bitmap), w = bitmap.Width * zoom, h = bitmap.Height * zoom;
      int x = Margin;
      for (const encoders::BitmapFrame& frame : bitmap.Frames) {
        // Wraps a frame that would cross the right margin, unless it is the first in its row: one
        // wider than the sheet would gain nothing from a new row and is clipped instead. Frames
        // 200 wide start at 16, 228, 440, 652 and 864; the sixth, at 1076, wraps.
        if (x + w > Width - Margin && x > Margin)
          x = Margin, y += h + Gap;
        if (pass)
          DrawFrame(canvas, bitmap, frame, x, y);
        x += w + Gap;
      }
      y += h + 2 * Gap;
    }
    height = y + Margin;
    if (pass)
      return canvas.Png();
  }
  return "";
}

std::string Specimen(const FontDef& aDef, const encoders::FontSource& aFont) {
  std::u16string all, digits = u"0123456789";
  // Collects the font's own characters in glyph order, leaving out control codes.
  for (const encoders::GlyphSource& g : aFont.Glyphs)
    if (g.CharCode >= 32)
      all += (char16_t)g.CharCode;
  std::vector<std::u16string> lines;
  // Rounded up, so the first line takes the odd one: 95 characters split into 48 and 47.
  size_t half = (all.size() + 1) / 2;
  lines.push_back(all.substr(0, half));
  // The default character is added at the end to show the shape that stands in for missing ones.
  lines.push_back(all.substr(half) + (char16_t)aFont.DefChar);
  lines.push_back(digits);
  lines.push_back(u"Sat, February 01   12:34:56");
  lines.push_back(u"Confirm  Cancel  Jan Feb Mar Apr May Jun");

  constexpr int Margin = 16;
  int lineHeight = aFont.Ascent + aFont.Descent + aFont.Leading + 10;
  int width = 0;
  for (const std::u16string& line : lines) {
    // Every pixel but one falls outside this canvas; only the pen's end is wanted, and starting at
    // 0 makes it the line's width.
    Canvas probe(1, 1, Sheet);
    width = std::max(width, DrawText(probe, aFont, 0, 0, line, White));
  }
  // The extra 24 rows make room for the caption under the last line.
  Canvas canvas(width + 2 * Margin, (int)lines.size() * lineHeight + 2 * Margin + 24, Sheet);
  int y = Margin;
  for (size_t i = 0; i < lines.size(); i++) {
    int baseline = y + aFont.Ascent;
    // The line's ascent and descent as a lighter band, the baseline darker.
    canvas.Fill(Margin, y, width, aFont.Ascent + aFont.Descent, {44, 44, 52});
    canvas.Fill(Margin, baseline, width, 1, {70, 70, 90});
    // Index 2 is the digits line. Every other cell is shaded before the text is drawn, so a digit
    // whose advance differs from the common one drifts visibly out of its cell.
    if (i == 2) // the common digit advance, cell by cell
      for (size_t k = 0; k < digits.size(); k++)
        if (k % 2 == 0)
          canvas.Fill(Margin + (int)k * aDef.DigitAdvance, y, aDef.DigitAdvance,
                      aFont.Ascent + aFont.Descent, {56, 56, 70});
    DrawText(canvas, aFont, Margin, baseline, lines[i], White);
    y += lineHeight;
  }
  // After the loop y is just below the last line, where the caption goes.
  DrawText(canvas, aFont, Margin, y + aFont.Ascent / 2,
           Ascii(aDef.Name + ": ascent " + std::to_string(aFont.Ascent) + ", descent " +
                 std::to_string(aFont.Descent) + ", digits " +
                 std::to_string(aDef.DigitAdvance)),
           Label);
  return canvas.Png();
}

} // namespace

std::vector<StagedFile> ReviewPictures(const Compiled& aCompiled, const std::string& aFolder,
                                       const Location& aSheetAt) {
  namespace fs = std::filesystem;
  std::vector<StagedFile> pictures;
  pictures.push_back(
      {(fs::path(aFolder) / "contact_sheet.png").string(), ContactSheet(aCompiled), aSheetAt});
  for (const auto& [def, font] : aCompiled.Fonts)
    pictures.push_back(
        {(fs::path(aFolder) / (def->Name + ".png")).string(), Specimen(*def, font), def->At});
  return pictures;
}

} // namespace rescomp
