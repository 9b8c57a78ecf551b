/*
 * Turns the cursor and drag events of a finger into an angle, a radius and a running rotation
 * around the centre of Bounds. HandleEvent lets the CoreGesture helpers decide whether an event
 * counts; Deliver then stores its state, has Follow update the angle and signals the slots. The
 * slots receive only the object, so its fields must be up to date before each signal.
 */
#include "CoreRotateTouchHandler.h"

#include <math.h>

#include "CoreTouchGesture.h"
#include "vqslot.h"

void CoreRotateTouchHandler__Init(CoreRotateTouchHandler _this, XObject aLink,
                                  XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreRotateTouchHandler;
  _this->VMT = &__vmt_CoreRotateTouchHandler;
  CoreGesture_initDefaults(_this);
}

void CoreRotateTouchHandler__ReInit(CoreRotateTouchHandler _this) {
  CoreRectView__ReInit(_this);
}

void CoreRotateTouchHandler__Done(CoreRotateTouchHandler _this) {
  // The base table goes back first, so that a virtual call during the base teardown no longer
  // reaches this class's overrides.
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

CoreCursorHit CoreRotateTouchHandler_CursorHitTest(
    CoreRotateTouchHandler _this, XRect aArea, XInt32 aFinger, XInt32,
    CoreView aDedicatedView, XSet aRetargetReason) {
  if (CoreGesture_refuses(_this, aFinger, aDedicatedView, aRetargetReason,
                          true))
    return nullptr;
  return CoreGesture_rectHit(_this, aArea, _this->Bounds);
}

// Nearer the centre than this the angle is too coarse to follow.
constexpr XFloat MinRadius = 8.0f;

constexpr XFloat DegreesPerRadian = 57.2957795f;

// The change between two angles the short way round, -180..180.
static XInt32 AngleChange(XInt32 aFrom, XInt32 aTo) {
  // Both angles lie in 0..359, so one correction by a full turn is enough: from 350 to 10 the raw
  // -340 becomes 20, and from 10 to 350 the raw 340 becomes -20.
  XInt32 delta = aTo - aFrom;
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return delta;
}

// Angle and radius of the finger at aPos; both keep their values near the
// centre.
static void Follow(CoreRotateTouchHandler _this, XPoint aPos) {
  const XPoint c = VqGetRectCenter(_this->Bounds);
  const XFloat vx = (XFloat)(aPos.X - c.X), vy = (XFloat)(aPos.Y - c.Y);
  const XFloat r = sqrtf(vx * vx + vy * vy);
  XInt32 angle = _this->Angle;
  XInt32 radius = _this->Radius;
  // This test also keeps r above zero for the division below.
  if (r >= MinRadius) {
    // Rounding can push the quotient slightly past 1, where acosf returns NaN, which has no valid
    // integer conversion.
    const XFloat cosine = fminf(1.0f, fmaxf(-1.0f, vx / r));
    angle = (XInt32)(acosf(cosine) * DegreesPerRadian);
    // y grows downward: below the centre the angle runs on from 180 to 360,
    // and a point just below the right-hand axis is 0, not 360.
    if (vy > 0) angle = (360 - angle) % 360;
    radius = (XInt32)r;
  }
  // Delta needs the old Angle, so it is taken before the overwrite. Relative sums the small steps
  // and is not wrapped: two full turns add up to about 720.
  _this->Delta = AngleChange(_this->Angle, angle);
  _this->Angle = angle;
  _this->Relative += _this->Delta;
  _this->Radius = radius;
}

static void Deliver(CoreRotateTouchHandler _this, XPoint aPos,
                    XPoint aHittingPos, XBool aDown, XBool aAutoDeflected,
                    XBool aPress) {
  _this->Inside = VqIsPointInRect(_this->Bounds, aPos);
  _this->HittingPos = aHittingPos;
  _this->Down = aDown;
  _this->AutoDeflected = aAutoDeflected;
  // Saved before Follow overwrites Radius, for the comparison below.
  const XInt32 oldRadius = _this->Radius;
  Follow(_this, aPos);
  // Follow has measured the jump from where the last gesture ended, which is no rotation. After an
  // end at 90 and a press at 200, the Delta of 110 is dropped while Angle stays 200.
  if (aPress) {
    _this->Delta = 0;
    _this->Relative = 0;
    VqSignal(_this->OnStart, _this);
  }
  // A change of radius alone is reported too, so OnRotate can follow OnStart directly with a Delta
  // of 0.
  if (_this->Delta || _this->Radius != oldRadius)
    VqSignal(_this->OnRotate, _this);
  if (!aDown) VqSignal(_this->OnEnd, _this);
}

XObject CoreRotateTouchHandler_HandleEvent(CoreRotateTouchHandler _this,
                                           CoreEvent aEvent) {
  if (CoreCursorGrabEvent grab = VqCastObjectTo(aEvent, CoreCursorGrabEvent)) {
    CoreGesture_noteForeignPress(_this, grab, _this->Bounds);
    return nullptr;
  }
  if (CoreCursorEvent cursor = VqCastObjectTo(aEvent, CoreCursorEvent)) {
    const CoreGestureStep step = CoreGesture_accountCursor(_this, cursor);
    if (step == CoreGestureStep::Ignore) return _this;
    const XBool down = step == CoreGestureStep::Deliver;
    // A down event with HoldPeriod 0 is the press; later holds must not count as one, or Relative
    // would restart in mid-gesture.
    Deliver(_this, cursor->CurrentPos, cursor->HittingPos, down,
            cursor->AutoDeflected, down && cursor->HoldPeriod == 0);
    CoreGesture_testHandOver(_this, cursor, nullptr);
    return _this;
  }
  if (CoreDragEvent drag = VqCastObjectTo(aEvent, CoreDragEvent)) {
    if (CoreGesture_accountDrag(_this, drag) == CoreGestureStep::Ignore)
      return _this;
    Deliver(_this, drag->CurrentPos, drag->HittingPos, 1, 0, 0);
    CoreGesture_testHandOver(_this, nullptr, drag);
    return _this;
  }
  return nullptr;
}

// _GCInfo 60, 60, 84, 84, 84, 84: three slots
const XDescriptor<_vmt_CoreRotateTouchHandler> __vmt_CoreRotateTouchHandler = {
    VqClassHead<_obj_CoreRotateTouchHandler, _obj_CoreRectView>(
        "Core::RotateTouchHandler", &__vmt_CoreRectView),
    VqProc<CoreRotateTouchHandler__Init>,
    VqProc<CoreRotateTouchHandler__ReInit>,
    VqProc<CoreRotateTouchHandler__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    CoreView_Draw, // draws nothing
    VqProc<CoreRotateTouchHandler_HandleEvent>,
    VqProc<CoreRotateTouchHandler_CursorHitTest>,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    CoreRectView_OnSetBounds,
    0};
