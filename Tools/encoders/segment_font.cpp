/*
 * Draws glyphs by measuring how far sample points lie from line segments. SegmentFont selects the
 * strokes of each character, MakeGlyph sets the metrics, and Render turns the strokes into
 * coverage, which is then rounded to the font's levels. The glyphs are left in drawing order,
 * since EncodeFont sorts them.
 */
#include "segment_font.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "glyph_encoder.h"

namespace encoders {

namespace {

struct Stroke {
  float x0, y0, x1, y1; // in units of the glyph box: 0..1
};

// Segments a (top) to g (middle), clockwise from the top.
const Stroke Segments[7] = {
    {0.15f, 0.08f, 0.85f, 0.08f}, {0.85f, 0.08f, 0.85f, 0.50f},
    {0.85f, 0.50f, 0.85f, 0.92f}, {0.15f, 0.92f, 0.85f, 0.92f},
    {0.15f, 0.50f, 0.15f, 0.92f}, {0.15f, 0.08f, 0.15f, 0.50f},
    {0.15f, 0.50f, 0.85f, 0.50f}};

// Bits a..g of each digit.
const int DigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                               0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Projects the point onto the stroke and clamps t to its ends, which makes the ends round. A
// stroke of no length gets t = 0 and becomes a dot, as in the colon.
float DistanceToStroke(float aX, float aY, const Stroke& aS) {
  float dx = aS.x1 - aS.x0, dy = aS.y1 - aS.y0;
  float length2 = dx * dx + dy * dy;
  float t = length2 > 0 ? ((aX - aS.x0) * dx + (aY - aS.y0) * dy) / length2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  float px = aS.x0 + t * dx - aX, py = aS.y0 + t * dy - aY;
  return std::sqrt(px * px + py * py);
}

// Coverage of strokes of half-width aRadius (in box units, scaled by the
// box's aspect), 4 x 4 samples per pixel.
std::vector<uint8_t> Render(const std::vector<Stroke>& aStrokes, int aWidth,
                            int aHeight, float aRadius) {
  std::vector<uint8_t> coverage((size_t)aWidth * aHeight);
  float aspect = (float)aWidth / aHeight;
  for (int y = 0; y < aHeight; y++)
    for (int x = 0; x < aWidth; x++) {
      int inside = 0;
      for (int sy = 0; sy < 4; sy++)
        for (int sx = 0; sx < 4; sx++) {
          float u = (x + (sx + 0.5f) / 4) / aWidth;
          float v = (y + (sy + 0.5f) / 4) / aHeight;
          for (const Stroke& s : aStrokes) {
            // Scaling x by the aspect measures both axes in box heights, so upright and level
            // strokes come out equally thick.
            Stroke scaled{s.x0 * aspect, s.y0, s.x1 * aspect, s.y1};
            if (DistanceToStroke(u * aspect, v, scaled) <= aRadius) {
              inside++;
              // Leaves at the first hit so that a sample under two meeting strokes counts once and
              // inside stays at most 16.
              break;
            }
          }
        }
      // Rounds to nearest: 16 hits give 255, 8 give 128.
      coverage[(size_t)y * aWidth + x] = (uint8_t)((inside * 255 + 8) / 16);
    }
  return coverage;
}

GlyphSource MakeGlyph(uint16_t aCode, const std::vector<Stroke>& aStrokes,
                      int aWidth, int aHeight, int aAdvance, int aNoOfColors) {
  GlyphSource glyph;
  glyph.CharCode = aCode;
  glyph.OriginX = (int16_t)((aAdvance - aWidth) / 2);
  glyph.OriginY = (int16_t)aHeight;
  glyph.Width = (int16_t)aWidth;
  glyph.Height = (int16_t)aHeight;
  glyph.Advance = (int16_t)aAdvance;
  glyph.Coverage = Render(aStrokes, aWidth, aHeight, 0.065f);
  for (uint8_t& c : glyph.Coverage)
    c = QuantiseCoverage(aNoOfColors, c);
  return glyph;
}

} // namespace

FontSource SegmentFont(int aNoOfColors, int aHeight) {
  FontSource font;
  font.Ascent = aHeight;
  font.Descent = aHeight / 5;
  font.Leading = 0;
  font.NoOfColors = aNoOfColors;
  font.DefChar = '-';
  // A height of 24 gives an advance of 18 and a width of 15, leaving 3 pixels between digit boxes.
  int advance = (aHeight * 3 + 2) / 4;
  int width = advance - std::max(2, advance / 6);
  for (int digit = 0; digit < 10; digit++) {
    std::vector<Stroke> strokes;
    // Digit 1 is 0x06: bits 1 and 2 pick the two right-hand strokes.
    for (int s = 0; s < 7; s++)
      if (DigitSegments[digit] >> s & 1)
        strokes.push_back(Segments[s]);
    font.Glyphs.push_back(MakeGlyph((uint16_t)('0' + digit), strokes, width,
                                    aHeight, advance, aNoOfColors));
  }
  font.Glyphs.push_back(MakeGlyph(
      ':', {{0.5f, 0.3f, 0.5f, 0.3f}, {0.5f, 0.7f, 0.5f, 0.7f}},
      std::max(1, width / 3), aHeight, advance / 2, aNoOfColors));
  font.Glyphs.push_back(MakeGlyph('-', {Segments[6]}, width, aHeight, advance,
                                  aNoOfColors));
  // With no size and no coverage the space passes EncodeFont's size check and takes up no bits in
  // the stream.
  GlyphSource space;
  space.CharCode = ' ';
  space.Advance = (int16_t)(advance / 2);
  font.Glyphs.push_back(space);
  return font;
}

} // namespace encoders
