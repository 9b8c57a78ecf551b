// The graphics engine as the framework sees it: engine start and stop, the
// viewport and its screen updates, bitmaps and the drawing operations that
// record tasks into their destination's issue.
#pragma once

#include <stddef.h>

#include "vqextbmp_RGB565.h"
#include "vqgfxcore.h"
#include "vqtypes.h"

// One frame of a bitmap inside one of its surfaces.
struct XBitmapFrame {
  XSurface* Surface; // null while not loaded or discarded
  XPoint Origin;     // top-left pixel inside Surface
  XRect OpaqueRect;  // relative to the frame; empty when unknown
};
static_assert(sizeof(XBitmapFrame) == 28);

// One block: this header, the surface table, the frames, the mapping.
struct XBitmap {
  XInt32 Format;
  XPoint FrameSize;
  XInt32 FrameDelay;
  XInt32 NoOfFrames;
  XInt32 NoOfVirtFrames;
  XUInt16* Mapping; // virtual to real frame numbers, or null
  const XBmpRes* Resource;
  XBitmapFrame* Frames;
  XInt32 NoOfSurfaces;
  XSurface** Surfaces;
};
static_assert(sizeof(XBitmap) == 44);
static_assert(offsetof(XBitmap, Mapping) == 24 &&
              offsetof(XBitmap, Frames) == 32 &&
              offsetof(XBitmap, Surfaces) == 40);

struct XBitmapLockRecord {
  void* Pixel1;
  XInt32 Pitch1X;
  XInt32 Pitch1Y;
  void* Pixel2;
  XInt32 Pitch2X;
  XInt32 Pitch2Y;
  // Private to the engine.
  XSurfaceLockRecord Lock;
  XSurface* Surface;
};
static_assert(sizeof(XBitmapLockRecord) == 76);

struct XViewport;
typedef void (*XViewportProc)(XViewport* aViewport, XUInt32 aHandle,
                              void* aDisplay1, void* aDisplay2,
                              void* aDisplay3, XRect aArea);

struct XViewport {
  XPoint Size;
  XBitmap Bitmap;
  XBitmapFrame Frames;
  XSurface* Surfaces;
  XSurface Surface;
  XRect UpdateArea;
  XBool Valid;
  XViewportProc Proc;
  void* Display1;
  void* Display2;
  void* Display3;
  XUInt32 Handle;
};
static_assert(offsetof(XViewport, Surface) == 84);
static_assert(sizeof(XViewport) == 184);

// Engine configuration, stored by GfxInitGfx.
extern XInt32 VqLazyLoadBitmaps;
extern XInt32 VqLazyLoadBitmapsIfAnimatedOnly;
extern XInt32 VqDiscardBitmaps;
extern XInt32 VqDiscardBitmapsIfAnimatedOnly;
extern XInt32 VqDiscardBitmapsIfNotUsedInCurrentUpdate;
extern XInt32 VqDiscardBitmapsIfNotUsedInRecentUpdates;
extern XInt32 VqPreserveFramebufferContent;
extern XInt32 VqFullOffScreenBufferUpdate;
// Completed screen updates; surfaces stamp their last use with it.
extern XInt32 VqUpdateCycle;
extern XBool VqPrintGfxTasks;

// Engine start and stop.
int VqInitGraphicsEngine(void* aArgs);
void VqDoneGraphicsEngine();
void VqEnableGfxTaskTracing(XBool aEnable);

// Viewport and screen update.
XViewport* VqInitViewport(XPoint aSize, XRect aExtent, int aOrientation,
                          int aOpacity, void* aDisplay1, void* aDisplay2,
                          void* aDisplay3, XViewportProc aViewportProc);
void VqDoneViewport(XViewport* aViewport);
int VqConfigViewport(XViewport* aViewport, XPoint aPos);
XBitmap* VqBeginUpdate(XViewport* aViewport);
XBitmap* VqBeginUpdateArea(XViewport* aViewport, XRect aArea);
void VqEndUpdate(XViewport* aViewport, XRect aArea);

// User colours of palette screens: this screen has none.
XUInt32 VqIndexToColor(XInt32 aIndex);
XInt32 VqColorToIndex(XColor aColor);
XInt32 VqAllocUserColor(XColor aColor);
void VqFreeUserColor(XInt32 aIndex);
void VqSetUserColor(XInt32 aIndex, XColor aColor);
XInt32 VqFindUserColor(XColor aColor);

// Bitmaps.
XBitmap* VqCreateBitmap(int aFormat, XPoint aFrameSize, XInt32 aFrameDelay,
                        XInt32 aNoOfFrames);
XBitmap* VqLoadBitmap(const XBmpRes* aResource);
void VqFreeBitmap(XBitmap* aBitmap);
XBitmapLockRecord* VqLockBitmap(XBitmap* aBitmap, XInt32 aFrameNo,
                                XRect aArea, XBool aRead, XBool aWrite);
void VqUnlockBitmap(XBitmapLockRecord* aLock);
void VqModifyBitmapPalette(XBitmap* aBitmap, XInt32 aIndex, XInt32 aCount,
                           const XColor* aColors);
void VqFlushBitmap(XBitmap* aBitmap);
// The frame of a virtual frame number, loading its surface when needed;
// null for no such frame. Used by paths and text too.
XBitmapFrame* GetBitmapFrame(XBitmap* aBitmap, XInt32 aFrameNo);

// Drawing operations. Clip and rectangles in destination frame coordinates.
void VqFillRectangle(XBitmap* aDst, XInt32 aDstFrameNo, XRect aClipRect,
                     XRect aDstRect, XColor aColorTL, XColor aColorTR,
                     XColor aColorBR, XColor aColorBL, XBool aBlend);
void VqDrawBorder(XBitmap* aDst, XInt32 aDstFrameNo, XRect aClipRect,
                  XRect aDstRect, XInt32 aEdgeWidth, XColor aColorTL,
                  XColor aColorTR, XColor aColorBR, XColor aColorBL,
                  XBool aBlend);
void VqDrawLine(XBitmap* aDst, XInt32 aDstFrameNo, XRect aClipRect,
                XPoint aDstPos1, XPoint aDstPos2, XColor aColor1,
                XColor aColor2, XBool aBlend);
void VqCopyBitmap(XBitmap* aDst, XBitmap* aSrc, XInt32 aDstFrameNo,
                  XInt32 aSrcFrameNo, XRect aClipRect, XRect aDstRect,
                  XPoint aSrcPos, XColor aColorTL, XColor aColorTR,
                  XColor aColorBR, XColor aColorBL, XBool aBlend);
void VqTileBitmap(XBitmap* aDst, XBitmap* aSrc, XInt32 aDstFrameNo,
                  XInt32 aSrcFrameNo, XRect aClipRect, XRect aDstRect,
                  XRect aSrcRect, XPoint aSrcPos, XColor aColorTL,
                  XColor aColorTR, XColor aColorBR, XColor aColorBL,
                  XBool aBlend);
void VqWarpBitmap(XBitmap* aDst, XBitmap* aSrc, XInt32 aDstFrameNo,
                  XInt32 aSrcFrameNo, XFloat aDstX1, XFloat aDstY1,
                  XFloat aDstW1, XFloat aDstX2, XFloat aDstY2, XFloat aDstW2,
                  XFloat aDstX3, XFloat aDstY3, XFloat aDstW3, XFloat aDstX4,
                  XFloat aDstY4, XFloat aDstW4, XRect aClipRect,
                  XRect aSrcRect, XColor aColor1, XColor aColor2,
                  XColor aColor3, XColor aColor4, XBool aBlend,
                  XBool aFilter);
void VqDrawBitmapFrame(XBitmap* aDst, XBitmap* aSrc, XInt32 aDstFrameNo,
                       XInt32 aSrcFrameNo, XRect aClipRect, XRect aDstRect,
                       XRect aSrcRect, XBool aDrawLeftEdge,
                       XBool aDrawTopEdge, XBool aDrawRightEdge,
                       XBool aDrawBottomEdge, XBool aDrawInterior,
                       XColor aColorTL, XColor aColorTR, XColor aColorBR,
                       XColor aColorBL, XBool aBlend);

// Paths (vqgfxpath.h). The path's (0, 0) lands on the destination
// rectangle's top-left plus the offset, or with flip y on its bottom-left,
// y growing upwards. Fill rule 0 is even-odd, 1 non-zero; strokes are
// filled non-zero. The bitmaps are new one-frame Alpha8 coverage masks of
// the given size, or null.
struct XPath;
void VqFillPath(XBitmap* aDst, XPath* aPath, XInt32 aDstFrameNo,
                XRect aClipRect, XRect aDstRect, XBool aFlipY, XPoint aOffset,
                XColor aColorTL, XColor aColorTR, XColor aColorBR,
                XColor aColorBL, XBool aBlend, XBool aAntialiased,
                XInt32 aFillRule);
void VqStrokePath(XBitmap* aDst, XPath* aPath, XInt32 aDstFrameNo,
                  XRect aClipRect, XRect aDstRect, XBool aFlipY,
                  XPoint aOffset, XFloat aWidth, XInt32 aStyle,
                  XFloat aMiterLimit, XColor aColorTL, XColor aColorTR,
                  XColor aColorBR, XColor aColorBL, XBool aBlend,
                  XBool aAntialiased);
XBitmap* VqGetBitmapFromFillPath(XPoint aSize, XPath* aPath, XBool aFlipY,
                                 XPoint aOffset, XBool aAntialiased,
                                 XBool aNonZero);
XBitmap* VqGetBitmapFromStrokePath(XPoint aSize, XPath* aPath, XBool aFlipY,
                                   XPoint aOffset, XFloat aWidth,
                                   XInt32 aStyle, XFloat aMiterLimit,
                                   XBool aAntialiased);

// Error codes of this layer.
constexpr int VQ_ERROR_INIT_GFX = 101;
constexpr int VQ_ERROR_INIT_GFX_CORE = 105;
constexpr int VQ_ERROR_INIT_BMP = 106;
constexpr int VQ_ERROR_INIT_FNT = 107;
constexpr int VQ_ERROR_INIT_BIDI = 108;
constexpr int VQ_ERROR_INIT_ATTR_TEXT = 109;
constexpr int VQ_ERROR_INIT_GFX_TASKS = 110;
