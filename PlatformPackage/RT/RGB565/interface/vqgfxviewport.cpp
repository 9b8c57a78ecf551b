// The viewport: the engine's handle on the display, which hands out a
// one-frame screen bitmap for the duration of each update.
#include "vqdebug.h"
#include "vqextgfx.h"
#include "vqextrte.h"
#include "vqgfx.h"
#include "vqgfxconfig.h"
#include "vqgfxerrors.h"
#include "vqgfxtasks.h"
#include "vqobject.h"

// Ties one driver viewport to one built-in bitmap and runs each update as a begin/end pair. Valid
// is the state they share: StartUpdate sets it once the driver has returned a surface handle,
// either begin is refused while it is set, and VqEndUpdate clears it together with the handle and
// the sizes. A begin returns the same bitmap object each time, so it is usable just until the
// matching end.
static int Clamp(int aValue, int aLow, int aHigh) {
  return aValue < aLow ? aLow : aValue > aHigh ? aHigh : aValue;
}

// Point2 lies outside the rectangle, so equal edges already mean empty, as do reversed ones.
static bool IsEmpty(const XRect& aRect) {
  return aRect.Point2.X <= aRect.Point1.X || aRect.Point2.Y <= aRect.Point1.Y;
}

static XRect Intersect(const XRect& aA, const XRect& aB) {
  XRect rect;
  rect.Point1.X = aA.Point1.X > aB.Point1.X ? aA.Point1.X : aB.Point1.X;
  rect.Point1.Y = aA.Point1.Y > aB.Point1.Y ? aA.Point1.Y : aB.Point1.Y;
  rect.Point2.X = aA.Point2.X < aB.Point2.X ? aA.Point2.X : aB.Point2.X;
  rect.Point2.Y = aA.Point2.Y < aB.Point2.Y ? aA.Point2.Y : aB.Point2.Y;
  // Disjoint inputs cross over: X 10..50 against 60..100 gives 60..50. Returning the zero
  // rectangle keeps widths computed from the result from going negative.
  if (IsEmpty(rect))
    return XRect{};
  return rect;
}

// The embedded bitmap, frame and surface; the surface never joins the
// cache, so nothing can discard or destroy it.
static void InitScreenBitmap(XViewport* aViewport) {
  XBitmap* bitmap = &aViewport->Bitmap;
  bitmap->Format = VQ_PIXEL_FORMAT_SCREEN;
  bitmap->NoOfFrames = 1;
  bitmap->NoOfVirtFrames = 1;
  bitmap->Frames = &aViewport->Frames;
  bitmap->NoOfSurfaces = 1;
  // These pointers lead back into the viewport record itself, so the record must stay at its
  // address for as long as it lives.
  bitmap->Surfaces = &aViewport->Surfaces;
  aViewport->Surfaces = &aViewport->Surface;
  aViewport->Frames.Surface = &aViewport->Surface;
  aViewport->Surface.Format = VQ_PIXEL_FORMAT_SCREEN;
  aViewport->Surface.Owned = 1;
  aViewport->Surface.Used = 1;
}

XViewport* VqInitViewport(XPoint aSize, XRect aExtent, int aOrientation,
                          int aOpacity, void* aDisplay1, void* aDisplay2,
                          void* aDisplay3, XViewportProc aViewportProc) {
  // Refused before anything is allocated, so there is nothing to undo.
  if (aSize.X <= 0 || aSize.Y <= 0 || IsEmpty(aExtent)) {
    VqError(VQ_ERROR_BAD_VIEWPORT);
    return nullptr;
  }
  auto* viewport = static_cast<XViewport*>(VqAlloc(sizeof(XViewport)));
  if (!viewport) {
    VqError(VQ_ERROR_NO_VIEWPORT_MEMORY);
    return nullptr;
  }
  // The driver takes the extent as origin plus size, and opacity within 0..255, so 300 is passed
  // as 255.
  const XUInt32 handle = GfxInitViewport(
      aSize.X, aSize.Y, aExtent.Point1.X, aExtent.Point1.Y,
      aExtent.Point2.X - aExtent.Point1.X, aExtent.Point2.Y - aExtent.Point1.Y,
      aOrientation, Clamp(aOpacity, 0, 255), aDisplay1, aDisplay2, aDisplay3);

  // Zeroing leaves Valid at 0, which lets the first begin through. It has to come before
  // InitScreenBitmap, whose fields it would wipe.
  VqZero(viewport, sizeof(XViewport));
  viewport->Size = aSize;
  viewport->Proc = aViewportProc;
  viewport->Display1 = aDisplay1;
  viewport->Display2 = aDisplay2;
  viewport->Display3 = aDisplay3;
  viewport->Handle = handle;
  InitScreenBitmap(viewport);
  // Handle 0 is the driver's refusal. The record goes back uncounted, since its memory is counted
  // on success alone.
  if (!handle) {
    VqFree(viewport);
    VqError(VQ_ERROR_VIEWPORT_REFUSED);
    return nullptr;
  }
  VqCountResourcesMemory(sizeof(XViewport));
  return viewport;
}

void VqDoneViewport(XViewport* aViewport) {
  if (!aViewport)
    return;
  // The empty area closes an open update without a buffer swap, because GfxEndUpdate returns at
  // once for zero width.
  if (aViewport->Valid)
    VqEndUpdate(aViewport, XRect{});
  GfxDoneViewport(aViewport->Handle);
  VqFree(aViewport);
  // sizeof is unsigned; the cast before the minus makes this a true negative count.
  VqCountResourcesMemory(-static_cast<int>(sizeof(XViewport)));
}

int VqConfigViewport(XViewport* aViewport, XPoint) {
  // Closing an open update is the sole effect; the new size is ignored.
  if (aViewport && aViewport->Valid)
    VqEndUpdate(aViewport, XRect{});
  return 0;
}

static XBitmap* StartUpdate(XViewport* aViewport, XUInt32 aSurface,
                            const XRect& aArea) {
  const XPoint size = {aArea.Point2.X - aArea.Point1.X,
                       aArea.Point2.Y - aArea.Point1.Y};
  aViewport->Surface.Handle = aSurface;
  aViewport->Valid = 1;
  aViewport->Bitmap.FrameSize = size;
  aViewport->Surface.Width = static_cast<XInt16>(size.X);
  aViewport->Surface.Height = static_cast<XInt16>(size.Y);
  // Kept so that VqEndUpdate can clip the caller's area to what was opened.
  aViewport->UpdateArea = aArea;
  return &aViewport->Bitmap;
}

XBitmap* VqBeginUpdate(XViewport* aViewport) {
  if (!aViewport || aViewport->Valid) {
    VqErrorPD(VQ_ERROR_BEGIN_UPDATE, aViewport, 0);
    return nullptr;
  }
  const XUInt32 surface = GfxBeginUpdate(aViewport->Handle);
  if (!surface) {
    VqErrorPD(VQ_ERROR_NO_UPDATE_SURFACE, aViewport, 0);
    return nullptr;
  }
  return StartUpdate(aViewport, surface, XRect{{0, 0}, aViewport->Size});
}

XBitmap* VqBeginUpdateArea(XViewport* aViewport, XRect aArea) {
  if (!aViewport || aViewport->Valid) {
    VqErrorPD(VQ_ERROR_BEGIN_UPDATE_AREA, aViewport, 0);
    return nullptr;
  }
  const XRect area = Intersect(aArea, XRect{{0, 0}, aViewport->Size});
  // An area wholly outside the viewport yields null without an error, and Valid stays 0, so no end
  // may follow.
  if (IsEmpty(area))
    return nullptr;
  const XUInt32 surface = GfxBeginUpdateArea(
      aViewport->Handle, area.Point1.X, area.Point1.Y,
      area.Point2.X - area.Point1.X, area.Point2.Y - area.Point1.Y);
  if (!surface) {
    VqErrorPD(VQ_ERROR_NO_UPDATE_AREA_SURFACE, aViewport, 0);
    return nullptr;
  }
  return StartUpdate(aViewport, surface, area);
}

void VqEndUpdate(XViewport* aViewport, XRect aArea) {
  if (!aViewport || !aViewport->Valid) {
    VqErrorPD(VQ_ERROR_END_UPDATE, aViewport, 0);
    return;
  }
  const XRect area = Intersect(aArea, aViewport->UpdateArea);
  // Comes before GfxEndUpdate, which swaps the buffers and hands this one to the display.
  VqWaitForSurface(&aViewport->Surface, 1);
  GfxEndUpdate(aViewport->Handle, area.Point1.X, area.Point1.Y,
               area.Point2.X - area.Point1.X, area.Point2.Y - area.Point1.Y);
  // Runs for an empty area too, and while Valid is still set, so a begin from inside the callback
  // is refused.
  if (aViewport->Proc)
    aViewport->Proc(aViewport, aViewport->Handle, aViewport->Display1,
                    aViewport->Display2, aViewport->Display3, area);

  VqUpdateCycle++;
  aViewport->Surface.Width = 0;
  aViewport->Surface.Height = 0;
  aViewport->Surface.Handle = 0;
  aViewport->Valid = 0;
  aViewport->Bitmap.FrameSize = XPoint{};
  aViewport->UpdateArea = XRect{};
}
