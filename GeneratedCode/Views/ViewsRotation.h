// Placing content that was laid out in an unturned box into the view's
// bounds for each orientation; the image and the text view share it.
#pragma once

#include "GraphicsCanvas.h"
#include "vqrect.h"

// The view's size along and across the content: exchanged when turned by
// 90 or 270 degrees.
inline XPoint ViewsUnturnedSize(XRect aBounds, ViewsOrientation aOrientation) {
  XPoint size = VqGetRectSize(aBounds);
  if (aOrientation == ViewsOrientationRotated_90 ||
      aOrientation == ViewsOrientationRotated_270)
    return {size.Y, size.X};
  return size;
}

// aArea lies in the unturned box at (0, 0); the result in the bounds. A
// turned result has aSize (before turning), the unturned one aArea's size.
inline XRect ViewsTurnIntoBounds(XRect aArea, XRect aBounds,
                                 ViewsOrientation aOrientation, XPoint aSize) {
  const XRect r = aArea;
  const XRect b = aBounds;
  const XPoint size = aSize;
  XPoint origin;
  switch (aOrientation) {
  case ViewsOrientationRotated_90:
    origin = {b.Point1.X + r.Point1.Y, b.Point2.Y - r.Point2.X};
    return {origin, {origin.X + size.Y, origin.Y + size.X}};
  case ViewsOrientationRotated_180:
    origin = {b.Point2.X - r.Point2.X, b.Point2.Y - r.Point2.Y};
    return {origin, {origin.X + size.X, origin.Y + size.Y}};
  case ViewsOrientationRotated_270:
    origin = {b.Point2.X - r.Point2.Y, b.Point1.Y + r.Point1.X};
    return {origin, {origin.X + size.Y, origin.Y + size.X}};
  default:
    return VqMoveRectPos(r, b.Point1);
  }
}
