// The two inner loops of the clock's frames on their own, on the host and
// on the emulated core alike, each beside a baseline of the same bytes:
//  - the translucent fill: the four panels of clock_frame.h blended row by
//    row through VqScreenFillRowSolidBlend, as the executor calls it;
//    baseline memset of the same rows;
//  - the anti-aliased rasteriser: the six digits' stroke outlines of
//    digit_frame.h rasterised with VqRasterAlpha8Polygon into cleared
//    coverage areas, one per digit; baseline memset of as many bytes as it
//    covered.
#pragma once

#include <stdint.h>
#include <string.h>

#include "clock_frame.h"
#include "digit_frame.h"
#include "vqgfxpathgeometry.h"
#include "vqgfxsoftware.h"

namespace pixel_loops {

using clock_frame::Height;
using clock_frame::Panels;
using clock_frame::Width;
using digit_frame::Digits;

// The pixels the panels blend.
constexpr int PanelPixels() {
  int pixels = 0;
  for (const clock_frame::Panel& p : Panels)
    pixels += (p.Area.Point2.X - p.Area.Point1.X) *
              (p.Area.Point2.Y - p.Area.Point1.Y);
  return pixels;
}

// A panel's colour in the row form the fill workers read.
inline XGradient RowColor(XColor aColor) {
  XGradient g{};
  g.R0 = aColor.Red << 20, g.G0 = aColor.Green << 20;
  g.B0 = aColor.Blue << 20, g.A0 = aColor.Alpha << 20;
  return g;
}

inline void BlendPanels(uint16_t* aScreen) {
  for (const clock_frame::Panel& p : Panels) {
    XGradient color = RowColor(p.Color);
    const XInt32 x = p.Area.Point1.X, count = p.Area.Point2.X - x;
    for (XInt32 y = p.Area.Point1.Y; y < p.Area.Point2.Y; y++) {
      XSurfaceMemory row{
          aScreen + y * Width + x, 2, 2 * Width, nullptr, 0, 0, nullptr};
      VqScreenFillRowSolidBlend(&row, count, &color);
    }
  }
}

// aByte differs from round to round, so that no round repeats another.
inline void MemsetPanels(uint16_t* aPlain, uint8_t aByte) {
  for (const clock_frame::Panel& p : Panels) {
    const XInt32 x = p.Area.Point1.X, count = p.Area.Point2.X - x;
    for (XInt32 y = p.Area.Point1.Y; y < p.Area.Point2.Y; y++)
      memset(aPlain + y * Width + x, aByte, 2 * count);
  }
}

// A digit's coverage area: its box grown by the stroke's half width.
constexpr int Margin = 4;
constexpr int AreaWidth = 72 + 2 * Margin, AreaHeight = 123 + 2 * Margin;
constexpr int OutlineWords = 4096;

struct Coverage {
  XInt32 Outline[6][OutlineWords];
  uint8_t Area[6][AreaWidth * AreaHeight];
};

// The stroke outline of each digit, in 1/16 pixel of the screen, as the
// clock's stroke views record it; false when one does not fit.
inline bool BuildOutlines(digit_frame::DigitPaths& aPaths,
                          Coverage* aCoverage) {
  for (int d = 0; d < 6; d++) {
    const digit_frame::Digit& g = Digits[d];
    if (VqGetStrokeOutline(
            aPaths.Paths[d], g.Width, VQ_PATH_CAP_FLAT | VQ_PATH_JOIN_BEVEL, 3,
            16 * g.X, 16 * g.Y, 1, aCoverage->Outline[d], OutlineWords) <= 0)
      return false;
  }
  return true;
}

inline void ClearAreas(Coverage* aCoverage) {
  memset(aCoverage->Area, 0, sizeof aCoverage->Area);
}

inline void RasteriseDigits(Coverage* aCoverage) {
  for (int d = 0; d < 6; d++) {
    const digit_frame::Digit& g = Digits[d];
    XSurfaceMemory area{
        aCoverage->Area[d], 1, AreaWidth, nullptr, 0, 0, nullptr};
    VqRasterAlpha8Polygon(&area, aCoverage->Outline[d], 0, 0, g.W + 2 * Margin,
                          g.H + 2 * Margin, 16 * (g.X - Margin),
                          16 * (g.Y - Margin), 1, 1);
  }
}

inline int CoveredPixels(const Coverage& aCoverage) {
  int covered = 0;
  for (const auto& area : aCoverage.Area)
    for (uint8_t c : area)
      covered += c != 0;
  return covered;
}

} // namespace pixel_loops
