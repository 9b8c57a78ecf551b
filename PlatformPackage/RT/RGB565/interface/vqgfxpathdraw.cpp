// Filling and stroking paths: the polygons of a path, or of its stroke
// outline, become the data of one fill-polygon task in the destination's
// issue, or are rasterised at once into a new Alpha8 bitmap.
#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfx.h"
#include "vqgfxbitmap.h"
#include "vqgfxdrawcommon.h"
#include "vqgfxerrors.h"
#include "vqgfxpath.h"
#include "vqgfxpathgeometry.h"
#include "vqgfxsoftware.h"
#include "vqgfxtasks.h"
#include "vqobject.h"
#include "vqrect.h"

namespace {

struct XPathOpErrors {
  int Frame, ReadOnly, Issue, NoRoom;
};

constexpr XPathOpErrors FillErrors = {
    VQ_ERROR_FILL_PATH_FRAME, VQ_ERROR_FILL_PATH_READ_ONLY,
    VQ_ERROR_FILL_PATH_NO_ISSUE, VQ_ERROR_FILL_PATH_NO_ROOM};
constexpr XPathOpErrors StrokeErrors = {
    VQ_ERROR_STROKE_PATH_FRAME, VQ_ERROR_STROKE_PATH_READ_ONLY,
    VQ_ERROR_STROKE_PATH_NO_ISSUE, VQ_ERROR_STROKE_PATH_NO_ROOM};

struct XPathBitmapErrors {
  int Memory, Lock;
};

constexpr XPathBitmapErrors FillBitmapErrors = {VQ_ERROR_NO_FILL_LIST_MEMORY,
                                                VQ_ERROR_FILL_MASK_LOCK};
constexpr XPathBitmapErrors StrokeBitmapErrors = {
    VQ_ERROR_NO_STROKE_LIST_MEMORY, VQ_ERROR_STROKE_MASK_LOCK};

// Where the path's (0, 0) lands, in pixels of the destination frame, and
// whether y runs down (+1) or up (-1).
struct XPlacement {
  XInt32 X, Y, YSign;
};

// Pixels the drawing may reach beyond the bounds of the nodes.
struct XMargins {
  XInt32 Left, Right, Vertical;
};

constexpr XMargins FillMargins = {1, 1, 1};

// One path drawing operation, checked and ready to be recorded. Stroke is
// null when filling.
struct XPathTask {
  XBitmap* Bitmap;
  XBitmapFrame* Frame;
  XPath* Path;
  const XStrokeStyle* Stroke;
  const XPathOpErrors* Errors;
  XRect DstRect;
  XPlacement Place;
  XRect Area; // frame coordinates, clipped
  vqdraw::XColors Colors;
  int Flags;
  XBool NonZero;
};

// Larger lists cannot be expressed in bytes of an int.
constexpr XInt32 MaxListWords = 0x1FFFFFFF - 64;

} // namespace

static XInt16 S16(XInt32 aValue) {
  return static_cast<XInt16>(aValue);
}

// The destination frame, or null after reporting why it cannot be drawn.
static XBitmapFrame* DstFrame(XBitmap* aDst, XInt32 aFrameNo,
                              const XPathOpErrors& aErrors) {
  return vqdraw::DstFrame(aDst, aFrameNo, aErrors.Frame, aErrors.ReadOnly);
}

// The bounds are refreshed; false for no path or one without edges.
static bool HasEdges(XPath* aPath) {
  if (!aPath) return false;
  UpdatePathBounds(aPath);
  return aPath->NoOfEdges > 0;
}

// --- Placement ----------------------------------------------------------

// With flip y the path's y = 0 lies on the rectangle's bottom edge and y
// grows upwards.
static XPlacement PlacePath(const XRect& aDstRect, XBool aFlipY,
                            XPoint aOffset) {
  const XInt32 x = aDstRect.Point1.X + aOffset.X;
  if (aFlipY) return {x, aDstRect.Point2.Y + aOffset.Y, -1};
  return {x, aDstRect.Point1.Y + aOffset.Y, 1};
}

// The path's bounds placed in the frame and widened by the margins.
static XRect PlacedBounds(const XRect& aBounds, const XPlacement& aPlace,
                          const XMargins& aMargins) {
  XRect r;
  r.Point1.X = aPlace.X + aBounds.Point1.X - aMargins.Left;
  r.Point2.X = aPlace.X + aBounds.Point2.X + aMargins.Right;
  if (aPlace.YSign > 0) {
    r.Point1.Y = aPlace.Y + aBounds.Point1.Y;
    r.Point2.Y = aPlace.Y + aBounds.Point2.Y;
  } else {
    r.Point1.Y = aPlace.Y - aBounds.Point2.Y;
    r.Point2.Y = aPlace.Y - aBounds.Point1.Y;
  }
  r.Point1.Y -= aMargins.Vertical;
  r.Point2.Y += aMargins.Vertical;
  return r;
}

static XMargins StrokeMargins(const XStrokeStyle* aStroke) {
  const XInt32 margin = GetStrokeMargin(aStroke);
  return {margin + 2, margin + 1, margin + 1};
}

// --- Polygons -------------------------------------------------------------

// The stroke outline or, without a stroke, the fill polygon of one
// sub-path; both place the nodes at (aX0, aY0) in 1/16 pixel.
static XInt32 SubPathWords(const XSubPath* aSubPath,
                           const XStrokeStyle* aStroke) {
  if (aStroke) return StrokeOutlineWords(aSubPath, aStroke);
  return PathPolygonWords(aSubPath->NoOfEdges);
}

static XInt32 BuildPolygons(const XSubPath* aSubPath,
                            const XStrokeStyle* aStroke, XInt32 aX0, XInt32 aY0,
                            XInt32 aYSign, XInt32* aDst) {
  if (aStroke)
    return BuildStrokeOutline(aSubPath, aStroke, aX0, aY0, aYSign, aDst);
  return BuildPathPolygon(aSubPath, aX0, aY0, aYSign, aDst);
}

// Room for the whole list, terminator included.
static XInt32 ListWords(const XPath* aPath, const XStrokeStyle* aStroke) {
  if (aStroke) return GetStrokeOutlineWords(aPath, aStroke);
  return GetPathPolygonsWords(aPath);
}

// --- Recording --------------------------------------------------------------

static bool Fits(XIssue* aIssue, XInt32 aBytes) {
  void* probe = VqAllocTaskData(aIssue, aBytes);
  if (probe) VqFreeTaskData(aIssue, probe);
  return probe != nullptr;
}

// An issue with room for the whole task data if a flush of the tasks that
// fill it can make that room; null after reporting.
static XIssue* OpenIssue(const XPathTask& aTask) {
  XSurface* surface = aTask.Frame->Surface;
  const XInt32 words = ListWords(aTask.Path, aTask.Stroke);
  const XInt32 bytes =
      words > MaxListWords
          ? -1
          : static_cast<XInt32>(sizeof(XFillPolygonData)) + 4 * words;
  XIssue* issue = VqInitIssue(surface);
  if (issue && !Fits(issue, bytes)) {
    VqDoneIssue(surface);
    VqFlushTasks(surface);
    issue = VqInitIssue(surface);
  }
  if (!issue) VqErrorPD(aTask.Errors->Issue, aTask.Bitmap, 0);
  return issue;
}

// Any issue that passed the probe, and any fresh one, holds the header.
static XFillPolygonData* WriteHeader(XIssue* aIssue, const XPathTask& aTask) {
  auto* data = static_cast<XFillPolygonData*>(
      VqAllocTaskData(aIssue, sizeof(XFillPolygonData)));
  const XPoint o = aTask.Frame->Origin;
  data->X1 = S16(aTask.DstRect.Point1.X + o.X);
  data->Y1 = S16(aTask.DstRect.Point1.Y + o.Y);
  data->X2 = S16(aTask.DstRect.Point2.X + o.X);
  data->Y2 = S16(aTask.DstRect.Point2.Y + o.Y);
  data->NonZero = aTask.NonZero ? 1 : 0;
  data->Reserved = 0;
  for (int i = 0; i < 4; i++)
    data->Colors[i] = aTask.Colors.C[i];
  return data;
}

// Each sub-path's polygons go into room reserved for them alone; what they
// leave of it is given back. False after reporting the words that found no
// room.
static bool WritePolygons(XIssue* aIssue, const XPathTask& aTask) {
  const XPoint o = aTask.Frame->Origin;
  const XInt32 x0 = 16 * (aTask.Place.X + o.X);
  const XInt32 y0 = 16 * (aTask.Place.Y + o.Y);
  const XPath* path = aTask.Path;
  for (XInt32 i = 0; i < path->MaxNoOfSubPaths; i++) {
    const XSubPath* subPath = path->SubPaths[i];
    if (!subPath || subPath->NoOfEdges <= 0) continue;
    const XInt32 words = SubPathWords(subPath, aTask.Stroke);
    auto* room = static_cast<XInt32*>(
        words > MaxListWords ? nullptr : VqAllocTaskData(aIssue, 4 * words));
    if (!room) {
      VqErrorPD(aTask.Errors->NoRoom, aTask.Bitmap, words);
      return false;
    }
    const XInt32 written =
        BuildPolygons(subPath, aTask.Stroke, x0, y0, aTask.Place.YSign, room);
    VqFreeTaskData(aIssue, room + written);
  }
  auto* end = static_cast<XInt32*>(VqAllocTaskData(aIssue, 4));
  if (!end) {
    VqErrorPD(aTask.Errors->NoRoom, aTask.Bitmap, 1);
    return false;
  }
  *end = 0;
  return true;
}

// Clips, then records the task; an operation that cannot be recorded
// completely leaves nothing in the issue.
static void RecordPathTask(XPathTask* aTask, const XRect& aClipRect,
                           const XMargins& aMargins) {
  const XRect frameRect = {{0, 0}, aTask->Bitmap->FrameSize};
  const XRect placed =
      PlacedBounds(aTask->Path->Bounds, aTask->Place, aMargins);
  aTask->Area = VqIntersectRect(
      VqIntersectRect(VqIntersectRect(placed, aClipRect), aTask->DstRect),
      frameRect);
  const bool blend = aTask->Flags & VQ_TASK_ALPHABLEND;
  if (VqIsRectEmpty(aTask->Area) || (blend && aTask->Colors.Invisible)) return;

  XSurface* surface = aTask->Frame->Surface;
  XIssue* issue = OpenIssue(*aTask);
  if (!issue) return;
  XFillPolygonData* data = WriteHeader(issue, *aTask);
  if (!WritePolygons(issue, *aTask)) {
    VqFreeTaskData(issue, data);
    VqDoneIssue(surface);
    return;
  }
  XTask* task = VqAllocTask(issue, nullptr);
  const XPoint o = aTask->Frame->Origin;
  task->Token = VQ_TASKID_FILL_POLYGON;
  task->Flags = S16(aTask->Flags);
  task->X1 = S16(aTask->Area.Point1.X + o.X);
  task->Y1 = S16(aTask->Area.Point1.Y + o.Y);
  task->X2 = S16(aTask->Area.Point2.X + o.X);
  task->Y2 = S16(aTask->Area.Point2.Y + o.Y);
  task->Data = data;
  VqDoneIssue(surface);
}

static void InitPathTask(XPathTask* aTask, XBitmap* aDst, XBitmapFrame* aFrame,
                         XPath* aPath, const XPathOpErrors& aErrors,
                         const XRect& aDstRect, XBool aFlipY, XPoint aOffset,
                         XColor aColorTL, XColor aColorTR, XColor aColorBR,
                         XColor aColorBL, XBool aBlend, XBool aAntialiased) {
  aTask->Bitmap = aDst;
  aTask->Frame = aFrame;
  aTask->Path = aPath;
  aTask->Stroke = nullptr;
  aTask->Errors = &aErrors;
  aTask->DstRect = aDstRect;
  aTask->Place = PlacePath(aDstRect, aFlipY, aOffset);
  aTask->Colors = vqdraw::PackColors(aColorTL, aColorTR, aColorBR, aColorBL);
  aTask->Flags = vqdraw::ColorMode(aTask->Colors) |
                 (aBlend ? VQ_TASK_ALPHABLEND : 0) |
                 (aAntialiased ? VQ_TASK_HIGH_QUALITY : 0);
  aTask->NonZero = 0;
}

void VqFillPath(XBitmap* aDst, XPath* aPath, XInt32 aDstFrameNo,
                XRect aClipRect, XRect aDstRect, XBool aFlipY, XPoint aOffset,
                XColor aColorTL, XColor aColorTR, XColor aColorBR,
                XColor aColorBL, XBool aBlend, XBool aAntialiased,
                XInt32 aFillRule) {
  XBitmapFrame* frame = DstFrame(aDst, aDstFrameNo, FillErrors);
  if (!frame || !HasEdges(aPath)) return;
  XPathTask task;
  InitPathTask(&task, aDst, frame, aPath, FillErrors, aDstRect, aFlipY, aOffset,
               aColorTL, aColorTR, aColorBR, aColorBL, aBlend, aAntialiased);
  task.NonZero = aFillRule != 0;
  RecordPathTask(&task, aClipRect, FillMargins);
}

void VqStrokePath(XBitmap* aDst, XPath* aPath, XInt32 aDstFrameNo,
                  XRect aClipRect, XRect aDstRect, XBool aFlipY, XPoint aOffset,
                  XFloat aWidth, XInt32 aStyle, XFloat aMiterLimit,
                  XColor aColorTL, XColor aColorTR, XColor aColorBR,
                  XColor aColorBL, XBool aBlend, XBool aAntialiased) {
  XBitmapFrame* frame = DstFrame(aDst, aDstFrameNo, StrokeErrors);
  if (!frame || !(aWidth > 0) || !HasEdges(aPath)) return;
  XStrokeStyle stroke;
  InitStrokeStyle(aWidth, aStyle, aMiterLimit, &stroke);
  XPathTask task;
  InitPathTask(&task, aDst, frame, aPath, StrokeErrors, aDstRect, aFlipY,
               aOffset, aColorTL, aColorTR, aColorBR, aColorBL, aBlend,
               aAntialiased);
  task.Stroke = &stroke;
  task.NonZero = 1;
  RecordPathTask(&task, aClipRect, StrokeMargins(&stroke));
}

// --- Bitmaps from paths -------------------------------------------------

static XInt32* AllocList(XInt32 aWords, int aErrorCode) {
  if (aWords > MaxListWords) {
    VqError(aErrorCode);
    return nullptr;
  }
  return static_cast<XInt32*>(
      VqAllocMemory(4 * aWords, aErrorCode, XAllocFailure::Report));
}

// The whole list in bitmap coordinates, terminated.
static void BuildList(const XPath* aPath, const XStrokeStyle* aStroke,
                      const XPlacement& aPlace, XInt32* aDst) {
  XInt32 words = 0;
  for (XInt32 i = 0; i < aPath->MaxNoOfSubPaths; i++) {
    const XSubPath* subPath = aPath->SubPaths[i];
    if (subPath && subPath->NoOfEdges > 0)
      words += BuildPolygons(subPath, aStroke, 16 * aPlace.X, 16 * aPlace.Y,
                             aPlace.YSign, aDst + words);
  }
  aDst[words] = 0;
}

// Clears the bitmap's only frame and rasterises the list over the area;
// false after reporting that the frame could not be locked.
static bool RasteriseList(XBitmap* aBitmap, const XInt32* aList,
                          const XRect& aArea, XBool aAntialiased,
                          XBool aNonZero, int aLockError) {
  XBitmapFrame* frame = GetBitmapFrame(aBitmap, 0);
  XSurface* surface = frame->Surface;
  const XPoint size = aBitmap->FrameSize;
  XSurfaceLockRecord lock;
  if (!VqLockSurface(surface, frame->Origin.X, frame->Origin.Y, size.X, size.Y,
                     0, 0, VQ_LOCK_PIXEL_WRITE, &lock)) {
    VqErrorPD(aLockError, surface, 0);
    return false;
  }
  XSurfaceMemory* memory = &lock.Memory;
  for (XInt32 y = 0; y < size.Y; y++)
    VqZero(static_cast<XUInt8*>(memory->Pixel1) + y * memory->Pitch1Y, size.X);
  VqRasterAlpha8Polygon(memory, aList, aArea.Point1.X, aArea.Point1.Y,
                        VqGetRectW(aArea), VqGetRectH(aArea),
                        16 * aArea.Point1.X, 16 * aArea.Point1.Y, aAntialiased,
                        aNonZero);
  VqUnlockSurface(surface, &lock);
  return true;
}

// The path (already known to have edges) as a coverage mask of aSize.
static XBitmap* BitmapFromPath(XPoint aSize, XPath* aPath,
                               const XStrokeStyle* aStroke, XBool aFlipY,
                               XPoint aOffset, const XMargins& aMargins,
                               XBool aAntialiased, XBool aNonZero,
                               const XPathBitmapErrors& aErrors) {
  const XRect frameRect = {{0, 0}, aSize};
  const XPlacement place = PlacePath(frameRect, aFlipY, aOffset);
  const XRect area =
      VqIntersectRect(PlacedBounds(aPath->Bounds, place, aMargins), frameRect);
  if (VqIsRectEmpty(area)) return nullptr;

  XInt32* list = AllocList(ListWords(aPath, aStroke), aErrors.Memory);
  if (!list) return nullptr;
  XBitmap* bitmap = VqCreateBitmap(VQ_PIXEL_FORMAT_ALPHA8, aSize, 0, 1);
  if (bitmap) {
    BuildList(aPath, aStroke, place, list);
    if (!RasteriseList(bitmap, list, area, aAntialiased, aNonZero,
                       aErrors.Lock)) {
      VqFreeBitmap(bitmap);
      bitmap = nullptr;
    }
  }
  VqFree(list);
  return bitmap;
}

XBitmap* VqGetBitmapFromFillPath(XPoint aSize, XPath* aPath, XBool aFlipY,
                                 XPoint aOffset, XBool aAntialiased,
                                 XBool aNonZero) {
  if (aSize.X <= 0 || aSize.Y <= 0 || !HasEdges(aPath)) return nullptr;
  return BitmapFromPath(aSize, aPath, nullptr, aFlipY, aOffset, FillMargins,
                        aAntialiased, aNonZero, FillBitmapErrors);
}

XBitmap* VqGetBitmapFromStrokePath(XPoint aSize, XPath* aPath, XBool aFlipY,
                                   XPoint aOffset, XFloat aWidth, XInt32 aStyle,
                                   XFloat aMiterLimit, XBool aAntialiased) {
  if (aSize.X <= 0 || aSize.Y <= 0 || !(aWidth > 0) || !HasEdges(aPath))
    return nullptr;
  XStrokeStyle stroke;
  InitStrokeStyle(aWidth, aStyle, aMiterLimit, &stroke);
  return BitmapFromPath(aSize, aPath, &stroke, aFlipY, aOffset,
                        StrokeMargins(&stroke), aAntialiased, 1,
                        StrokeBitmapErrors);
}
