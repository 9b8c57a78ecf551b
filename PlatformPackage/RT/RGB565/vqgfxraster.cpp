// Polygon rasterisation into 8-bit coverage, one pixel row at a time: edge
// crossings in 1/16 pixel are collected in quarter-pixel cells, then one
// sweep turns the running winding state into coverage. With anti-aliasing
// four sub-scanlines and four quarters give 4 x 4 samples per pixel.
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfxdriver.h"
#include "vqgfxrowgradient.h"
#include "vqobject.h"

namespace {

struct Raster {
  XInt32 Width;
  // One byte per quarter pixel (signed sums, or masks of the four
  // sub-scanlines), or for even-odd without anti-aliasing one byte per
  // pixel with a bit per quarter.
  XUInt8* Cells;
};

// First and last pixel written by a row.
struct Span {
  XInt32 First;
  XInt32 Last;
};

} // namespace

static int CellBytes(XInt32 aWidth, XBool aAntialiased, XBool aNonZero) {
  return aAntialiased || aNonZero ? aWidth * 4 : aWidth;
}

static int PopCount4(XUInt32 aBits) {
  return (aBits & 1) + (aBits >> 1 & 1) + (aBits >> 2 & 1) + (aBits >> 3 & 1);
}

static XInt32 CrossingX(XInt32 aX0, XInt32 aY0, XInt32 aX1, XInt32 aY1,
                        XInt32 aYs) {
  XInt32 dx = aX1 - aX0, dy = aY1 - aY0, t = aYs - aY0;
  // Small edges keep to 32-bit arithmetic; long ones would overflow it.
  if ((XUInt32)(dx + 0x7FFF) <= 0xFFFE && (XUInt32)(t + 0x7FFF) <= 0xFFFE)
    return aX0 + t * dx / dy;
  return aX0 + (XInt32)((long long)t * dx / dy);
}

// Collects the crossings of one row into the cells; returns the range of
// touched pixels (empty when Last < First) and the winding state at x = 0
// in aState.
template <bool Aa, bool NonZero>
static Span CollectCrossings(const Raster& aRaster, const XInt32* aEdges,
                             XInt32 aOriginX, XInt32 aOriginY, XInt32* aState) {
  int subLines = Aa ? 4 : 1;
  XInt32 firstY = aOriginY + (Aa ? 0 : 8);
  XInt32 lastY = firstY + (subLines - 1) * 4;
  XInt32 limit = aRaster.Width * 16;
  XInt8* sums = (XInt8*)aRaster.Cells;
  XUInt8* bits = aRaster.Cells;
  Span touched = {aRaster.Width, -1};
  XInt32 state = 0;

  for (const XInt32* p = aEdges; *p > 0;) {
    XInt32 count = *p++;
    const XInt32* points = p;
    const XInt32* last = p + count * 2; // end of the last segment's start
    p += (count + 1) * 2;
    for (; points < last; points += 2) {
      // Runs of points wholly above or wholly below the sub-scanlines
      // cross nothing: skip them comparing one y per point.
      if (points[1] <= firstY) {
        while (points < last && points[3] <= firstY)
          points += 2;
      } else if (points[1] > lastY) {
        while (points < last && points[3] > lastY)
          points += 2;
      }
      if (points >= last) break;
      XInt32 x0 = points[0], y0 = points[1], x1 = points[2], y1 = points[3];
      XInt32 top = y0 < y1 ? y0 : y1, bottom = y0 < y1 ? y1 : y0;
      // Crossed by a sub-scanline ys when top <= ys < bottom: an edge
      // starting on a sub-scanline counts there, one ending on it does not,
      // so a pixel-aligned rectangle covers exactly its rows.
      if (bottom <= firstY || top > lastY) continue;
      int dir = y0 < y1 ? 1 : -1;
      for (int k = 0; k < subLines; k++) {
        XInt32 ys = firstY + k * 4;
        if (!(top <= ys && ys < bottom)) continue;
        XInt32 x = CrossingX(x0, y0, x1, y1, ys) - aOriginX;
        if (x >= limit) continue;
        if (x < 0) {
          // Left of the area: only the state the row starts with.
          if (NonZero)
            state += dir;
          else if (Aa)
            state ^= 1 << k;
          else
            state ^= 1;
          continue;
        }
        XInt32 cell = x >> 2, pixel = cell >> 2;
        if (NonZero)
          sums[cell] = (XInt8)(sums[cell] + dir);
        else if (Aa)
          bits[cell] ^= (XUInt8)(1 << k);
        else
          bits[pixel] ^= (XUInt8)(1 << (cell & 3));
        if (pixel < touched.First) touched.First = pixel;
        if (pixel > touched.Last) touched.Last = pixel;
      }
    }
  }
  *aState = state;
  return touched;
}

// Coverage of a run of pixels without crossings; 0: not written.
template <bool Aa, bool NonZero>
static XInt32 RunValue(XInt32 aState) {
  if (!Aa) return aState ? 255 : 0;
  if (NonZero) {
    XInt32 sum = aState < 0 ? -aState : aState;
    return sum >= 4 ? 255 : sum * 64;
  }
  XInt32 n = PopCount4((XUInt32)aState);
  return n ? n * 64 - 1 : 0;
}

// Coverage of a pixel with crossings, advancing the state through its four
// quarters and clearing its cells; 0: not written.
template <bool Aa, bool NonZero>
static XInt32 PixelValue(const Raster& aRaster, XInt32 aPixel, XInt32* aState) {
  XInt32 state = *aState, value = 0;
  if constexpr (!NonZero && !Aa) {
    XUInt8* cell = &aRaster.Cells[aPixel];
    int inside = 0;
    for (int q = 0; q < 4; q++) {
      state ^= *cell >> q & 1;
      inside += state;
    }
    *cell = 0;
    value = inside >= 3 ? 255 : 0;
  } else {
    XUInt8* cells = &aRaster.Cells[aPixel * 4];
    int coverage = 0, inside = 0;
    for (int q = 0; q < 4; q++) {
      if (NonZero) {
        state += (XInt8)cells[q];
        XInt32 sum = state < 0 ? -state : state;
        coverage += sum < 4 ? sum : 4;
        inside += state != 0;
      } else {
        state ^= cells[q];
        coverage += PopCount4((XUInt32)state);
      }
      cells[q] = 0;
    }
    if (Aa)
      value = coverage ? coverage * 16 - 1 : 0;
    else
      value = inside >= 3 ? 255 : 0;
  }
  *aState = state;
  return value;
}

// The four cells of a pixel are tested as one word.
template <bool Aa, bool NonZero>
static XBool CellsEmpty(const Raster& aRaster, XInt32 aPixel) {
  if constexpr (!NonZero && !Aa) return !aRaster.Cells[aPixel];
  XUInt32 word;
  __builtin_memcpy(&word, &aRaster.Cells[aPixel * 4], 4);
  return !word;
}

static void WriteRun(XUInt8* aRow, XInt32 aFrom, XInt32 aTo, XInt32 aValue,
                     Span* aWritten) {
  if (aFrom >= aTo || !aValue) return;
  VqFill(aRow + aFrom, (unsigned char)aValue, aTo - aFrom);
  if (aFrom < aWritten->First) aWritten->First = aFrom;
  if (aTo - 1 > aWritten->Last) aWritten->Last = aTo - 1;
}

// One row of coverage into aRow[0 .. width); untouched pixels keep their
// value. Returns the written pixels (empty when Last < First).
template <bool Aa, bool NonZero>
static Span RasterRow(const Raster& aRaster, const XInt32* aEdges,
                      XInt32 aOriginX, XInt32 aOriginY, XUInt8* aRow) {
  XInt32 state;
  Span touched = CollectCrossings<Aa, NonZero>(aRaster, aEdges, aOriginX,
                                               aOriginY, &state);
  Span written = {aRaster.Width, -1};
  XInt32 runStart = 0;
  for (XInt32 px = touched.First; px <= touched.Last; px++) {
    if (CellsEmpty<Aa, NonZero>(aRaster, px)) continue;
    WriteRun(aRow, runStart, px, RunValue<Aa, NonZero>(state), &written);
    XInt32 value = PixelValue<Aa, NonZero>(aRaster, px, &state);
    if (value) {
      aRow[px] = (XUInt8)value;
      if (px < written.First) written.First = px;
      if (px > written.Last) written.Last = px;
    }
    runStart = px + 1;
  }
  WriteRun(aRow, runStart, aRaster.Width, RunValue<Aa, NonZero>(state),
           &written);
  return written;
}

typedef Span (*XRowRasteriser)(const Raster& aRaster, const XInt32* aEdges,
                               XInt32 aOriginX, XInt32 aOriginY, XUInt8* aRow);

// One instance per rule, so that the inner loops test no flags.
static XRowRasteriser RowRasteriser(XBool aAntialiased, XBool aNonZero) {
  if (aAntialiased)
    return aNonZero ? RasterRow<true, true> : RasterRow<true, false>;
  return aNonZero ? RasterRow<false, true> : RasterRow<false, false>;
}

static XUInt8* AllocScratch(int aSize, int aErrorCode) {
  for (;;) {
    XUInt8* memory = (XUInt8*)VqAlloc(aSize);
    if (memory) {
      VqZero(memory, aSize);
      return memory;
    }
    if (!VqImmediateReclaimMemory(aErrorCode)) break;
  }
  VqError(aErrorCode);
  return nullptr;
}

void VqEmulateFillPolygon(XSurfaceMemory* aDst, const XInt32* aEdges, XInt32 aX,
                          XInt32 aY, XInt32 aWidth, XInt32 aHeight,
                          XBool aAntialiased, XBool aNonZero,
                          const XGradient* aGradient, XInt32 aGradientX,
                          XInt32 aGradientY, XCopyWorker aWorker) {
  if (aWidth <= 0 || aHeight <= 0 || !aEdges) return;
  int cellBytes = CellBytes(aWidth, aAntialiased, aNonZero);
  XUInt8* buffer = AllocScratch(cellBytes + aWidth, 16);
  if (!buffer) return;
  Raster raster = {aWidth, buffer};
  XRowRasteriser rasterRow = RowRasteriser(aAntialiased, aNonZero);
  XUInt8* coverage = buffer + cellBytes;
  XSurfaceMemory source = {};
  source.Pitch1X = 1;
  source.Pitch1Y = aWidth;
  void* dst1 = aDst->Pixel1;
  vqgfx::RowGradient gradient(aGradient, aGradientX, aGradientY);

  for (XInt32 row = 0; row < aHeight; row++) {
    Span span = rasterRow(raster, aEdges, aX * 16, (aY + row) * 16, coverage);
    if (span.First <= span.Last) {
      XInt32 count = span.Last - span.First + 1;
      aDst->Pixel1 = (XUInt8*)dst1 + (aX + span.First) * aDst->Pitch1X +
                     (aY + row) * aDst->Pitch1Y;
      source.Pixel1 = coverage + span.First;
      aWorker(aDst, &source, count, gradient.Row(aGradientX + span.First));
      if (row + 1 < aHeight) VqZero(coverage + span.First, count);
    }
    gradient.NextRow();
  }
  aDst->Pixel1 = dst1;
  VqFree(buffer);
}

void VqRasterAlpha8Polygon(XSurfaceMemory* aDst, const XInt32* aEdges,
                           XInt32 aX, XInt32 aY, XInt32 aWidth, XInt32 aHeight,
                           XInt32 aOriginX, XInt32 aOriginY, XBool aAntialiased,
                           XBool aNonZero) {
  if (aWidth <= 0 || aHeight <= 0 || !aEdges) return;
  XUInt8* cells = AllocScratch(CellBytes(aWidth, aAntialiased, aNonZero), 15);
  if (!cells) return;
  Raster raster = {aWidth, cells};
  XRowRasteriser rasterRow = RowRasteriser(aAntialiased, aNonZero);
  XUInt8* first = (XUInt8*)aDst->Pixel1 + aX * aDst->Pitch1X;
  for (XInt32 row = 0; row < aHeight; row++)
    rasterRow(raster, aEdges, aOriginX, aOriginY + row * 16,
              first + (aY + row) * aDst->Pitch1Y);
  VqFree(cells);
}
