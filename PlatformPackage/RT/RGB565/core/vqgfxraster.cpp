// Polygon rasterisation into 8-bit coverage, one pixel row at a time: edge
// crossings in 1/16 pixel are collected in quarter-pixel cells, then one
// sweep turns the running winding state into coverage. With anti-aliasing
// four sub-scanlines and four quarters give 4 x 4 samples per pixel.
// The edges are filed once by the row they start in, so that a row visits
// only the edges that can cross it.
#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfxcoreerrors.h"
#include "vqgfxrowgradient.h"
#include "vqgfxsoftware.h"
#include "vqobject.h"

namespace {

// An edge as given in the list, not reoriented: its crossings round as
// the list's direction makes them round.
struct Edge {
  XInt32 X0, Y0, X1, Y1;
};

struct Raster {
  XInt32 Width;
  // One byte per quarter pixel (signed sums, or masks of the four
  // sub-scanlines), or for even-odd without anti-aliasing one byte per
  // pixel with a bit per quarter.
  XUInt8* Cells;
  Edge* Edges;
  // Per row, 1 + the first edge filed there (0: none); per edge, 1 + the
  // next edge filed in the same row.
  XInt32* RowFirst;
  XInt32* Next;
  // The edges filed in the rows so far that may still cross a row.
  XInt32* Active;
  XInt32 ActiveCount;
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

// Edges that can cross a sub-scanline; horizontal ones never do.
static int CountEdges(const XInt32* aEdges) {
  int edges = 0;
  for (const XInt32* p = aEdges; *p > 0;) {
    XInt32 count = *p++;
    for (XInt32 i = 0; i < count; i++)
      edges += p[i * 2 + 1] != p[i * 2 + 3];
    p += (count + 1) * 2;
  }
  return edges;
}

// First sub-scanline of row 0.
static XInt32 FirstSubLine(XInt32 aOriginY, XBool aAntialiased) {
  return aOriginY + (aAntialiased ? 0 : 8);
}

// Files each edge that reaches the rows by the row where its top lies, or
// row 0 for edges starting above. A row's first sub-scanline lies 16 below
// the previous one's, so an edge is never crossed before its row.
static void FileEdges(Raster* aRaster, const XInt32* aEdges, XInt32 aFirstY,
                      XInt32 aHeight) {
  XInt32 filed = 0;
  for (const XInt32* p = aEdges; *p > 0;) {
    XInt32 count = *p++;
    for (XInt32 i = 0; i < count; i++, p += 2) {
      Edge edge = {p[0], p[1], p[2], p[3]};
      if (edge.Y0 == edge.Y1) continue;
      XInt32 top = edge.Y0 < edge.Y1 ? edge.Y0 : edge.Y1;
      XInt32 bottom = edge.Y0 < edge.Y1 ? edge.Y1 : edge.Y0;
      if (bottom <= aFirstY) continue;
      long long row = top <= aFirstY ? 0 : ((long long)top - aFirstY) >> 4;
      if (row >= aHeight) continue;
      aRaster->Edges[filed] = edge;
      aRaster->Next[filed] = aRaster->RowFirst[row];
      aRaster->RowFirst[row] = ++filed;
    }
    p += 2;
  }
}

// Adds the edges filed in row aRow to the active ones.
static void ActivateRow(Raster* aRaster, XInt32 aRow) {
  for (XInt32 e = aRaster->RowFirst[aRow]; e; e = aRaster->Next[e - 1])
    aRaster->Active[aRaster->ActiveCount++] = e - 1;
}

// Collects the crossings of row aRow into the cells; returns the range of
// touched pixels (empty when Last < First) and the winding state at x = 0
// in aState.
template <bool Aa, bool NonZero>
static Span CollectCrossings(Raster* aRaster, XInt32 aRow, XInt32 aOriginX,
                             XInt32 aOriginY, XInt32* aState) {
  int subLines = Aa ? 4 : 1;
  XInt32 firstY = FirstSubLine(aOriginY, Aa);
  XInt32 lastY = firstY + (subLines - 1) * 4;
  XInt32 limit = aRaster->Width * 16;
  XInt8* sums = (XInt8*)aRaster->Cells;
  XUInt8* bits = aRaster->Cells;
  Span touched = {aRaster->Width, -1};
  XInt32 state = 0;

  ActivateRow(aRaster, aRow);
  XInt32* active = aRaster->Active;
  XInt32 count = aRaster->ActiveCount;
  for (XInt32 i = 0; i < count; i++) {
    const Edge& edge = aRaster->Edges[active[i]];
    XInt32 x0 = edge.X0, y0 = edge.Y0, x1 = edge.X1, y1 = edge.Y1;
    XInt32 top = y0 < y1 ? y0 : y1, bottom = y0 < y1 ? y1 : y0;
    if (bottom <= firstY) {
      // Ended above this row, so above every later one: the last active
      // edge takes its place and is looked at next.
      active[i--] = active[--count];
      continue;
    }
    // Crossed by a sub-scanline ys when top <= ys < bottom: an edge
    // starting on a sub-scanline counts there, one ending on it does not,
    // so a pixel-aligned rectangle covers exactly its rows.
    if (top > lastY) continue;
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
  aRaster->ActiveCount = count;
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

// Two neighbouring pixels tested at once.
template <bool Aa, bool NonZero>
static XBool PairEmpty(const Raster& aRaster, XInt32 aPixel) {
  if constexpr (!NonZero && !Aa) {
    XUInt16 half;
    __builtin_memcpy(&half, &aRaster.Cells[aPixel], 2);
    return !half;
  }
  XUInt32 words[2];
  __builtin_memcpy(words, &aRaster.Cells[aPixel * 4], 8);
  return !(words[0] | words[1]);
}

// The first pixel from aPixel on with crossings, aLast + 1 when none; the
// gaps between a stroke's sides are stepped over two pixels at a time.
template <bool Aa, bool NonZero>
static XInt32 NextCrossed(const Raster& aRaster, XInt32 aPixel, XInt32 aLast) {
  while (aPixel < aLast && PairEmpty<Aa, NonZero>(aRaster, aPixel))
    aPixel += 2;
  while (aPixel <= aLast && CellsEmpty<Aa, NonZero>(aRaster, aPixel))
    aPixel++;
  return aPixel;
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
static Span RasterRow(Raster* aRaster, XInt32 aRowIndex, XInt32 aOriginX,
                      XInt32 aOriginY, XUInt8* aRow) {
  XInt32 state;
  Span touched = CollectCrossings<Aa, NonZero>(aRaster, aRowIndex, aOriginX,
                                               aOriginY, &state);
  const Raster& raster = *aRaster;
  Span written = {raster.Width, -1};
  XInt32 runStart = 0;
  for (XInt32 px =
           NextCrossed<Aa, NonZero>(raster, touched.First, touched.Last);
       px <= touched.Last;
       px = NextCrossed<Aa, NonZero>(raster, px + 1, touched.Last)) {
    WriteRun(aRow, runStart, px, RunValue<Aa, NonZero>(state), &written);
    XInt32 value = PixelValue<Aa, NonZero>(raster, px, &state);
    if (value) {
      aRow[px] = (XUInt8)value;
      if (px < written.First) written.First = px;
      if (px > written.Last) written.Last = px;
    }
    runStart = px + 1;
  }
  WriteRun(aRow, runStart, raster.Width, RunValue<Aa, NonZero>(state),
           &written);
  return written;
}

typedef Span (*XRowRasteriser)(Raster* aRaster, XInt32 aRowIndex,
                               XInt32 aOriginX, XInt32 aOriginY, XUInt8* aRow);

// One instance per rule, so that the inner loops test no flags.
static XRowRasteriser RowRasteriser(XBool aAntialiased, XBool aNonZero) {
  if (aAntialiased)
    return aNonZero ? RasterRow<true, true> : RasterRow<true, false>;
  return aNonZero ? RasterRow<false, true> : RasterRow<false, false>;
}

// Bytes of the edge tables, kept in front of the cells so that they stay
// word aligned.
static int TableBytes(int aEdgeCount, XInt32 aHeight) {
  return aEdgeCount * (int)(sizeof(Edge) + 2 * sizeof(XInt32)) +
         aHeight * (int)sizeof(XInt32);
}

static Raster LayOutRaster(XUInt8* aScratch, XInt32 aWidth, int aEdgeCount,
                           XInt32 aHeight) {
  Raster raster = {};
  raster.Width = aWidth;
  raster.Edges = (Edge*)aScratch;
  raster.Next = (XInt32*)(raster.Edges + aEdgeCount);
  raster.Active = raster.Next + aEdgeCount;
  raster.RowFirst = raster.Active + aEdgeCount;
  raster.Cells = (XUInt8*)(raster.RowFirst + aHeight);
  return raster;
}

static XUInt8* AllocScratch(int aSize, int aErrorCode) {
  auto* memory = static_cast<XUInt8*>(
      VqAllocMemory(aSize, aErrorCode, XAllocFailure::Report));
  if (memory)
    VqZero(memory, aSize);
  return memory;
}

void VqEmulateFillPolygon(XSurfaceMemory* aDst, const XInt32* aEdges, XInt32 aX,
                          XInt32 aY, XInt32 aWidth, XInt32 aHeight,
                          XBool aAntialiased, XBool aNonZero,
                          const XGradient* aGradient, XInt32 aGradientX,
                          XInt32 aGradientY, XCopyWorker aWorker) {
  if (aWidth <= 0 || aHeight <= 0 || !aEdges) return;
  int cellBytes = CellBytes(aWidth, aAntialiased, aNonZero);
  int edgeCount = CountEdges(aEdges);
  XUInt8* buffer =
      AllocScratch(TableBytes(edgeCount, aHeight) + cellBytes + aWidth,
                   VQ_ERROR_NO_POLYGON_CELL_MEMORY);
  if (!buffer) return;
  Raster raster = LayOutRaster(buffer, aWidth, edgeCount, aHeight);
  FileEdges(&raster, aEdges, FirstSubLine(aY * 16, aAntialiased), aHeight);
  XRowRasteriser rasterRow = RowRasteriser(aAntialiased, aNonZero);
  XUInt8* coverage = raster.Cells + cellBytes;
  XSurfaceMemory source = {};
  source.Pitch1X = 1;
  source.Pitch1Y = aWidth;
  void* dst1 = aDst->Pixel1;
  vqgfx::RowGradient gradient(aGradient, aGradientX, aGradientY);

  for (XInt32 row = 0; row < aHeight; row++) {
    Span span = rasterRow(&raster, row, aX * 16, (aY + row) * 16, coverage);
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
  int edgeCount = CountEdges(aEdges);
  XUInt8* scratch = AllocScratch(TableBytes(edgeCount, aHeight) +
                                     CellBytes(aWidth, aAntialiased, aNonZero),
                                 VQ_ERROR_NO_RASTER_CELL_MEMORY);
  if (!scratch) return;
  Raster raster = LayOutRaster(scratch, aWidth, edgeCount, aHeight);
  FileEdges(&raster, aEdges, FirstSubLine(aOriginY, aAntialiased), aHeight);
  XRowRasteriser rasterRow = RowRasteriser(aAntialiased, aNonZero);
  XUInt8* first = (XUInt8*)aDst->Pixel1 + aX * aDst->Pitch1X;
  for (XInt32 row = 0; row < aHeight; row++)
    rasterRow(&raster, row, aOriginX, aOriginY + row * 16,
              first + (aY + row) * aDst->Pitch1Y);
  VqFree(scratch);
}
