// Polygon rasterisation into 8-bit coverage, one pixel row at a time: edge
// crossings in 1/16 pixel are collected in quarter-pixel cells, then one
// sweep turns the running winding state into coverage. With anti-aliasing
// four sub-scanlines and four quarters give 4 x 4 samples per pixel.
// The edges are filed once by the row they start in, so that a row visits
// only the edges that can cross it, and the pixels their crossings fall in
// are marked, so that the sweep visits only those and writes the runs
// between them whole: a row costs what its edges and runs cost, not what
// its width does.
#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfxcoreerrors.h"
#include "vqgfxrowgradient.h"
#include "vqgfxsoftware.h"
#include "vqobject.h"

namespace {

// An edge as given in the list, not reoriented: its crossings round as
// the list's direction makes them round, x = X0 + (ys - Y0) * DX / DY,
// with X0 taken from the area's left.
// Sub-scanlines Top <= ys < Bottom cross it; Dir is +1 downwards, -1
// upwards; Small when DX and DY, and so every t = ys - Y0 of a crossing,
// keep the product to 32 bits.
struct Edge {
  XInt32 X0, Y0, DX, DY;
  XInt32 Top, Bottom, Dir;
  XBool Small;
};

constexpr int MarkWords = 64;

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
  // The pixels with crossings in the row at hand, one bit each, so that
  // its sweep visits only them and the runs between them. Areas wider
  // than the bits reach take a bit per block of pixels (see MarkShift).
  XUInt32 Marks[MarkWords];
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

// Small edges keep to 32-bit arithmetic: the product of two values that
// fit 16 bits fits 32.
static bool Fits16(XInt32 aValue) {
  return (XUInt32)(aValue + 0x7FFF) <= 0xFFFE;
}

// Long edges: the product in 64 bits.
static XInt32 CrossingX(const Edge& aEdge, XInt32 aYs) {
  XInt32 t = aYs - aEdge.Y0;
  return aEdge.X0 + (XInt32)((long long)t * aEdge.DX / aEdge.DY);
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
static void FileEdges(Raster* aRaster, const XInt32* aEdges, XInt32 aOriginX,
                      XInt32 aFirstY, XInt32 aHeight) {
  // The tables in locals: stores into them cannot change them.
  Edge* edges = aRaster->Edges;
  XInt32 *next = aRaster->Next, *rowFirst = aRaster->RowFirst;
  XInt32 filed = 0;
  for (const XInt32* p = aEdges; *p > 0;) {
    const XInt32* end = p + 1 + *p * 2;
    for (p++; p < end; p += 2) {
      XInt32 x0 = p[0], y0 = p[1], x1 = p[2], y1 = p[3];
      if (y0 == y1) continue;
      bool down = y0 < y1;
      XInt32 top = down ? y0 : y1, bottom = down ? y1 : y0;
      if (bottom <= aFirstY) continue;
      // The difference of two words fits an unsigned one.
      XUInt32 row = top <= aFirstY ? 0 : ((XUInt32)top - (XUInt32)aFirstY) >> 4;
      if (row >= (XUInt32)aHeight) continue;
      XInt32 dx = x1 - x0, dy = y1 - y0;
      Edge& edge = edges[filed];
      edge.X0 = x0 - aOriginX, edge.Y0 = y0, edge.DX = dx, edge.DY = dy;
      edge.Top = top, edge.Bottom = bottom, edge.Dir = down ? 1 : -1;
      edge.Small = Fits16(dx) && Fits16(dy);
      next[filed] = rowFirst[row];
      rowFirst[row] = ++filed;
    }
    p += 2;
  }
}

// Adds the edges filed in row aRow to the active ones.
static void ActivateRow(Raster* aRaster, XInt32 aRow) {
  for (XInt32 e = aRaster->RowFirst[aRow]; e; e = aRaster->Next[e - 1])
    aRaster->Active[aRaster->ActiveCount++] = e - 1;
}

// A mark's block: 1 << shift pixels; one pixel while the marks reach.
template <bool Blocks>
static XInt32 MarkShift(XInt32 aWidth) {
  XInt32 shift = 0;
  if (Blocks)
    while ((aWidth - 1) >> shift >= MarkWords * 32)
      shift++;
  return shift;
}

// Collects the crossings of row aRow (its origin in 1/16 pixel; the x of
// the origin went to FileEdges) into the cells and marks their pixels;
// returns the winding state at x = 0. Each edge is crossed only by the
// sub-scanlines its extent reaches, top <= ys < bottom: an edge starting
// on a sub-scanline counts there, one ending on it does not, so a
// pixel-aligned rectangle covers exactly its rows.
template <bool Aa, bool NonZero, bool Blocks>
static XInt32 CollectCrossings(Raster* aRaster, XInt32 aRow, XInt32 aOriginY,
                               XInt32 aMarkShift) {
  constexpr int subLines = Aa ? 4 : 1;
  XInt32 firstY = FirstSubLine(aOriginY, Aa);
  XInt32 lastY = firstY + (subLines - 1) * 4;
  XUInt32 limit = (XUInt32)aRaster->Width * 16;
  XInt8* sums = (XInt8*)aRaster->Cells;
  XUInt8* bits = aRaster->Cells;
  XUInt32* marks = aRaster->Marks;
  XInt32 state = 0;

  ActivateRow(aRaster, aRow);
  XInt32* active = aRaster->Active;
  XInt32 count = aRaster->ActiveCount;
  for (XInt32 i = 0; i < count; i++) {
    const Edge& edge = aRaster->Edges[active[i]];
    XInt32 top = edge.Top, bottom = edge.Bottom;
    if (bottom <= firstY) {
      // Ended above this row, so above every later one: the last active
      // edge takes its place and is looked at next.
      active[i--] = active[--count];
      continue;
    }
    if (top > lastY) continue;
    int k = top <= firstY ? 0 : (top - firstY + 3) >> 2;
    int end = bottom > lastY ? subLines : (bottom - firstY + 3) >> 2;
    XInt32 dir = edge.Dir;
    auto deposit = [&](XInt32 aX, int aSubLine) {
      if ((XUInt32)aX >= limit) {
        // Left of the area: only the state the row starts with.
        if (aX < 0) {
          if (NonZero)
            state += dir;
          else if (Aa)
            state ^= 1 << aSubLine;
          else
            state ^= 1;
        }
        return;
      }
      XInt32 cell = aX >> 2;
      if (NonZero)
        sums[cell] = (XInt8)(sums[cell] + dir);
      else if (Aa)
        bits[cell] ^= (XUInt8)(1 << aSubLine);
      else
        bits[cell >> 2] ^= (XUInt8)(1 << (cell & 3));
      XInt32 mark = Blocks ? aX >> 4 >> aMarkShift : aX >> 4;
      marks[mark >> 5] |= 1u << (mark & 31);
    };
    if (edge.Small) {
      XInt32 from = edge.X0, dx = edge.DX, dy = edge.DY;
      XInt32 t = firstY + k * 4 - edge.Y0;
      // Unrolled: most edges go through the whole row, the others
      // through its first or last sub-scanlines.
      switch (end - k) {
      case 4:
        deposit(from + t * dx / dy, k++), t += 4;
        [[fallthrough]];
      case 3:
        deposit(from + t * dx / dy, k++), t += 4;
        [[fallthrough]];
      case 2:
        deposit(from + t * dx / dy, k++), t += 4;
        [[fallthrough]];
      case 1:
        deposit(from + t * dx / dy, k);
      }
    } else {
      for (; k < end; k++)
        deposit(CrossingX(edge, firstY + k * 4), k);
    }
  }
  aRaster->ActiveCount = count;
  return state;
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

// The four cells of a pixel as one word (one byte each), or for even-odd
// without anti-aliasing its one byte; cleared on the way.
template <bool Aa, bool NonZero>
static XUInt32 TakeCells(const Raster& aRaster, XInt32 aPixel) {
  if constexpr (!NonZero && !Aa) {
    XUInt32 cell = aRaster.Cells[aPixel];
    aRaster.Cells[aPixel] = 0;
    return cell;
  }
  XUInt32 word;
  __builtin_memcpy(&word, &aRaster.Cells[aPixel * 4], 4);
  if (word) __builtin_memset(&aRaster.Cells[aPixel * 4], 0, 4);
  return word;
}

// min(|s|, 4) for s = -1024 .. 1023. While the state lies within 512 of
// 0 the quarters of a pixel stay inside (a cell adds at most 128 either
// way) and are looked up rather than computed.
struct QuarterTable {
  XUInt8 Value[2048];
  constexpr QuarterTable() : Value() {
    for (int i = 0; i < 2048; i++) {
      int sum = i < 1024 ? 1024 - i : i - 1024;
      Value[i] = (XUInt8)(sum < 4 ? sum : 4);
    }
  }
};
constexpr QuarterTable Quarters;

// One quarter of a pixel: advances the state by its cell and returns what
// the quarter adds to the pixel's coverage, or without anti-aliasing
// whether it is inside.
template <bool Aa, bool NonZero, bool LookedUp>
static inline XInt32 Quarter(XUInt32 aCell, XInt32& aState) {
  if constexpr (!NonZero && !Aa) {
    aState ^= aCell & 1;
    return aState;
  } else if constexpr (NonZero) {
    aState += (XInt8)aCell;
    if (!Aa) return aState != 0;
    if (LookedUp) return Quarters.Value[aState + 1024];
    XInt32 sum = aState < 0 ? -aState : aState;
    return sum < 4 ? sum : 4;
  } else {
    aState ^= aCell & 0xFF;
    return PopCount4((XUInt32)aState);
  }
}

template <bool Aa, bool NonZero, bool LookedUp>
static inline XInt32 FourQuarters(XUInt32 aCells, XInt32& aState) {
  constexpr int step = !NonZero && !Aa ? 1 : 8;
  XInt32 sum = Quarter<Aa, NonZero, LookedUp>(aCells, aState);
  sum += Quarter<Aa, NonZero, LookedUp>(aCells >> step, aState);
  sum += Quarter<Aa, NonZero, LookedUp>(aCells >> 2 * step, aState);
  sum += Quarter<Aa, NonZero, LookedUp>(aCells >> 3 * step, aState);
  return sum;
}

// Coverage of a pixel with crossings from its cells (as TakeCells gives
// them), advancing the state through its four quarters; 0: not written.
template <bool Aa, bool NonZero>
static inline XInt32 PixelValue(XUInt32 aCells, XInt32& aState) {
  XInt32 sum = NonZero && Aa && (XUInt32)(aState + 512) <= 1024
                   ? FourQuarters<Aa, NonZero, true>(aCells, aState)
                   : FourQuarters<Aa, NonZero, false>(aCells, aState);
  if (Aa) return sum ? sum * 16 - 1 : 0;
  return sum >= 3 ? 255 : 0;
}

// Runs inside a stroke are a few pixels: stored directly, in words that
// may overlap, rather than through a call. 0 < aCount < 16.
static inline void StoreShortRun(XUInt8* aRow, XInt32 aCount, XUInt8 aValue) {
  if (aCount < 4) {
    aRow[0] = aValue;
    if (aCount > 1) aRow[1] = aValue;
    if (aCount > 2) aRow[2] = aValue;
    return;
  }
  XUInt32 word = aValue * 0x01010101u;
  __builtin_memcpy(aRow, &word, 4);
  __builtin_memcpy(aRow + aCount - 4, &word, 4);
  if (aCount <= 8) return;
  __builtin_memcpy(aRow + 4, &word, 4);
  __builtin_memcpy(aRow + aCount - 8, &word, 4);
}

// aFrom < aTo.
static inline void WriteRun(XUInt8* aRow, XInt32 aFrom, XInt32 aTo,
                            XInt32 aValue, XInt32* aFirst, XInt32* aLast) {
  if (!aValue) return;
  if (aTo - aFrom < 16)
    StoreShortRun(aRow + aFrom, aTo - aFrom, (XUInt8)aValue);
  else
    VqFill(aRow + aFrom, (unsigned char)aValue, aTo - aFrom);
  if (aFrom < *aFirst) *aFirst = aFrom;
  *aLast = aTo - 1;
}

// One row of coverage into aRow[0 .. width); untouched pixels keep their
// value. Returns the written pixels (empty when Last < First). The sweep
// visits only the marked pixels, left to right; a marked pixel whose
// crossings cancelled out belongs to the run it sits in.
template <bool Aa, bool NonZero, bool Blocks>
static Span RasterRow(Raster* aRaster, XInt32 aRowIndex, XInt32 aOriginY,
                      XUInt8* aRow) {
  XInt32 shift = MarkShift<Blocks>(aRaster->Width);
  XInt32 state = CollectCrossings<Aa, NonZero, Blocks>(aRaster, aRowIndex,
                                                       aOriginY, shift);
  const Raster& raster = *aRaster;
  XInt32 first = raster.Width, last = -1, runStart = 0;
  XInt32 words = (((raster.Width - 1) >> shift) >> 5) + 1;
  for (XInt32 w = 0; w < words; w++) {
    XUInt32 bits = raster.Marks[w];
    if (!bits) continue;
    aRaster->Marks[w] = 0;
    for (; bits; bits &= bits - 1) {
      XInt32 px = (w << 5) + __builtin_ctz(bits), end = px + 1;
      if (Blocks) {
        px <<= shift;
        end =
            px + (1 << shift) < raster.Width ? px + (1 << shift) : raster.Width;
      }
      for (; px < end; px++) {
        XUInt32 cells = TakeCells<Aa, NonZero>(raster, px);
        if (!cells) continue;
        if (runStart < px)
          WriteRun(aRow, runStart, px, RunValue<Aa, NonZero>(state), &first,
                   &last);
        XInt32 value = PixelValue<Aa, NonZero>(cells, state);
        if (value) {
          aRow[px] = (XUInt8)value;
          if (px < first) first = px;
          last = px;
        }
        runStart = px + 1;
      }
    }
  }
  if (runStart < raster.Width)
    WriteRun(aRow, runStart, raster.Width, RunValue<Aa, NonZero>(state), &first,
             &last);
  return {first, last};
}

typedef Span (*XRowRasteriser)(Raster* aRaster, XInt32 aRowIndex,
                               XInt32 aOriginY, XUInt8* aRow);

template <bool Blocks>
static XRowRasteriser RowRasteriser(XBool aAntialiased, XBool aNonZero) {
  if (aAntialiased)
    return aNonZero ? RasterRow<true, true, Blocks>
                    : RasterRow<true, false, Blocks>;
  return aNonZero ? RasterRow<false, true, Blocks>
                  : RasterRow<false, false, Blocks>;
}

// One instance per rule and reach of the marks, so that the inner loops
// test no flags.
static XRowRasteriser RowRasteriser(XBool aAntialiased, XBool aNonZero,
                                    XInt32 aWidth) {
  if (aWidth > MarkWords * 32)
    return RowRasteriser<true>(aAntialiased, aNonZero);
  return RowRasteriser<false>(aAntialiased, aNonZero);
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
  FileEdges(&raster, aEdges, aX * 16, FirstSubLine(aY * 16, aAntialiased),
            aHeight);
  XRowRasteriser rasterRow = RowRasteriser(aAntialiased, aNonZero, aWidth);
  XUInt8* coverage = raster.Cells + cellBytes;
  XSurfaceMemory source = {};
  source.Pitch1X = 1;
  source.Pitch1Y = aWidth;
  void* dst1 = aDst->Pixel1;
  vqgfx::RowGradient gradient(aGradient, aGradientX, aGradientY);

  for (XInt32 row = 0; row < aHeight; row++) {
    Span span = rasterRow(&raster, row, (aY + row) * 16, coverage);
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
  FileEdges(&raster, aEdges, aOriginX, FirstSubLine(aOriginY, aAntialiased),
            aHeight);
  XRowRasteriser rasterRow = RowRasteriser(aAntialiased, aNonZero, aWidth);
  XUInt8* first = (XUInt8*)aDst->Pixel1 + aX * aDst->Pitch1X;
  for (XInt32 row = 0; row < aHeight; row++)
    rasterRow(&raster, row, aOriginY + row * 16,
              first + (aY + row) * aDst->Pitch1Y);
  VqFree(scratch);
}
