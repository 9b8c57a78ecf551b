/*
 * Shows the time and date and leads to three other screens. TempixClockScreen__Init posts a first
 * update, which sets the long morph time, has the time shown and points the timer at
 * TempixClockScreen_frequentUpdate for the updates that follow. Both kinds of update go through
 * TempixClockScreen_updateCurrentTime, which takes one reading of the clock for digits and date
 * alike. The press slots first check that this screen is still active, then hand the change to
 * TempixSwitchScreen.
 */
#include "TempixClockScreen.h"

#include "ResourcesFont.h"
#include "ResourcesRes.h"
#include "TempixRes.h"
#include "TempixScreens.h"
#include "TempixTempix.h"
#include "vqclass.h"
#include "vqresource.h"
#include "vqslot.h"
#include "vqstring.h"

static constexpr XRect Screen = {{0, 0}, {480, 272}};
static constexpr XSet ResizeBoth = CoreLayoutResizeHorz | CoreLayoutResizeVert;
static constexpr XColor Dimmed = {255, 255, 255, 221};
// As long as the first morph, so the timer's first trigger comes about when the digits have
// reached the time.
static constexpr XInt32 FirstUpdateDelay = 2000; // ms

// Hours and minutes large, seconds small and lower.
struct DigitLook {
  XRect bounds;
  XInt32 edges;
  XFloat strokeWidth;
  bool dimmed;
};
// In the order of DigitAt and of the values in TempixClockScreen_updateCurrentTime: tens before
// units, hours to seconds. The gap from 191 to 215 between hours and minutes is left for the colon
// dots.
static constexpr DigitLook DigitLooks[6] = {
    {{{47, 53}, {119, 176}}, 60, 6.1f, false},
    {{{119, 53}, {191, 176}}, 60, 6.1f, false},
    {{{215, 53}, {287, 176}}, 60, 6.1f, false},
    {{{287, 53}, {359, 176}}, 60, 6.1f, false},
    {{{361, 118}, {393, 172}}, 50, 2.3f, true},
    {{{399, 118}, {431, 172}}, 50, 2.3f, true},
};

// The touch areas along the bottom, right and top edges.
typedef XPoint Quad[4];
// Corners run clockwise from the top left. The lower and upper areas end at x = 419, where the
// right one begins, so both right-hand corners of the screen belong to the right area; the
// leftmost 60 pixels belong to none.
static constexpr Quad DownArea = {{60, 215}, {419, 215}, {419, 271}, {60, 271}};
static constexpr Quad RightArea = {{419, 0}, {479, 0}, {479, 271}, {419, 271}};
static constexpr Quad UpArea = {{60, 0}, {419, 0}, {419, 56}, {60, 56}};

// The arrows: a frame of the navigation icons at each edge.
struct Arrow {
  XRect bounds;
  XInt32 frame;
};
static constexpr Arrow UpArrow = {{{0, 0}, {480, 20}}, 1};
static constexpr Arrow DownArrow = {{{0, 250}, {480, 272}}, 0};
static constexpr Arrow RightArrow = {{{460, 0}, {480, 272}}, 2};

// Lets loops treat the six separate digit members as an array. aIndex must lie in 0..5.
static TempixDigit DigitAt(TempixClockScreen _this, int aIndex) {
  TempixDigit digits[6] = {&_this->Digit0, &_this->Digit1, &_this->Digit2,
                           &_this->Digit3, &_this->Digit4, &_this->Digit5};
  return digits[aIndex];
}

static void InitDigit(TempixDigit aDigit, const DigitLook& aLook) {
  CoreView__OnSetLayout(aDigit, ResizeBoth);
  CoreRectView__OnSetBounds(aDigit, aLook.bounds);
  TempixDigit__OnSetEdges(aDigit, aLook.edges);
  TempixDigit__OnSetStrokeWidth(aDigit, aLook.strokeWidth);
  // Digits that are not dimmed keep the colour TempixDigit__Init gave them.
  if (aLook.dimmed) TempixDigit__OnSetColor(aDigit, Dimmed);
  TempixDigit__OnSetHelpers(aDigit, 0);
}

static void InitDot(ViewsFillPath aDot, XRect aBounds, GraphicsPath aPath) {
  CoreView__OnSetLayout(aDot, ResizeBoth);
  CoreRectView__OnSetBounds(aDot, aBounds);
  ViewsFillPath__OnSetColor(aDot, Dimmed);
  // Moves the path's centre to the middle of the 30 x 30 box. For Dot1 that is (188 + 15, 148 +
  // 15) = (203, 163), halfway across the gap between 191 and 215.
  ViewsFillPath__OnSetOffset(aDot, {15, 15});
  ViewsFillPath__OnSetPath(aDot, aPath);
}

// The caller must pass the corners in the order of the quad view's points 1 to 4.
static void InitArea(CoreSimpleTouchHandler aHandler, const Quad& aQuad,
                     XSlot aOnPress) {
  CoreQuadView__OnSetPoint1(aHandler, aQuad[0]);
  CoreQuadView__OnSetPoint2(aHandler, aQuad[1]);
  CoreQuadView__OnSetPoint3(aHandler, aQuad[2]);
  CoreQuadView__OnSetPoint4(aHandler, aQuad[3]);
  aHandler->OnPress = aOnPress;
}

static void InitArrow(ViewsImage aImage, const Arrow& aArrow,
                      ResourcesBitmap aIcons) {
  CoreRectView__OnSetBounds(aImage, aArrow.bounds);
  ViewsImage__OnSetBitmap(aImage, aIcons);
  ViewsImage__OnSetFrameNumber(aImage, aArrow.frame);
}

// Posted and not called directly, so that the first update runs after the constructor has
// finished.
static void Init(TempixClockScreen _this) {
  VqPostSignal(VqNewSlot(_this, VqProc<TempixClockScreen_firstUpdate>), _this);
}

// Embedded objects are initialised before anything refers to them, the class's VMT follows, and
// only then are they set up and added.
void TempixClockScreen__Init(TempixClockScreen _this, XObject aLink,
                             XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixClockScreen;
  CoreTimer__Init(&_this->Timer, _this, 0);
  CoreTime__Init(&_this->Time, _this, 0);
  GraphicsArcPath__Init(&_this->DotPath, _this, 0);
  CoreSimpleTouchHandler__Init(&_this->TouchHandlerDown, _this, 0);
  CoreSimpleTouchHandler__Init(&_this->TouchHandlerRight, _this, 0);
  CoreSimpleTouchHandler__Init(&_this->TouchHandlerUp, _this, 0);
  ViewsText__Init(&_this->Date, _this, 0);
  ViewsFillPath__Init(&_this->Dot1, _this, 0);
  ViewsFillPath__Init(&_this->Dot2, _this, 0);
  for (int i = 0; i < 6; i++)
    TempixDigit__Init(DigitAt(_this, i), _this, 0);
  ViewsImage__Init(&_this->ImageUp, _this, 0);
  ViewsImage__Init(&_this->ImageDown, _this, 0);
  ViewsImage__Init(&_this->ImageRight, _this, 0);
  _this->VMT = &__vmt_TempixClockScreen;

  CoreRectView__OnSetBounds(_this, Screen);
  CoreTimer__OnSetBegin(&_this->Timer, FirstUpdateDelay);
  // The posted first update replaces this slot, normally well before the timer's delay is over.
  _this->Timer.OnTrigger =
      VqNewSlot(_this, VqProc<TempixClockScreen_firstUpdate>);
  CoreTimer__OnSetEnabled(&_this->Timer, 1);

  // Twenty edges are enough for a circle with a radius of about 6 pixels.
  GraphicsArcPath__OnSetNoOfEdges(&_this->DotPath, 20);
  GraphicsArcPath__OnSetEndAngle(&_this->DotPath, 360.0f);
  GraphicsArcPath__OnSetRadius(&_this->DotPath, 6.1f);
  GraphicsArcPath__OnSetStyle(&_this->DotPath, GraphicsArcStylePie);
  InitDot(&_this->Dot1, {{188, 148}, {218, 178}}, &_this->DotPath);
  InitDot(&_this->Dot2, {{188, 112}, {218, 142}}, &_this->DotPath);

  CoreView__OnSetLayout(&_this->Date, ResizeBoth);
  CoreRectView__OnSetBounds(&_this->Date, {{0, 172}, {480, 226}});
  ViewsText__OnSetString(&_this->Date, VqGetVariantOfString(&TempixDateText));
  ViewsText__OnSetFont(&_this->Date,
                       VqLoadResourceOf(&TempixFontXXL, ResourcesFont));

  // Each digit takes the look with its own index, so the table and DigitAt must keep the same
  // order.
  for (int i = 0; i < 6; i++)
    InitDigit(DigitAt(_this, i), DigitLooks[i]);

  // Loaded once and shared by the three arrows, which differ only in place and frame number.
  ResourcesBitmap icons =
      VqLoadResourceOf(&ResourcesNavigationIconsMedium, ResourcesBitmap);
  InitArrow(&_this->ImageUp, UpArrow, icons);
  InitArrow(&_this->ImageDown, DownArrow, icons);
  InitArrow(&_this->ImageRight, RightArrow, icons);

  InitArea(&_this->TouchHandlerDown, DownArea,
           VqNewSlot(_this, VqProc<TempixClockScreen_onShowSettings>));
  InitArea(&_this->TouchHandlerRight, RightArea,
           VqNewSlot(_this, VqProc<TempixClockScreen_onShowTimer>));
  InitArea(&_this->TouchHandlerUp, UpArea,
           VqNewSlot(_this, VqProc<TempixClockScreen_onShowStyle>));

  // The adding order is the drawing order from back to front, which leaves the arrows on top.
  // Timer, Time and DotPath are not views and are not added.
  CoreGroup__Add(_this, &_this->TouchHandlerDown, 0);
  CoreGroup__Add(_this, &_this->TouchHandlerRight, 0);
  CoreGroup__Add(_this, &_this->TouchHandlerUp, 0);
  CoreGroup__Add(_this, &_this->Date, 0);
  CoreGroup__Add(_this, &_this->Dot1, 0);
  CoreGroup__Add(_this, &_this->Dot2, 0);
  for (int i = 0; i < 6; i++)
    CoreGroup__Add(_this, DigitAt(_this, i), 0);
  CoreGroup__Add(_this, &_this->ImageUp, 0);
  CoreGroup__Add(_this, &_this->ImageDown, 0);
  CoreGroup__Add(_this, &_this->ImageRight, 0);
  // Comes last, when all that the update touches is in place.
  Init(_this);
}

// The group first, then every embedded object, in the order of TempixClockScreen__Init. A newly
// embedded object has to be entered here and in TempixClockScreen__Done too.
void TempixClockScreen__ReInit(TempixClockScreen _this) {
  CoreGroup__ReInit(_this);
  CoreTimer__ReInit(&_this->Timer);
  CoreTime__ReInit(&_this->Time);
  GraphicsArcPath__ReInit(&_this->DotPath);
  CoreSimpleTouchHandler__ReInit(&_this->TouchHandlerDown);
  CoreSimpleTouchHandler__ReInit(&_this->TouchHandlerRight);
  CoreSimpleTouchHandler__ReInit(&_this->TouchHandlerUp);
  ViewsText__ReInit(&_this->Date);
  ViewsFillPath__ReInit(&_this->Dot1);
  ViewsFillPath__ReInit(&_this->Dot2);
  for (int i = 0; i < 6; i++)
    TempixDigit__ReInit(DigitAt(_this, i));
  ViewsImage__ReInit(&_this->ImageUp);
  ViewsImage__ReInit(&_this->ImageDown);
  ViewsImage__ReInit(&_this->ImageRight);
}

// The object turns back into a plain group before its parts are finished, and the group's own
// teardown closes the sequence.
void TempixClockScreen__Done(TempixClockScreen _this) {
  _this->VMT = &__vmt_CoreGroup;
  CoreTimer__Done(&_this->Timer);
  CoreTime__Done(&_this->Time);
  GraphicsArcPath__Done(&_this->DotPath);
  CoreSimpleTouchHandler__Done(&_this->TouchHandlerDown);
  CoreSimpleTouchHandler__Done(&_this->TouchHandlerRight);
  CoreSimpleTouchHandler__Done(&_this->TouchHandlerUp);
  ViewsText__Done(&_this->Date);
  ViewsFillPath__Done(&_this->Dot1);
  ViewsFillPath__Done(&_this->Dot2);
  for (int i = 0; i < 6; i++)
    TempixDigit__Done(DigitAt(_this, i));
  ViewsImage__Done(&_this->ImageUp);
  ViewsImage__Done(&_this->ImageDown);
  ViewsImage__Done(&_this->ImageRight);
  CoreGroup__Done(_this);
}

// To be called before new values are set, so that the morph they start uses this duration.
static void SetAnimationDuration(TempixClockScreen _this, XInt32 aMs) {
  for (int i = 0; i < 6; i++)
    TempixDigit__OnSetAnimationDuration(DigitAt(_this, i), aMs);
}

void TempixClockScreen_firstUpdate(TempixClockScreen _this, XObject) {
  SetAnimationDuration(_this, TempixClockFirstMorph);
  VqSignal(VqNewSlot(_this, VqProc<TempixClockScreen_updateCurrentTime>),
           _this);
  // From here on the timer calls the short update. Running this method a second time would only
  // repeat the long morph and set the same slot again.
  _this->Timer.OnTrigger =
      VqNewSlot(_this, VqProc<TempixClockScreen_frequentUpdate>);
}

// The duration is set on every trigger, which also replaces the long one left by the first update.
// At 700 ms a morph ends before the next second's begins.
void TempixClockScreen_frequentUpdate(TempixClockScreen _this, XObject) {
  SetAnimationDuration(_this, TempixClockMorph);
  VqSignal(VqNewSlot(_this, VqProc<TempixClockScreen_updateCurrentTime>),
           _this);
}

// "Thu, February 29"
static XString DateLine(CoreTime aTime) {
  // The last argument picks the form of the name: 1 gives the short "Thu", while the 0 passed for
  // the month gives the full "February".
  XString line =
      CoreTime__getDayOfWeekName(aTime, CoreTime__OnGetDayOfWeek(aTime), 1);
  line = VqConcatString(line, VqGetVariantOfString(&TempixDateComma));
  line = VqConcatString(line, CoreTime__getMonthName(aTime, aTime->Month, 0));
  line = VqConcatString(line, VqGetVariantOfString(&TempixDateSpace));
  return VqConcatString(line, VqNewStringInt(aTime->Day, 2, 10));
}

void TempixClockScreen_updateCurrentTime(TempixClockScreen _this, XObject) {
  // A single reading feeds all digits and the date, so they cannot disagree when a minute or the
  // day turns over.
  CoreTime now = CoreTime__OnGetCurrentTime(&_this->Time);
  // Division gives the tens and the remainder the units: 09:41:07 becomes 0, 9, 4, 1, 0, 7.
  const XInt32 values[6] = {now->Hour / 10,   now->Hour % 10,
                            now->Minute / 10, now->Minute % 10,
                            now->Second / 10, now->Second % 10};
  for (int i = 0; i < 6; i++)
    TempixDigit__OnSetValue(DigitAt(_this, i), values[i]);
  ViewsText__OnSetString(&_this->Date, DateLine(now));
}

// A press during a switch finds this screen no longer the active dialog.
static bool IsActive(TempixClockScreen _this) {
  // The owner is tested first; the press slots rely on this and use Owner without a check of their
  // own.
  return _this->Owner && CoreGroup__IsDialog(_this, 0);
}

// The first and third transitions slide up and the second down, the reverse of
// TempixClockScreen_onShowStyle, because this area lies at the opposite edge.
void TempixClockScreen_onShowSettings(TempixClockScreen _this, XObject) {
  if (!IsActive(_this)) return;
  TempixSwitchScreen(_this->Owner, __vmt_TempixSettingsScreen,
                     EffectsSlideUpCentered(), EffectsSlideDownCentered(),
                     EffectsSlideUpCentered());
}

void TempixClockScreen_onShowTimer(TempixClockScreen _this, XObject) {
  if (!IsActive(_this)) return;
  // Kept in a local because the switch may take this screen out of its owner, and the owner is
  // still needed afterwards.
  CoreGroup owner = _this->Owner;
  TempixSwitchScreen(owner, __vmt_TempixTimerScreen, EffectsSlideLeftCentered(),
                     EffectsSlideRightCentered(), EffectsSlideLeftCentered());
  // The picture scrolls the same way as the screens slide. Under an owner of another class the
  // cast gives null and only the screens change.
  if (TempixTempix tempix = VqCastObjectTo(owner, TempixTempix))
    TempixBackground__ShiftLeft(&tempix->Background);
}

void TempixClockScreen_onShowStyle(TempixClockScreen _this, XObject) {
  if (!IsActive(_this)) return;
  TempixSwitchScreen(_this->Owner, __vmt_TempixStyleScreen,
                     EffectsSlideDownCentered(), EffectsSlideUpCentered(),
                     EffectsSlideDownCentered());
}

// Overrides none of the group's entries; only the class head and the Init, ReInit and Done
// procedures are its own.
constinit const XDescriptor<_vmt_TempixClockScreen> __vmt_TempixClockScreen =
    VqDerivedDescriptor<_vmt_TempixClockScreen>(
        __vmt_CoreGroup,
        VqClassHead<_obj_TempixClockScreen, _obj_CoreGroup>(
            "Tempix::ClockScreen", &__vmt_CoreGroup),
        VqProc<TempixClockScreen__Init>, VqProc<TempixClockScreen__ReInit>,
        VqProc<TempixClockScreen__Done>);
