// NATIVE, RGB565 and screen pixel buffers and the three "accelerated"
// drivers, drawn by the CPU: what the target adaptation does with its
// accelerator switched off. The display adaptation replaces this file.
#include "vqextgfx_software.h"

#include "vqextrte.h"
#include "vqgfxdriver.h"
#include "vqobject.h"

// Off-screen pixels start on a cache line of their own.
constexpr XUInt32 CacheLineSize = 32;
// Rounding the pixel start up to a cache line uses at most 31 of these bytes, so the last row
// still fits in the block.
constexpr int PixelSlack = 64;

static int BytesPerPixelOf(int aFormat) {
  switch (aFormat) {
  case VQ_PIXEL_FORMAT_NATIVE:
    return 4;
  case VQ_PIXEL_FORMAT_SCREEN:
  case VQ_PIXEL_FORMAT_RGB565:
    return 2;
  default:
    return 0;
  }
}

// A handle is simply the surface's address as a 32-bit number, so 0 gives nullptr. Callers that
// skip the null test need a live handle.
static XGfxSurface* SurfaceOf(XUInt32 aHandle) {
  return reinterpret_cast<XGfxSurface*>(static_cast<XHandle>(aHandle));
}

static XUInt32 HandleOf(XGfxSurface* aSurface) {
  return static_cast<XUInt32>(reinterpret_cast<XHandle>(aSurface));
}

// Header and pixels share one block, so a single free releases both. A 10 by 4 NATIVE surface asks
// for 10 * 4 * 4 + 64 = 224 bytes behind the header. Returns 0 when the allocation fails.
XUInt32 GfxCreateSurface(int aFormat, int aWidth, int aHeight) {
  const int bytesPerPixel = BytesPerPixelOf(aFormat);
  const int pixelBytes = aWidth * aHeight * bytesPerPixel + PixelSlack;
  const int blockSize = static_cast<int>(sizeof(XGfxSurface)) + pixelBytes;
  auto* surface = static_cast<XGfxSurface*>(VqAllocVideo(blockSize));
  if (!surface)
    return 0;

  const XHandle pixels = reinterpret_cast<XHandle>(surface + 1);
  *surface = XGfxSurface{};
  surface->Width = aWidth;
  surface->Height = aHeight;
  surface->BytesPerPixel = bytesPerPixel;
  surface->Format = aFormat;
  // Counts the slack but not the header, which GfxDestroySurface adds back so that the resource
  // count returns to where it was.
  surface->AllocSize = pixelBytes;
  // Rounds up to the next multiple of 32: 0x1014 + 31 = 0x1033, masked to 0x1020.
  surface->Pixel = reinterpret_cast<XUInt8*>((pixels + CacheLineSize - 1) &
                                             ~XHandle(CacheLineSize - 1));
  surface->OrigHeight = aHeight;
  surface->OrigPixel = surface->Pixel;
  VqCountResourcesMemory(blockSize);
  return HandleOf(surface);
}

// Wraps pixels owned by the caller, which must stay valid as long as the surface is used. Only the
// header is allocated, and AllocSize stays 0, so destroying the surface uncounts and frees the
// header alone.
XUInt32 GfxCreateConstSurface(int aFormat, int aWidth, int aHeight,
                              XSurfaceMemory* aMemory) {
  // SCREEN is refused here, although GfxCreateSurface accepts it.
  if (aFormat != VQ_PIXEL_FORMAT_NATIVE && aFormat != VQ_PIXEL_FORMAT_RGB565)
    return 0;
  const int bytesPerPixel = BytesPerPixelOf(aFormat);
  if (!aMemory || !aMemory->Pixel1 || aMemory->Pitch1X != bytesPerPixel ||
      aMemory->Pitch1Y < aWidth * bytesPerPixel)
    return 0;

  auto* surface =
      static_cast<XGfxSurface*>(VqAllocVideo(sizeof(XGfxSurface)));
  if (!surface)
    return 0;
  *surface = XGfxSurface{};
  surface->Width = aWidth;
  surface->Height = aHeight;
  surface->Flags = VQ_SURFACE_PREALLOCATED;
  surface->BytesPerPixel = bytesPerPixel;
  surface->Format = aFormat;
  surface->Pixel = static_cast<XUInt8*>(aMemory->Pixel1);
  surface->OrigHeight = aHeight;
  surface->OrigPixel = surface->Pixel;
  VqCountResourcesMemory(sizeof(XGfxSurface));
  return HandleOf(surface);
}

void GfxDestroySurface(XUInt32 aHandle) {
  XGfxSurface* surface = SurfaceOf(aHandle);
  if (!surface)
    return;
  // AllocSize lives in the block itself, so it has to be read before the block is freed.
  VqCountResourcesMemory(
      -(surface->AllocSize + static_cast<int>(sizeof(XGfxSurface))));
  VqFreeVideo(surface);
}

// Rows are addressed as tightly packed. With a width of 100 at 2 bytes per pixel, (3, 2) lies 2 *
// (3 + 2 * 100) = 406 bytes in, and the row pitch is 200.
static void MemoryAt(XGfxSurface* aSurface, int aX, int aY,
                     XSurfaceMemory* aMemory) {
  *aMemory = XSurfaceMemory{};
  aMemory->Pixel1 = aSurface->Pixel + aSurface->BytesPerPixel *
                                          (aX + aY * aSurface->Width);
  aMemory->Pitch1X = aSurface->BytesPerPixel;
  aMemory->Pitch1Y = aSurface->Width * aSurface->BytesPerPixel;
}

// Hands out a pointer straight into the surface's pixels without a copy, which leaves
// GfxUnlockSurface nothing to write back.
XUInt32 GfxLockSurface(XUInt32 aHandle, int aX, int aY, int, int, int, int,
                       int, int aWritePixel, int, int,
                       XSurfaceMemory* aMemory) {
  XGfxSurface* surface = SurfaceOf(aHandle);
  if (aWritePixel)
    surface->Flags |= VQ_SURFACE_MODIFIED_BY_CPU;
  MemoryAt(surface, aX, aY, aMemory);
  return 1;
}

void GfxUnlockSurface(XUInt32, XUInt32, int, int, int, int, int, int, int,
                      int) {}

// The row workers take their colour from a gradient, so a single colour becomes one with four
// equal corners.
static void SolidGradient(XUInt32 aColor, XGradient* aGradient) {
  const XUInt32 colors[4] = {aColor, aColor, aColor, aColor};
  VqInitColorGradient(1, 1, colors, aGradient);
}

void GfxFillDriver(XUInt32 aDstHandle, int aDstX, int aDstY, int aWidth,
                   int aHeight, int, const XUInt32* aColors) {
  XSurfaceMemory dst;
  // Taken at 0, 0 because VqEmulateFill receives the destination position itself.
  MemoryAt(SurfaceOf(aDstHandle), 0, 0, &dst);
  XGradient gradient;
  SolidGradient(aColors[0], &gradient);
  VqEmulateFill(&dst, aDstX, aDstY, aWidth, aHeight, &gradient, 0, 0,
                VqScreenFillRowSolid);
}

static void CopyWith(XUInt32 aDstHandle, XUInt32 aSrcHandle, int aDstX,
                     int aDstY, int aSrcX, int aSrcY, int aWidth, int aHeight,
                     const XUInt32* aColors, XCopyWorker aWorker) {
  if (!aWorker)
    return;
  XSurfaceMemory dst;
  XSurfaceMemory src;
  MemoryAt(SurfaceOf(aDstHandle), 0, 0, &dst);
  MemoryAt(SurfaceOf(aSrcHandle), 0, 0, &src);
  XGradient gradient;
  SolidGradient(aColors[0], &gradient);
  VqEmulateCopy(&dst, &src, aDstX, aDstY, aWidth, aHeight, aSrcX, aSrcY,
                &gradient, 0, 0, aWorker);
}

// Alpha sits in the top byte: 0xFF000000 is opaque, 0x80FFFFFF is not.
static bool IsOpaque(XUInt32 aColor) {
  return (aColor >> 24) == 255;
}

// A NATIVE destination ignores the colour. For the others only its alpha decides between the plain
// and the Solid workers.
static XCopyWorker CopyWorkerFor(int aDstFormat, int aSrcFormat,
                                 XUInt32 aColor) {
  const bool native = aSrcFormat == VQ_PIXEL_FORMAT_NATIVE;
  if (aDstFormat == VQ_PIXEL_FORMAT_NATIVE)
    return native ? VqCopyNativeRow : VqCopyRGB565Row;
  if (IsOpaque(aColor))
    return native ? VqScreenCopyNativeRow : VqScreenCopyRGB565Row;
  return native ? VqScreenCopyNativeRowSolid : VqScreenCopyRGB565RowSolid;
}

void GfxCopyDriver(XUInt32 aDstHandle, XUInt32 aSrcHandle, int aDstX,
                   int aDstY, int aSrcX, int aSrcY, int aWidth, int aHeight,
                   int, const XUInt32* aColors) {
  // Both formats are read through the handles before CopyWith runs, so neither handle may be 0.
  CopyWith(aDstHandle, aSrcHandle, aDstX, aDstY, aSrcX, aSrcY, aWidth,
           aHeight, aColors,
           CopyWorkerFor(SurfaceOf(aDstHandle)->Format,
                         SurfaceOf(aSrcHandle)->Format, aColors[0]));
}

void GfxBlendDriver(XUInt32 aDstHandle, XUInt32 aSrcHandle, int aDstX,
                    int aDstY, int aSrcX, int aSrcY, int aWidth, int aHeight,
                    int, const XUInt32* aColors) {
  // An RGB565 source keeps this worker whatever the colour's alpha; only NATIVE sources have a
  // separate one for opaque colours.
  XCopyWorker worker = VqScreenCopyRGB565RowSolidBlend;
  if (SurfaceOf(aSrcHandle)->Format == VQ_PIXEL_FORMAT_NATIVE)
    worker = IsOpaque(aColors[0]) ? VqScreenCopyNativeRowBlend
                                  : VqScreenCopyNativeRowSolidBlend;
  CopyWith(aDstHandle, aSrcHandle, aDstX, aDstY, aSrcX, aSrcY, aWidth,
           aHeight, aColors, worker);
}
