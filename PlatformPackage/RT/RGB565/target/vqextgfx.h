// Target adaptation of the graphics engine to the board: engine limits, the
// two frame buffers and their flip, NATIVE, RGB565 and screen pixel buffers
// and the three drivers the PXP accelerates (or the CPU draws when the
// accelerator is switched off).
#pragma once

#include "vqextpxl_RGB565.h"
#include "vqtypes.h"

constexpr int VQ_SURFACE_PREALLOCATED = 0x01;
constexpr int VQ_SURFACE_MODIFIED_BY_CPU = 0x02;
constexpr int VQ_SURFACE_MODIFIED_BY_GA = 0x04;

// The handle of a NATIVE, RGB565 or screen surface.
struct XGfxSurface {
  XInt32 Width;
  XInt32 Height;
  XInt32 Flags;
  XInt32 BytesPerPixel;
  XInt32 Format;
  XInt32 AllocSize;
  XUInt8* Pixel; // rows are Width * BytesPerPixel bytes apart
  XInt32 OrigHeight;
  XUInt8* OrigPixel;
};
static_assert(sizeof(XGfxSurface) == 36);

struct XGfxViewport {
  XGfxSurface* FrameBuffer;  // shown
  XGfxSurface* DoubleBuffer; // drawn
};

// 1 at start; 0 makes the three drivers draw in software.
extern XBool UseGraphicsAccelerator;
// Surfaces of the last accelerator operation, null when none.
extern XGfxSurface* DstSurfaceUsedByHardware;
extern XGfxSurface* SrcSurfaceUsedByHardware;

int GfxInitGfx(void* aArgs);
XUInt32 GfxInitViewport(int aWidth, int aHeight, int aExtentX, int aExtentY,
                        int aExtentWidth, int aExtentHeight, int aOrient,
                        int aOpacity, void* aDisplay1, void* aDisplay2,
                        void* aDisplay3);
void GfxDoneViewport(XUInt32 aHandle);
XUInt32 GfxBeginUpdate(XUInt32 aHandle);
XUInt32 GfxBeginUpdateArea(XUInt32 aHandle, int aX, int aY, int aWidth,
                           int aHeight);
void GfxEndUpdate(XUInt32 aHandle, int aX, int aY, int aWidth, int aHeight);

XUInt32 GfxCreateSurface(int aFormat, int aWidth, int aHeight);
XUInt32 GfxCreateConstSurface(int aFormat, int aWidth, int aHeight,
                              XSurfaceMemory* aMemory);
void GfxDestroySurface(XUInt32 aHandle);
XUInt32 GfxLockSurface(XUInt32 aHandle, int aX, int aY, int aWidth,
                       int aHeight, int aIndex, int aCount, int aReadPixel,
                       int aWritePixel, int aReadClut, int aWriteClut,
                       XSurfaceMemory* aMemory);
void GfxUnlockSurface(XUInt32 aHandle, XUInt32 aLockHandle, int aX, int aY,
                      int aWidth, int aHeight, int aIndex, int aCount,
                      int aWritePixel, int aWriteClut);

// Screen solid fill; copies into native or screen surfaces; blends onto the
// screen. Colours are packed, top-left first.
void GfxFillDriver(XUInt32 aDstHandle, int aDstX, int aDstY, int aWidth,
                   int aHeight, int aBlend, const XUInt32* aColors);
void GfxCopyDriver(XUInt32 aDstHandle, XUInt32 aSrcHandle, int aDstX,
                   int aDstY, int aSrcX, int aSrcY, int aWidth, int aHeight,
                   int aBlend, const XUInt32* aColors);
void GfxBlendDriver(XUInt32 aDstHandle, XUInt32 aSrcHandle, int aDstX,
                    int aDstY, int aSrcX, int aSrcY, int aWidth, int aHeight,
                    int aBlend, const XUInt32* aColors);
