// Software drawing: video memory, INDEX8 and ALPHA8 surfaces, four-corner
// gradients, and the emulation of lines, fills and copies row by row.
#include "vqgfxsoftware.h"

#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfxcoreerrors.h"
#include "vqgfxrowgradient.h"
#include "vqobject.h"

using vqgfx::RowGradient;

// --- Video memory ----------------------------------------------------------

void* VqAllocVideo(int aSize) {
  if (aSize == 0) return VqAlloc(0);
  return VqAllocMemory(aSize, VQ_ERROR_NO_VIDEO_MEMORY, XAllocFailure::Report);
}

void VqFreeVideo(void* aMemory) {
  VqFree(aMemory);
}

// --- INDEX8 and ALPHA8 surfaces --------------------------------------------

// The two records differ only in INDEX8's colour table, which a created
// surface keeps between the record and its pixels.
template <typename Surface>
constexpr bool HasClut = false;
template <>
constexpr bool HasClut<XIndex8Surface> = true;

// The colour table has 256 entries of four bytes, 1024 in all; CreateSurface moves the pixels of
// an INDEX8 surface up by this much.
static const int Index8ClutBytes = 256 * 4;

// Creating and destroying a surface both take the size from here, so the bytes added to the
// resource count are the ones later taken off.
template <typename Surface>
static int MemSize(int aWidth, int aHeight) {
  if constexpr (HasClut<Surface>)
    return VqGetIndex8SurfaceMemSize(aWidth, aHeight);
  else
    return VqGetAlpha8SurfaceMemSize(aWidth, aHeight);
}

// Record, colour table (INDEX8 only) and pixels share one block, so freeing the record frees
// everything. An empty size or a failed allocation gives handle 0.
template <typename Surface>
static XHandle CreateSurface(XInt32 aWidth, XInt32 aHeight) {
  if (aWidth <= 0 || aHeight <= 0) return 0;
  int size = MemSize<Surface>(aWidth, aHeight);
  Surface* surface = (Surface*)VqAllocVideo(size);
  if (!surface) return 0;
  surface->Width = aWidth;
  surface->Height = aHeight;
  surface->Pixel = (XUInt8*)(surface + 1);
  if constexpr (HasClut<Surface>) {
    surface->Clut = (XUInt32*)(surface + 1);
    // The table took the place right behind the record, so the pixels start after it.
    surface->Pixel += Index8ClutBytes;
  }
  surface->Pitch = aWidth;
  // 0 marks pixels that belong to the surface: they may be written, and DestroySurface counts
  // them.
  surface->Const = 0;
  VqCountResourcesMemory(size);
  return (XHandle)surface;
}

template <typename Surface>
static XHandle CreateConstSurface(XInt32 aWidth, XInt32 aHeight,
                                  const XSurfaceMemory* aMemory) {
  // The pixels must be one byte apart and the rows at least a width apart, since the surface keeps
  // only a row pitch. INDEX8 needs a colour table as well.
  if (!aMemory || !aMemory->Pixel1 || (HasClut<Surface> && !aMemory->Clut) ||
      aMemory->Pitch1X != 1 || aMemory->Pitch1Y < aWidth)
    return 0;
  // Only the record is allocated. Pixels and table stay the caller's and must outlive the surface.
  Surface* surface = (Surface*)VqAllocVideo(sizeof(Surface));
  if (!surface) return 0;
  surface->Width = aWidth;
  surface->Height = aHeight;
  surface->Pixel = (XUInt8*)aMemory->Pixel1;
  if constexpr (HasClut<Surface>) surface->Clut = aMemory->Clut;
  surface->Pitch = aMemory->Pitch1Y;
  // The check above lets only a pitch of 1 through, so this stores 1: GetSurfaceMemory then
  // refuses write access, and DestroySurface takes off the record's size alone.
  surface->Const = aMemory->Pitch1X;
  VqCountResourcesMemory(sizeof(Surface));
  return (XHandle)surface;
}

template <typename Surface>
static void DestroySurface(XHandle aHandle) {
  Surface* surface = (Surface*)aHandle;
  if (!surface) return;
  // Has to come before the free, because the size is worked out from the record itself.
  VqCountResourcesMemory(
      -(surface->Const ? (int)sizeof(Surface)
                       : MemSize<Surface>(surface->Width, surface->Height)));
  VqFreeVideo(surface);
}

template <typename Surface>
static int GetSurfaceMemory(XHandle aHandle, XInt32 aX, XInt32 aY,
                            [[maybe_unused]] XInt32 aIndex, XInt32 aWriteAccess,
                            XSurfaceMemory* aMemory) {
  Surface* surface = (Surface*)aHandle;
  // On refusal aMemory is left as it was, so callers must test the result before using it.
  if (!surface || !aMemory || (aWriteAccess && surface->Const)) return 0;
  // Position and index are used as given; the caller keeps them inside the surface and its table.
  aMemory->Pixel1 = surface->Pixel + aX + aY * surface->Pitch;
  aMemory->Pitch1X = 1;
  aMemory->Pitch1Y = surface->Pitch;
  aMemory->Pixel2 = nullptr;
  aMemory->Pitch2X = 0;
  aMemory->Pitch2Y = 0;
  if constexpr (HasClut<Surface>)
    aMemory->Clut = surface->Clut + aIndex;
  else
    aMemory->Clut = nullptr;
  return 1;
}

XHandle VqCreateIndex8Surface(XInt32 aWidth, XInt32 aHeight) {
  return CreateSurface<XIndex8Surface>(aWidth, aHeight);
}

XHandle VqCreateConstIndex8Surface(XInt32 aWidth, XInt32 aHeight,
                                   const XSurfaceMemory* aMemory) {
  return CreateConstSurface<XIndex8Surface>(aWidth, aHeight, aMemory);
}

void VqDestroyIndex8Surface(XHandle aHandle) {
  DestroySurface<XIndex8Surface>(aHandle);
}

int VqGetIndex8SurfaceMemory(XHandle aHandle, XInt32 aX, XInt32 aY,
                             XInt32 aIndex, XInt32 aWriteAccess,
                             XSurfaceMemory* aMemory) {
  return GetSurfaceMemory<XIndex8Surface>(aHandle, aX, aY, aIndex, aWriteAccess,
                                          aMemory);
}

XHandle VqCreateAlpha8Surface(XInt32 aWidth, XInt32 aHeight) {
  return CreateSurface<XAlpha8Surface>(aWidth, aHeight);
}

XHandle VqCreateConstAlpha8Surface(XInt32 aWidth, XInt32 aHeight,
                                   const XSurfaceMemory* aMemory) {
  return CreateConstSurface<XAlpha8Surface>(aWidth, aHeight, aMemory);
}

void VqDestroyAlpha8Surface(XHandle aHandle) {
  DestroySurface<XAlpha8Surface>(aHandle);
}

int VqGetAlpha8SurfaceMemory(XHandle aHandle, XInt32 aX, XInt32 aY,
                             XInt32 aIndex, XInt32 aWriteAccess,
                             XSurfaceMemory* aMemory) {
  return GetSurfaceMemory<XAlpha8Surface>(aHandle, aX, aY, aIndex, aWriteAccess,
                                          aMemory);
}

// --- Gradients -------------------------------------------------------------

static XInt32 Channel(XUInt32 aColor, int aChannel) {
  // Channel 0 is the lowest byte, channel 3 the highest; the result is 0 .. 255.
  return (XInt32)((aColor >> (aChannel * 8)) & 0xFF);
}

// The corners run clockwise from the top left: 0 and 1 on top, 2 bottom right, 3 bottom left. Each
// channel gets four words: the value at the top left, its change per row, then the same two for
// the right edge. Values carry 20 fraction bits.
static void InitGradient(XInt32 aWidth, XInt32 aHeight, const XUInt32* aColors,
                         XGradient* aGradient, int aFirstChannel) {
  const XUInt32* c = aColors;
  XBool horz = !(c[0] == c[1] && c[2] == c[3]);
  XBool vert = !(c[1] == c[2] && c[0] == c[3]);
  *aGradient = XGradient{};
  // The reciprocal rounds down, so a ramp may end just short. For height 100 it is 10485; a
  // channel going from 0 to 255 then changes by 2673675 per row and reaches 254 after 100 rows.
  // The size tests keep a zero out of the division.
  aGradient->InvWidth = horz && aWidth ? (1 << 20) / aWidth : 1 << 20;
  aGradient->InvHeight = vert && aHeight ? (1 << 20) / aHeight : 1 << 20;
  aGradient->IsHorizontal = horz;
  aGradient->IsVertical = vert;
  aGradient->Width = aWidth;
  aGradient->Height = aHeight;
  // Walks the fields from R0 on as one array, so their order in XGradient must stay four words per
  // channel.
  XInt32* f = &aGradient->R0;
  for (int ch = aFirstChannel; ch < 4; ch++) {
    XInt32* x = f + ch * 4;
    x[0] = Channel(c[0], ch) << 20;
    x[2] = Channel(c[1], ch) << 20;
    x[1] = Channel(c[3], ch) - Channel(c[0], ch);
    x[3] = Channel(c[2], ch) - Channel(c[1], ch);
    // Without a vertical change both differences are already 0 and need no scaling.
    if (vert) x[1] *= aGradient->InvHeight, x[3] *= aGradient->InvHeight;
  }
}

void VqInitColorGradient(XInt32 aWidth, XInt32 aHeight, const XUInt32* aColors,
                         XGradient* aGradient) {
  InitGradient(aWidth, aHeight, aColors, aGradient, 0);
}

// Only the top channel is set; the other three stay 0.
void VqInitOpacityGradient(XInt32 aWidth, XInt32 aHeight,
                           const XUInt32* aColors, XGradient* aGradient) {
  InitGradient(aWidth, aHeight, aColors, aGradient, 3);
}

static XUInt32 GradientAt(const XGradient* aGradient, XInt32 aX, XInt32 aY,
                          int aFirstChannel) {
  const XGradient* g = aGradient;
  // Width and Height themselves are allowed, so the far edge can be asked for. The clamp also
  // keeps aX * InvWidth within 1 << 20, so that the product with a channel difference below fits
  // 32 bits.
  if (aX < 0) aX = 0;
  if (aX > g->Width) aX = g->Width;
  if (aY < 0) aY = 0;
  if (aY > g->Height) aY = g->Height;
  const XInt32* f = &g->R0;
  XUInt32 color = 0;
  for (int ch = aFirstChannel; ch < 4; ch++) {
    const XInt32* x = f + ch * 4;
    XInt32 left = x[0], right = x[2];
    if (g->IsVertical && aY != 0) {
      left += aY * x[1];
      if (g->IsHorizontal) right += aY * x[3];
    }
    XInt32 value = left;
    // The same formula as RowGradient::Update, dropped fraction included, so that a single lookup
    // agrees with the start of a drawn row. With width 50, left 0 and right 200, aX = 25 gives 25
    // * 20971 * 200 = 104855000, which is channel value 99.
    if (aX != 0 && g->IsHorizontal)
      value = (left & 0xFF00000) +
              aX * g->InvWidth * ((right >> 20) - (left >> 20));
    color |= ((XUInt32)value >> 20 & 0xFF) << (ch * 8);
  }
  return color;
}

XUInt32 VqGetColorFromGradient(const XGradient* aGradient, XInt32 aX,
                               XInt32 aY) {
  return GradientAt(aGradient, aX, aY, 0);
}

XUInt32 VqGetOpacityFromGradient(const XGradient* aGradient, XInt32 aX,
                                 XInt32 aY) {
  return GradientAt(aGradient, aX, aY, 3);
}

// --- Lines, fills and copies -----------------------------------------------

static void* Offset(void* aPixel, XInt32 aX, XInt32 aPitchX, XInt32 aY,
                    XInt32 aPitchY) {
  // An absent second plane stays null however far the position moves.
  if (!aPixel) return nullptr;
  return (XUInt8*)aPixel + aX * aPitchX + aY * aPitchY;
}

// Moves from where the pointers stand now, each plane by its own pitches in bytes; callers save
// the old pointers first.
static void MoveTo(XSurfaceMemory* aMemory, XInt32 aX, XInt32 aY) {
  aMemory->Pixel1 =
      Offset(aMemory->Pixel1, aX, aMemory->Pitch1X, aY, aMemory->Pitch1Y);
  aMemory->Pixel2 =
      Offset(aMemory->Pixel2, aX, aMemory->Pitch2X, aY, aMemory->Pitch2Y);
}

static void NextRow(XSurfaceMemory* aMemory) {
  MoveTo(aMemory, 0, 1);
}

static XInt32 Abs(XInt32 aValue) {
  return aValue < 0 ? -aValue : aValue;
}

// Draws n pixels and leaves out the end point, so joined lines do not draw their joint twice. From
// (0, 0) to (4, 2) stepY is 0x8000 and the pixels are (0, 0), (1, 1), (2, 1) and (3, 2).
void VqEmulateLine(XSurfaceMemory* aDst, XInt32 aX1, XInt32 aY1, XInt32 aX2,
                   XInt32 aY2, XInt32 aClipX1, XInt32 aClipY1, XInt32 aClipX2,
                   XInt32 aClipY2, const XGradient* aGradient,
                   XSetPixelWorker aWorker) {
  XInt32 dx = Abs(aX2 - aX1), dy = Abs(aY2 - aY1);
  XInt32 n = dx > dy ? dx : dy;
  if (n == 0) return;

  // 16.16 positions from the centre of the first pixel; the longer axis
  // moves one pixel per step.
  XInt32 x = (aX1 << 16) + 0x8000, y = (aY1 << 16) + 0x8000;
  XInt32 stepX, stepY;
  if (dx >= dy) {
    stepX = 0x10000;
    // The divisor is the longer axis and, as n is not 0, never zero. The shift is unsigned so that
    // lengths up to 65535 fit.
    stepY = (XInt32)(((XUInt32)dy << 16) / (XUInt32)dx);
  } else {
    stepY = 0x10000;
    stepX = (XInt32)(((XUInt32)dx << 16) / (XUInt32)dy);
  }
  // The sign is applied after the division, so the step has the same size in both directions.
  if (aX2 < aX1) stepX = -stepX;
  if (aY2 < aY1) stepY = -stepY;

  // The colour moves down the gradient's left edge, one row per pixel.
  XGradient color{};
  XBool vertical = aGradient && aGradient->IsVertical;
  if (aGradient) {
    // Only the start values are filled in and the steps stay 0, so the worker sees one plain
    // colour. Without a gradient it gets an all-zero record, not null.
    color.R0 = aGradient->R0;
    color.G0 = aGradient->G0;
    color.B0 = aGradient->B0;
    color.A0 = aGradient->A0;
  }

  for (XInt32 i = 0; i < n; i++) {
    XInt32 px = x >> 16, py = y >> 16;
    // The clip's right and bottom edges are exclusive. Clipped pixels still advance position and
    // colour, so clipping does not change the pixels that remain.
    if (px >= aClipX1 && px < aClipX2 && py >= aClipY1 && py < aClipY2)
      aWorker(aDst, px, py, &color);
    if (vertical) {
      color.R0 += aGradient->R1;
      color.G0 += aGradient->G1;
      color.B0 += aGradient->B1;
      color.A0 += aGradient->A1;
    }
    x += stepX;
    y += stepY;
  }
}

void VqEmulateFill(XSurfaceMemory* aDst, XInt32 aX, XInt32 aY, XInt32 aWidth,
                   XInt32 aHeight, const XGradient* aGradient,
                   XInt32 aGradientX, XInt32 aGradientY, XFillWorker aWorker) {
  if (aWidth <= 0 || aHeight <= 0) return;
  void* pixel1 = aDst->Pixel1;
  void* pixel2 = aDst->Pixel2;
  // Pixel1 and Pixel2 of the caller's record serve as the row cursor and are put back at the end.
  // The worker must leave them and the pitches alone, as the next row is reached from them.
  MoveTo(aDst, aX, aY);
  RowGradient gradient(aGradient, aGradientX, aGradientY);
  for (XInt32 row = 0; row < aHeight; row++) {
    // The returned record lives inside gradient and is rewritten by NextRow, so the worker may use
    // it only during the call.
    aWorker(aDst, aWidth, gradient.Row(aGradientX));
    gradient.NextRow();
    NextRow(aDst);
  }
  aDst->Pixel1 = pixel1;
  aDst->Pixel2 = pixel2;
}

void VqEmulateCopy(XSurfaceMemory* aDst, XSurfaceMemory* aSrc, XInt32 aX,
                   XInt32 aY, XInt32 aWidth, XInt32 aHeight, XInt32 aSrcX,
                   XInt32 aSrcY, const XGradient* aGradient, XInt32 aGradientX,
                   XInt32 aGradientY, XCopyWorker aWorker) {
  if (aWidth <= 0 || aHeight <= 0) return;
  void* dst1 = aDst->Pixel1;
  void* dst2 = aDst->Pixel2;
  void* src1 = aSrc->Pixel1;
  void* src2 = aSrc->Pixel2;
  MoveTo(aDst, aX, aY);
  // Both records are moved, so aDst and aSrc must be two separate records even when they describe
  // the same surface.
  MoveTo(aSrc, aSrcX, aSrcY);
  RowGradient gradient(aGradient, aGradientX, aGradientY);
  for (XInt32 row = 0; row < aHeight; row++) {
    aWorker(aDst, aSrc, aWidth, gradient.Row(aGradientX));
    gradient.NextRow();
    NextRow(aDst);
    NextRow(aSrc);
  }
  aDst->Pixel1 = dst1;
  aDst->Pixel2 = dst2;
  aSrc->Pixel1 = src1;
  aSrc->Pixel2 = src2;
}
