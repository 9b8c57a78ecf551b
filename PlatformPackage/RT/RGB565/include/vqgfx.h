// The graphics engine as the class library and the application see it:
// engine start and stop, the viewport and its screen updates, bitmaps and the
// drawing operations. Drawing only checks, clips and records a task in the
// destination's issue; pixels change when the issue is flushed (at the end
// of the update, or when a bitmap is locked or flushed). Engine records are
// owned by whoever created them and freed by the matching Vq...Free or Done.
#pragma once

#include <stddef.h>

#include "vqextbmp_RGB565.h"
#include "vqgfxerrors.h"
#include "vqgfxrecords.h"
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

// Engine start and stop.
// Starts the display adaptation, surfaces, resource access, bidi, text flow
// and tasks; aArgs goes to the display adaptation. 1 on success, else 0 with
// everything undone (errors 101, 105 to 110).
int VqInitGraphicsEngine(void* aArgs);
// Stops what VqInitGraphicsEngine started; engine records must be freed first.
void VqDoneGraphicsEngine();
// Stores the tracing flag; tracing is not built in (error 190 every call).
void VqEnableGfxTaskTracing(XBool aEnable);

// Configuration words the class library reads, stored by the display
// adaptation at engine start (both 0 on this board).
// Non-zero: the frame buffer keeps its content between updates, so the root
// need not redraw the previous update's regions into the other buffer.
extern XInt32 VqPreserveFramebufferContent;
// Non-zero: a buffered group redraws its whole buffer on any change.
extern XInt32 VqFullOffScreenBufferUpdate;

// Viewport and screen update.
// A viewport of aSize pixels over the display area aExtent; aOpacity is
// clamped to 0..255, aDisplay1..3 and aViewportProc are handed to the
// display and called back at each VqEndUpdate. Null on errors 149, 26, 150.
XViewport* VqInitViewport(XPoint aSize, XRect aExtent, int aOrientation,
                          int aOpacity, void* aDisplay1, void* aDisplay2,
                          void* aDisplay3, XViewportProc aViewportProc);
// Ends an update in progress and frees the viewport; null is ignored.
void VqDoneViewport(XViewport* aViewport);
// Ends an update in progress; moving the viewport is not supported: 0.
int VqConfigViewport(XViewport* aViewport, XPoint aPos);
// Starts an update of the whole screen: the back buffer as a one-frame
// screen bitmap, owned by the viewport and valid until VqEndUpdate. Null on
// errors 151, 154.
XBitmap* VqBeginUpdate(XViewport* aViewport);
// As VqBeginUpdate for the part of aArea on the screen; null for an empty
// area or on errors 152, 155 (this double-buffered display always refuses).
XBitmap* VqBeginUpdateArea(XViewport* aViewport, XRect aArea);
// Completes the update's drawing, shows the buffer and calls the viewport
// procedure with the part of aArea inside the update (error 153: no update).
void VqEndUpdate(XViewport* aViewport, XRect aArea);

// User colours of palette screens: this screen has none. Each returns 0 or
// does nothing.
XUInt32 VqIndexToColor(XInt32 aIndex);
XInt32 VqColorToIndex(XColor aColor);
XInt32 VqAllocUserColor(XColor aColor);
void VqFreeUserColor(XInt32 aIndex);
void VqSetUserColor(XInt32 aIndex, XColor aColor);
XInt32 VqFindUserColor(XColor aColor);

// Bitmaps. Frame numbers count the animation sequence (virtual frames).
// A bitmap of aNoOfFrames frames of aFrameSize pixels in format aFormat
// (NATIVE, INDEX8, ALPHA8 or RGB565), aFrameDelay ms apart; the caller owns
// it. Null on errors 123, 179, 34, 320 (after 111 to 114).
XBitmap* VqCreateBitmap(int aFormat, XPoint aFrameSize, XInt32 aFrameDelay,
                        XInt32 aNoOfFrames);
// A read-only bitmap over a constant resource, which must outlive it; frames
// load on first use. Null on errors 132 to 134, 179, 34, 321.
XBitmap* VqLoadBitmap(const XBmpRes* aResource);
// Frees the bitmap and gives up its surfaces (pending drawing keeps them
// until it ran); null is ignored.
void VqFreeBitmap(XBitmap* aBitmap);
// Direct pixel access to aArea of a frame (cut at its right and bottom) once
// its pending drawing completed; the record is the caller's until
// VqUnlockBitmap. Null for an empty area or on errors 143, 137, 24.
XBitmapLockRecord* VqLockBitmap(XBitmap* aBitmap, XInt32 aFrameNo,
                                XRect aArea, XBool aRead, XBool aWrite);
// Gives the pixels back and frees the lock record; null is ignored.
void VqUnlockBitmap(XBitmapLockRecord* aLock);
// Sets aCount colour table entries from aIndex in every frame of a created
// INDEX8 bitmap. Errors 144, 145, 317, 319, 138 change nothing (further).
void VqModifyBitmapPalette(XBitmap* aBitmap, XInt32 aIndex, XInt32 aCount,
                           const XColor* aColors);
// Completes the drawing pending into or from the bitmap; null is ignored.
void VqFlushBitmap(XBitmap* aBitmap);

// Drawing operations. Clip and rectangles in destination frame coordinates,
// Point2 exclusive; colours top-left, top-right, bottom-right, bottom-left;
// aBlend blends by alpha instead of replacing. The destination is a screen
// or NATIVE frame of a bitmap not loaded from a resource. Each reports its
// destination and source errors (error codes in docs/errors.md under its
// name) and then draws nothing; what clips to nothing is no error.
// A rectangle, solid or with a four-corner gradient (errors 156, 341, 124).
void VqFillRectangle(XBitmap* aDst, XInt32 aDstFrameNo, XRect aClipRect,
                     XRect aDstRect, XColor aColorTL, XColor aColorTR,
                     XColor aColorBR, XColor aColorBL, XBool aBlend);
// A frame aEdgeWidth pixels wide inside aDstRect, as up to four fills.
void VqDrawBorder(XBitmap* aDst, XInt32 aDstFrameNo, XRect aClipRect,
                  XRect aDstRect, XInt32 aEdgeWidth, XColor aColorTL,
                  XColor aColorTR, XColor aColorBR, XColor aColorBL,
                  XBool aBlend);
// A one-pixel line from aDstPos1 to aDstPos2, its end point excluded,
// coloured from aColor1 to aColor2 (errors 159, 347, 130).
void VqDrawLine(XBitmap* aDst, XInt32 aDstFrameNo, XRect aClipRect,
                XPoint aDstPos1, XPoint aDstPos2, XColor aColor1,
                XColor aColor2, XBool aBlend);
// aDstRect from the source frame at aSrcPos on, modulated by the colours
// (errors 160, 344, 163, 127).
void VqCopyBitmap(XBitmap* aDst, XBitmap* aSrc, XInt32 aDstFrameNo,
                  XInt32 aSrcFrameNo, XRect aClipRect, XRect aDstRect,
                  XPoint aSrcPos, XColor aColorTL, XColor aColorTR,
                  XColor aColorBR, XColor aColorBL, XBool aBlend);
// aDstRect covered with copies of aSrcRect, scrolled by aSrcPos (errors
// 161, 345, 164, 128).
void VqTileBitmap(XBitmap* aDst, XBitmap* aSrc, XInt32 aDstFrameNo,
                  XInt32 aSrcFrameNo, XRect aClipRect, XRect aDstRect,
                  XRect aSrcRect, XPoint aSrcPos, XColor aColorTL,
                  XColor aColorTR, XColor aColorBR, XColor aColorBL,
                  XBool aBlend);
// aSrcRect mapped onto the quad of corners 1 (source top-left) to 4,
// clockwise, with perspective weights W; aFilter interpolates bilinearly
// (errors 162, 346, 165, 166, 189, 129).
void VqWarpBitmap(XBitmap* aDst, XBitmap* aSrc, XInt32 aDstFrameNo,
                  XInt32 aSrcFrameNo, XFloat aDstX1, XFloat aDstY1,
                  XFloat aDstW1, XFloat aDstX2, XFloat aDstY2, XFloat aDstW2,
                  XFloat aDstX3, XFloat aDstY3, XFloat aDstW3, XFloat aDstX4,
                  XFloat aDstY4, XFloat aDstW4, XRect aClipRect,
                  XRect aSrcRect, XColor aColor1, XColor aColor2,
                  XColor aColor3, XColor aColor4, XBool aBlend,
                  XBool aFilter);
// aSrcRect as a nine-part frame stretched over aDstRect: corners copied,
// the chosen edges and interior tiled (the copy and tile errors).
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
// filled non-zero. The path is read during the call only.
struct XPath;
// The path's closed and open sub-paths filled (errors 157, 342, 125, 187).
void VqFillPath(XBitmap* aDst, XPath* aPath, XInt32 aDstFrameNo,
                XRect aClipRect, XRect aDstRect, XBool aFlipY, XPoint aOffset,
                XColor aColorTL, XColor aColorTR, XColor aColorBR,
                XColor aColorBL, XBool aBlend, XBool aAntialiased,
                XInt32 aFillRule);
// The path's outline aWidth pixels wide, caps and joins from aStyle
// (VQ_PATH_* bits), miters up to aMiterLimit (errors 158, 343, 126, 188).
void VqStrokePath(XBitmap* aDst, XPath* aPath, XInt32 aDstFrameNo,
                  XRect aClipRect, XRect aDstRect, XBool aFlipY,
                  XPoint aOffset, XFloat aWidth, XInt32 aStyle,
                  XFloat aMiterLimit, XColor aColorTL, XColor aColorTR,
                  XColor aColorBR, XColor aColorBL, XBool aBlend,
                  XBool aAntialiased);
// A new one-frame ALPHA8 coverage mask of aSize holding the filled path,
// owned by the caller; null on errors 30, 139 or no bitmap.
XBitmap* VqGetBitmapFromFillPath(XPoint aSize, XPath* aPath, XBool aFlipY,
                                 XPoint aOffset, XBool aAntialiased,
                                 XBool aNonZero);
// As above for the stroked path; null on errors 31, 140 or no bitmap.
XBitmap* VqGetBitmapFromStrokePath(XPoint aSize, XPath* aPath, XBool aFlipY,
                                   XPoint aOffset, XFloat aWidth,
                                   XInt32 aStyle, XFloat aMiterLimit,
                                   XBool aAntialiased);

