/*
 * Draws a ring that fills with the value around a play or pause button, and turns touches into
 * changes of both. A press picks button or ring, a turn moves CurrentValue relative to
 * touchStartValue, and the release reports the result. Outlet carries the value times OutletFactor
 * and OutletActive the running flag; outside changes return through their observer slots. Setters
 * store and request an update, while UpdateViewState does the drawing and updateButton the sign.
 * CurrentValue may lie outside the range, so users of the value go through TempixTimerWheel_Value.
 */
#include "TempixTimerWheel.h"

#include "vqclass.h"
#include "vqcolor.h"
#include "vqrect.h"
#include "vqref.h"
#include "vqslot.h"

// Ring and button colours of one look of the wheel.
struct WheelLook {
  XColor Ring;
  XColor Button;
};

static constexpr XColor White = {255, 255, 255, 255};
// The ring is greyed and the button's last component is 0, which hides the button.
static constexpr WheelLook Disabled = {{204, 204, 204, 204},
                                       {204, 204, 204, 0}};
// While turned, and when there is nothing to start.
static constexpr WheelLook NoButton = {White, {255, 255, 255, 0}};
static constexpr WheelLook Selected = {{255, 255, 255, 204},
                                       {255, 255, 255, 187}};
// The sign steps back to 51 of 255, or 20 percent, while the ring stays full.
static constexpr WheelLook Running = {White, {255, 255, 255, 51}};
static constexpr WheelLook Ready = {White, White};

static XSlot Slot(TempixTimerWheel _this, XSlotProc aProc) {
  return VqNewSlot(_this, aProc);
}

static void AddView(TempixTimerWheel _this, CoreView aView) {
  CoreGroup__Add(_this, aView, 0);
}

void TempixTimerWheel__Init(TempixTimerWheel _this, XObject aLink,
                            XHandle aArg) {
  TemplatesRotaryKnob__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixTimerWheel;
  GraphicsArcPath__Init(&_this->WheelBackgroundPath, _this, 0);
  GraphicsArcPath__Init(&_this->WheelPath0, _this, 0);
  GraphicsArcPath__Init(&_this->WheelPath1, _this, 0);
  GraphicsArcPath__Init(&_this->WheelPath2, _this, 0);
  GraphicsArcPath__Init(&_this->WheelPath3, _this, 0);
  GraphicsPath__Init(&_this->ButtonPath, _this, 0);
  ViewsStrokePath__Init(&_this->WheelBackground, _this, 0);
  ViewsStrokePath__Init(&_this->Wheel0, _this, 0);
  ViewsStrokePath__Init(&_this->Wheel1, _this, 0);
  ViewsStrokePath__Init(&_this->Wheel2, _this, 0);
  ViewsStrokePath__Init(&_this->Wheel3, _this, 0);
  ViewsStrokePath__Init(&_this->Button, _this, 0);
  CoreRotateTouchHandler__Init(&_this->TouchHandler, _this, 0);
  // The own table goes in once the paths and views are initialised, since the layout and view
  // state overrides write to all of them.
  _this->VMT = &__vmt_TempixTimerWheel;

  // With a MinValue of 0 these defaults make one step one degree, so 300 fills five sixths of the
  // ring. An owner that binds Outlet gets its own value shown instead.
  _this->MaxValue = 360;
  _this->CurrentValue = 300;
  _this->OutletFactor = 1;

  // A provisional size for the wheel and its views; UpdateLayout later gives each quarter and the
  // button its own share.
  const XRect all = {{0, 0}, {200, 200}};
  CoreRectView__OnSetBounds(_this, all);
  GraphicsArcPath__OnSetEndAngle(&_this->WheelBackgroundPath, 360);
  GraphicsArcPath__OnSetStyle(&_this->WheelBackgroundPath, GraphicsArcStyleArc);
  // Pairs by index with the rings array below: rings[i] draws quarters[i]. Both must keep the same
  // order.
  GraphicsArcPath quarters[] = {&_this->WheelPath0, &_this->WheelPath1,
                                &_this->WheelPath2, &_this->WheelPath3};
  for (GraphicsArcPath quarter : quarters) {
    GraphicsArcPath__OnSetEndAngle(quarter, 90);
    GraphicsArcPath__OnSetStyle(quarter, GraphicsArcStyleArc);
  }
  CoreRectView__OnSetBounds(&_this->WheelBackground, all);
  ViewsStrokePath__OnSetWidth(&_this->WheelBackground, 3);
  ViewsStrokePath rings[] = {&_this->Wheel0, &_this->Wheel1, &_this->Wheel2,
                             &_this->Wheel3};
  for (ViewsStrokePath ring : rings)
    CoreRectView__OnSetBounds(ring, all);
  CoreRectView__OnSetBounds(&_this->Button, all);
  // Mitred joins keep the corners of the sign pointed despite the wide stroke.
  ViewsStrokePath__OnSetJoinPoints(&_this->Button, GraphicsPathJoinMiter);
  ViewsStrokePath__OnSetWidth(&_this->Button, 15);
  CoreRectView__OnSetBounds(&_this->TouchHandler, all);
  _this->TouchHandler.OnStart =
      Slot(_this, VqProc<TempixTimerWheel_onPressTouch>);
  _this->TouchHandler.OnRotate =
      Slot(_this, VqProc<TempixTimerWheel_onRotateTouch>);
  _this->TouchHandler.OnEnd =
      Slot(_this, VqProc<TempixTimerWheel_onReleaseTouch>);

  AddView(_this, &_this->WheelBackground);
  for (ViewsStrokePath ring : rings)
    AddView(_this, ring);
  AddView(_this, &_this->Button);
  AddView(_this, &_this->TouchHandler);
  ViewsStrokePath__OnSetPath(&_this->WheelBackground,
                             &_this->WheelBackgroundPath);
  for (int i = 0; i < 4; i++)
    ViewsStrokePath__OnSetPath(rings[i], quarters[i]);
  // The path has no points yet; they come from updateButton, which UpdateLayout posts once the
  // button has its size.
  ViewsStrokePath__OnSetPath(&_this->Button, &_this->ButtonPath);
}

void TempixTimerWheel__ReInit(TempixTimerWheel _this) {
  TemplatesRotaryKnob__ReInit(_this);
  GraphicsArcPath__ReInit(&_this->WheelBackgroundPath);
  GraphicsArcPath__ReInit(&_this->WheelPath0);
  GraphicsArcPath__ReInit(&_this->WheelPath1);
  GraphicsArcPath__ReInit(&_this->WheelPath2);
  GraphicsArcPath__ReInit(&_this->WheelPath3);
  GraphicsPath__ReInit(&_this->ButtonPath);
  ViewsStrokePath__ReInit(&_this->WheelBackground);
  ViewsStrokePath__ReInit(&_this->Wheel0);
  ViewsStrokePath__ReInit(&_this->Wheel1);
  ViewsStrokePath__ReInit(&_this->Wheel2);
  ViewsStrokePath__ReInit(&_this->Wheel3);
  ViewsStrokePath__ReInit(&_this->Button);
  CoreRotateTouchHandler__ReInit(&_this->TouchHandler);
}

void TempixTimerWheel__Done(TempixTimerWheel _this) {
  // Steps back to the parent's table before the members go, so the overrides here can't be reached
  // through it on finished paths. The parent's own Done runs last.
  _this->VMT = &__vmt_TemplatesRotaryKnob;
  GraphicsArcPath__Done(&_this->WheelBackgroundPath);
  GraphicsArcPath__Done(&_this->WheelPath0);
  GraphicsArcPath__Done(&_this->WheelPath1);
  GraphicsArcPath__Done(&_this->WheelPath2);
  GraphicsArcPath__Done(&_this->WheelPath3);
  GraphicsPath__Done(&_this->ButtonPath);
  ViewsStrokePath__Done(&_this->WheelBackground);
  ViewsStrokePath__Done(&_this->Wheel0);
  ViewsStrokePath__Done(&_this->Wheel1);
  ViewsStrokePath__Done(&_this->Wheel2);
  ViewsStrokePath__Done(&_this->Wheel3);
  ViewsStrokePath__Done(&_this->Button);
  CoreRotateTouchHandler__Done(&_this->TouchHandler);
  TemplatesRotaryKnob__Done(_this);
}

// Clamps CurrentValue without changing it, and accepts a range given in reverse. In 0 to 600 a
// stored 640 reads as 600, and the same holds for a range from 600 to 0.
XInt32 TempixTimerWheel_Value(TempixTimerWheel _this) {
  XInt32 low = _this->MinValue;
  XInt32 high = _this->MaxValue;
  if (high < low) {
    low = _this->MaxValue;
    high = _this->MinValue;
  }
  XInt32 value = _this->CurrentValue;
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// ---------------------------------------------------------------------------
// Layout and look

void TempixTimerWheel_UpdateLayout(TempixTimerWheel _this, XPoint aSize) {
  CoreGroup_UpdateLayout(_this, aSize);
  XInt32 w = aSize.X;
  XInt32 h = aSize.Y;
  // The division is done in integers before the cast: a width of 256 gives 8, not 8.53.
  XFloat width = static_cast<XFloat>(w / 30);

  // Every quarter arc is centred on the wheel's centre; each view clips its
  // arc to its own quarter.
  struct Quarter {
    ViewsStrokePath View;
    XRect Bounds;
    XPoint Offset;
  };
  // The offset is the wheel's centre in the view's own coordinates. At 256 by 256, Wheel0 covers x
  // 128 to 256 and y 0 to 128, so the centre is its lower left corner, 0, 128.
  const Quarter quarters[] = {
      {&_this->Wheel0, {{w / 2, 0}, {w, h / 2}}, {0, h / 2}},
      {&_this->Wheel1, {{w / 2, h / 2}, {w, h}}, {0, 0}},
      {&_this->Wheel2, {{0, h / 2}, {w / 2, h}}, {w / 2, 0}},
      {&_this->Wheel3, {{0, 0}, {w / 2, h / 2}}, {w / 2, h / 2}}};
  for (const Quarter& quarter : quarters) {
    CoreRectView__OnSetBounds(quarter.View, quarter.Bounds);
    ViewsStrokePath__OnSetOffset(quarter.View, quarter.Offset);
    ViewsStrokePath__OnSetWidth(quarter.View, width);
  }

  // Keeps the stroke inside the bounds. At 256 the margin is 11 and the radius 122; half the
  // stroke of 8 reaches 126, short of the edge at 128.
  XInt32 margin = static_cast<XInt32>(width + 3);
  XFloat radiusX = static_cast<XFloat>((w - margin) / 2);
  XFloat radiusY = static_cast<XFloat>((h - margin) / 2);
  GraphicsArcPath paths[] = {&_this->WheelPath0, &_this->WheelPath1,
                             &_this->WheelPath2, &_this->WheelPath3};
  for (GraphicsArcPath path : paths) {
    GraphicsArcPath__OnSetRadiusX(path, radiusX);
    GraphicsArcPath__OnSetRadiusY(path, radiusY);
  }

  XRect background = VqSetRectSize(_this->WheelBackground.Bounds, aSize);
  CoreRectView__OnSetBounds(&_this->WheelBackground, background);
  ViewsStrokePath__OnSetOffset(&_this->WheelBackground, {w / 2, h / 2});
  // Reads the width set in the loop above, so it has to follow it. At 256 the inset is about 4.4,
  // which puts the background ring, 3 wide, along the inner edge of the value ring at 118.
  XFloat inset = _this->Wheel0.Width / 1.8f;
  GraphicsArcPath__OnSetRadiusX(&_this->WheelBackgroundPath, radiusX - inset);
  GraphicsArcPath__OnSetRadiusY(&_this->WheelBackgroundPath, radiusY - inset);

  // The middle three fifths, 51 to 204 at a size of 256. These bounds are also the area in which a
  // press counts as a button press.
  CoreRectView__OnSetBounds(&_this->Button,
                            {{w / 5, h / 5}, {4 * w / 5, 4 * h / 5}});
  CoreRectView__OnSetBounds(&_this->TouchHandler,
                            VqSetRectSize(_this->TouchHandler.Bounds, aSize));
  // The sign is computed from the button's bounds, so each new size needs it rebuilt.
  VqPostSignal(Slot(_this, VqProc<TempixTimerWheel_updateButton>), _this);
}

// The order of the tests is the order of priority: turning hides the button whatever else holds,
// disabled beats selected, and selected beats running. The result refers to a static constant, so
// it stays valid after the return.
static const WheelLook& LookFor(TempixTimerWheel _this, XSet aState,
                                XBool* aRotating) {
  XBool enabled = (aState & CoreViewStateEnabled) != 0;
  *aRotating = _this->TouchHandler.Down && !_this->buttonTouched;
  if (*aRotating) return enabled ? NoButton : Disabled;
  if (!enabled) return Disabled;
  if (aState & CoreViewStateSelected) return Selected;
  if (_this->Active) return Running;
  if (TempixTimerWheel_Value(_this) <= 0) return NoButton;
  return Ready;
}

// The sweep e in degrees, drawn by the quarters from the top clockwise. A
// full quarter is an arc reaching past its quarter, clipped by its view, so
// that neighbouring quarters meet without a gap.
static void SetSweep(TempixTimerWheel _this, XFloat e) {
  GraphicsArcPath q0 = &_this->WheelPath0;
  GraphicsArcPath q1 = &_this->WheelPath1;
  GraphicsArcPath q2 = &_this->WheelPath2;
  GraphicsArcPath q3 = &_this->WheelPath3;
  // Angles start at the right and grow clockwise, with the top at -90. The caller must have set
  // the four start angles, because a quarter is left empty by an end equal to its start. A sweep
  // of 45 ends q0 at -45 and leaves the other three empty.
  if (e <= 90) {
    GraphicsArcPath__OnSetEndAngle(q0, -90 + e);
    GraphicsArcPath__OnSetEndAngle(q1, 0);
    GraphicsArcPath__OnSetEndAngle(q2, 90);
    GraphicsArcPath__OnSetEndAngle(q3, 180);
    return;
  }
  // From here on the first quarter is full. Its arc runs on to 90.1, far past its edge at 0, and
  // q1 starts 0.1 early to overlap it.
  GraphicsArcPath__OnSetEndAngle(q0, 90.1f);
  GraphicsArcPath__OnSetStartAngle(q1, -0.1f);
  // A sweep of 150 ends q1 at 60.
  if (e <= 180) {
    GraphicsArcPath__OnSetEndAngle(q1, e - 90);
    GraphicsArcPath__OnSetEndAngle(q2, 90);
    GraphicsArcPath__OnSetEndAngle(q3, 180);
  } else if (e <= 270) {
    // A sweep of 225 fills q1 and ends q2 at 135, halfway between 90 and 180.
    GraphicsArcPath__OnSetEndAngle(q1, 180);
    GraphicsArcPath__OnSetEndAngle(q2, e - 90);
    GraphicsArcPath__OnSetEndAngle(q3, 180);
  } else {
    GraphicsArcPath__OnSetEndAngle(q1, 180.1f);
    GraphicsArcPath__OnSetEndAngle(q2, 270.1f);
    // The extra 0.1 closes the ring at the top: 360 ends at 270.1, just beyond the start at -90.
    GraphicsArcPath__OnSetEndAngle(q3, e - 89.9f);
  }
}

void TempixTimerWheel_UpdateViewState(TempixTimerWheel _this, XSet aState) {
  CoreGroup_UpdateViewState(_this, aState);
  XBool rotating;
  const WheelLook& look = LookFor(_this, aState, &rotating);
  // The background ring is in this list too, so it takes the same colour as the value ring.
  ViewsStrokePath rings[] = {&_this->Wheel0, &_this->Wheel1, &_this->Wheel2,
                             &_this->Wheel3, &_this->WheelBackground};
  for (ViewsStrokePath ring : rings)
    ViewsStrokePath__OnSetColor(ring, look.Ring);
  ViewsStrokePath__OnSetColor(&_this->Button, look.Button);

  const XFloat starts[] = {-90, 0, 90, 180};
  GraphicsArcPath paths[] = {&_this->WheelPath0, &_this->WheelPath1,
                             &_this->WheelPath2, &_this->WheelPath3};
  // Needed on each pass, as SetSweep may have left q1 starting at -0.1, which would show as a
  // sliver in an empty quarter.
  for (int i = 0; i < 4; i++)
    GraphicsArcPath__OnSetStartAngle(paths[i], starts[i]);
  XInt32 range = _this->MaxValue - _this->MinValue;
  // An empty range would mean a division by zero; equal start and end angles show no sweep
  // instead.
  if (range == 0) {
    for (int i = 0; i < 4; i++)
      GraphicsArcPath__OnSetEndAngle(paths[i], starts[i]);
  } else {
    XFloat value =
        static_cast<XFloat>(TempixTimerWheel_Value(_this) - _this->MinValue);
    // A value of 150 in 0 to 600 gives 90 degrees. A reversed range works as well, since both
    // differences turn negative: 150 in 600 to 0 is -450 of -600, or 270 degrees.
    SetSweep(_this, value * 360 / static_cast<XFloat>(range));
  }

  _this->enabled = (aState & CoreViewStateEnabled) != 0;
  _this->selected = (aState & CoreViewStateSelected) != 0;
  _this->rotating = rotating;
}

// The play sign, a triangle, or while running the pause sign, two bars.
void TempixTimerWheel_updateButton(TempixTimerWheel _this, XObject) {
  GraphicsPath path = &_this->ButtonPath;
  // Points are relative to the button, not the wheel. At 153 by 153 the bars span x 30 to 61 and
  // 91 to 122, and the triangle points right to 130, 76.
  XInt32 w = VqGetRectW(_this->Button.Bounds);
  XInt32 h = VqGetRectH(_this->Button.Bounds);
  auto f = [](XInt32 aValue) { return static_cast<XFloat>(aValue); };
  GraphicsPath__SetMaxNoOfSubPaths(path, 2);
  if (_this->Active) {
    // Four edges: three added lines and the one that Close draws back to the start.
    GraphicsPath__InitSubPath(path, 0, 4);
    GraphicsPath__Begin(path, 0, f(w / 5), f(h / 10));
    GraphicsPath__AddLine(path, 0, f(4 * w / 10), f(h / 10));
    GraphicsPath__AddLine(path, 0, f(4 * w / 10), f(9 * h / 10));
    GraphicsPath__AddLine(path, 0, f(w / 5), f(9 * h / 10));
    GraphicsPath__Close(path, 0);
    GraphicsPath__InitSubPath(path, 1, 4);
    GraphicsPath__Begin(path, 1, f(6 * w / 10), f(h / 10));
    GraphicsPath__AddLine(path, 1, f(8 * w / 10), f(h / 10));
    GraphicsPath__AddLine(path, 1, f(8 * w / 10), f(9 * h / 10));
    GraphicsPath__AddLine(path, 1, f(6 * w / 10), f(9 * h / 10));
    GraphicsPath__Close(path, 1);
  } else {
    GraphicsPath__InitSubPath(path, 0, 3);
    GraphicsPath__Begin(path, 0, f(3 * w / 10), f(h / 5));
    GraphicsPath__AddLine(path, 0, f(17 * w / 20), f(h / 2));
    GraphicsPath__AddLine(path, 0, f(3 * w / 10), f(8 * h / 10));
    GraphicsPath__Close(path, 0);
    // Empties the second sub path, which would otherwise keep the right bar of the pause sign
    // beside the triangle.
    GraphicsPath__InitSubPath(path, 1, 0);
  }
}

// ---------------------------------------------------------------------------
// Properties

static void StoreAndInvalidate(TempixTimerWheel _this, XInt32* aField,
                               XInt32 aValue) {
  // An equal value costs no update. The helper neither signals nor writes an outlet, which lets
  // the observer slots use it without sending a value back.
  if (*aField == aValue) return;
  *aField = aValue;
  CoreGroup_InvalidateViewState(_this);
}

void TempixTimerWheel_OnSetMaxValue(TempixTimerWheel _this, XInt32 value) {
  StoreAndInvalidate(_this, &_this->MaxValue, value);
}

void TempixTimerWheel_OnSetMinValue(TempixTimerWheel _this, XInt32 value) {
  StoreAndInvalidate(_this, &_this->MinValue, value);
}

void TempixTimerWheel_OnSetCurrentValue(TempixTimerWheel _this, XInt32 value) {
  StoreAndInvalidate(_this, &_this->CurrentValue, value);
}

// Doesn't convert the current value again; the new factor counts from the next read or write of
// Outlet.
void TempixTimerWheel_OnSetOutletFactor(TempixTimerWheel _this, XInt32 value) {
  StoreAndInvalidate(_this, &_this->OutletFactor, value);
}

void TempixTimerWheel_OnSetActive(TempixTimerWheel _this, XBool value) {
  // Used by the press and by onOutletActive alike, so it leaves OutletActive alone. A change
  // alters both the sign and its colour, hence the two requests.
  if (value == _this->Active) return;
  _this->Active = value;
  VqPostSignal(Slot(_this, VqProc<TempixTimerWheel_updateButton>), _this);
  CoreGroup_InvalidateViewState(_this);
}

// Observes a new reference with aObserver, and reads it once.
static void Rebind(TempixTimerWheel _this, XRef* aOutlet, XRef aValue,
                   XSlot aObserver) {
  // VqCompRef gives 0 for equal references, so binding the same one again changes nothing.
  if (!VqCompRef(*aOutlet, aValue)) return;
  // The old reference is detached before the field is overwritten, or its changes would still
  // reach this wheel.
  if (aOutlet->Object) VqDetachRefObserver(aObserver, *aOutlet, 0);
  *aOutlet = aValue;
  if (!aValue.Object) return;
  VqAttachRefObserver(aObserver, aValue, 0);
  // The observer reads through the field, which therefore has to hold the new reference by now.
  VqPostSignal(aObserver, _this);
}

void TempixTimerWheel_OnSetOutlet(TempixTimerWheel _this, XRef value) {
  Rebind(_this, &_this->Outlet, value,
         Slot(_this, VqProc<TempixTimerWheel_onOutlet>));
}

void TempixTimerWheel_OnSetOutletActive(TempixTimerWheel _this, XRef value) {
  Rebind(_this, &_this->OutletActive, value,
         Slot(_this, VqProc<TempixTimerWheel_onOutletActive>));
}

void TempixTimerWheel_onOutlet(TempixTimerWheel _this, XObject) {
  if (!_this->Outlet.Object) return;
  XInt32 factor = _this->OutletFactor;
  // Rounds down to whole steps: 12345 with a factor of 100 becomes 123. A factor of 0 gives 0
  // instead of a division by zero.
  XInt32 value = factor ? VqOnGetInt32(_this->Outlet) / factor : 0;
  StoreAndInvalidate(_this, &_this->CurrentValue, value);
}

void TempixTimerWheel_onOutletActive(TempixTimerWheel _this, XObject) {
  if (!_this->OutletActive.Object) return;
  TempixTimerWheel_OnSetActive(_this, VqOnGetBool(_this->OutletActive));
}

// ---------------------------------------------------------------------------
// Touch

// The button shows the decision at once; the release commits it.
void TempixTimerWheel_onPressTouch(TempixTimerWheel _this, XObject) {
  CoreGroup_InvalidateViewState(_this);
  // Taken in clamped form, so the turn starts from what is shown even if CurrentValue lies beyond
  // the range.
  XInt32 value = TempixTimerWheel_Value(_this);
  _this->buttonTouched =
      VqIsPointInRect(_this->Button.Bounds, _this->TouchHandler.HittingPos);
  // Pausing is possible at any value, starting only above 0.
  if (_this->buttonTouched) {
    if (_this->Active)
      TempixTimerWheel_OnSetActive(_this, 0);
    else if (value > 0)
      TempixTimerWheel_OnSetActive(_this, 1);
  }
  _this->touchStartValue = value;
}

// The touch start moves along with an overshoot past a range end, so that
// turning back takes effect at once instead of unwinding the overshoot.
static void KeepStartInRange(TempixTimerWheel _this, XInt32 aValue) {
  XInt32 low = _this->MinValue;
  XInt32 high = _this->MaxValue;
  if (low == high) return;
  if (low > high) {
    low = _this->MaxValue;
    high = _this->MinValue;
  }
  // In 0 to 600, a start of 590 turned by 40 gives 630, and the start drops to 560. Turning back
  // to 30 then gives 590 at once; without the shift it would still be 620, shown as 600.
  if (aValue > high) _this->touchStartValue -= aValue - high;
  if (aValue < low) _this->touchStartValue += low - aValue;
}

void TempixTimerWheel_onRotateTouch(TempixTimerWheel _this, XObject) {
  // The value stays fixed while running, and a touch that began on the button never turns the
  // wheel.
  if (_this->Active || _this->buttonTouched) return;
  // Relative counts from the touch start, and negative angles raise the value: -90 in 0 to 600
  // gives -600 * -90 / 360 = 150. Multiplying first keeps the fraction that 600 / 360 would lose.
  XInt32 delta =
      (_this->MinValue - _this->MaxValue) * _this->TouchHandler.Relative / 360;
  XInt32 value = _this->touchStartValue + delta;
  // Has to be read before the new value is stored, for the comparison below.
  XInt32 old = TempixTimerWheel_Value(_this);
  KeepStartInRange(_this, value);
  StoreAndInvalidate(_this, &_this->CurrentValue, value);

  XInt32 shown = TempixTimerWheel_Value(_this);
  // Turning on beyond an end changes CurrentValue but not the clamped value, so nobody is told.
  if (shown == old) return;
  VqPostSignal(_this->OnChange, _this);
  if (!_this->Outlet.Object) return;
  // Writes the clamped value, so an overshoot doesn't get out: 150 becomes 15000 with a factor of
  // 100.
  VqOnSetInt32(_this->Outlet, shown * _this->OutletFactor);
  VqNotifyRefObservers(_this->Outlet, 0);
}

void TempixTimerWheel_onReleaseTouch(TempixTimerWheel _this, XObject) {
  // LookFor depends on whether the finger is down, so the button hidden during a turn can come
  // back.
  CoreGroup_InvalidateViewState(_this);
  if (TempixTimerWheel_Value(_this) != _this->touchStartValue)
    VqPostSignal(_this->OnApply, _this);
  // Only a touch that began on the button writes the flag; on the timer screen this write is what
  // starts or stops the countdown.
  if (_this->buttonTouched && _this->OutletActive.Object)
    VqOnSetBool(_this->OutletActive, _this->Active);
}

constinit const XDescriptor<_vmt_TempixTimerWheel> __vmt_TempixTimerWheel = [] {
  // The slots are copied from CoreGroup, while the class head names TemplatesRotaryKnob as the
  // parent. Only layout and view state are replaced.
  auto vmt = VqDerivedDescriptor<_vmt_TempixTimerWheel>(
      __vmt_CoreGroup,
      VqClassHead<_obj_TempixTimerWheel, _obj_TemplatesRotaryKnob>(
          "Tempix::TimerWheel", &__vmt_TemplatesRotaryKnob),
      VqProc<TempixTimerWheel__Init>, VqProc<TempixTimerWheel__ReInit>,
      VqProc<TempixTimerWheel__Done>);
  vmt.UpdateLayout = VqProc<TempixTimerWheel_UpdateLayout>;
  vmt.UpdateViewState = VqProc<TempixTimerWheel_UpdateViewState>;
  return vmt;
}();
