// The task executor: runs each task of a flushed issue on an accelerated
// driver or in software, and on completion gives back the surfaces and
// glyphs the tasks referenced.
#include "vqextgfx.h"
#include "vqgfxsoftware.h"
#include "vqgfxtasks.h"

// Walks the task list of an issue and draws each task into the issue's surface, either by passing
// surface handles to an accelerated driver or by picking a pixel worker and running an emulation
// routine on locked memory. Execute chooses the path and dispatches on the task token. A task's
// own rectangle is the part to draw, while the rectangle in its data is the full shape, so source
// positions and gradients are offset by the difference. The two held surfaces and their lock
// records are shared by all the software paths. VqCompleteTasks must follow execution, because it
// clears the references that drawing reads.
XSurface* VqDstSurface;
XSurface* VqSrcSurface;
// Each lock record is meaningful only while the matching surface pointer above is non-null; that
// pointer is the sole sign that a lock is held.
XSurfaceLockRecord VqDstSurfaceLock;
XSurfaceLockRecord VqSrcSurfaceLock;

// Locks are kept across consecutive tasks on the same surfaces.
static void ReleaseLock(XSurface** aHeld, XSurfaceLockRecord* aLock) {
  // A null holder means nothing is locked, so releasing twice is harmless.
  if (!*aHeld)
    return;
  VqUnlockSurface(*aHeld, aLock);
  *aHeld = nullptr;
}

static void ReleaseLocks() {
  ReleaseLock(&VqDstSurface, &VqDstSurfaceLock);
  ReleaseLock(&VqSrcSurface, &VqSrcSurfaceLock);
}

// Makes aSurface the held surface of one slot, swapping out whatever the slot held before. On a
// failed lock the slot stays empty, so the caller skips its task and a later task tries afresh.
static bool Lock(XSurface** aHeld, XSurfaceLockRecord* aLock,
                 XSurface* aSurface, int aMode) {
  if (*aHeld == aSurface)
    return true;
  // The old lock must go first, since the slot has a single record and the new lock overwrites it.
  ReleaseLock(aHeld, aLock);
  // Locks the whole surface and 256 colour table entries rather than the task's area, so that the
  // same lock serves later tasks with other rectangles.
  if (!aSurface ||
      !VqLockSurface(aSurface, 0, 0, aSurface->Width, aSurface->Height, 0, 256,
                     aMode | VQ_LOCK_DONT_WAIT, aLock))
    return false;
  *aHeld = aSurface;
  return true;
}

// Each slot has one fixed mode, which is why Lock can reuse a held lock without comparing modes.
static bool LockDst(XSurface* aSurface) {
  return Lock(&VqDstSurface, &VqDstSurfaceLock, aSurface,
              VQ_LOCK_PIXEL_READ_WRITE);
}

static bool LockSrc(XSurface* aSurface) {
  return Lock(&VqSrcSurface, &VqSrcSurfaceLock, aSurface,
              VQ_LOCK_PIXEL_READ | VQ_LOCK_CLUT_READ);
}

// Points into the held lock, so it may be used only after LockDst has succeeded and before the
// next release; SrcMemory depends on LockSrc in the same way.
static XSurfaceMemory* DstMemory() {
  return &VqDstSurfaceLock.Memory;
}

static XSurfaceMemory* SrcMemory() {
  return &VqSrcSurfaceLock.Memory;
}

static int ModeOf(const XTask* aTask) {
  return aTask->Flags & VQ_TASK_MODE_MASK;
}

// A linear gradient that varies only from row to row is one colour per row:
// the emulation gives the solid worker of the same blend that colour.
static int WorkerMode(const XTask* aTask, const XUInt32* aColors) {
  const int mode = ModeOf(aTask);
  if ((mode & VQ_TASK_LINEAR_GRADIENT) == VQ_TASK_LINEAR_GRADIENT &&
      aColors[0] == aColors[1] && aColors[2] == aColors[3])
    return (mode & ~VQ_TASK_LINEAR_GRADIENT) | VQ_TASK_SOLID;
  return mode;
}

// X2 and Y2 are exclusive, so a task from 10 to 25 is 15 pixels wide. This is the clipped area,
// not the data's full rectangle.
static int Width(const XTask* aTask) {
  return aTask->X2 - aTask->X1;
}

static int Height(const XTask* aTask) {
  return aTask->Y2 - aTask->Y1;
}

// Positive remainder: scroll offsets may be negative.
static int Wrap(int aValue, int aSize) {
  // The C++ remainder takes the sign of the dividend: -3 % 10 is -3, which becomes 7. aSize must
  // be positive.
  const int rest = aValue % aSize;
  return rest < 0 ? rest + aSize : rest;
}

// Hands one rectangle of a copy to the accelerated driver or the software
// worker. The gradient offset is relative to the data's full rectangle.
struct XCopyJob {
  // The drivers use the handles of these two surfaces; the software path ignores them and works on
  // the held locks.
  XSurface* Dst;
  XSurface* Src;
  XAccelDriver Driver;
  // Corner colours for the drivers; the array belongs to the caller and is filled in only when a
  // driver is used.
  const XUInt32* Colors;
  int Blend;
  // Filled in only for the software path; like Colors, it points into the caller's frame, so a job
  // must not outlive the function that set it up.
  const XGradient* Gradient;
  // Null when a driver does the work.
  XCopyWorker Worker;
  int OriginX; // the data's full rectangle
  int OriginY;
};

static void CopyPiece(const XCopyJob& aJob, int aX, int aY, int aWidth,
                      int aHeight, int aSrcX, int aSrcY) {
  if (aWidth <= 0 || aHeight <= 0)
    return;
  if (aJob.Driver == XAccelDriver::Blend)
    GfxBlendDriver(aJob.Dst->Handle, aJob.Src->Handle, aX, aY, aSrcX, aSrcY,
                   aWidth, aHeight, aJob.Blend, aJob.Colors);
  else if (aJob.Driver == XAccelDriver::Copy)
    GfxCopyDriver(aJob.Dst->Handle, aJob.Src->Handle, aX, aY, aSrcX, aSrcY,
                  aWidth, aHeight, aJob.Blend, aJob.Colors);
  else
    VqEmulateCopy(DstMemory(), SrcMemory(), aX, aY, aWidth, aHeight, aSrcX,
                  aSrcY, aJob.Gradient, aX - aJob.OriginX, aY - aJob.OriginY,
                  aJob.Worker);
}

// The four corner colours of the task's area inside the data's gradient,
// for drivers that take a gradient by its corners.
static void CornerColors(const XTask* aTask, const XUInt32* aColors,
                         int aX1, int aY1, int aX2, int aY2,
                         XUInt32* aCorners) {
  for (int i = 0; i < 4; i++)
    aCorners[i] = aColors[i];
  // Without a gradient, or when the task still covers the full rectangle, the data's colours
  // already are the corner colours.
  if (!(ModeOf(aTask) & VQ_TASK_GRADIENT) ||
      (aTask->X1 == aX1 && aTask->Y1 == aY1 && aTask->X2 == aX2 &&
       aTask->Y2 == aY2))
    return;

  XGradient gradient;
  VqInitColorGradient(aX2 - aX1, aY2 - aY1, aColors, &gradient);
  // For a full rectangle from x 0 to 100 and a task clipped to 50 to 100, left is 50 and right is
  // 100: the new left corners take the colour halfway across, and the right ones stay on the far
  // edge.
  const int left = aTask->X1 - aX1;
  const int top = aTask->Y1 - aY1;
  const int right = aTask->X2 - aX1;
  const int bottom = aTask->Y2 - aY1;
  aCorners[0] = VqGetColorFromGradient(&gradient, left, top);
  aCorners[1] = VqGetColorFromGradient(&gradient, right, top);
  aCorners[2] = VqGetColorFromGradient(&gradient, right, bottom);
  aCorners[3] = VqGetColorFromGradient(&gradient, left, bottom);
}

static void Fill(XSurface* aDst, const XTask* aTask, XAccelDriver aDriver) {
  const auto* data = static_cast<const XFillRectangleData*>(aTask->Data);
  // A driver needs no lock here, as Execute has already released both.
  if (aDriver != XAccelDriver::None) {
    XUInt32 colors[4];
    CornerColors(aTask, data->Colors, data->X1, data->Y1, data->X2, data->Y2,
                 colors);
    GfxFillDriver(aDst->Handle, aTask->X1, aTask->Y1, Width(aTask),
                  Height(aTask), aTask->Flags & VQ_TASK_ALPHABLEND, colors);
    return;
  }

  XFillWorker worker =
      VqGetFillWorker(aDst->Format, WorkerMode(aTask, data->Colors));
  if (!worker || !LockDst(aDst))
    return;
  XGradient gradient;
  // The gradient spans the full rectangle, and the offsets passed below place the clipped part
  // within it, so pieces of a split task join without a colour step.
  VqInitColorGradient(data->X2 - data->X1, data->Y2 - data->Y1, data->Colors,
                      &gradient);
  VqEmulateFill(DstMemory(), aTask->X1, aTask->Y1, Width(aTask),
                Height(aTask), &gradient, aTask->X1 - data->X1,
                aTask->Y1 - data->Y1, worker);
}

// Prepares a copy or tile job; false when the task cannot be drawn.
static bool InitCopyJob(XCopyJob* aJob, XSurface* aDst, XSurface* aSrc,
                        const XTask* aTask, XAccelDriver aDriver,
                        const XUInt32* aColors, XUInt32* aCorners, int aX1,
                        int aY1, int aX2, int aY2, XGradient* aGradient) {
  *aJob = {aDst, aSrc, aDriver, aCorners, aTask->Flags & VQ_TASK_ALPHABLEND,
           aGradient, nullptr, aX1, aY1};
  if (!aSrc)
    return false;
  if (aDriver != XAccelDriver::None) {
    ReleaseLocks();
    CornerColors(aTask, aColors, aX1, aY1, aX2, aY2, aCorners);
    return true;
  }
  // A null worker means this combination of formats and mode has no software routine, and the task
  // is left undrawn.
  aJob->Worker =
      VqGetCopyWorker(aDst->Format, aSrc->Format, WorkerMode(aTask, aColors));
  if (!aJob->Worker || !LockDst(aDst) || !LockSrc(aSrc))
    return false;
  VqInitColorGradient(aX2 - aX1, aY2 - aY1, aColors, aGradient);
  return true;
}

static void Copy(XSurface* aDst, const XTask* aTask, XAccelDriver aDriver) {
  const auto* data = static_cast<const XCopySurfaceData*>(aTask->Data);
  XCopyJob job;
  XUInt32 corners[4];
  XGradient gradient;
  if (!InitCopyJob(&job, aDst, data->Surface, aTask, aDriver, data->Colors,
                   corners, data->X1, data->Y1, data->X2, data->Y2,
                   &gradient))
    return;
  // Moves the source by as much as the task was clipped: with data X1 = 10, SrcX = 4 and task X1 =
  // 25, reading starts at source column 19.
  CopyPiece(job, aTask->X1, aTask->Y1, Width(aTask), Height(aTask),
            data->SrcX + aTask->X1 - data->X1,
            data->SrcY + aTask->Y1 - data->Y1);
}

// The source rectangle repeats over the data's rectangle, its top-left
// showing the source at the scroll offset.
static void Tile(XSurface* aDst, const XTask* aTask, XAccelDriver aDriver) {
  const auto* data = static_cast<const XTileSurfaceData*>(aTask->Data);
  const int srcWidth = data->SrcX2 - data->SrcX1;
  const int srcHeight = data->SrcY2 - data->SrcY1;
  XCopyJob job;
  XUInt32 corners[4];
  XGradient gradient;
  // The size test comes first because Wrap divides by these sizes.
  if (srcWidth <= 0 || srcHeight <= 0 ||
      !InitCopyJob(&job, aDst, data->Surface, aTask, aDriver, data->Colors,
                   corners, data->X1, data->Y1, data->X2, data->Y2,
                   &gradient))
    return;

  for (int y = aTask->Y1; y < aTask->Y2;) {
    // Measured from the data's rectangle, not the task's, so a clipped task keeps the pattern in
    // phase. With srcHeight 8 and OfsY -3 the first row shown is source row 5, giving a strip 3
    // high and then strips of 8. As sy is always below srcHeight, each strip has at least one row
    // and the loop advances.
    const int sy = Wrap(y - data->Y1 + data->OfsY, srcHeight);
    const int height = srcHeight - sy < aTask->Y2 - y ? srcHeight - sy
                                                      : aTask->Y2 - y;
    for (int x = aTask->X1; x < aTask->X2;) {
      const int sx = Wrap(x - data->X1 + data->OfsX, srcWidth);
      const int width = srcWidth - sx < aTask->X2 - x ? srcWidth - sx
                                                      : aTask->X2 - x;
      CopyPiece(job, x, y, width, height, data->SrcX1 + sx, data->SrcY1 + sy);
      x += width;
    }
    y += height;
  }
}

// Warp corners are passed in eighths of a pixel: 2.3 becomes 18.4, then 18.9, cut to 18.
static XInt32 ToEighths(XFloat aValue) {
  return static_cast<XInt32>(aValue * 8.0f + 0.5f);
}

// A W of 1.0 becomes 65536, the 0x10000 that RotatedText passes directly.
static XInt32 To16Dot16(XFloat aValue) {
  return static_cast<XInt32>(aValue * 65536.0f + 0.5f);
}

static void Warp(XSurface* aDst, const XTask* aTask) {
  const auto* data = static_cast<const XWarpSurfaceData*>(aTask->Data);
  XSurface* src = data->Surface;
  if (!src)
    return;
  const int mode = WorkerMode(aTask, data->Colors);
  // Only the token tells perspective from the other warps; affine and scale tasks ask for the same
  // worker. The task's rectangle serves as the clip, while the four corners stay those of the full
  // shape.
  XWarpWorker worker =
      VqGetWarpWorker(aDst->Format, src->Format, mode,
                      aTask->Token == VQ_TASKID_WARP_PERSP_SURFACE);
  if (!worker || !LockDst(aDst) || !LockSrc(src))
    return;

  // Warp gradients are evaluated in source space.
  const int srcWidth = data->SrcX2 - data->SrcX1;
  const int srcHeight = data->SrcY2 - data->SrcY1;
  XGradient gradient;
  VqInitColorGradient(srcWidth, srcHeight, data->Colors, &gradient);
  VqEmulateWarp(DstMemory(), SrcMemory(), ToEighths(data->X1),
                ToEighths(data->Y1), To16Dot16(data->W1), ToEighths(data->X2),
                ToEighths(data->Y2), To16Dot16(data->W2), ToEighths(data->X3),
                ToEighths(data->Y3), To16Dot16(data->W3), ToEighths(data->X4),
                ToEighths(data->Y4), To16Dot16(data->W4), data->SrcX1,
                data->SrcY1, srcWidth, srcHeight, aTask->X1, aTask->Y1,
                aTask->X2, aTask->Y2, &gradient, worker);
}

static int Abs(int aValue) {
  return aValue < 0 ? -aValue : aValue;
}

static void Line(XSurface* aDst, const XTask* aTask) {
  const auto* data = static_cast<const XDrawLineData*>(aTask->Data);
  // Uses the plain mode, because the colours built below always come in equal pairs and WorkerMode
  // would turn every linear gradient line into a solid one.
  XSetPixelWorker worker = VqGetSetPixelWorker(aDst->Format, ModeOf(aTask));
  if (!worker || !LockDst(aDst))
    return;

  // The colour moves from start to end by one (n + 1)-th per pixel.
  const int dx = Abs(data->X2 - data->X1);
  const int dy = Abs(data->Y2 - data->Y1);
  // The number of pixels along the longer axis: a line from (0,0) to (7,3) gives 8. A single point
  // gives 1, so the gradient never has a zero size.
  const int size = (dx > dy ? dx : dy) + 1;
  // Equal top corners and equal bottom corners make the colour depend only on the row within the
  // gradient square.
  const XUInt32 colors[4] = {data->Color1, data->Color1, data->Color2,
                             data->Color2};
  XGradient gradient;
  VqInitColorGradient(size, size, colors, &gradient);
  VqEmulateLine(DstMemory(), data->X1, data->Y1, data->X2, data->Y2,
                aTask->X1, aTask->Y1, aTask->X2, aTask->Y2, &gradient,
                worker);
}

static void Polygon(XSurface* aDst, const XTask* aTask) {
  const auto* data = static_cast<const XFillPolygonData*>(aTask->Data);
  // The coverage of the polygon acts as an Alpha8 source for a copy worker. The quality flag is
  // taken out of the worker's mode and passed separately to the polygon routine.
  const int mode = WorkerMode(aTask, data->Colors) & ~VQ_TASK_HIGH_QUALITY;
  XCopyWorker worker =
      VqGetCopyWorker(aDst->Format, VQ_PIXEL_FORMAT_ALPHA8, mode);
  if (!worker || !LockDst(aDst))
    return;

  XGradient gradient;
  VqInitColorGradient(data->X2 - data->X1, data->Y2 - data->Y1, data->Colors,
                      &gradient);
  // The point coordinates lie directly behind the data record.
  VqEmulateFillPolygon(DstMemory(), reinterpret_cast<const XInt32*>(data + 1),
                       aTask->X1, aTask->Y1, Width(aTask), Height(aTask),
                       (aTask->Flags & VQ_TASK_HIGH_QUALITY) != 0,
                       data->NonZero != 0, &gradient, aTask->X1 - data->X1,
                       aTask->Y1 - data->Y1, worker);
}

// The glyph array lies directly behind the text record, with NoOfGlyphs entries.
static const XTextGlyph* GlyphsOf(const XDrawTextData* aData) {
  return reinterpret_cast<const XTextGlyph*>(aData + 1);
}

static bool IsSpace(XUInt32 aCharCode) {
  // Ignoring bit 7 matches both the space 0x20 and the no-break space 0xA0.
  return (aCharCode & ~0x80u) == 0x20;
}

// Pen walk shared by both text directions: calls aDraw with the glyph's
// left edge in text space (relative to the text origin's x); aDraw returns
// false to end the walk.
template <typename XDraw>
static void WalkGlyphs(const XDrawTextData* aData, XDraw aDraw) {
  const XTextGlyph* glyphs = GlyphsOf(aData);
  int pen = aData->PenX;
  XInt32 spaces = aData->SpaceFraction;
  for (int i = 0; i < aData->NoOfGlyphs; i++) {
    const XCachedGlyph* glyph = glyphs[i].Glyph;
    if (!aDraw(glyph, pen + glyphs[i].Offset + glyph->OriginX))
      return;
    pen += glyphs[i].Offset + glyph->Advance;
    if (aData->SpaceWidth && IsSpace(glyph->CharCode)) {
      // SpaceWidth is extra width per space in 16.16 fixed point, and the fraction carries over so
      // that rounding does not pile up. With 0x18000 (1.5 pixels) and no initial fraction, the
      // first space adds 1 and keeps 0x8000, the second adds 2 and keeps 0.
      spaces += aData->SpaceWidth;
      pen += spaces >> 16;
      spaces &= 0xFFFF;
    }
  }
}

static int Min(int aA, int aB) {
  return aA < aB ? aA : aB;
}

static int Max(int aA, int aB) {
  return aA > aB ? aA : aB;
}

static void UprightText(const XTask* aTask,
                        const XDrawTextData* aData, XCopyWorker aWorker,
                        const XGradient* aGradient) {
  const int originX = aData->X1;
  const int baseline = aData->Y1 + aData->BaselineY;
  WalkGlyphs(aData, [&](const XCachedGlyph* aGlyph, int aLeft) {
    const int x = originX + aLeft;
    const int y = baseline + aGlyph->OriginY;
    // Glyphs that begin past the right edge end the walk, which counts on the pen moving
    // rightwards. Glyphs left of the area are merely clipped away, since the pen still has to pass
    // them.
    if (x >= aTask->X2)
      return false;
    const int x1 = Max(x, aTask->X1);
    const int y1 = Max(y, aTask->Y1);
    const int x2 = Min(x + aGlyph->Width, aTask->X2);
    const int y2 = Min(y + aGlyph->Height, aTask->Y2);
    // The cache position moves with the clip: a glyph 8 wide at x = 7 in an area starting at 10 is
    // drawn 5 wide from cache column CacheX + 3.
    if (x1 < x2 && y1 < y2)
      VqEmulateCopy(DstMemory(), SrcMemory(), x1, y1, x2 - x1, y2 - y1,
                    aGlyph->CacheX + x1 - x, aGlyph->CacheY + y1 - y,
                    aGradient, x1 - aData->X1, y1 - aData->Y1, aWorker);
    return true;
  });
}

// Text space (u along the text, v down across it) to the surface: the text
// starts at the block's corner where rotated text begins.
struct XTextFrame {
  int CornerX, CornerY;
  int UX, UY; // surface step per u
  int VX, VY; // surface step per v
};

// At 90 degrees text runs upwards from the bottom left corner: with X1 = 10 and Y2 = 100, the
// point u = 5, v = 2 lands at (12, 95). Orientation 0 never gets here, as Text handles it
// separately.
static XTextFrame FrameOf(const XDrawTextData* aData) {
  switch (aData->Orientation) {
  case 90:
    return {aData->X1, aData->Y2, 0, -1, 1, 0};
  case 180:
    return {aData->X2, aData->Y2, -1, 0, 0, -1};
  default: // 270
    return {aData->X2, aData->Y1, 0, 1, -1, 0};
  }
}

static void RotatedText(const XTask* aTask,
                        const XDrawTextData* aData, XWarpWorker aWorker,
                        const XGradient* aBlock) {
  const XTextFrame frame = FrameOf(aData);
  WalkGlyphs(aData, [&](const XCachedGlyph* aGlyph, int aLeft) {
    // Corners of the glyph cell, clockwise from the glyph's top-left.
    const int u[4] = {aLeft, aLeft + aGlyph->Width, aLeft + aGlyph->Width,
                      aLeft};
    const int v0 = aData->BaselineY + aGlyph->OriginY;
    const int v[4] = {v0, v0, v0 + aGlyph->Height, v0 + aGlyph->Height};
    int x[4], y[4];
    XUInt32 colors[4];
    for (int i = 0; i < 4; i++) {
      x[i] = frame.CornerX + u[i] * frame.UX + v[i] * frame.VX;
      y[i] = frame.CornerY + u[i] * frame.UY + v[i] * frame.VY;
      // Samples the block's gradient where this corner lands on the surface. The warp evaluates
      // gradients in source space, so each glyph needs its own gradient built from these four
      // colours.
      colors[i] =
          VqGetColorFromGradient(aBlock, x[i] - aData->X1, y[i] - aData->Y1);
    }
    // Corners 0 and 2 are opposite, so their minimum and maximum give the bounding box in every
    // orientation. Invisible and empty glyphs are skipped, but the walk goes on because text may
    // run in any direction across the area.
    if (Max(Min(x[0], x[2]), aTask->X1) >= Min(Max(x[0], x[2]), aTask->X2) ||
        Max(Min(y[0], y[2]), aTask->Y1) >= Min(Max(y[0], y[2]), aTask->Y2) ||
        !aGlyph->Width || !aGlyph->Height)
      return true;

    XGradient gradient;
    VqInitColorGradient(aGlyph->Width, aGlyph->Height, colors, &gradient);
    // Whole pixels times 8 give eighths, and the constant W of 1.0 keeps the mapping free of
    // perspective.
    VqEmulateWarp(DstMemory(), SrcMemory(), x[0] * 8, y[0] * 8, 0x10000,
                  x[1] * 8, y[1] * 8, 0x10000, x[2] * 8, y[2] * 8, 0x10000,
                  x[3] * 8, y[3] * 8, 0x10000, aGlyph->CacheX, aGlyph->CacheY,
                  aGlyph->Width, aGlyph->Height, aTask->X1, aTask->Y1,
                  aTask->X2, aTask->Y2, &gradient, aWorker);
    return true;
  });
}

static void Text(XSurface* aDst, const XTask* aTask) {
  const auto* data = static_cast<const XDrawTextData*>(aTask->Data);
  const int mode = WorkerMode(aTask, data->Colors);
  XGradient gradient;
  VqInitColorGradient(data->X2 - data->X1, data->Y2 - data->Y1, data->Colors,
                      &gradient);

  if (data->Orientation == 0) {
    XCopyWorker worker =
        VqGetCopyWorker(aDst->Format, VQ_PIXEL_FORMAT_ALPHA8, mode);
    // All glyphs are read from the one cache surface, so a single source lock serves the whole
    // text.
    if (worker && LockDst(aDst) && LockSrc(VqGlyphCacheSurface))
      UprightText(aTask, data, worker, &gradient);
    return;
  }
  XWarpWorker worker =
      VqGetWarpWorker(aDst->Format, VQ_PIXEL_FORMAT_ALPHA8, mode, 0);
  if (worker && LockDst(aDst) && LockSrc(VqGlyphCacheSurface))
    RotatedText(aTask, data, worker, &gradient);
}

static void Execute(XSurface* aDst, XTask* aTask) {
  const XAccelDriver driver = FindAcceleratedDriver(aDst, aTask);
  // Drivers address surfaces by handle, so software locks are given up before one runs; the next
  // software task takes them again.
  if (driver != XAccelDriver::None)
    ReleaseLocks();

  switch (aTask->Token) {
  case VQ_TASKID_FILL_RECTANGLE:
    Fill(aDst, aTask, driver);
    break;
  case VQ_TASKID_COPY_SURFACE:
    Copy(aDst, aTask, driver);
    break;
  case VQ_TASKID_TILE_SURFACE:
    Tile(aDst, aTask, driver);
    break;
  case VQ_TASKID_WARP_PERSP_SURFACE:
  case VQ_TASKID_WARP_AFFINE_SURFACE:
  case VQ_TASKID_WARP_SCALE_SURFACE:
    Warp(aDst, aTask);
    break;
  case VQ_TASKID_DRAW_LINE:
    Line(aDst, aTask);
    break;
  case VQ_TASKID_DRAW_TEXT:
    Text(aDst, aTask);
    break;
  case VQ_TASKID_FILL_POLYGON:
    Polygon(aDst, aTask);
    break;
  default:
    break;
  }
}

// The list must already be in execution order, oldest first, as VqReorderTasks or VqReverseTasks
// leaves it.
void VqExecuteTasks(XIssue* aIssue) {
  XSurface* dst = aIssue->Surface;
  for (XTask* task = aIssue->Tasks; task; task = task->Next) {
    Execute(dst, task);
    // The trace hook runs after its task, possibly with the software locks still held.
    if (VqTraceTasksProc)
      VqTraceTasksProc(dst, task, VqTraceTasksArg1, VqTraceTasksArg2);
  }
  // No lock may outlast the issue, since the held pointers would otherwise carry over into the
  // next one.
  ReleaseLocks();
}

// Takes the address of the field in the task's data, so that clearing it is seen by every clone
// sharing that data and Used drops only once.
static void ReleaseSource(XSurface** aSource) {
  if (!*aSource)
    return;
  (*aSource)->Used--;
  *aSource = nullptr;
}

// Every task record in the heap, also those the optimiser took off the
// list; clones share their data, which releases once.
void VqCompleteTasks(XIssue* aIssue) {
  for (XUInt8* record = aIssue->UpperHeap; record < aIssue->UpperEnd;
       record += sizeof(XTask)) {
    XTask* task = reinterpret_cast<XTask*>(record);
    // Records without data hold no references.
    if (!task->Data)
      continue;
    switch (task->Token) {
    case VQ_TASKID_COPY_SURFACE:
      ReleaseSource(&static_cast<XCopySurfaceData*>(task->Data)->Surface);
      break;
    case VQ_TASKID_TILE_SURFACE:
      ReleaseSource(&static_cast<XTileSurfaceData*>(task->Data)->Surface);
      break;
    case VQ_TASKID_WARP_PERSP_SURFACE:
    case VQ_TASKID_WARP_AFFINE_SURFACE:
    case VQ_TASKID_WARP_SCALE_SURFACE:
      ReleaseSource(&static_cast<XWarpSurfaceData*>(task->Data)->Surface);
      break;
    case VQ_TASKID_DRAW_TEXT: {
      auto* data = static_cast<XDrawTextData*>(task->Data);
      const XTextGlyph* glyphs = GlyphsOf(data);
      for (int i = 0; i < data->NoOfGlyphs; i++)
        glyphs[i].Glyph->Used--;
      // Plays the part of the cleared surface pointer: a clone with the same data then finds no
      // glyphs left to release.
      data->NoOfGlyphs = 0;
      break;
    }
    default:
      break;
    }
  }
}
