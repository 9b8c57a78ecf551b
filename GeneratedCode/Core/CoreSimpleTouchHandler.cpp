/*
 * Reports a touch on a four-cornered area through slots for press, hold, drag, enter, leave and
 * release. CursorHitTest decides whether the area takes a touch; HandleEvent then passes each
 * event through Account, and DeliverCursor or DeliverDrag copies it into the fields before
 * signalling. The slots receive only the object and read the details from those fields. The
 * hand-over test runs last, after the slots.
 */
#include "CoreSimpleTouchHandler.h"

#include "CoreTouchGesture.h"
#include "vqslot.h"

void CoreSimpleTouchHandler__Init(CoreSimpleTouchHandler _this, XObject aLink,
                                  XHandle aArg) {
  CoreQuadView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreSimpleTouchHandler;
  _this->VMT = &__vmt_CoreSimpleTouchHandler;
  CoreGesture_initDefaults(_this);
  // With both limits at 1, only touches with a strike count of 1 are accepted until a limit is
  // changed.
  _this->MaxStrikeCount = 1;
  _this->MinStrikeCount = 1;
}

void CoreSimpleTouchHandler__ReInit(CoreSimpleTouchHandler _this) {
  CoreQuadView__ReInit(_this);
}

void CoreSimpleTouchHandler__Done(CoreSimpleTouchHandler _this) {
  // From here on virtual calls resolve to the base class, whose teardown follows.
  _this->VMT = &__vmt_CoreQuadView;
  CoreQuadView__Done(_this);
}

// ---------------------------------------------------------------------------
// Hit test

// The nine points of a touch area, tried in this order against the quad.
static void TouchPoints(XRect aArea, XPoint (&aPoints)[9]) {
  const XPoint c = VqGetRectCenter(aArea);
  const XInt32 x1 = aArea.Point1.X, y1 = aArea.Point1.Y;
  const XInt32 x2 = aArea.Point2.X, y2 = aArea.Point2.Y;
  const XPoint points[9] = {c,        {x1, c.Y}, {c.X, y1}, {x2, c.Y}, {c.X, y2},
                            {x1, y1}, {x2, y1},  {x1, y2},  {x2, y2}};
  for (int i = 0; i < 9; i++) aPoints[i] = points[i];
}

static CoreCursorHit QuadHit(CoreSimpleTouchHandler _this, XRect aArea) {
  XPoint points[9];
  TouchPoints(aArea, points);
  const XPoint c = VqGetRectCenter(aArea);
  // The first point inside decides. The order runs from the centre over the edge midpoints to the
  // corners, so for a square area no other point inside is nearer.
  for (const XPoint& p : points) {
    if (!CoreQuadView__IsPointInside(_this, p)) continue;
    // The hit carries the squared distance and the offset from the touch centre. For an area from
    // (0,0) to (20,20) where only (0,10) lies inside, d is (-10,0) and the distance 100.
    const XPoint d = VqMovePointNeg(p, c);
    CoreCursorHit hit = VqNewObject(CoreCursorHit, 0);
    return CoreCursorHit__Initialize(hit, _this, d.X * d.X + d.Y * d.Y, d);
  }
  return nullptr;
}

CoreCursorHit CoreSimpleTouchHandler_CursorHitTest(
    CoreSimpleTouchHandler _this, XRect aArea, XInt32 aFinger,
    XInt32 aStrikeCount, CoreView aDedicatedView, XSet aRetargetReason) {
  // Both limits are inclusive. If the minimum exceeds the maximum, no count passes and every touch
  // is refused.
  if (aStrikeCount < _this->MinStrikeCount ||
      aStrikeCount > _this->MaxStrikeCount)
    return nullptr;
  if (CoreGesture_refuses(_this, aFinger, aDedicatedView, aRetargetReason,
                          !_this->EnableMultiTouch))
    return nullptr;
  // For a rectangle the extent is the shape itself, so a plain rectangle test will do. The extent
  // of a slanted quad also covers points outside it, hence the point-by-point test.
  if (CoreQuadView__HasRectShape(_this))
    return CoreGesture_rectHit(_this, aArea, CoreQuadView_GetExtent(_this));
  return QuadHit(_this, aArea);
}

// ---------------------------------------------------------------------------
// Delivering events

// OnEnter when the finger came inside, OnLeave when it left or was lifted
// inside; read after the earlier slots, which may have changed Down.
static void SignalEnterLeave(CoreSimpleTouchHandler _this, XBool aWasInside) {
  // At most one of the two slots fires per event, and a finger that stays down on the same side of
  // the border signals neither.
  if (_this->Down && _this->Inside && !aWasInside)
    VqSignal(_this->OnEnter, _this);
  else if (aWasInside &&
           ((_this->Down && !_this->Inside) || (!_this->Down && _this->Inside)))
    VqSignal(_this->OnLeave, _this);
}

static void DeliverCursor(CoreSimpleTouchHandler _this, CoreCursorEvent aEvent,
                          XBool aDown) {
  const XBool press = aDown && aEvent->HoldPeriod == 0;
  // Inside may still be 1 from an earlier touch that was lifted inside. A press therefore counts
  // as coming from outside, so that OnEnter fires for it again.
  const XBool wasInside = press ? 0 : _this->Inside;
  _this->Down = aDown;
  _this->Inside = CoreQuadView__IsPointInside(_this, aEvent->CurrentPos);
  _this->HittingPos = aEvent->HittingPos;
  _this->CurrentPos = aEvent->CurrentPos;
  _this->StrikeCount = aEvent->StrikeCount;
  _this->HoldPeriod = aEvent->HoldPeriod;
  _this->AutoDeflected = aEvent->AutoDeflected;
  _this->Finger = aEvent->Finger;
  _this->Time = aEvent->Time;
  // Clears the offset left by the last drag, so that press, hold and release slots do not read an
  // old movement.
  _this->Offset = XPoint{0, 0};
  if (press)
    VqSignal(_this->OnPress, _this);
  else if (aDown)
    VqSignal(_this->OnHold, _this);
  // A tap inside gives OnPress and OnEnter, then on lifting OnLeave and OnRelease. The release
  // below tests aDown, not the Down field, so a slot that changes Down cannot suppress it.
  SignalEnterLeave(_this, wasInside);
  if (!aDown) VqSignal(_this->OnRelease, _this);
}

static void DeliverDrag(CoreSimpleTouchHandler _this, CoreDragEvent aEvent) {
  // Read before Inside is overwritten; the comparison of the two values is what detects a crossing
  // of the border.
  const XBool wasInside = _this->Inside;
  _this->Down = 1;
  _this->Inside = CoreQuadView__IsPointInside(_this, aEvent->CurrentPos);
  _this->HittingPos = aEvent->HittingPos;
  _this->CurrentPos = aEvent->CurrentPos;
  _this->Offset = aEvent->Offset;
  _this->StrikeCount = aEvent->StrikeCount;
  _this->HoldPeriod = aEvent->HoldPeriod;
  _this->Finger = aEvent->Finger;
  _this->Time = aEvent->Time;
  _this->AutoDeflected = 0;
  VqSignal(_this->OnDrag, _this);
  // Runs after OnDrag, so a drag across the border is reported as movement first and as OnEnter or
  // OnLeave second.
  SignalEnterLeave(_this, wasInside);
}

static CoreGestureStep Account(CoreSimpleTouchHandler _this,
                               CoreCursorEvent aCursor, CoreDragEvent aDrag) {
  // With multi-touch on, the one-finger accounting is bypassed and nothing is ignored: a cursor
  // event with Down off is a release, while presses, holds and drags are delivered as they come.
  if (_this->EnableMultiTouch)
    return aCursor && !aCursor->Down ? CoreGestureStep::DeliverRelease
                                     : CoreGestureStep::Deliver;
  return aCursor ? CoreGesture_accountCursor(_this, aCursor)
                 : CoreGesture_accountDrag(_this, aDrag);
}

XObject CoreSimpleTouchHandler_HandleEvent(CoreSimpleTouchHandler _this,
                                           CoreEvent aEvent) {
  if (CoreCursorGrabEvent grab = VqCastObjectTo(aEvent, CoreCursorGrabEvent)) {
    // Grab events are only noted, with the extent standing in for the quad, and the nullptr result
    // sets them apart from cursor and drag events, which return _this even when ignored.
    CoreGesture_noteForeignPress(_this, grab, CoreQuadView_GetExtent(_this));
    return nullptr;
  }
  CoreCursorEvent cursor = VqCastObjectTo(aEvent, CoreCursorEvent);
  // At most one of the two pointers is set; Account and the hand-over test rely on that to tell
  // the kinds apart.
  CoreDragEvent drag = cursor ? nullptr : VqCastObjectTo(aEvent, CoreDragEvent);
  if (!cursor && !drag) return nullptr;

  const CoreGestureStep step = Account(_this, cursor, drag);
  if (step == CoreGestureStep::Ignore) return _this;
  // Ignore has been dealt with, so a cursor step other than Deliver is a release.
  if (cursor)
    DeliverCursor(_this, cursor, step == CoreGestureStep::Deliver);
  else
    DeliverDrag(_this, drag);
  CoreGesture_testHandOver(_this, cursor, drag);
  return _this;
}

// ---------------------------------------------------------------------------
// Properties

void CoreSimpleTouchHandler_OnSetEnabled(CoreSimpleTouchHandler _this,
                                         XBool value) {
  // The enabled flag has no field of its own: it is a bit of viewState, set or cleared through
  // ChangeViewState and read back by OnGetEnabled.
  if (value)
    CoreView__ChangeViewState(_this, CoreViewStateEnabled, 0);
  else
    CoreView__ChangeViewState(_this, 0, CoreViewStateEnabled);
}

XBool CoreSimpleTouchHandler_OnGetEnabled(CoreSimpleTouchHandler _this) {
  return (_this->viewState & CoreViewStateEnabled) != 0;
}

void CoreSimpleTouchHandler_OnSetRetargetOffset(CoreSimpleTouchHandler _this,
                                                XInt32 value) {
  // Keeps the offset at 1 or more: 0 and -5 both become 1, while 40 stays 40.
  _this->RetargetOffset = value > 0 ? value : 1;
}

void CoreSimpleTouchHandler_OnSetMaxStrikeCount(CoreSimpleTouchHandler _this,
                                                XInt32 value) {
  // Zero and negative values become 1. MinStrikeCount is not adjusted, so a caller lowering the
  // maximum must keep it at or above the minimum for the hit test to accept anything.
  _this->MaxStrikeCount = value > 0 ? value : 1;
}

// _GCInfo 76, 76, 124, 124, 124, 124: the six slots
const XDescriptor<_vmt_CoreSimpleTouchHandler> __vmt_CoreSimpleTouchHandler = {
    VqClassHead<_obj_CoreSimpleTouchHandler, _obj_CoreQuadView>(
        "Core::SimpleTouchHandler", &__vmt_CoreQuadView),
    VqProc<CoreSimpleTouchHandler__Init>,
    VqProc<CoreSimpleTouchHandler__ReInit>,
    VqProc<CoreSimpleTouchHandler__Done>,
    VqProc<CoreQuadView_initLayoutContext>,
    CoreView_GetRoot,
    CoreView_Draw, // draws nothing
    VqProc<CoreSimpleTouchHandler_HandleEvent>,
    VqProc<CoreSimpleTouchHandler_CursorHitTest>,
    VqProc<CoreQuadView_ArrangeView>,
    VqProc<CoreQuadView_MoveView>,
    VqProc<CoreQuadView_GetExtent>,
    CoreView_ChangeViewState,
    0};
