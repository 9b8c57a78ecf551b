// The pixel driver: gradients and the row workers that every software drawing
// operation ends in. RGB565 screen, 32-bit RGBA off-screen surfaces; the
// formats, packed colours and locked-area descriptor are in vqgfxpixel.h.
#pragma once

#include "vqgfxpixel.h"
#include "vqtypes.h"

#define VQ_DRIVER_VARIANT_RGB565 7
#define VQ_DRIVER_VARIANT_RGBA8888 1
#define VQ_PREMULTIPLY_COLOR_CHANNELS 0

inline constexpr XUInt32 VqPixelDriverVariant =
    (VQ_DRIVER_VARIANT_RGB565 << 8) | VQ_DRIVER_VARIANT_RGBA8888;

// Channel values carry 20 fraction bits. Full form (four corners): X0 left
// edge at row 0, X1 its change per row, X2 right edge at row 0, X3 its
// change per row. Row form (one row of a fill or copy): X0 the value at the
// first pixel, X1 the change per pixel.
struct XGradient {
  XInt32 R0, R1, R2, R3;
  XInt32 G0, G1, G2, G3;
  XInt32 B0, B1, B2, B3;
  XInt32 A0, A1, A2, A3;
  XInt32 Width;
  XInt32 Height;
  XInt32 InvWidth;
  XInt32 InvHeight;
  XInt32 IsVertical;
  XInt32 IsHorizontal;
};
static_assert(sizeof(XGradient) == 88);
static_assert(offsetof(XGradient, A3) == 60 &&
              offsetof(XGradient, Width) == 64);

// Bytes charged to the surface cache for off-screen surfaces.
inline constexpr int VqGetNativeSurfaceMemSize(int aWidth, int aHeight) {
  return (aWidth * aHeight + 6) * 4;
}
inline constexpr int VqGetRGB565SurfaceMemSize(int aWidth, int aHeight) {
  return (aWidth * aHeight + 10) * 2;
}

// Normalisation after a blend: entry t = ceiling(65280 / t), entry 0 = 0.
extern const XUInt16 VqColorNormTable[256];

// Set pixel: aDst points at the surface origin; the pixel at aX, aY.
typedef void (*XSetPixelWorker)(XSurfaceMemory* aDst, XInt32 aX, XInt32 aY,
                                const XGradient* aGradient);
// Fill and copy: one run of aWidth pixels from Pixel1 on; row gradient.
typedef void (*XFillWorker)(XSurfaceMemory* aDst, XInt32 aWidth,
                            const XGradient* aGradient);
typedef void (*XCopyWorker)(XSurfaceMemory* aDst, XSurfaceMemory* aSrc,
                            XInt32 aWidth, const XGradient* aGradient);
// Warp: S and T are source positions in 2^28 units of the source size,
// stepped per pixel; full gradient, evaluated in source space.
typedef void (*XWarpWorker)(XSurfaceMemory* aDst, XSurfaceMemory* aSrc,
                            XInt32 aWidth, XInt32 aS, XInt32 aT, XInt32 aSStep,
                            XInt32 aTStep, XInt32 aSrcWidth, XInt32 aSrcHeight,
                            const XGradient* aGradient);

#define VQ_DECLARE_SET_PIXEL(name)                                             \
  void name(XSurfaceMemory* aDst, XInt32 aX, XInt32 aY,                        \
            const XGradient* aGradient)
#define VQ_DECLARE_FILL(name)                                                  \
  void name(XSurfaceMemory* aDst, XInt32 aWidth, const XGradient* aGradient)
#define VQ_DECLARE_COPY(name)                                                  \
  void name(XSurfaceMemory* aDst, XSurfaceMemory* aSrc, XInt32 aWidth,         \
            const XGradient* aGradient)
#define VQ_DECLARE_WARP(name)                                                  \
  void name(XSurfaceMemory* aDst, XSurfaceMemory* aSrc, XInt32 aWidth,         \
            XInt32 aS, XInt32 aT, XInt32 aSStep, XInt32 aTStep,                \
            XInt32 aSrcWidth, XInt32 aSrcHeight, const XGradient* aGradient)

// Set pixel (lines). Solid and gradient lines share these: the line
// supplies its colour per pixel.
VQ_DECLARE_SET_PIXEL(VqSetPixelSolid);
VQ_DECLARE_SET_PIXEL(VqSetPixelSolidBlend);
VQ_DECLARE_SET_PIXEL(VqScreenSetPixelSolid);
VQ_DECLARE_SET_PIXEL(VqScreenSetPixelSolidBlend);

// Fill.
VQ_DECLARE_FILL(VqFillRowSolid);
VQ_DECLARE_FILL(VqFillRowSolidBlend);
VQ_DECLARE_FILL(VqFillRowGradient);
VQ_DECLARE_FILL(VqFillRowGradientBlend);
VQ_DECLARE_FILL(VqScreenFillRowSolid);
VQ_DECLARE_FILL(VqScreenFillRowSolidBlend);
VQ_DECLARE_FILL(VqScreenFillRowGradient);
VQ_DECLARE_FILL(VqScreenFillRowGradientBlend);

// Copy, NATIVE destination.
VQ_DECLARE_COPY(VqCopyNativeRow);
VQ_DECLARE_COPY(VqCopyNativeRowBlend);
VQ_DECLARE_COPY(VqCopyNativeRowSolid);
VQ_DECLARE_COPY(VqCopyNativeRowSolidBlend);
VQ_DECLARE_COPY(VqCopyNativeRowGradient);
VQ_DECLARE_COPY(VqCopyNativeRowGradientBlend);
VQ_DECLARE_COPY(VqCopyIndex8Row);
VQ_DECLARE_COPY(VqCopyIndex8RowBlend);
VQ_DECLARE_COPY(VqCopyIndex8RowSolid);
VQ_DECLARE_COPY(VqCopyIndex8RowSolidBlend);
VQ_DECLARE_COPY(VqCopyIndex8RowGradient);
VQ_DECLARE_COPY(VqCopyIndex8RowGradientBlend);
VQ_DECLARE_COPY(VqCopyAlpha8RowSolid);
VQ_DECLARE_COPY(VqCopyAlpha8RowSolidBlend);
VQ_DECLARE_COPY(VqCopyAlpha8RowGradient);
VQ_DECLARE_COPY(VqCopyAlpha8RowGradientBlend);
VQ_DECLARE_COPY(VqCopyRGB565Row);
VQ_DECLARE_COPY(VqCopyRGB565RowSolid);
VQ_DECLARE_COPY(VqCopyRGB565RowSolidBlend);
VQ_DECLARE_COPY(VqCopyRGB565RowGradient);
VQ_DECLARE_COPY(VqCopyRGB565RowGradientBlend);

// Copy, screen destination.
VQ_DECLARE_COPY(VqScreenCopyNativeRow);
VQ_DECLARE_COPY(VqScreenCopyNativeRowBlend);
VQ_DECLARE_COPY(VqScreenCopyNativeRowSolid);
VQ_DECLARE_COPY(VqScreenCopyNativeRowSolidBlend);
VQ_DECLARE_COPY(VqScreenCopyNativeRowGradient);
VQ_DECLARE_COPY(VqScreenCopyNativeRowGradientBlend);
VQ_DECLARE_COPY(VqScreenCopyIndex8Row);
VQ_DECLARE_COPY(VqScreenCopyIndex8RowBlend);
VQ_DECLARE_COPY(VqScreenCopyIndex8RowSolid);
VQ_DECLARE_COPY(VqScreenCopyIndex8RowSolidBlend);
VQ_DECLARE_COPY(VqScreenCopyIndex8RowGradient);
VQ_DECLARE_COPY(VqScreenCopyIndex8RowGradientBlend);
VQ_DECLARE_COPY(VqScreenCopyAlpha8RowSolid);
VQ_DECLARE_COPY(VqScreenCopyAlpha8RowSolidBlend);
VQ_DECLARE_COPY(VqScreenCopyAlpha8RowGradient);
VQ_DECLARE_COPY(VqScreenCopyAlpha8RowGradientBlend);
VQ_DECLARE_COPY(VqScreenCopyRGB565Row);
VQ_DECLARE_COPY(VqScreenCopyRGB565RowSolid);
VQ_DECLARE_COPY(VqScreenCopyRGB565RowSolidBlend);
VQ_DECLARE_COPY(VqScreenCopyRGB565RowGradient);
VQ_DECLARE_COPY(VqScreenCopyRGB565RowGradientBlend);

// Warp. Each "Solid" member is the "Gradient" member (the gradient is
// evaluated in source space and is constant for a solid colour); RGB565
// sources are opaque, so their plain member also serves blending.
#define VQ_DECLARE_WARP_FAMILY(prefix, src)                                    \
  VQ_DECLARE_WARP(prefix##src##Row);                                           \
  VQ_DECLARE_WARP(prefix##src##RowGradient);                                   \
  VQ_DECLARE_WARP(prefix##src##RowGradientBlend);                              \
  VQ_DECLARE_WARP(prefix##src##RowFilter);                                     \
  VQ_DECLARE_WARP(prefix##src##RowFilterGradient);                             \
  VQ_DECLARE_WARP(prefix##src##RowFilterGradientBlend);                        \
  inline constexpr auto& prefix##src##RowSolid = prefix##src##RowGradient;     \
  inline constexpr auto& prefix##src##RowSolidBlend =                          \
      prefix##src##RowGradientBlend;                                           \
  inline constexpr auto& prefix##src##RowFilterSolid =                         \
      prefix##src##RowFilterGradient;                                          \
  inline constexpr auto& prefix##src##RowFilterSolidBlend =                    \
      prefix##src##RowFilterGradientBlend

VQ_DECLARE_WARP_FAMILY(VqWarp, Native);
VQ_DECLARE_WARP_FAMILY(VqWarp, Index8);
VQ_DECLARE_WARP_FAMILY(VqWarp, RGB565);
VQ_DECLARE_WARP_FAMILY(VqScreenWarp, Native);
VQ_DECLARE_WARP_FAMILY(VqScreenWarp, Index8);
VQ_DECLARE_WARP_FAMILY(VqScreenWarp, RGB565);
VQ_DECLARE_WARP(VqWarpNativeRowBlend);
VQ_DECLARE_WARP(VqWarpNativeRowFilterBlend);
VQ_DECLARE_WARP(VqWarpIndex8RowBlend);
VQ_DECLARE_WARP(VqWarpIndex8RowFilterBlend);
VQ_DECLARE_WARP(VqScreenWarpNativeRowBlend);
VQ_DECLARE_WARP(VqScreenWarpNativeRowFilterBlend);
VQ_DECLARE_WARP(VqScreenWarpIndex8RowBlend);
VQ_DECLARE_WARP(VqScreenWarpIndex8RowFilterBlend);

// ALPHA8 sources have no plain or plain-blend members.
#define VQ_DECLARE_WARP_ALPHA8(prefix)                                         \
  VQ_DECLARE_WARP(prefix##Alpha8RowGradient);                                  \
  VQ_DECLARE_WARP(prefix##Alpha8RowGradientBlend);                             \
  VQ_DECLARE_WARP(prefix##Alpha8RowFilterGradient);                            \
  VQ_DECLARE_WARP(prefix##Alpha8RowFilterGradientBlend);                       \
  inline constexpr auto& prefix##Alpha8RowSolid = prefix##Alpha8RowGradient;   \
  inline constexpr auto& prefix##Alpha8RowSolidBlend =                         \
      prefix##Alpha8RowGradientBlend;                                          \
  inline constexpr auto& prefix##Alpha8RowFilterSolid =                        \
      prefix##Alpha8RowFilterGradient;                                         \
  inline constexpr auto& prefix##Alpha8RowFilterSolidBlend =                   \
      prefix##Alpha8RowFilterGradientBlend

VQ_DECLARE_WARP_ALPHA8(VqWarp);
VQ_DECLARE_WARP_ALPHA8(VqScreenWarp);

// Worker tables. The first index is the destination kind, the second (copy
// and warp) the source format VQ_PIXEL_FORMAT_NATIVE..RGB565, the last the
// task mode (VQ_TASK_MODE_MASK bits; fills, set pixel and copies use the
// mode without the high-quality bit). A null entry: no such combination.
// Combinations the accelerated drivers take are listed with the worker the
// software path of those drivers uses.
#define VQ_WORKER_NATIVE_DST 0
#define VQ_WORKER_SCREEN_DST 1

extern const XSetPixelWorker VqSetPixelWorkers[2][8];
extern const XFillWorker VqFillWorkers[2][8];
extern const XCopyWorker VqCopyWorkers[2][4][8];
// Affine and scaling warps.
extern const XWarpWorker VqWarpWorkers[2][4][16];
// Perspective warps: no linear-gradient modes (6, 7, 14, 15).
extern const XWarpWorker VqWarpPerspWorkers[2][4][16];

// Destination kind for a surface format: the screen and RGB565 surfaces
// share the 16-bit workers; -1 when no worker draws into the format.
inline constexpr int VqWorkerDstKind(int aDstFormat) {
  return aDstFormat == VQ_PIXEL_FORMAT_NATIVE ? VQ_WORKER_NATIVE_DST
         : (aDstFormat == VQ_PIXEL_FORMAT_SCREEN ||
            aDstFormat == VQ_PIXEL_FORMAT_RGB565)
             ? VQ_WORKER_SCREEN_DST
             : -1;
}

// Look-ups by formats and mode; null for combinations without a worker.
XSetPixelWorker VqGetSetPixelWorker(int aDstFormat, int aMode);
XFillWorker VqGetFillWorker(int aDstFormat, int aMode);
XCopyWorker VqGetCopyWorker(int aDstFormat, int aSrcFormat, int aMode);
XWarpWorker VqGetWarpWorker(int aDstFormat, int aSrcFormat, int aMode,
                            XBool aPerspective);
