#include "CoreSlideTouchHandler.h"

#include <math.h>

#include "CoreTouchGesture.h"
#include "EffectsEffectTimerClass.h"
#include "vqslot.h"

void CoreSlideTouchHandler__Init(CoreSlideTouchHandler _this, XObject aLink,
                                 XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreSlideTouchHandler;
  _this->VMT = &__vmt_CoreSlideTouchHandler;
  CoreGesture_initDefaults(_this);
  _this->frictFactor = 5000.0f;
  _this->RubberBandEffectElasticity = 5.0f;
  _this->RubberBandEffectDuration = 500;
  _this->ResetSpace = -1;
  _this->ResetDelay = 200;
  _this->Friction = 0.5f;
  _this->RubberBandScrolling = 1;
  _this->SlideVert = 1;
  _this->SlideHorz = 1;
}

void CoreSlideTouchHandler__ReInit(CoreSlideTouchHandler _this) {
  CoreRectView__ReInit(_this);
}

void CoreSlideTouchHandler__Done(CoreSlideTouchHandler _this) {
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

CoreCursorHit CoreSlideTouchHandler_CursorHitTest(
    CoreSlideTouchHandler _this, XRect aArea, XInt32 aFinger, XInt32,
    CoreView aDedicatedView, XSet aRetargetReason) {
  if (CoreGesture_refuses(_this, aFinger, aDedicatedView, aRetargetReason,
                          true))
    return nullptr;
  // A wipe along an axis that does not slide is not for this handler.
  const XSet vertical = CoreRetargetReasonWipeUp | CoreRetargetReasonWipeDown;
  const XSet horizontal =
      CoreRetargetReasonWipeLeft | CoreRetargetReasonWipeRight;
  if ((!_this->SlideVert && (aRetargetReason & vertical)) ||
      (!_this->SlideHorz && (aRetargetReason & horizontal)))
    return nullptr;
  return CoreGesture_rectHit(_this, aArea, _this->Bounds);
}

// ---------------------------------------------------------------------------
// The two axes

// One axis's share of the handler: its animation fields and its limits.
struct Axis {
  XInt32& end;
  XFloat& acceleration;
  XFloat& speed;
  XFloat& start;
  XUInt32& startTime;
  XBool& parking;
  XInt32 lo, hi;                      // MinOffset, MaxOffset
  XInt32 snapLast, snapNext, snapFirst;
  bool slides;
};

static Axis AxisX(CoreSlideTouchHandler _this) {
  return {_this->endX,          _this->accelerationX, _this->speedX,
          _this->startX,        _this->startTimeX,    _this->parkingX,
          _this->MinOffset.X,   _this->MaxOffset.X,   _this->SnapLast.X,
          _this->SnapNext.X,    _this->SnapFirst.X,   _this->SlideHorz != 0};
}

static Axis AxisY(CoreSlideTouchHandler _this) {
  return {_this->endY,          _this->accelerationY, _this->speedY,
          _this->startY,        _this->startTimeY,    _this->parkingY,
          _this->MinOffset.Y,   _this->MaxOffset.Y,   _this->SnapLast.Y,
          _this->SnapNext.Y,    _this->SnapFirst.Y,   _this->SlideVert != 0};
}

// Seconds from aFrom to aTo on the ms tick count.
static XFloat Seconds(XUInt32 aFrom, XUInt32 aTo) {
  return (XFloat)(XInt32)(aTo - aFrom) / 1000.0f;
}

// The final speed of every motion: a target is reached at 20 pixels/s.
constexpr XFloat LandingSpeed = 20.0f;

static void SetOffset(CoreSlideTouchHandler _this, XPoint aOffset) {
  if (aOffset.X == _this->Offset.X && aOffset.Y == _this->Offset.Y) return;
  _this->Delta = VqMovePointNeg(aOffset, _this->Offset);
  _this->Offset = aOffset;
  VqSignal(_this->privateOnSlide, _this);
  VqSignal(_this->OnSlide, _this);
}

static XSlot TimerSlot(CoreSlideTouchHandler _this) {
  return VqNewSlot(_this, VqProc<CoreSlideTouchHandler_timerSlot>);
}

static void Attach(CoreSlideTouchHandler _this) {
  if (_this->timer) return;
  _this->timer = EffectsEffectTimer();
  VqAttachObjObserver(TimerSlot(_this), _this->timer, 0);
}

static void Detach(CoreSlideTouchHandler _this) {
  if (!_this->timer) return;
  VqDetachObjObserver(TimerSlot(_this), _this->timer, 0);
  _this->timer = nullptr;
}

// Stops the animation with each axis's speed as it is at aTime; a
// returning axis stops dead.
static void Stop(CoreSlideTouchHandler _this, XUInt32 aTime) {
  Detach(_this);
  const Axis axes[] = {AxisX(_this), AxisY(_this)};
  for (const Axis& a : axes) {
    a.speed += a.acceleration * Seconds(a.startTime, aTime);
    a.acceleration = 0.0f;
    if (a.parking) a.speed = 0.0f;
    a.parking = 0;
  }
}

// ---------------------------------------------------------------------------
// Finding where a release comes to rest

// The grid points nearest p on either side: zhi - k * N, within lo..hi.
struct GridPoints {
  XInt32 up, down;
};

static GridPoints Grid(const Axis& a, XInt32 p, XInt32 zhi) {
  const XInt32 n = a.snapNext;
  const XInt32 up = p + (zhi - p) % n;
  return {up < a.hi ? up : a.hi, up - n > a.lo ? up - n : a.lo};
}

// Where a flung axis at p heading for its natural end e is to stop; p
// itself when it is to stay.
static XInt32 FlingTarget(const Axis& a, XInt32 p, XInt32 e, XFloat v) {
  const XInt32 zlo = a.lo + a.snapLast, zhi = a.hi - a.snapFirst;
  if (e < zlo) {
    if (v > 0) return zlo;
    return zlo < p && zlo - e < e - a.lo ? zlo : a.lo;
  }
  if (e > zhi) {
    if (v < 0) return zhi;
    return p < zhi && e - zhi < a.hi - e ? zhi : a.hi;
  }
  if (a.snapNext < 2) return e;
  const GridPoints g = Grid(a, e, zhi);
  if (v > 0) return p < g.down && e - g.down < g.up - e ? g.down : g.up;
  return g.up >= p || g.up - e >= e - g.down ? g.down : g.up;
}

// Where an axis released at rest at p is to settle; p when it stays.
static XInt32 SettleTarget(const Axis& a, XInt32 p) {
  const XInt32 zlo = a.lo + a.snapLast, zhi = a.hi - a.snapFirst;
  if (p < zlo) return p - a.lo < zlo - p ? a.lo : zlo;
  if (p > zhi) return p - zhi >= a.hi - p ? a.hi : zhi;
  if (a.snapNext < 2) return p;
  const GridPoints g = Grid(a, p, zhi);
  return p - g.down < g.up - p ? g.down : g.up;
}

// The natural end of a fling from p at speed v under deceleration F,
// within the limits; without friction the limit ahead.
static XInt32 NaturalEnd(const Axis& a, XInt32 p, XFloat v, XFloat f) {
  XFloat e = v > 0 ? (XFloat)a.hi : (XFloat)a.lo;
  if (f > 0) {
    const XFloat travel = floorf(v * v / (2.0f * f));
    e = v > 0 ? fminf(e, p + travel) : fmaxf(e, p - travel);
  }
  return (XInt32)e;
}

// Sets the axis on its way from p to aTarget, arriving at LandingSpeed.
static void Head(const Axis& a, XInt32 p, XInt32 aTarget, XFloat v) {
  v += v > 0 ? LandingSpeed : -LandingSpeed;
  a.speed = v;
  a.end = aTarget;
  a.acceleration =
      (LandingSpeed * LandingSpeed - v * v) / (2.0f * (XFloat)(aTarget - p));
}

static void ReleaseAxis(const Axis& a, XInt32 p, XFloat f) {
  const XFloat v = a.speed;
  a.speed = 0.0f;
  a.acceleration = 0.0f;
  // Beyond a limit the animation's range check brings the content back.
  if (p <= a.lo || p >= a.hi) return;

  if (v != 0.0f) {
    const XInt32 e = NaturalEnd(a, p, v, f);
    const XInt32 target = FlingTarget(a, p, e, v);
    // Reaching p is no motion: also the fling too slow to carry a pixel.
    if (target == p) return;
    const XFloat d0 = (XFloat)(target - e);
    XFloat speed = v;
    if (d0 > 0) speed += sqrtf(2.0f * f * d0);
    if (d0 < 0) speed -= sqrtf(2.0f * f * -d0);
    Head(a, p, target, speed);
    return;
  }

  const XInt32 target = SettleTarget(a, p);
  if (target == p) return;
  const XInt32 d = target - p;
  const XFloat speed = sqrtf(2.0f * f * (XFloat)(d > 0 ? d : -d));
  Head(a, p, target, d > 0 ? speed : -speed);
}

// Both axes from Offset at aTime, on the shared effect timer.
static void Animate(CoreSlideTouchHandler _this, XUInt32 aTime) {
  const XPoint p = _this->Offset;
  const Axis x = AxisX(_this), y = AxisY(_this);
  if (x.slides) ReleaseAxis(x, p.X, _this->frictFactor);
  if (y.slides) ReleaseAxis(y, p.Y, _this->frictFactor);
  x.startTime = aTime;
  y.startTime = aTime;
  x.start = (XFloat)p.X;
  y.start = (XFloat)p.Y;
  Attach(_this);
}

static void StopMomentum(CoreSlideTouchHandler _this) {
  _this->speedX = 0.0f;
  _this->speedY = 0.0f;
}

// ---------------------------------------------------------------------------
// The finger

static void Press(CoreSlideTouchHandler _this, CoreCursorEvent aEvent) {
  Stop(_this, aEvent->Time);
  if (!_this->Sliding) {
    StopMomentum(_this);
    _this->Sliding = 1;
    VqSignal(_this->OnStart, _this);
    VqSignal(_this->privateOnStart, _this);
  }
  _this->initOffset = _this->Offset;
  _this->refTime = aEvent->Time;
  _this->active = 1;
  _this->activeFinger = aEvent->Finger;
  _this->HittingPos = aEvent->HittingPos;
}

// A coordinate dragged to c: past a limit by half the overshoot with the
// rubber band, else at the limit.
static XInt32 Limit(CoreSlideTouchHandler _this, XInt32 c, XInt32 lo,
                    XInt32 hi) {
  const bool band = _this->RubberBandScrolling;
  if (c > hi) return band ? hi + (c - hi) / 2 : hi;
  if (c < lo) return band ? lo + (c - lo) / 2 : lo;
  return c;
}

// The running speed estimate: the mean of the new sample and the old
// speed, which counts as 0 once the direction turned.
static XFloat Sample(CoreSlideTouchHandler _this, XFloat aOld, XFloat aNew) {
  if (aOld * aNew < 0) aOld = 0.0f;
  XFloat v = (aNew + aOld) / 2.0f;
  const XFloat limit = _this->SpeedLimit;
  if (limit > 0) v = fmaxf(-limit, fminf(limit, v));
  return v;
}

static void Drag(CoreSlideTouchHandler _this, CoreDragEvent aEvent) {
  const XPoint d = VqMovePointNeg(aEvent->CurrentPos, _this->HittingPos);
  XPoint c = _this->Offset;
  if (_this->SlideHorz)
    c.X = Limit(_this, _this->initOffset.X + d.X, _this->MinOffset.X,
                _this->MaxOffset.X);
  if (_this->SlideVert)
    c.Y = Limit(_this, _this->initOffset.Y + d.Y, _this->MinOffset.Y,
                _this->MaxOffset.Y);
  SetOffset(_this, c);

  const XInt32 dt = (XInt32)(aEvent->Time - _this->refTime);
  if (dt <= 0) return;
  const XFloat perSecond = 1000.0f / (XFloat)dt;
  _this->speedX = Sample(
      _this, _this->speedX,
      _this->SlideHorz ? (XFloat)aEvent->Offset.X * perSecond : 0.0f);
  _this->speedY = Sample(
      _this, _this->speedY,
      _this->SlideVert ? (XFloat)aEvent->Offset.Y * perSecond : 0.0f);
  _this->refTime = aEvent->Time;
}

// A finger that rested for ResetDelay leaves no momentum.
static void TestRest(CoreSlideTouchHandler _this, XUInt32 aTime) {
  if ((XInt32)(aTime - _this->refTime) >= _this->ResetDelay)
    StopMomentum(_this);
}

static void Release(CoreSlideTouchHandler _this, CoreCursorEvent aEvent) {
  _this->active = 0;
  const XPoint d = VqMovePointNeg(aEvent->CurrentPos, _this->HittingPos);
  const XInt32 space = _this->ResetSpace;
  if (space >= 0 && d.X * d.X + d.Y * d.Y <= space * space)
    StopMomentum(_this);
  if (aEvent->AutoDeflected) StopMomentum(_this);
  Animate(_this, aEvent->Time);
}

// ---------------------------------------------------------------------------
// Fingers of other handlers

static bool InBounds(CoreSlideTouchHandler _this, XPoint aGlobalPos) {
  return _this->Owner &&
         VqIsPointInRect(_this->Bounds, CoreGroup__LocalPosition(
                                            _this->Owner, aGlobalPos));
}

// A press on another handler over the sliding content stops it under
// that finger; the finger's release lets it go on.
static void HandleGrab(CoreSlideTouchHandler _this, CoreCursorGrabEvent aGrab) {
  if (aGrab->Target == _this) return;
  CoreGesture_noteForeignPress(_this, aGrab, _this->Bounds);
  if (aGrab->Down) {
    if (!_this->Sliding || _this->active ||
        !InBounds(_this, aGrab->GlobalCurrentPos))
      return;
    Stop(_this, aGrab->Time);
    _this->initOffset = _this->Offset;
    _this->refTime = aGrab->Time;
    _this->active = 1;
    _this->activeFinger = aGrab->Finger;
  } else if (_this->active && aGrab->Finger == _this->activeFinger) {
    _this->active = 0;
    TestRest(_this, aGrab->Time);
    Animate(_this, aGrab->Time);
  }
}

XObject CoreSlideTouchHandler_HandleEvent(CoreSlideTouchHandler _this,
                                          CoreEvent aEvent) {
  if (CoreCursorGrabEvent grab = VqCastObjectTo(aEvent, CoreCursorGrabEvent)) {
    HandleGrab(_this, grab);
    return nullptr;
  }
  if (CoreCursorEvent cursor = VqCastObjectTo(aEvent, CoreCursorEvent)) {
    const CoreGestureStep step = CoreGesture_accountCursor(_this, cursor);
    if (step == CoreGestureStep::DeliverRelease)
      Release(_this, cursor);
    else if (step == CoreGestureStep::Deliver && cursor->HoldPeriod == 0)
      Press(_this, cursor);
    else if (step == CoreGestureStep::Deliver)
      TestRest(_this, cursor->Time);
    if (step != CoreGestureStep::Ignore)
      CoreGesture_testHandOver(_this, cursor, nullptr);
    return _this;
  }
  if (CoreDragEvent drag = VqCastObjectTo(aEvent, CoreDragEvent)) {
    if (CoreGesture_accountDrag(_this, drag) == CoreGestureStep::Ignore)
      return _this;
    Drag(_this, drag);
    CoreGesture_testHandOver(_this, nullptr, drag);
    return _this;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// The animation

// A returning axis: along the elastic curve to its limit.
static XInt32 Return(CoreSlideTouchHandler _this, const Axis& a, XFloat t) {
  const XFloat duration = (XFloat)_this->RubberBandEffectDuration / 1000.0f;
  if (t >= duration) {
    a.speed = 0.0f;
    a.acceleration = 0.0f;
    a.parking = 0;
    a.start = (XFloat)a.end;
    return a.end;
  }
  const XFloat k = 1.0f - powf(1.0f - t / duration,
                               _this->RubberBandEffectElasticity);
  return (XInt32)(a.start + ((XFloat)a.end - a.start) * k);
}

// A moving axis: decelerating toward its end; crossing a limit starts the
// return, and the end is taken once the speed falls below LandingSpeed or
// the position reaches it.
static XInt32 Move(const Axis& a, XFloat t, XInt32 aOffset, XUInt32 aNow) {
  const XFloat v = a.speed;
  const XFloat exact = a.start + v * t + a.acceleration * t * t / 2.0f;
  XInt32 pos = (XInt32)exact;
  XFloat speedNow = v + a.acceleration * t;
  if (speedNow * v < 0) {
    pos = aOffset;
    speedNow = 0.0f;
  }
  if (pos < a.lo || pos > a.hi) {
    a.end = pos < a.lo ? a.lo : a.hi;
    a.parking = 1;
    a.startTime = aNow;
    a.start = (XFloat)pos;
    return pos;
  }
  const bool arrived = (v > 0 && exact >= (XFloat)a.end) ||
                       (v < 0 && exact <= (XFloat)a.end);
  if (v != 0.0f && (fabsf(speedNow) < LandingSpeed || arrived)) {
    a.speed = 0.0f;
    a.acceleration = 0.0f;
    a.start = (XFloat)a.end;
    return a.end;
  }
  return pos;
}

static XInt32 Step(CoreSlideTouchHandler _this, const Axis& a, XInt32 aOffset,
                   XUInt32 aNow) {
  if (!a.slides) return aOffset;
  const XFloat t = Seconds(a.startTime, aNow);
  return a.parking ? Return(_this, a, t) : Move(a, t, aOffset, aNow);
}

void CoreSlideTouchHandler_timerSlot(CoreSlideTouchHandler _this, XObject) {
  if (!_this->timer) return;
  const XUInt32 now = _this->timer->Time;
  const XPoint p = _this->Offset;
  const Axis x = AxisX(_this), y = AxisY(_this);
  SetOffset(_this, XPoint{Step(_this, x, p.X, now), Step(_this, y, p.Y, now)});
  if (x.speed != 0.0f || y.speed != 0.0f || x.parking || y.parking) return;
  Detach(_this);
  _this->Sliding = 0;
  VqSignal(_this->privateOnEnd, _this);
  VqSignal(_this->OnEnd, _this);
}

// ---------------------------------------------------------------------------
// Properties

void CoreSlideTouchHandler_OnSetFriction(CoreSlideTouchHandler _this,
                                         XFloat value) {
  value = fmaxf(0.0f, fminf(1.0f, value));
  _this->Friction = value;
  _this->frictFactor = value * 10000.0f;
}

void CoreSlideTouchHandler_OnSetSnapNext(CoreSlideTouchHandler _this,
                                         XPoint value) {
  _this->SnapNext = XPoint{value.X > 0 ? value.X : 0, value.Y > 0 ? value.Y : 0};
}

// _GCInfo 60, 64, 112, 112, 112, 112: the timer and six slots
const XDescriptor<_vmt_CoreSlideTouchHandler> __vmt_CoreSlideTouchHandler = {
    VqClassHead<_obj_CoreSlideTouchHandler, _obj_CoreRectView>(
        "Core::SlideTouchHandler", &__vmt_CoreRectView),
    VqProc<CoreSlideTouchHandler__Init>,
    VqProc<CoreSlideTouchHandler__ReInit>,
    VqProc<CoreSlideTouchHandler__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    CoreView_Draw, // draws nothing
    VqProc<CoreSlideTouchHandler_HandleEvent>,
    VqProc<CoreSlideTouchHandler_CursorHitTest>,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    CoreRectView_OnSetBounds,
    0};
