// Target adaptation: engine limits, the frame buffer flip and the pixel
// buffers and drivers of the NATIVE, RGB565 and screen formats. The PXP
// works beside the CPU, so every CPU access to a surface it uses waits for
// it, and the data cache is cleaned or invalidated around its work.
#include "vqextgfx.h"

#include "board_config.h"
#include "board_sdk.h"
#include "vq_bsp_display.h"
#include "vq_bsp_graphics.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfx.h"
#include "vqgfxconfig.h"
#include "vqgfxsoftware.h"
#include "vqgfxtasks.h"
#include "vqobject.h"
#include "vqstring.h"

// Keeps pixels coherent between the CPU and the PXP, and swaps two frame buffers. Handles are
// record addresses. Locks and software drawing pass through PrepareCpuAccess, accelerated drawing
// through GfxSelectSurfaces; both maintain the same flags, so that a surface carries at most one
// of the CPU and GA marks. The two hardware pointers name the surfaces of the last PXP operation
// until a wait clears them. An update runs from GfxBeginUpdate, which returns the buffer not
// shown, through locks and drivers to GfxEndUpdate, which commits it.
XBool UseGraphicsAccelerator = VQ_USE_GRAPHICS_ACCELERATOR;
XGfxSurface* DstSurfaceUsedByHardware;
XGfxSurface* SrcSurfaceUsedByHardware;

// Off-screen pixels start on a cache line of their own.
constexpr XUInt32 VQ_CACHE_LINE_SIZE = 32;
// Covers both ends of the pixels: aligning the start skips up to 31 bytes, and filling up the last
// cache line takes up to 31 more, 62 together. Cache maintenance works on whole lines, so an
// invalidate on a line shared with other data could lose that data.
constexpr int PixelSlack = 64;

// aLine is the caller's __LINE__, so a report points at the check that failed, not here.
static void Report(int aLine, const char* aMessage) {
  VqReportError("vqextgfx.cpp", aLine, aMessage);
}

int GfxInitGfx(void*) {
  VqMaxSurfaceCacheSize = VQ_MAX_SURFACE_CACHE_SIZE;
  VqMaxGlyphSurfaceWidth = VQ_MAX_GLYPH_SURFACE_WIDTH;
  VqMaxGlyphSurfaceHeight = VQ_MAX_GLYPH_SURFACE_HEIGHT;
  VqMaxIssueTasks = VQ_MAX_ISSUE_TASKS;
  VqLazyLoadBitmaps = 1;
  VqLazyLoadBitmapsIfAnimatedOnly = 1;
  VqDiscardBitmaps = 1;
  VqDiscardBitmapsIfAnimatedOnly = 1;
  VqDiscardBitmapsIfNotUsedInCurrentUpdate = 0;
  VqDiscardBitmapsIfNotUsedInRecentUpdates = 0;
  // The buffers alternate, so after a swap the next update draws into the one shown before it,
  // which does not hold the latest frame.
  VqPreserveFramebufferContent = 0;
  VqMaxStringCacheSize = VQ_MAX_STRING_CACHE_SIZE;
  return 1;
}

static XGfxSurface* SurfaceOf(XUInt32 aHandle) {
  return reinterpret_cast<XGfxSurface*>(static_cast<XHandle>(aHandle));
}

static XUInt32 HandleOf(const void* aRecord) {
  // The narrowing loses nothing: a 36-byte record of seven 4-byte integers and two pointers leaves
  // 4 bytes per pointer. A null record becomes handle 0, the failure value.
  return static_cast<XUInt32>(reinterpret_cast<XHandle>(aRecord));
}

static XGfxViewport* ViewportOf(XUInt32 aHandle) {
  return reinterpret_cast<XGfxViewport*>(static_cast<XHandle>(aHandle));
}

static int PixelBytesOf(const XGfxSurface* aSurface) {
  // Counts whole rows, including any padding that a const surface has folded into its width.
  return aSurface->Height * aSurface->Width * aSurface->BytesPerPixel;
}

// The PXP is idle afterwards and holds on to no surface.
static void WaitForAccelerator() {
  VqBspGraphicsWaitForCompletion();
  DstSurfaceUsedByHardware = nullptr;
  SrcSurfaceUsedByHardware = nullptr;
}

// --- Viewport and frame buffers -------------------------------------------

static void InitFrameBuffer(XGfxSurface* aSurface, int aWidth, int aHeight,
                            void* aPixel) {
  *aSurface = XGfxSurface{};
  // The width is that of the display row, not of the application, because the row pitch is derived
  // from it.
  aSurface->Width = aWidth;
  aSurface->Height = aSurface->OrigHeight = aHeight;
  aSurface->Flags = VQ_SURFACE_PREALLOCATED;
  aSurface->BytesPerPixel = 2;
  aSurface->Format = VQ_PIXEL_FORMAT_SCREEN;
  aSurface->Pixel = aSurface->OrigPixel = static_cast<XUInt8*>(aPixel);
}

// One constant for both init and done, so the memory count returns to where it was.
constexpr int ViewportMemory =
    static_cast<int>(sizeof(XGfxViewport) + 2 * sizeof(XGfxSurface));

static void FreeViewport(XGfxViewport* aViewport) {
  VqFree(aViewport->FrameBuffer);
  VqFree(aViewport->DoubleBuffer);
  VqFree(aViewport);
}

XUInt32 GfxInitViewport(int aWidth, int aHeight, int, int, int aExtentWidth,
                        int aExtentHeight, int, int, void* aDisplay1,
                        void* aDisplay2, void*) {
  // A display row may be wider than the application, but not narrower: 800 pixels fit rows of 832.
  // The heights must be equal.
  if (aWidth > aExtentWidth || aHeight != aExtentHeight) {
    Report(__LINE__, "Size of framebuffer device (display size) does not "
                     "match with given application size!");
    return 0;
  }
  if (!aDisplay1) {
    Report(__LINE__, "Invalid framebuffer address!");
    return 0;
  }
  if (!aDisplay2) {
    Report(__LINE__, "Invalid double-buffer address!");
    return 0;
  }

  auto* viewport = static_cast<XGfxViewport*>(VqAlloc(sizeof(XGfxViewport)));
  if (viewport) {
    viewport->FrameBuffer =
        static_cast<XGfxSurface*>(VqAlloc(sizeof(XGfxSurface)));
    viewport->DoubleBuffer =
        static_cast<XGfxSurface*>(VqAlloc(sizeof(XGfxSurface)));
  }
  // Either record may have failed by itself, so the viewport is released along with whatever it
  // got.
  if (!viewport || !viewport->FrameBuffer || !viewport->DoubleBuffer) {
    if (viewport)
      FreeViewport(viewport);
    Report(__LINE__, "Could not allocate memory!");
    return 0;
  }
  InitFrameBuffer(viewport->FrameBuffer, aExtentWidth, aExtentHeight,
                  aDisplay1);
  InitFrameBuffer(viewport->DoubleBuffer, aExtentWidth, aExtentHeight,
                  aDisplay2);

  // Started last, so a failure here has just the three records to release and no memory count to
  // take back.
  if (!VqBspGraphicsInit()) {
    FreeViewport(viewport);
    Report(__LINE__, "Requested operation with graphics accelerator failed!");
    return 0;
  }
  VqCountResourcesMemory(ViewportMemory);
  return HandleOf(viewport);
}

void GfxDoneViewport(XUInt32 aHandle) {
  XGfxViewport* viewport = ViewportOf(aHandle);
  if (!viewport)
    return;
  // The PXP may still be drawing into a frame buffer; the wait also clears the pointers to records
  // about to be freed.
  WaitForAccelerator();
  VqBspGraphicsDone();
  FreeViewport(viewport);
  VqCountResourcesMemory(-ViewportMemory);
}

XUInt32 GfxBeginUpdate(XUInt32 aHandle) {
  WaitForAccelerator();
  // The buffer committed last must be on screen before the other is reused.
  VqBspDisplayWaitForCompletion();
  // This buffer is off screen from here until GfxEndUpdate swaps it to the front.
  return HandleOf(ViewportOf(aHandle)->DoubleBuffer);
}

XUInt32 GfxBeginUpdateArea(XUInt32, int, int, int, int) {
  WaitForAccelerator();
  VqBspDisplayWaitForCompletion();
  Report(__LINE__,
         "Partial screen update cannot be combined with double buffering!");
  // Partial updates are refused whatever the area, so VqBeginUpdateArea gets no surface from this
  // target and returns null.
  return 0;
}

void GfxEndUpdate(XUInt32 aHandle, int, int, int aWidth, int aHeight) {
  // Nothing changed: the buffers are not swapped, and the next begin hands out the same one again.
  if (aWidth <= 0 || aHeight <= 0)
    return;
  XGfxViewport* viewport = ViewportOf(aHandle);
  // The PXP has to finish the drawn buffer before it is committed to the display.
  VqBspGraphicsWaitForCompletion();
  XGfxSurface* front = viewport->DoubleBuffer;
  viewport->DoubleBuffer = viewport->FrameBuffer;
  viewport->FrameBuffer = front;
  DstSurfaceUsedByHardware = nullptr;
  SrcSurfaceUsedByHardware = nullptr;

  // The display reads memory, not the CPU cache, so pixels the CPU drew must be written back
  // before the commit. After PXP drawing the mark is already gone.
  if (front->Flags & VQ_SURFACE_MODIFIED_BY_CPU) {
    SCB_CleanDCache_by_Addr(reinterpret_cast<uint32_t*>(front->Pixel),
                            PixelBytesOf(front));
    front->Flags &= ~VQ_SURFACE_MODIFIED_BY_CPU;
  }
  front->Height = front->OrigHeight;
  front->Pixel = front->OrigPixel;
  // The whole buffer is shown; the area only says that something changed.
  VqBspDisplayCommitBuffer(front->Pixel, 0, 0, front->Width, front->Height);
}

// --- Surfaces -------------------------------------------------------------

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

XUInt32 GfxCreateSurface(int aFormat, int aWidth, int aHeight) {
  const int bytesPerPixel = BytesPerPixelOf(aFormat);
  const int pixelBytes = aWidth * aHeight * bytesPerPixel + PixelSlack;
  const int blockSize = static_cast<int>(sizeof(XGfxSurface)) + pixelBytes;
  auto* surface = static_cast<XGfxSurface*>(VqAllocVideo(blockSize));
  if (!surface)
    return 0;

  // The pixels share one block with the record and begin behind it.
  const XHandle pixels = reinterpret_cast<XHandle>(surface + 1);
  *surface = XGfxSurface{};
  surface->Width = aWidth;
  surface->Height = aHeight;
  surface->BytesPerPixel = bytesPerPixel;
  surface->Format = aFormat;
  // Includes the slack, so destruction can subtract exactly what was counted: 10 x 10 RGB565
  // pixels give 264 bytes, plus 36 for the record, 300 in all.
  surface->AllocSize = pixelBytes;
  // Rounds up to the next cache line: with the block at 0x1000 the record ends at 0x1024 and the
  // pixels start at 0x1040.
  surface->Pixel = reinterpret_cast<XUInt8*>(
      (pixels + VQ_CACHE_LINE_SIZE - 1) & ~XHandle(VQ_CACHE_LINE_SIZE - 1));
  surface->OrigHeight = aHeight;
  surface->OrigPixel = surface->Pixel;
  VqCountResourcesMemory(blockSize);
  return HandleOf(surface);
}

// The record keeps no pitch: rows of the memory longer than the surface
// make the record as wide as a row, so that locks and the PXP step by rows.
XUInt32 GfxCreateConstSurface(int aFormat, int aWidth, int aHeight,
                              XSurfaceMemory* aMemory) {
  if (aFormat != VQ_PIXEL_FORMAT_NATIVE && aFormat != VQ_PIXEL_FORMAT_RGB565)
    return 0;
  const int bytesPerPixel = BytesPerPixelOf(aFormat);
  // Pixels must lie side by side, rows must hold the full width, and the pitch must be a whole
  // number of pixels, or it could not be expressed as a width.
  if (!aMemory || !aMemory->Pixel1 || aMemory->Pitch1X != bytesPerPixel ||
      aMemory->Pitch1Y < aWidth * bytesPerPixel ||
      aMemory->Pitch1Y % bytesPerPixel)
    return 0;

  auto* surface =
      static_cast<XGfxSurface*>(VqAllocVideo(sizeof(XGfxSurface)));
  if (!surface)
    return 0;
  *surface = XGfxSurface{};
  // For example, RGB565 rows of 100 pixels padded to 208 bytes give a width of 104.
  surface->Width = aMemory->Pitch1Y / bytesPerPixel;
  surface->Height = aHeight;
  surface->Flags = VQ_SURFACE_PREALLOCATED;
  surface->BytesPerPixel = bytesPerPixel;
  surface->Format = aFormat;
  surface->Pixel = static_cast<XUInt8*>(aMemory->Pixel1);
  surface->OrigHeight = aHeight;
  surface->OrigPixel = surface->Pixel;
  // AllocSize stays 0, so GfxDestroySurface later takes back just the record.
  VqCountResourcesMemory(sizeof(XGfxSurface));
  return HandleOf(surface);
}

void GfxDestroySurface(XUInt32 aHandle) {
  XGfxSurface* surface = SurfaceOf(aHandle);
  if (!surface)
    return;
  // Freeing earlier would let the PXP work on released memory, and a stale pointer could match a
  // new surface at the same address.
  if (surface == DstSurfaceUsedByHardware ||
      surface == SrcSurfaceUsedByHardware)
    WaitForAccelerator();
  VqCountResourcesMemory(
      -(surface->AllocSize + static_cast<int>(sizeof(XGfxSurface))));
  // Pixels made by GfxCreateSurface go with the block; those behind a const surface stay with
  // their owner.
  VqFreeVideo(surface);
}

static void MemoryAt(XGfxSurface* aSurface, int aX, int aY,
                     XSurfaceMemory* aMemory) {
  *aMemory = XSurfaceMemory{};
  aMemory->Pixel1 = aSurface->Pixel + aSurface->BytesPerPixel *
                                          (aX + aY * aSurface->Width);
  aMemory->Pitch1X = aSurface->BytesPerPixel;
  aMemory->Pitch1Y = aSurface->Width * aSurface->BytesPerPixel;
}

// Makes the CPU's view of the surface current and records a write.
static void PrepareCpuAccess(XGfxSurface* aSurface, int aWrite) {
  // The CPU may read a surface while the PXP reads it too; any other overlap has to wait.
  if (aSurface == DstSurfaceUsedByHardware ||
      (aWrite && aSurface == SrcSurfaceUsedByHardware))
    WaitForAccelerator();
  // Follows the wait, since lines cached while the PXP still writes would be stale again. No CPU
  // writes are lost: GfxSelectSurfaces wrote them back before setting this mark.
  if (aSurface->Flags & VQ_SURFACE_MODIFIED_BY_GA) {
    SCB_InvalidateDCache_by_Addr(reinterpret_cast<uint32_t*>(aSurface->Pixel),
                                 PixelBytesOf(aSurface));
    aSurface->Flags &= ~VQ_SURFACE_MODIFIED_BY_GA;
  }
  if (aWrite)
    aSurface->Flags |= VQ_SURFACE_MODIFIED_BY_CPU;
}

XUInt32 GfxLockSurface(XUInt32 aHandle, int aX, int aY, int, int, int, int,
                       int, int aWritePixel, int, int,
                       XSurfaceMemory* aMemory) {
  XGfxSurface* surface = SurfaceOf(aHandle);
  PrepareCpuAccess(surface, aWritePixel);
  // The returned address already points at (aX, aY), while the pitches describe the whole surface.
  MemoryAt(surface, aX, aY, aMemory);
  return 1;
}

// Nothing to write back here: the CPU mark set at lock time makes GfxSelectSurfaces or
// GfxEndUpdate clean the cache when it matters.
void GfxUnlockSurface(XUInt32, XUInt32, int, int, int, int, int, int, int,
                      int) {}

// --- Drivers --------------------------------------------------------------

// Before the PXP reads or writes: CPU writes reach memory, and the CPU will
// have to drop its cached copy of the destination afterwards.
static void GfxSelectSurfaces(XGfxSurface* aDst, XGfxSurface* aSrc) {
  // A fill has no source, so the second entry may be null.
  XGfxSurface* const surfaces[2] = {aDst, aSrc};
  for (XGfxSurface* surface : surfaces)
    if (surface && (surface->Flags & VQ_SURFACE_MODIFIED_BY_CPU)) {
      SCB_CleanDCache_by_Addr(reinterpret_cast<uint32_t*>(surface->Pixel),
                              PixelBytesOf(surface));
      surface->Flags &= ~VQ_SURFACE_MODIFIED_BY_CPU;
    }
  // Marked before the operation starts; the invalidate itself is left to the next CPU access, so a
  // surface that just the PXP uses never pays for it.
  aDst->Flags |= VQ_SURFACE_MODIFIED_BY_GA;
  DstSurfaceUsedByHardware = aDst;
  SrcSurfaceUsedByHardware = aSrc;
}

// Packed colours keep red in bits 0..7; the PXP takes 0xAARRGGBB.
static XUInt32 ToArgb(XUInt32 aPacked) {
  // Alpha and green stay in place while red and blue change sides: 0xFF332211 becomes 0xFF112233.
  return (aPacked & 0xFF00FF00u) | (aPacked & 0xFFu) << 16 |
         (aPacked >> 16 & 0xFFu);
}

static void* PixelAt(const XGfxSurface* aSurface, int aX, int aY) {
  return aSurface->Pixel +
         (aX + aY * aSurface->Width) * aSurface->BytesPerPixel;
}

static int PitchOf(const XGfxSurface* aSurface) {
  return aSurface->Width * aSurface->BytesPerPixel;
}

static int ColorModeOf(const XGfxSurface* aSurface) {
  // Two bytes per pixel covers both RGB565 and the screen format.
  return aSurface->BytesPerPixel == 2 ? VQ_BSP_GRAPHICS_RGB565
                                      : VQ_BSP_GRAPHICS_ARGB8888;
}

static void SolidGradient(XUInt32 aColor, XGradient* aGradient) {
  // The software routines take a gradient, so a single colour is spread over all four corners.
  const XUInt32 colors[4] = {aColor, aColor, aColor, aColor};
  VqInitColorGradient(1, 1, colors, aGradient);
}

static void LockForCpu(XGfxSurface* aSurface, int aWrite,
                       XSurfaceMemory* aMemory) {
  PrepareCpuAccess(aSurface, aWrite);
  // Locked at the origin, because the emulation routines get the coordinates separately and an
  // offset here would count twice.
  MemoryAt(aSurface, 0, 0, aMemory);
}

static bool IsOpaque(XUInt32 aColor) {
  return (aColor >> 24) == 255;
}

// The PXP fills with the colour's red, green and blue as they are; a
// translucent colour goes over black in software, as on every other
// unblended path to the alpha-less screen.
void GfxFillDriver(XUInt32 aDstHandle, int aDstX, int aDstY, int aWidth,
                   int aHeight, int, const XUInt32* aColors) {
  XGfxSurface* dst = SurfaceOf(aDstHandle);
  // The operation is only started here; the pointers set by GfxSelectSurfaces make a later CPU
  // access wait for it.
  if (UseGraphicsAccelerator && IsOpaque(aColors[0])) {
    GfxSelectSurfaces(dst, nullptr);
    VqBspGraphicsFill(PixelAt(dst, aDstX, aDstY), PitchOf(dst), aWidth,
                      aHeight, VQ_BSP_GRAPHICS_RGB565, ToArgb(aColors[0]));
    return;
  }
  XSurfaceMemory memory;
  LockForCpu(dst, 1, &memory);
  XGradient gradient;
  SolidGradient(aColors[0], &gradient);
  VqEmulateFill(&memory, aDstX, aDstY, aWidth, aHeight, &gradient, 0, 0,
                VqScreenFillRowSolid);
}

static void CopyInSoftware(XGfxSurface* aDst, XGfxSurface* aSrc, int aDstX,
                           int aDstY, int aSrcX, int aSrcY, int aWidth,
                           int aHeight, const XUInt32* aColors,
                           XCopyWorker aWorker) {
  if (!aWorker)
    return;
  XSurfaceMemory dst;
  XSurfaceMemory src;
  // Locked for reading, so a PXP operation that merely reads the same source is not waited for.
  LockForCpu(aSrc, 0, &src);
  LockForCpu(aDst, 1, &dst);
  XGradient gradient;
  SolidGradient(aColors[0], &gradient);
  VqEmulateCopy(&dst, &src, aDstX, aDstY, aWidth, aHeight, aSrcX, aSrcY,
                &gradient, 0, 0, aWorker);
}

static XCopyWorker CopyWorkerFor(int aDstFormat, int aSrcFormat,
                                 XUInt32 aColor) {
  const bool native = aSrcFormat == VQ_PIXEL_FORMAT_NATIVE;
  if (aDstFormat == VQ_PIXEL_FORMAT_NATIVE)
    return native ? VqCopyNativeRow : VqCopyRGB565Row;
  // The choice looks at alpha alone; any value below 255 selects a Solid worker. A NATIVE
  // destination has been dealt with above, whatever the colour.
  if (IsOpaque(aColor))
    return native ? VqScreenCopyNativeRow : VqScreenCopyRGB565Row;
  return native ? VqScreenCopyNativeRowSolid : VqScreenCopyRGB565RowSolid;
}

// The PXP writes opaque pixels, composited over black; between two NATIVE
// surfaces the pixels are copied with their alpha, so in software.
static bool PxpCanCopy(const XGfxSurface* aDst, const XGfxSurface* aSrc) {
  return aDst->Format != VQ_PIXEL_FORMAT_NATIVE ||
         aSrc->Format != VQ_PIXEL_FORMAT_NATIVE;
}

void GfxCopyDriver(XUInt32 aDstHandle, XUInt32 aSrcHandle, int aDstX,
                   int aDstY, int aSrcX, int aSrcY, int aWidth, int aHeight,
                   int, const XUInt32* aColors) {
  XGfxSurface* dst = SurfaceOf(aDstHandle);
  XGfxSurface* src = SurfaceOf(aSrcHandle);
  // The software path below thus serves NATIVE to NATIVE copies always, and the other pairs when
  // the accelerator is off.
  if (UseGraphicsAccelerator && PxpCanCopy(dst, src)) {
    GfxSelectSurfaces(dst, src);
    VqBspGraphicsCopy(PixelAt(dst, aDstX, aDstY), PixelAt(src, aSrcX, aSrcY),
                      PitchOf(dst), PitchOf(src), aWidth, aHeight,
                      ColorModeOf(dst), ColorModeOf(src), ToArgb(aColors[0]));
    return;
  }
  CopyInSoftware(dst, src, aDstX, aDstY, aSrcX, aSrcY, aWidth, aHeight,
                 aColors, CopyWorkerFor(dst->Format, src->Format, aColors[0]));
}

void GfxBlendDriver(XUInt32 aDstHandle, XUInt32 aSrcHandle, int aDstX,
                    int aDstY, int aSrcX, int aSrcY, int aWidth, int aHeight,
                    int, const XUInt32* aColors) {
  XGfxSurface* dst = SurfaceOf(aDstHandle);
  XGfxSurface* src = SurfaceOf(aSrcHandle);
  if (UseGraphicsAccelerator) {
    GfxSelectSurfaces(dst, src);
    // The destination mode is fixed because blends go to the screen alone; the source may have
    // either pixel size.
    VqBspGraphicsCopyBlend(PixelAt(dst, aDstX, aDstY),
                           PixelAt(src, aSrcX, aSrcY), PitchOf(dst),
                           PitchOf(src), aWidth, aHeight,
                           VQ_BSP_GRAPHICS_RGB565, ColorModeOf(src),
                           ToArgb(aColors[0]));
    return;
  }
  // RGB565 pixels have no alpha of their own, so the colour supplies it. NATIVE pixels do, and
  // need the Solid worker just when the colour is translucent as well.
  XCopyWorker worker = VqScreenCopyRGB565RowSolidBlend;
  if (src->Format == VQ_PIXEL_FORMAT_NATIVE)
    worker = IsOpaque(aColors[0]) ? VqScreenCopyNativeRowBlend
                                  : VqScreenCopyNativeRowSolidBlend;
  CopyInSoftware(dst, src, aDstX, aDstY, aSrcX, aSrcY, aWidth, aHeight,
                 aColors, worker);
}
