// Software drawing: video memory, INDEX8 and ALPHA8 surfaces, four-corner
// gradients, and the emulation of lines, fills, copies, warps and polygons
// on top of the pixel driver's row workers.
#pragma once

#include "vqextpxl_RGB565.h"
#include "vqtypes.h"

// Pixel memory of surfaces: retries after reclaiming, reports error 41.
void* VqAllocVideo(int aSize);
void VqFreeVideo(void* aMemory);

// Driver handle of an INDEX8 surface. A created surface is one block: this
// record, the 256-entry CLUT, then the pixels with pitch = width.
struct XIndex8Surface {
  XInt32 Width;
  XInt32 Height;
  XUInt8* Pixel;
  XUInt32* Clut;
  XInt32 Pitch;
  XInt32 Const;
};
static_assert(sizeof(XIndex8Surface) == 24);

// Driver handle of an ALPHA8 surface: this record, then the pixels.
struct XAlpha8Surface {
  XInt32 Width;
  XInt32 Height;
  XUInt8* Pixel;
  XInt32 Pitch;
  XInt32 Const;
};
static_assert(sizeof(XAlpha8Surface) == 20);

XHandle VqCreateIndex8Surface(XInt32 aWidth, XInt32 aHeight);
XHandle VqCreateConstIndex8Surface(XInt32 aWidth, XInt32 aHeight,
                                   const XSurfaceMemory* aMemory);
void VqDestroyIndex8Surface(XHandle aHandle);
int VqGetIndex8SurfaceMemory(XHandle aHandle, XInt32 aX, XInt32 aY,
                             XInt32 aIndex, XInt32 aWriteAccess,
                             XSurfaceMemory* aMemory);
inline constexpr int VqGetIndex8SurfaceMemSize(int aWidth, int aHeight) {
  return aWidth * aHeight + 1048;
}

XHandle VqCreateAlpha8Surface(XInt32 aWidth, XInt32 aHeight);
XHandle VqCreateConstAlpha8Surface(XInt32 aWidth, XInt32 aHeight,
                                   const XSurfaceMemory* aMemory);
void VqDestroyAlpha8Surface(XHandle aHandle);
int VqGetAlpha8SurfaceMemory(XHandle aHandle, XInt32 aX, XInt32 aY,
                             XInt32 aIndex, XInt32 aWriteAccess,
                             XSurfaceMemory* aMemory);
inline constexpr int VqGetAlpha8SurfaceMemSize(int aWidth, int aHeight) {
  return aWidth * aHeight + 20;
}

// Full gradient over aWidth x aHeight from the packed colours top-left,
// top-right, bottom-right, bottom-left. The opacity form keeps only alpha.
void VqInitColorGradient(XInt32 aWidth, XInt32 aHeight, const XUInt32* aColors,
                         XGradient* aGradient);
void VqInitOpacityGradient(XInt32 aWidth, XInt32 aHeight,
                           const XUInt32* aColors, XGradient* aGradient);
// Packed colour at a position of a full gradient (clamped to its area).
XUInt32 VqGetColorFromGradient(const XGradient* aGradient, XInt32 aX,
                               XInt32 aY);
// Alpha in bits 24..31 only.
XUInt32 VqGetOpacityFromGradient(const XGradient* aGradient, XInt32 aX,
                                 XInt32 aY);

// The emulation. Clip rectangles are half-open. The memories' pixel
// pointers move while a call works and are restored before it returns. A
// null gradient stands for transparent black.
void VqEmulateLine(XSurfaceMemory* aDst, XInt32 aX1, XInt32 aY1, XInt32 aX2,
                   XInt32 aY2, XInt32 aClipX1, XInt32 aClipY1, XInt32 aClipX2,
                   XInt32 aClipY2, const XGradient* aGradient,
                   XSetPixelWorker aWorker);
void VqEmulateFill(XSurfaceMemory* aDst, XInt32 aX, XInt32 aY, XInt32 aWidth,
                   XInt32 aHeight, const XGradient* aGradient,
                   XInt32 aGradientX, XInt32 aGradientY, XFillWorker aWorker);
void VqEmulateCopy(XSurfaceMemory* aDst, XSurfaceMemory* aSrc, XInt32 aX,
                   XInt32 aY, XInt32 aWidth, XInt32 aHeight, XInt32 aSrcX,
                   XInt32 aSrcY, const XGradient* aGradient, XInt32 aGradientX,
                   XInt32 aGradientY, XCopyWorker aWorker);
// Corners in 1/8 pixel (x, y) and 16.16 (w): P1 takes the source's
// top-left, P2 top-right, P3 bottom-right, P4 bottom-left.
void VqEmulateWarp(XSurfaceMemory* aDst, XSurfaceMemory* aSrc, XInt32 aX1,
                   XInt32 aY1, XInt32 aW1, XInt32 aX2, XInt32 aY2, XInt32 aW2,
                   XInt32 aX3, XInt32 aY3, XInt32 aW3, XInt32 aX4, XInt32 aY4,
                   XInt32 aW4, XInt32 aSrcX, XInt32 aSrcY, XInt32 aSrcWidth,
                   XInt32 aSrcHeight, XInt32 aClipX1, XInt32 aClipY1,
                   XInt32 aClipX2, XInt32 aClipY2, const XGradient* aGradient,
                   XWarpWorker aWorker);

// Edge list: sub-paths, each a count N > 0 and N + 1 points (x, y in 1/16
// pixel, destination coordinates); a value <= 0 ends the list.
void VqEmulateFillPolygon(XSurfaceMemory* aDst, const XInt32* aEdges, XInt32 aX,
                          XInt32 aY, XInt32 aWidth, XInt32 aHeight,
                          XBool aAntialiased, XBool aNonZero,
                          const XGradient* aGradient, XInt32 aGradientX,
                          XInt32 aGradientY, XCopyWorker aWorker);
// Coverage straight into an ALPHA8 destination (rows from aX, aY on); the
// origins in 1/16 pixel say where the area lies in edge coordinates.
// Uncovered pixels are not written.
void VqRasterAlpha8Polygon(XSurfaceMemory* aDst, const XInt32* aEdges,
                           XInt32 aX, XInt32 aY, XInt32 aWidth, XInt32 aHeight,
                           XInt32 aOriginX, XInt32 aOriginY, XBool aAntialiased,
                           XBool aNonZero);
