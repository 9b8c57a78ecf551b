/*
 * Runs and shows the countdown around one number, TimerCurrent. The wheel and the effect both
 * write it through the same kind of reference, so a turn and a countdown step take one path: the
 * setter splits the value over the digits, notifies observers, which moves the wheel along, and
 * requests new colours. The wheel's button writes Active through a second reference, and that
 * setter starts or stops the effect. A press at the left edge replaces the screen with a new clock
 * screen and shifts the owner's background.
 */
#include "TempixTimerScreen.h"

#include "EffectsTransition.h"
#include "ResourcesBitmap.h"
#include "ResourcesRes.h"
#include "TempixScreens.h"
#include "TempixTempix.h"
#include "vqclass.h"
#include "vqref.h"
#include "vqresource.h"
#include "vqslot.h"

// The digits' colour while running or with nothing set, and while a time
// is set but not running.
static constexpr XColor Bright = {255, 255, 255, 255};
// The same white with its last component at 153 of 255, or 60 percent.
static constexpr XColor Faint = {255, 255, 255, 153};
// Only the starting colour: UpdateViewState later gives the dots the colour of the digits.
static constexpr XColor DotColor = {255, 255, 255, 221};

// One row per digit, in the order of Digit0 to Digit5. The durations fit the pace of the digits:
// 700 ms ends within the second that Digit3 shows, and 10 ms is the time one hundredth lasts.
struct DigitPlace {
  XRect Bounds;
  XInt32 Edges;
  XFloat StrokeWidth;
  XInt32 AnimationDuration; // ms
};

// Minutes and seconds large, hundredths small and quick.
static constexpr DigitPlace DigitPlaces[] = {
    {{{133, 99}, {177, 169}}, 60, 6.1f, 700},
    {{{182, 99}, {226, 169}}, 60, 6.1f, 700},
    {{{254, 99}, {298, 169}}, 60, 6.1f, 700},
    {{{302, 99}, {346, 169}}, 60, 6.1f, 700},
    {{{215, 172}, {238, 206}}, 40, 2.3f, 10},
    {{{240, 172}, {265, 206}}, 40, 2.3f, 10}};

// The index also selects the row in DigitPlaces. It must be 0 to 5; nothing checks it.
static TempixDigit Digit(TempixTimerScreen _this, int aIndex) {
  TempixDigit digits[] = {&_this->Digit0, &_this->Digit1, &_this->Digit2,
                          &_this->Digit3, &_this->Digit4, &_this->Digit5};
  return digits[aIndex];
}

// Built anew on each call from the same object and accessor pair, so the reference notified in the
// setter names the same property as those given to the effect and the wheel.
static XRef TimerCurrentRef(TempixTimerScreen _this) {
  return VqNewRefTo<TempixTimerScreen_OnGetTimerCurrent,
                    TempixTimerScreen_OnSetTimerCurrent>(_this);
}

static XRef ActiveRef(TempixTimerScreen _this) {
  return VqNewRefTo<TempixTimerScreen_OnGetActive,
                    TempixTimerScreen_OnSetActive>(_this);
}

// The offset 15, 15 is the middle of the 30 by 30 bounds, which puts the path's origin at the
// centre of the dot. Both dots share one path, so a change to DotPath changes both.
static void InitDot(ViewsFillPath aDot, XRect aBounds, GraphicsPath aPath) {
  CoreRectView__OnSetBounds(aDot, aBounds);
  ViewsFillPath__OnSetColor(aDot, DotColor);
  ViewsFillPath__OnSetOffset(aDot, {15, 15});
  ViewsFillPath__OnSetPath(aDot, aPath);
}

static void InitViews(TempixTimerScreen _this) {
  CoreRectView__OnSetBounds(_this, {{0, 0}, {480, 272}});

  EffectsInt32Effect effect = &_this->Int32Effect;
  // A single cycle lets the effect end at Value2, the 0 set below, instead of starting over. The
  // duration of 100 is a placeholder that OnSetActive replaces at each start, together with
  // Value1.
  EffectsEffect__OnSetNoOfCycles(effect, 1);
  EffectsEffect__OnSetCycleDuration(effect, 100);
  effect->Value2 = 0;
  effect->Outlet = TimerCurrentRef(_this);

  GraphicsArcPath dot = &_this->DotPath;
  GraphicsArcPath__OnSetNoOfEdges(dot, 20);
  GraphicsArcPath__OnSetEndAngle(dot, 360);
  GraphicsArcPath__OnSetRadius(dot, 6.1f);
  GraphicsArcPath__OnSetStyle(dot, GraphicsArcStylePie);
  InitDot(&_this->Dot1, {{225, 144}, {255, 174}}, dot);
  InitDot(&_this->Dot2, {{225, 116}, {255, 146}}, dot);

  for (int i = 0; i < 6; i++) {
    TempixDigit digit = Digit(_this, i);
    const DigitPlace& place = DigitPlaces[i];
    CoreRectView__OnSetBounds(digit, place.Bounds);
    TempixDigit__OnSetEdges(digit, place.Edges);
    TempixDigit__OnSetStrokeWidth(digit, place.StrokeWidth);
    TempixDigit__OnSetAnimationDuration(digit, place.AnimationDuration);
    TempixDigit__OnSetHelpers(digit, 0);
  }

  TempixTimerWheel wheel = &_this->RotaryKnob;
  // A square of 256 centred on the screen: 112 + 128 is 240, half of 480, and 8 + 128 is 136, half
  // of 272.
  CoreRectView__OnSetBounds(wheel, {{112, 8}, {368, 264}});
  // The wheel counts whole seconds and the factor turns them into hundredths, so its end of 600
  // writes 60000, ten minutes. Binding the outlet also posts a first read, which replaces the
  // wheel's initial 300 with TimerCurrent.
  TempixTimerWheel__OnSetMaxValue(wheel, 600);
  TempixTimerWheel__OnSetOutletFactor(wheel, 100);
  TempixTimerWheel__OnSetOutlet(wheel, TimerCurrentRef(_this));
  TempixTimerWheel__OnSetOutletActive(wheel, ActiveRef(_this));

  CoreSimpleTouchHandler left = &_this->TouchHandlerLeft;
  // The touch area is 60 wide, three times the width of the icon, and ends well before the wheel's
  // left side at 112.
  CoreQuadView__OnSetPoint1(left, {0, 270});
  CoreQuadView__OnSetPoint2(left, {60, 270});
  CoreQuadView__OnSetPoint3(left, {60, 0});
  CoreQuadView__OnSetPoint4(left, {0, 0});
  left->OnPress = VqNewSlot(_this, VqProc<TempixTimerScreen_onDismiss>);

  ViewsImage image = &_this->ImageLeft;
  CoreRectView__OnSetBounds(image, {{0, 0}, {20, 270}});
  ViewsImage__OnSetBitmap(
      image,
      VqLoadResourceOf(&ResourcesNavigationIconsMedium, ResourcesBitmap));
  ViewsImage__OnSetFrameNumber(image, 3);

  CoreGroup__Add(_this, &_this->Dot1, 0);
  CoreGroup__Add(_this, &_this->Dot2, 0);
  for (int i = 0; i < 6; i++)
    CoreGroup__Add(_this, Digit(_this, i), 0);
  CoreGroup__Add(_this, wheel, 0);
  CoreGroup__Add(_this, left, 0);
  CoreGroup__Add(_this, image, 0);
}

void TempixTimerScreen__Init(TempixTimerScreen _this, XObject aLink,
                             XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixTimerScreen;
  EffectsInt32Effect__Init(&_this->Int32Effect, _this, 0);
  GraphicsArcPath__Init(&_this->DotPath, _this, 0);
  ViewsFillPath__Init(&_this->Dot1, _this, 0);
  ViewsFillPath__Init(&_this->Dot2, _this, 0);
  TempixDigit__Init(&_this->Digit0, _this, 0);
  TempixDigit__Init(&_this->Digit1, _this, 0);
  TempixDigit__Init(&_this->Digit2, _this, 0);
  TempixDigit__Init(&_this->Digit3, _this, 0);
  TempixDigit__Init(&_this->Digit4, _this, 0);
  TempixDigit__Init(&_this->Digit5, _this, 0);
  TempixTimerWheel__Init(&_this->RotaryKnob, _this, 0);
  CoreSimpleTouchHandler__Init(&_this->TouchHandlerLeft, _this, 0);
  ViewsImage__Init(&_this->ImageLeft, _this, 0);
  // Set after the members are initialised and before InitViews, so that this class's
  // UpdateViewState, once reachable, finds digits and dots it can colour.
  _this->VMT = &__vmt_TempixTimerScreen;
  InitViews(_this);
}

// Follows the order of Init. A new embedded member needs its line here as well as in Init and
// Done.
void TempixTimerScreen__ReInit(TempixTimerScreen _this) {
  CoreGroup__ReInit(_this);
  EffectsInt32Effect__ReInit(&_this->Int32Effect);
  GraphicsArcPath__ReInit(&_this->DotPath);
  ViewsFillPath__ReInit(&_this->Dot1);
  ViewsFillPath__ReInit(&_this->Dot2);
  TempixDigit__ReInit(&_this->Digit0);
  TempixDigit__ReInit(&_this->Digit1);
  TempixDigit__ReInit(&_this->Digit2);
  TempixDigit__ReInit(&_this->Digit3);
  TempixDigit__ReInit(&_this->Digit4);
  TempixDigit__ReInit(&_this->Digit5);
  TempixTimerWheel__ReInit(&_this->RotaryKnob);
  CoreSimpleTouchHandler__ReInit(&_this->TouchHandlerLeft);
  ViewsImage__ReInit(&_this->ImageLeft);
}

void TempixTimerScreen__Done(TempixTimerScreen _this) {
  // Goes back to the group's table first, so this class's UpdateViewState can't be reached through
  // it while the digits and dots are torn down. The base comes last.
  _this->VMT = &__vmt_CoreGroup;
  EffectsInt32Effect__Done(&_this->Int32Effect);
  GraphicsArcPath__Done(&_this->DotPath);
  ViewsFillPath__Done(&_this->Dot1);
  ViewsFillPath__Done(&_this->Dot2);
  TempixDigit__Done(&_this->Digit0);
  TempixDigit__Done(&_this->Digit1);
  TempixDigit__Done(&_this->Digit2);
  TempixDigit__Done(&_this->Digit3);
  TempixDigit__Done(&_this->Digit4);
  TempixDigit__Done(&_this->Digit5);
  TempixTimerWheel__Done(&_this->RotaryKnob);
  CoreSimpleTouchHandler__Done(&_this->TouchHandlerLeft);
  ViewsImage__Done(&_this->ImageLeft);
  CoreGroup__Done(_this);
}

XInt32 TempixTimerScreen_OnGetTimerCurrent(TempixTimerScreen _this) {
  return _this->TimerCurrent;
}

// Minutes, seconds and hundredths; the tenths digit shows value / 10
// modulo 10 by itself.
void TempixTimerScreen_OnSetTimerCurrent(TempixTimerScreen _this,
                                         XInt32 value) {
  // An unchanged value stops here, without touching the digits or waking observers.
  if (value == _this->TimerCurrent) return;
  _this->TimerCurrent = value;
  // For 12345, or 123.45 seconds, the digits get 0, 2, 0, 3, 1234 and 5. Digit4 shows the 4 of
  // 1234, which reads 02:03 and 45.
  XInt32 seconds = (value / 100) % 60;
  TempixDigit__OnSetValue(&_this->Digit0, value / 60000);
  TempixDigit__OnSetValue(&_this->Digit1, (value / 6000) % 10);
  TempixDigit__OnSetValue(&_this->Digit2, seconds / 10);
  TempixDigit__OnSetValue(&_this->Digit3, seconds % 10);
  TempixDigit__OnSetValue(&_this->Digit4, value / 10);
  TempixDigit__OnSetValue(&_this->Digit5, value % 10);
  // Comes after the field is stored, because observers read the value back through the getter; the
  // wheel then turns 12345 into 123.
  VqNotifyRefObservers(TimerCurrentRef(_this), 0);
  CoreGroup_InvalidateViewState(_this);
}

XBool TempixTimerScreen_OnGetActive(TempixTimerScreen _this) {
  return _this->Active;
}

// Each start runs one linear cycle from the time reached down to 0 over
// exactly that time.
void TempixTimerScreen_OnSetActive(TempixTimerScreen _this, XBool value) {
  // Setting Active again while it runs must not restart the cycle.
  if (value == _this->Active) return;
  _this->Active = value;
  EffectsInt32Effect effect = &_this->Int32Effect;
  if (value) {
    effect->Value1 = _this->TimerCurrent;
    // A hundredth is 10 ms: 9000 left gives 90000 ms, so the value falls by one every 10 ms. With
    // nothing left the effect stays off.
    EffectsEffect__OnSetCycleDuration(effect, _this->TimerCurrent * 10);
    if (_this->TimerCurrent > 0) EffectsEffect__OnSetEnabled(effect, 1);
  } else {
    // TimerCurrent keeps the last value the effect wrote, and the next start takes that as its
    // Value1.
    EffectsEffect__OnSetEnabled(effect, 0);
  }
  CoreGroup_InvalidateViewState(_this);
}

void TempixTimerScreen_UpdateViewState(TempixTimerScreen _this, XSet aState) {
  CoreGroup_UpdateViewState(_this, aState);
  // Depends on both properties, which is why both setters request a view state update. Paused at
  // 4500 is faint; at 0 it is bright.
  XColor color = _this->Active || _this->TimerCurrent <= 0 ? Bright : Faint;
  for (int i = 0; i < 6; i++)
    TempixDigit__OnSetColor(Digit(_this, i), color);
  ViewsFillPath__OnSetColor(&_this->Dot1, color);
  ViewsFillPath__OnSetColor(&_this->Dot2, color);
}

void TempixTimerScreen_onDismiss(TempixTimerScreen _this, XObject) {
  // A press that arrives when the screen is no longer a dialog is ignored, so it can't trigger
  // another switch.
  if (!CoreGroup__IsDialog(_this, 0)) return;
  // Read before the switch and reused after it, so the code below doesn't depend on what the
  // switch does to this screen's Owner.
  CoreGroup owner = _this->Owner;
  CoreGroup__SwitchToDialog(owner, TempixNewScreen(__vmt_TempixClockScreen),
                            EffectsSlideRightCentered(), nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, XSlot{},
                            XSlot{}, 0);
  // Under an owner of another class the cast gives null and only the background shift is left out.
  TempixTempix tempix = VqCastObjectTo(owner, TempixTempix);
  if (tempix) TempixBackground__ShiftRight(&tempix->Background);
}

constinit const XDescriptor<_vmt_TempixTimerScreen> __vmt_TempixTimerScreen =
    [] {
      auto vmt = VqDerivedDescriptor<_vmt_TempixTimerScreen>(
          __vmt_CoreGroup,
          VqClassHead<_obj_TempixTimerScreen, _obj_CoreGroup>(
              "Tempix::TimerScreen", &__vmt_CoreGroup),
          VqProc<TempixTimerScreen__Init>, VqProc<TempixTimerScreen__ReInit>,
          VqProc<TempixTimerScreen__Done>);
      vmt.UpdateViewState = VqProc<TempixTimerScreen_UpdateViewState>;
      return vmt;
    }();
