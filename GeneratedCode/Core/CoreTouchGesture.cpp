/*
 * Holds the untemplated geometry of the touch handlers: the rectangular hit test and the choice of
 * a wipe direction.
 */
#include "CoreTouchGesture.h"

#include "vqclass.h"

// How far a centre coordinate lies beyond the span a1..a2 (a2 exclusive),
// as the move that brings it onto the span's edge.
static XInt32 Miss(XInt32 aCentre, XInt32 a1, XInt32 a2) {
  // The last coordinate inside is a2 - 1: centre 12 against 0..10 gives -3, which leads to 9.
  if (aCentre >= a2) return a2 - aCentre - 1;
  if (aCentre < a1) return a1 - aCentre;
  return 0;
}

CoreCursorHit CoreGesture_rectHit(CoreView aView, XRect aArea, XRect aExtent) {
  const XRect r = VqIntersectRect(aArea, aExtent);
  if (VqIsRectEmpty(r)) return nullptr;
  const XPoint m = VqGetRectCenter(aArea);
  const XPoint d = {Miss(m.X, r.Point1.X, r.Point2.X),
                    Miss(m.Y, r.Point1.Y, r.Point2.Y)};
  CoreCursorHit hit = VqNewObject(CoreCursorHit, 0);
  // The distance is passed squared: a miss of (3, -4) gives 25, and a centre inside gives 0.
  return CoreCursorHit__Initialize(hit, aView, d.X * d.X + d.Y * d.Y, d);
}

XSet CoreGesture_wipe(XPoint aHitting, XPoint aCurrent, XInt32 aOffset,
                      XSet aCondition) {
  const XInt32 dx = aCurrent.X - aHitting.X;
  const XInt32 dy = aCurrent.Y - aHitting.Y;
  const struct {
    bool applies;
    XSet reason;
  } wipes[] = {{dy <= -aOffset, CoreRetargetReasonWipeUp},
               {dy >= aOffset, CoreRetargetReasonWipeDown},
               {dx <= -aOffset, CoreRetargetReasonWipeLeft},
               {dx >= aOffset, CoreRetargetReasonWipeRight}};
  XSet reason = 0;
  // With offset 8, a drag by (20, -10) is both up and right; right wins if aCondition holds both,
  // up if it holds up alone.
  for (const auto& wipe : wipes)
    if (wipe.applies && (aCondition & wipe.reason)) reason = wipe.reason;
  return reason;
}
