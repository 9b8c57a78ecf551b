// Drawing operations: each checks and clips its arguments, picks the
// cheapest mode the colours allow and records its task(s) in the issue of
// the destination surface. Nothing is drawn before the issue is flushed.
#include "vqdebug.h"
#include "vqgfx.h"
#include "vqgfxbitmap.h"
#include "vqgfxdrawcommon.h"
#include "vqgfxerrors.h"
#include "vqgfxtasks.h"

using vqdraw::AllEqual;
using vqdraw::ColorMode;
using vqdraw::PackColors;
using vqdraw::XColors;

namespace {

// Turns drawing calls into tasks queued on the destination surface. An operation finds its
// destination frame, completes the drawing pending on its source if it has one, clips, and settles
// whether blending can be dropped. StartTask then opens the issue and reserves the parameter
// block, SetTask fills in the task, and VqDoneIssue has to close the issue on the way out. Until
// the source is held or the issue opened, an operation may simply return. Geometry stays in frame
// coordinates until it is stored, when the frame's origin is added.
struct XOpErrors {
  int Frame, ReadOnly, Source, Issue;
};

// Source stays 0 for fills and lines: neither calls SrcFrame, the one place that reads it.
constexpr XOpErrors FillErrors = {VQ_ERROR_FILL_FRAME, VQ_ERROR_FILL_READ_ONLY,
                                  0, VQ_ERROR_FILL_NO_ROOM};
constexpr XOpErrors LineErrors = {VQ_ERROR_LINE_FRAME, VQ_ERROR_LINE_READ_ONLY,
                                  0, VQ_ERROR_LINE_NO_ISSUE};
constexpr XOpErrors CopyErrors = {VQ_ERROR_COPY_FRAME, VQ_ERROR_COPY_READ_ONLY,
                                  VQ_ERROR_COPY_SOURCE, VQ_ERROR_COPY_NO_ISSUE};
constexpr XOpErrors TileErrors = {VQ_ERROR_TILE_FRAME, VQ_ERROR_TILE_READ_ONLY,
                                  VQ_ERROR_TILE_SOURCE, VQ_ERROR_TILE_NO_ISSUE};
constexpr XOpErrors WarpErrors = {VQ_ERROR_WARP_FRAME, VQ_ERROR_WARP_READ_ONLY,
                                  VQ_ERROR_WARP_SOURCE, VQ_ERROR_WARP_NO_ISSUE};

} // namespace

static int Max(int aA, int aB) {
  return aA > aB ? aA : aB;
}

static int Min(int aA, int aB) {
  return aA < aB ? aA : aB;
}

// An inverted rectangle counts as empty too, and clipping relies on it: a clip of 0 to 10 against
// a rectangle of 20 to 30 gives 20 to 10, which has to end the operation.
static bool IsEmpty(const XRect& aRect) {
  return aRect.Point2.X <= aRect.Point1.X || aRect.Point2.Y <= aRect.Point1.Y;
}

// Copies, tiles and warps ignore equal opaque colours unless the source
// is an alpha mask.
static int SourceMode(const XColors& aColors, int aSrcFormat) {
  if (!AllEqual(aColors))
    return ColorMode(aColors);
  // The colour counts for a mask even when opaque, and for other formats once its alpha is below
  // 255. Opaque red over an RGB565 source thus yields 0, no colour mode at all.
  if (aSrcFormat == VQ_PIXEL_FORMAT_ALPHA8 || (aColors.C[0] >> 24) < 255)
    return VQ_TASK_SOLID;
  return 0;
}

// The destination frame, or null after reporting why it cannot be drawn.
static XBitmapFrame* DstFrame(XBitmap* aDst, int aFrameNo,
                              const XOpErrors& aErrors) {
  return vqdraw::DstFrame(aDst, aFrameNo, aErrors.Frame, aErrors.ReadOnly);
}

// The source frame with its pending drawing completed.
static XBitmapFrame* SrcFrame(XBitmap* aSrc, int aFrameNo,
                              const XOpErrors& aErrors) {
  XBitmapFrame* frame = GetBitmapFrame(aSrc, aFrameNo);
  // A screen-format surface is accepted as a destination but not as a source.
  if (!frame || frame->Surface->Format == VQ_PIXEL_FORMAT_SCREEN) {
    VqErrorPD(aErrors.Source, aSrc, aFrameNo);
    return nullptr;
  }
  // The new task reads these pixels later, so drawing still queued on the source has to be carried
  // out first. This also happens before the destination's issue is opened.
  VqFlushTasks(frame->Surface);
  return frame;
}

// Intersects both rectangles with the frame but does not check that anything is left; callers test
// IsEmpty. Tiles and warps pass their source rectangle twice, which just bounds it to the source
// bitmap.
static XRect ClipToFrame(const XBitmap* aBitmap, XRect aClip,
                         const XRect& aRect) {
  return XRect{{Max(Max(aClip.Point1.X, aRect.Point1.X), 0),
                Max(Max(aClip.Point1.Y, aRect.Point1.Y), 0)},
               {Min(Min(aClip.Point2.X, aRect.Point2.X), aBitmap->FrameSize.X),
                Min(Min(aClip.Point2.Y, aRect.Point2.Y),
                    aBitmap->FrameSize.Y)}};
}

// Task coordinates are stored in 16 bits, so a coordinate plus its origin has to fit -32768 to
// 32767.
static XInt16 S16(int aValue) {
  return static_cast<XInt16>(aValue);
}

// Opens the issue and allocates data and first task; null after reporting.
static XTask* StartTask(XSurface* aSurface, XBitmap* aDst, int aDataSize,
                        const XOpErrors& aErrors, void** aData) {
  // Each step runs only if the one before it worked, and the data comes first so that no task is
  // allocated without its block. On success the issue stays open, and the caller has to close it.
  XIssue* issue = VqInitIssue(aSurface);
  void* data = issue ? VqAllocTaskData(issue, aDataSize) : nullptr;
  XTask* task = data ? VqAllocTask(issue, nullptr) : nullptr;
  if (!task) {
    // A failure after opening closes the issue here, so a caller that gets null must not close it
    // again.
    if (issue)
      VqDoneIssue(aSurface);
    VqErrorPD(aErrors.Issue, aDst, 0);
    return nullptr;
  }
  *aData = data;
  return task;
}

// Expects the clipped area in frame coordinates. The data block is referenced, not copied, which
// lets two tasks share one.
static void SetTask(XTask* aTask, int aToken, int aFlags, const XRect& aArea,
                    const XPoint& aOrigin, void* aData) {
  aTask->Token = S16(aToken);
  aTask->Flags = S16(aFlags);
  aTask->X1 = S16(aArea.Point1.X + aOrigin.X);
  aTask->Y1 = S16(aArea.Point1.Y + aOrigin.Y);
  aTask->X2 = S16(aArea.Point2.X + aOrigin.X);
  aTask->Y2 = S16(aArea.Point2.Y + aOrigin.Y);
  aTask->Data = aData;
}

static void CopyColors(XUInt32* aDst, const XColors& aColors) {
  for (int i = 0; i < 4; i++)
    aDst[i] = aColors.C[i];
}

// A source is held by its bitmap and by the operation while it runs, and
// by the task until the task has been carried out.
static void HoldSource(XSurface* aSurface) {
  aSurface->Owned++;
  aSurface->Used++;
}

// After recording, Used stays one higher than before the operation, and that count now belongs to
// the task. A failed operation has no task to give it back, so both counts drop here.
static void ReleaseSource(XSurface* aSurface, bool aRecorded) {
  aSurface->Owned--;
  if (!aRecorded)
    aSurface->Used--;
}

void VqFillRectangle(XBitmap* aDst, XInt32 aDstFrameNo, XRect aClipRect,
                     XRect aDstRect, XColor aColorTL, XColor aColorTR,
                     XColor aColorBR, XColor aColorBL, XBool aBlend) {
  XBitmapFrame* frame = DstFrame(aDst, aDstFrameNo, FillErrors);
  if (!frame)
    return;
  const XColors colors = PackColors(aColorTL, aColorTR, aColorBR, aColorBL);
  const XRect area = ClipToFrame(aDst, aClipRect, aDstRect);
  // Blending with four opaque colours would just replace the pixels, so it is dropped. Invisible
  // colours end the operation only when blending; unblended, an alpha of 0 is still written.
  const bool blend = aBlend && !colors.Opaque;
  if (IsEmpty(area) || (blend && colors.Invisible))
    return;

  void* memory;
  XTask* task = StartTask(frame->Surface, aDst, sizeof(XFillRectangleData),
                          FillErrors, &memory);
  if (!task)
    return;
  // The data keeps the unclipped rectangle, so that clipping does not shift the gradient, while
  // the task gets the clipped area. With origin 10, a rectangle from 20 to 120 and a clip from 50
  // to 80, the data holds 30 to 130 and the task 60 to 90.
  auto* data = static_cast<XFillRectangleData*>(memory);
  const XPoint o = frame->Origin;
  *data = XFillRectangleData{S16(aDstRect.Point1.X + o.X),
                             S16(aDstRect.Point1.Y + o.Y),
                             S16(aDstRect.Point2.X + o.X),
                             S16(aDstRect.Point2.Y + o.Y),
                             {}};
  CopyColors(data->Colors, colors);
  SetTask(task, VQ_TASKID_FILL_RECTANGLE,
          VQ_TASK_ENTIRE_AREA | ColorMode(colors) |
              (blend ? VQ_TASK_ALPHABLEND : 0),
          area, o, data);
  VqDoneIssue(frame->Surface);
}

void VqDrawBorder(XBitmap* aDst, XInt32 aDstFrameNo, XRect aClipRect,
                  XRect aDstRect, XInt32 aEdgeWidth, XColor aColorTL,
                  XColor aColorTR, XColor aColorBR, XColor aColorBL,
                  XBool aBlend) {
  // Returns before the frame is looked up, so a width of 0 reports no error even for a bad frame.
  if (aEdgeWidth <= 0)
    return;
  const int l = aDstRect.Point1.X, t = aDstRect.Point1.Y;
  const int r = aDstRect.Point2.X, b = aDstRect.Point2.Y;
  const int e = aEdgeWidth;
  // Once opposite edges meet, nothing stays open inside and one fill does it all: an edge of 5
  // fills a width of 10, while a width of 11 keeps a gap of 1.
  if (2 * e >= r - l || 2 * e >= b - t) {
    VqFillRectangle(aDst, aDstFrameNo, aClipRect, aDstRect, aColorTL,
                    aColorTR, aColorBR, aColorBL, aBlend);
    return;
  }
  // Each strip keeps the whole rectangle so that the gradient spans it.
  const XRect strips[4] = {{{l, t}, {r, t + e}},
                           {{l, b - e}, {r, b}},
                           {{l, t + e}, {l + e, b - e}},
                           {{r - e, t + e}, {r, b - e}}};
  // The strips do not overlap, or blended corners would be painted twice: in a 20 by 10 rectangle
  // with an edge of 2, the side strips cover just rows 2 to 8.
  for (const XRect& strip : strips) {
    // The strip acts as a tighter clip. If it misses the caller's clip, the result is inverted and
    // VqFillRectangle returns without a task.
    const XRect clip = {{Max(strip.Point1.X, aClipRect.Point1.X),
                         Max(strip.Point1.Y, aClipRect.Point1.Y)},
                        {Min(strip.Point2.X, aClipRect.Point2.X),
                         Min(strip.Point2.Y, aClipRect.Point2.Y)}};
    VqFillRectangle(aDst, aDstFrameNo, clip, aDstRect, aColorTL, aColorTR,
                    aColorBR, aColorBL, aBlend);
  }
}

void VqDrawLine(XBitmap* aDst, XInt32 aDstFrameNo, XRect aClipRect,
                XPoint aDstPos1, XPoint aDstPos2, XColor aColor1,
                XColor aColor2, XBool aBlend) {
  XBitmapFrame* frame = DstFrame(aDst, aDstFrameNo, LineErrors);
  if (!frame)
    return;
  // The two colours are laid out as left and right corners so that PackColors can classify them;
  // the last two entries merely repeat them.
  const XColors colors = PackColors(aColor1, aColor2, aColor2, aColor1);
  const bool blend = aBlend && !colors.Opaque;
  if (blend && colors.Invisible)
    return;

  // The end point itself is not drawn.
  XPoint end = aDstPos2;
  // The end steps back one pixel along the longer axis, or along Y on a tie. From (0,0) to (10,4)
  // it becomes (9,4), and the bounds are 0 to 10 by 0 to 5. Two equal points are not shortened and
  // leave bounds of one pixel.
  const int dx = end.X - aDstPos1.X, dy = end.Y - aDstPos1.Y;
  const bool alongX = (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy);
  if (alongX)
    end.X += dx > 0 ? -1 : dx < 0 ? 1 : 0;
  else
    end.Y += dy > 0 ? -1 : dy < 0 ? 1 : 0;
  const XRect bounds = {{Min(aDstPos1.X, end.X), Min(aDstPos1.Y, end.Y)},
                        {Max(aDstPos1.X, end.X) + 1,
                         Max(aDstPos1.Y, end.Y) + 1}};
  const XRect area = ClipToFrame(aDst, aClipRect, bounds);
  if (IsEmpty(area))
    return;

  void* memory;
  XTask* task = StartTask(frame->Surface, aDst, sizeof(XDrawLineData),
                          LineErrors, &memory);
  if (!task)
    return;
  // The data takes the original end point, not the shortened one, so the slope and gradient stay
  // those of the full line; the shortening shows in the task's area alone.
  auto* data = static_cast<XDrawLineData*>(memory);
  const XPoint o = frame->Origin;
  *data = XDrawLineData{S16(aDstPos1.X + o.X), S16(aDstPos1.Y + o.Y),
                        S16(aDstPos2.X + o.X), S16(aDstPos2.Y + o.Y),
                        colors.C[0], colors.C[1]};
  // ColorMode would call this layout a linear gradient, so the mode is chosen here.
  // VQ_TASK_ENTIRE_AREA is left out because a line leaves pixels of its bounding area untouched.
  const int mode =
      colors.C[0] == colors.C[1] ? VQ_TASK_SOLID : VQ_TASK_GRADIENT;
  SetTask(task, VQ_TASKID_DRAW_LINE, mode | (blend ? VQ_TASK_ALPHABLEND : 0),
          area, o, data);
  VqDoneIssue(frame->Surface);
}

// Touching edges count as inside. A non-empty inner rectangle cannot lie inside an empty outer
// one, so callers that have checked the inner need no test for a source without an opaque region.
static bool Inside(const XRect& aInner, const XRect& aOuter) {
  return aInner.Point1.X >= aOuter.Point1.X &&
         aInner.Point1.Y >= aOuter.Point1.Y &&
         aInner.Point2.X <= aOuter.Point2.X &&
         aInner.Point2.Y <= aOuter.Point2.Y;
}

static bool StrictlyInside(const XRect& aInner, const XRect& aOuter) {
  return aInner.Point1.X > aOuter.Point1.X &&
         aInner.Point1.Y > aOuter.Point1.Y &&
         aInner.Point2.X < aOuter.Point2.X &&
         aInner.Point2.Y < aOuter.Point2.Y;
}

// Blending survives unless the source is opaque RGB565 with opaque colours.
static bool KeepsBlending(XBool aBlend, const XColors& aColors,
                          int aSrcFormat) {
  return aBlend && !(aSrcFormat == VQ_PIXEL_FORMAT_RGB565 && aColors.Opaque);
}

void VqCopyBitmap(XBitmap* aDst, XBitmap* aSrc, XInt32 aDstFrameNo,
                  XInt32 aSrcFrameNo, XRect aClipRect, XRect aDstRect,
                  XPoint aSrcPos, XColor aColorTL, XColor aColorTR,
                  XColor aColorBR, XColor aColorBL, XBool aBlend) {
  XBitmapFrame* frame = DstFrame(aDst, aDstFrameNo, CopyErrors);
  if (!frame)
    return;
  XBitmapFrame* source = SrcFrame(aSrc, aSrcFrameNo, CopyErrors);
  if (!source)
    return;
  XSurface* srcSurface = source->Surface;
  const XColors colors = PackColors(aColorTL, aColorTR, aColorBR, aColorBL);
  const int l = aDstRect.Point1.X, t = aDstRect.Point1.Y;
  // Besides both clips, the area is limited to where the source has pixels, as a copy neither
  // repeats nor stretches. With the left edge at 10 and a source 20 wide, a source position of -3
  // starts the area at 13, and one of 4 ends it by 26.
  const XRect area = {
      {Max(Max(aClipRect.Point1.X, 0), l - Min(aSrcPos.X, 0)),
       Max(Max(aClipRect.Point1.Y, 0), t - Min(aSrcPos.Y, 0))},
      {Min(Min(aClipRect.Point2.X, aDstRect.Point2.X),
           Min(l + aSrc->FrameSize.X - aSrcPos.X, aDst->FrameSize.X)),
       Min(Min(aClipRect.Point2.Y, aDstRect.Point2.Y),
           Min(t + aSrc->FrameSize.Y - aSrcPos.Y, aDst->FrameSize.Y))}};
  bool blend = KeepsBlending(aBlend, colors, srcSurface->Format);
  if (IsEmpty(area) || (blend && colors.Invisible))
    return;

  // The part of the area the source's opaque region covers.
  const XRect& opq = source->OpaqueRect;
  // Source column x lands at l + x - aSrcPos.X: with l at 100 and a source position of 5, opaque
  // columns 2 to 30 cover 97 to 125.
  const XRect opaque = {{l + opq.Point1.X - aSrcPos.X,
                         t + opq.Point1.Y - aSrcPos.Y},
                        {l + opq.Point2.X - aSrcPos.X,
                         t + opq.Point2.Y - aSrcPos.Y}};
  XRect covered{};
  // Translucent colours need blending even over opaque source pixels, so the shortcut requires
  // opaque colours. If the area is only partly opaque, the overlap is noted for a second task; it
  // may come out inverted, which the size test below rejects.
  if (blend && colors.Opaque && !IsEmpty(opq)) {
    if (Inside(area, opaque))
      blend = false;
    else
      covered = {{Max(area.Point1.X, opaque.Point1.X),
                  Max(area.Point1.Y, opaque.Point1.Y)},
                 {Min(area.Point2.X, opaque.Point2.X),
                  Min(area.Point2.Y, opaque.Point2.Y)}};
  }

  // Held once, before anything is allocated, even if two tasks end up naming the source.
  HoldSource(srcSurface);
  void* memory;
  XTask* task = StartTask(frame->Surface, aDst, sizeof(XCopySurfaceData),
                          CopyErrors, &memory);
  if (!task) {
    ReleaseSource(srcSurface, false);
    return;
  }
  auto* data = static_cast<XCopySurfaceData*>(memory);
  const XPoint o = frame->Origin;
  *data = XCopySurfaceData{S16(l + o.X),
                           S16(t + o.Y),
                           S16(aDstRect.Point2.X + o.X),
                           S16(aDstRect.Point2.Y + o.Y),
                           S16(aSrcPos.X + source->Origin.X),
                           S16(aSrcPos.Y + source->Origin.Y),
                           srcSurface,
                           {}};
  CopyColors(data->Colors, colors);
  const int flags = VQ_TASK_ENTIRE_AREA | SourceMode(colors, srcSurface->Format) |
                    (blend ? VQ_TASK_ALPHABLEND : 0);
  SetTask(task, VQ_TASKID_COPY_SURFACE, flags, area, o, data);
  // An opaque part of at least 16 by 16 pixels gets its own unblended task on the same data.
  // Failing to allocate it needs no error, since the blended task already spans the whole area.
  if (covered.Point2.X - covered.Point1.X > 15 &&
      covered.Point2.Y - covered.Point1.Y > 15)
    if (XTask* inner = VqAllocTask(frame->Surface->Tasks, nullptr))
      SetTask(inner, VQ_TASKID_COPY_SURFACE,
              (flags & ~VQ_TASK_ALPHABLEND) | VQ_TASK_OVERLAP, covered, o,
              data);
  VqDoneIssue(frame->Surface);
  ReleaseSource(srcSurface, true);
}

// The remainder takes the sign of the value in C++, so negatives are lifted: -3 with a size of 16
// gives 13. The size must not be 0, which the caller ensures by returning on an empty source.
static int Wrap(int aValue, int aSize) {
  const int rest = aValue % aSize;
  return rest < 0 ? rest + aSize : rest;
}

void VqTileBitmap(XBitmap* aDst, XBitmap* aSrc, XInt32 aDstFrameNo,
                  XInt32 aSrcFrameNo, XRect aClipRect, XRect aDstRect,
                  XRect aSrcRect, XPoint aSrcPos, XColor aColorTL,
                  XColor aColorTR, XColor aColorBR, XColor aColorBL,
                  XBool aBlend) {
  XBitmapFrame* frame = DstFrame(aDst, aDstFrameNo, TileErrors);
  if (!frame)
    return;
  XBitmapFrame* source = SrcFrame(aSrc, aSrcFrameNo, TileErrors);
  if (!source)
    return;
  XSurface* srcSurface = source->Surface;
  const XColors colors = PackColors(aColorTL, aColorTR, aColorBR, aColorBL);
  const XRect src = ClipToFrame(aSrc, aSrcRect, aSrcRect);
  const XRect area = ClipToFrame(aDst, aClipRect, aDstRect);
  bool blend = KeepsBlending(aBlend, colors, srcSurface->Format);
  if (IsEmpty(src) || IsEmpty(area) || (blend && colors.Invisible))
    return;
  // Tiles repeat the whole source piece, so blending goes only if all of that piece is opaque;
  // unlike a copy, there is no second task for an opaque part.
  if (blend && colors.Opaque && Inside(src, source->OpaqueRect))
    blend = false;

  HoldSource(srcSurface);
  void* memory;
  XTask* task = StartTask(frame->Surface, aDst, sizeof(XTileSurfaceData),
                          TileErrors, &memory);
  if (!task) {
    ReleaseSource(srcSurface, false);
    return;
  }
  // The unclipped rectangle is stored so that clipping does not move the pattern. The offset
  // counts from the source piece's own corner and is wrapped to lie within one tile.
  auto* data = static_cast<XTileSurfaceData*>(memory);
  const XPoint o = frame->Origin;
  const XPoint so = source->Origin;
  *data = XTileSurfaceData{
      S16(aDstRect.Point1.X + o.X), S16(aDstRect.Point1.Y + o.Y),
      S16(aDstRect.Point2.X + o.X), S16(aDstRect.Point2.Y + o.Y),
      S16(src.Point1.X + so.X),     S16(src.Point1.Y + so.Y),
      S16(src.Point2.X + so.X),     S16(src.Point2.Y + so.Y),
      S16(Wrap(aSrcPos.X, src.Point2.X - src.Point1.X)),
      S16(Wrap(aSrcPos.Y, src.Point2.Y - src.Point1.Y)),
      srcSurface,                   {}};
  CopyColors(data->Colors, colors);
  SetTask(task, VQ_TASKID_TILE_SURFACE,
          VQ_TASK_ENTIRE_AREA | SourceMode(colors, srcSurface->Format) |
              (blend ? VQ_TASK_ALPHABLEND : 0),
          area, o, data);
  VqDoneIssue(frame->Surface);
  ReleaseSource(srcSurface, true);
}

static XFloat Min4(XFloat a, XFloat b, XFloat c, XFloat d) {
  const XFloat ab = a < b ? a : b, cd = c < d ? c : d;
  return ab < cd ? ab : cd;
}

static XFloat Max4(XFloat a, XFloat b, XFloat c, XFloat d) {
  const XFloat ab = a > b ? a : b, cd = c > d ? c : d;
  return ab > cd ? ab : cd;
}

// Corners run clockwise from the top left, each with its own weight. The weights and the shape
// choose between a scaling, an affine and a perspective task, in rising generality.
void VqWarpBitmap(XBitmap* aDst, XBitmap* aSrc, XInt32 aDstFrameNo,
                  XInt32 aSrcFrameNo, XFloat aDstX1, XFloat aDstY1,
                  XFloat aDstW1, XFloat aDstX2, XFloat aDstY2, XFloat aDstW2,
                  XFloat aDstX3, XFloat aDstY3, XFloat aDstW3, XFloat aDstX4,
                  XFloat aDstY4, XFloat aDstW4, XRect aClipRect,
                  XRect aSrcRect, XColor aColor1, XColor aColor2,
                  XColor aColor3, XColor aColor4, XBool aBlend,
                  XBool aFilter) {
  XBitmapFrame* frame = DstFrame(aDst, aDstFrameNo, WarpErrors);
  if (!frame)
    return;
  XBitmapFrame* source = SrcFrame(aSrc, aSrcFrameNo, WarpErrors);
  if (!source)
    return;

  // Bounds in 1/16 pixel.
  const XFloat minX = Min4(aDstX1, aDstX2, aDstX3, aDstX4) * 16;
  const XFloat maxX = Max4(aDstX1, aDstX2, aDstX3, aDstX4) * 16;
  const XFloat minY = Min4(aDstY1, aDstY2, aDstY3, aDstY4) * 16;
  const XFloat maxY = Max4(aDstY1, aDstY2, aDstY3, aDstY4) * 16;
  // In sixteenths, 65536 is 4096 pixels. The span is tested before clipping, so an oversized warp
  // is reported even if little of it would show.
  if (maxX - minX > 65536 || maxY - minY > 65536) {
    VqErrorPD(VQ_ERROR_WARP_TOO_LARGE, aDst, aDstFrameNo);
    return;
  }
  XSurface* srcSurface = source->Surface;
  const XColors colors = PackColors(aColor1, aColor2, aColor3, aColor4);
  const XRect src = ClipToFrame(aSrc, aSrcRect, aSrcRect);
  // Adding 8 rounds the near edge to the nearest pixel; the far edge gets 9 and so rounds up
  // slightly earlier. A left edge of 1.5 is 24 sixteenths and gives 32 >> 4 = 2; a right edge of
  // 10.4375 is 167 and gives 176 >> 4 = 11.
  const XRect area = {
      {Max(Max(aClipRect.Point1.X, 0), static_cast<int>(minX + 8) >> 4),
       Max(Max(aClipRect.Point1.Y, 0), static_cast<int>(minY + 8) >> 4)},
      {Min(Min(aClipRect.Point2.X, aDst->FrameSize.X),
           static_cast<int>(maxX + 9) >> 4),
       Min(Min(aClipRect.Point2.Y, aDst->FrameSize.Y),
           static_cast<int>(maxY + 9) >> 4)}};
  if (IsEmpty(src) || IsEmpty(area))
    return;

  // The ratios of the weights are what counts, so a sign common to all is removed. Four zeros pass
  // as well: they are equal and become 1 below.
  XFloat w[4] = {aDstW1, aDstW2, aDstW3, aDstW4};
  if (w[0] <= 0 && w[1] <= 0 && w[2] <= 0 && w[3] <= 0)
    for (XFloat& weight : w)
      weight = -weight;
  // What is still negative here had mixed signs. The check follows clipping, so a warp wholly
  // outside the clip returns without this error.
  for (XFloat weight : w)
    if (weight < 0) {
      VqErrorPD(VQ_ERROR_WARP_WEIGHT, aDst, aDstFrameNo);
      return;
    }

  int token = VQ_TASKID_WARP_PERSP_SURFACE;
  // Equal weights mean no perspective. Scaling further needs an upright, unmirrored rectangle on
  // whole pixels; the cast in whole drops less than a sixteenth, so 10.03 (160.48) still counts as
  // 10.
  if (w[0] == w[1] && w[1] == w[2] && w[2] == w[3]) {
    token = VQ_TASKID_WARP_AFFINE_SURFACE;
    const auto whole = [](XFloat aValue) {
      return static_cast<int>(aValue) % 16 == 0;
    };
    if (aDstX1 == aDstX4 && aDstY1 == aDstY2 && aDstX2 == aDstX3 &&
        aDstY3 == aDstY4 && aDstX1 < aDstX2 && aDstY1 < aDstY4 &&
        whole(minX) && whole(maxX) && whole(minY) && whole(maxY))
      token = VQ_TASKID_WARP_SCALE_SURFACE;
    w[0] = w[1] = w[2] = w[3] = 1;
  } else {
    // Positive weights become reciprocals scaled so that the largest is 1: 1, 2, 4, 4 turns into
    // 1, 0.5, 0.25, 0.25.
    const XFloat least = Min4(w[0], w[1], w[2], w[3]);
    for (XFloat& weight : w)
      weight = least / weight;
  }

  bool blend = KeepsBlending(aBlend, colors, srcSurface->Format);
  if (blend && colors.Invisible)
    return;
  // Filtering can mix in neighbouring pixels, so it asks for an opaque margin of at least one
  // pixel around the source piece; without it, touching the edge of the opaque region is enough.
  if (blend && colors.Opaque &&
      (aFilter ? StrictlyInside(src, source->OpaqueRect)
               : Inside(src, source->OpaqueRect)))
    blend = false;

  int mode = SourceMode(colors, srcSurface->Format);
  // Affine and perspective shapes need not follow the axes, so a gradient along one axis is
  // widened to the four-corner mode.
  if (mode == VQ_TASK_LINEAR_GRADIENT && token != VQ_TASKID_WARP_SCALE_SURFACE)
    mode = VQ_TASK_GRADIENT;

  HoldSource(srcSurface);
  void* memory;
  XTask* task = StartTask(frame->Surface, aDst, sizeof(XWarpSurfaceData),
                          WarpErrors, &memory);
  if (!task) {
    ReleaseSource(srcSurface, false);
    return;
  }
  auto* data = static_cast<XWarpSurfaceData*>(memory);
  const XFloat ox = static_cast<XFloat>(frame->Origin.X);
  const XFloat oy = static_cast<XFloat>(frame->Origin.Y);
  const XPoint so = source->Origin;
  *data = XWarpSurfaceData{aDstX1 + ox, aDstY1 + oy, w[0], aDstX2 + ox,
                           aDstY2 + oy, w[1],        aDstX3 + ox, aDstY3 + oy,
                           w[2],        aDstX4 + ox, aDstY4 + oy, w[3],
                           S16(src.Point1.X + so.X), S16(src.Point1.Y + so.Y),
                           S16(src.Point2.X + so.X), S16(src.Point2.Y + so.Y),
                           srcSurface,  {}};
  CopyColors(data->Colors, colors);
  // Only a scaled rectangle fills its whole area; the other shapes can leave corners of their
  // bounds untouched, so they go without VQ_TASK_ENTIRE_AREA.
  const int flags = (aFilter ? VQ_TASK_HIGH_QUALITY : 0) | mode |
                    (token == VQ_TASKID_WARP_SCALE_SURFACE
                         ? VQ_TASK_ENTIRE_AREA
                         : 0) |
                    (blend ? VQ_TASK_ALPHABLEND : 0);
  SetTask(task, token, flags, area, frame->Origin, data);
  VqDoneIssue(frame->Surface);
  ReleaseSource(srcSurface, true);
}
