/*
 * Layers a black rectangle, the picture and the bubble, and animates the upper two. A new
 * CurrentBackground invalidates the view state; TempixBackground_UpdateViewState then empties the
 * image and queues TempixBackground_setBitmap, which loads the bitmap for the number current by
 * then. Both bubble effects call TempixBackground_onAnimate, which works out the position from
 * their two values and the image's scroll offset, so the bubble travels along when the shift
 * effect scrolls the picture. The animation only moves the bubble and keeps the size the layout
 * gave it.
 */
#include "TempixBackground.h"

#include "TempixRes.h"
#include "vqclass.h"
#include "vqpoint.h"
#include "vqrect.h"
#include "vqref.h"
#include "vqresource.h"
#include "vqslot.h"

static constexpr XRect Screen = {{0, 0}, {480, 272}};
static constexpr XColor Black = {0, 0, 0, 255};
static constexpr XSet ResizeAll = 63;
static constexpr XSet ResizeBoth = CoreLayoutResizeHorz | CoreLayoutResizeVert;
static constexpr XInt32 BubbleCycle1 = 18000; // ms
static constexpr XInt32 BubbleCycle2 = 40000; // ms
static constexpr XInt32 ShiftDuration = 500;  // ms
// Below the screen until its effects first place it.
static constexpr XRect BubbleStart = {{190, 270}, {310, 390}};

// Joins getter and setter into one reference, so an effect with it as Outlet changes the offset
// through ViewsImage__OnSetScrollOffset and not by writing a field.
static XRef ScrollOffsetOf(ViewsImage aImage) {
  return VqNewRefTo<ViewsImage__OnGetScrollOffset,
                    ViewsImage__OnSetScrollOffset>(aImage);
}

// Both effects share one slot because the position depends on both values. Enabling comes last, so
// that an effect starts with its timing, cycle and slot in place.
static void InitBubbleEffect(TempixBackground _this, EffectsFloatEffect aEffect,
                             XInt32 aCycle) {
  aEffect->Symmetric = 1;
  EffectsEffect__OnSetTiming(aEffect, EffectsTimingEaseIn_EaseOut);
  EffectsEffect__OnSetCycleDuration(aEffect, aCycle);
  aEffect->OnAnimate = VqNewSlot(_this, VqProc<TempixBackground_onAnimate>);
  EffectsEffect__OnSetEnabled(aEffect, 1);
}

// The group is initialised first, then the embedded objects. The class's own VMT goes in only
// after them, since its overrides work on Bubble and Background.
void TempixBackground__Init(TempixBackground _this, XObject aLink,
                            XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixBackground;
  EffectsFloatEffect__Init(&_this->BubbleEffect1, _this, 0);
  EffectsFloatEffect__Init(&_this->BubbleEffect2, _this, 0);
  ViewsRectangle__Init(&_this->Rectangle, _this, 0);
  ViewsImage__Init(&_this->Background, _this, 0);
  TempixBubble__Init(&_this->Bubble, _this, 0);
  EffectsPointEffect__Init(&_this->ShiftEffect, _this, 0);
  _this->VMT = &__vmt_TempixBackground;

  CoreRectView__OnSetBounds(_this, Screen);
  // At -1 the cross drift holds the bubble one bubble width to the left and one height down. Set
  // before the effect is enabled below.
  _this->BubbleEffect2.Value1 = -1.0f;
  InitBubbleEffect(_this, &_this->BubbleEffect1, BubbleCycle1);
  InitBubbleEffect(_this, &_this->BubbleEffect2, BubbleCycle2);

  CoreView__OnSetLayout(&_this->Rectangle, ResizeAll);
  CoreRectView__OnSetBounds(&_this->Rectangle, Screen);
  ViewsRectangle__OnSetColor(&_this->Rectangle, Black);

  CoreView__OnSetLayout(&_this->Background, ResizeAll);
  CoreRectView__OnSetBounds(&_this->Background, Screen);
  ViewsImage__OnSetAlignment(&_this->Background,
                             ViewsImageAlignmentAlignHorzLeft |
                                 ViewsImageAlignmentAlignVertCenter);
  ViewsImage__OnSetBitmap(&_this->Background,
                          VqLoadResourceOf(&TempixDark, ResourcesBitmap));

  CoreRectView__OnSetBounds(&_this->Bubble, BubbleStart);
  CoreView__OnSetLayout(&_this->Bubble, ResizeBoth);

  EffectsEffect__OnSetTiming(&_this->ShiftEffect, EffectsTimingFastIn_EaseOut);
  EffectsEffect__OnSetNoOfCycles(&_this->ShiftEffect, 1);
  EffectsEffect__OnSetCycleDuration(&_this->ShiftEffect, ShiftDuration);
  // The outlet alone moves the image; TempixBackground_onAnimate picks up the new offset on the
  // bubble's next step.
  _this->ShiftEffect.Outlet = ScrollOffsetOf(&_this->Background);

  // Added from back to front. The effects are not views and so are not added.
  CoreGroup__Add(_this, &_this->Rectangle, 0);
  CoreGroup__Add(_this, &_this->Background, 0);
  CoreGroup__Add(_this, &_this->Bubble, 0);
}

void TempixBackground__ReInit(TempixBackground _this) {
  CoreGroup__ReInit(_this);
  EffectsFloatEffect__ReInit(&_this->BubbleEffect1);
  EffectsFloatEffect__ReInit(&_this->BubbleEffect2);
  ViewsRectangle__ReInit(&_this->Rectangle);
  ViewsImage__ReInit(&_this->Background);
  TempixBubble__ReInit(&_this->Bubble);
  EffectsPointEffect__ReInit(&_this->ShiftEffect);
}

// The group's VMT is put back first, so that calls through the table during teardown no longer
// reach overrides that use the embedded objects. The group itself goes last.
void TempixBackground__Done(TempixBackground _this) {
  _this->VMT = &__vmt_CoreGroup;
  EffectsFloatEffect__Done(&_this->BubbleEffect1);
  EffectsFloatEffect__Done(&_this->BubbleEffect2);
  ViewsRectangle__Done(&_this->Rectangle);
  ViewsImage__Done(&_this->Background);
  TempixBubble__Done(&_this->Bubble);
  EffectsPointEffect__Done(&_this->ShiftEffect);
  CoreGroup__Done(_this);
}

static XPoint SizeOf(CoreRectView aView) {
  return VqGetRectSize(aView->Bounds);
}

// The bubble is a quarter of the background's height across.
void TempixBackground_UpdateLayout(TempixBackground _this, XPoint aSize) {
  // The base layout comes first because it also resizes the bubble; the square set below then has
  // the last word. For a height of 272 the side is 272 / 4 = 68, and the top left corner stays
  // put.
  CoreGroup_UpdateLayout(_this, aSize);
  const XInt32 side = aSize.Y / 4;
  const XPoint origin = _this->Bubble.Bounds.Point1;
  CoreRectView__OnSetBounds(&_this->Bubble,
                            XRect{origin, {origin.X + side, origin.Y + side}});
}

// The old bitmap is let go at once and the new one loaded in an idle
// signal, so that both need never be in memory together.
void TempixBackground_UpdateViewState(TempixBackground _this, XSet aState) {
  CoreGroup_UpdateViewState(_this, aState);
  CoreGroup__OnSetVisible(&_this->Bubble, _this->CurrentBackground > 0);
  ViewsImage__OnSetBitmap(&_this->Background, nullptr);
  // The signal carries no background number. TempixBackground_setBitmap reads the property when it
  // runs, so after several quick changes the last choice is loaded.
  VqIdleSignal(VqNewSlot(_this, VqProc<TempixBackground_setBitmap>), _this);
}

XInt32 TempixBackground_OnGetCurrentBackground(TempixBackground _this) {
  return _this->CurrentBackground;
}

void TempixBackground_OnSetCurrentBackground(TempixBackground _this,
                                             XInt32 value) {
  // Clamping precedes the comparison: a 7 set while 2 is current becomes 2 and returns with no
  // notification and no reload.
  if (value < 0) value = 0;
  if (value > TempixBackgroundCount - 1) value = TempixBackgroundCount - 1;
  if (value == _this->CurrentBackground) return;
  // Stored before the observers are told, so that one reading the property back gets the new
  // value.
  _this->CurrentBackground = value;
  VqNotifyRefObservers(
      VqNewRefTo<TempixBackground_OnGetCurrentBackground,
                 TempixBackground_OnSetCurrentBackground>(_this),
      0);
  CoreGroup__InvalidateViewState(_this);
}

// Value1 is the offset at the time of the call, so a shift asked for halfway through another
// continues from where the image stands instead of jumping to an end.
static void Shift(TempixBackground _this, XPoint aTo) {
  _this->ShiftEffect.Value1 = ViewsImage__OnGetScrollOffset(&_this->Background);
  _this->ShiftEffect.Value2 = aTo;
  VqPostSignal(
      VqNewSlot(&_this->ShiftEffect, VqProc<EffectsEffect_StartEffect>), _this);
}

void TempixBackground_ShiftLeft(TempixBackground _this) {
  const ResourcesBitmap bitmap = _this->Background.Bitmap;
  // The target is the view's width less the picture's: a frame 720 wide in a view of 480 gives
  // -240, which brings its right edge to the view's right edge.
  const XInt32 frameWidth = bitmap ? bitmap->FrameSize.X : 0;
  Shift(_this, {SizeOf(_this).X - frameWidth, 0});
}

void TempixBackground_ShiftRight(TempixBackground _this) {
  Shift(_this, {0, 0});
}

void TempixBackground_onAnimate(TempixBackground _this, XObject) {
  const XPoint bubble = SizeOf(&_this->Bubble);
  const XPoint size = SizeOf(_this);
  const XPoint start =
      VqMovePointPos({size.X / 3, size.Y / 2},
                     ViewsImage__OnGetScrollOffset(&_this->Background));
  // The first effect moves the bubble equally along both axes, the second with the vertical sign
  // reversed. With a view of 480 x 272, no scroll, a bubble of 68, e1 = 0.5 and e2 = -1, the start
  // is (160, 136) and the position (160 + 34 - 68, 136 + 34 + 68) = (126, 238). Working from the
  // start point each time keeps rounding from adding up.
  const XFloat e1 = _this->BubbleEffect1.Value;
  const XFloat e2 = _this->BubbleEffect2.Value;
  const XPoint at = {start.X + XInt32(e1 * bubble.X + e2 * bubble.X),
                     start.Y + XInt32(e1 * bubble.Y - e2 * bubble.Y)};
  CoreRectView__OnSetBounds(&_this->Bubble,
                            XRect{at, VqMovePointPos(at, bubble)});
}

// The default case serves 0, the dark picture.
static const XVariant* BitmapOf(XInt32 aBackground) {
  switch (aBackground) {
  case 1:
    return &TempixOrange;
  case 2:
    return &TempixBlue;
  default:
    return &TempixDark;
  }
}

void TempixBackground_setBitmap(TempixBackground _this, XObject) {
  ViewsImage__OnSetBitmap(
      &_this->Background,
      VqLoadResourceOf(BitmapOf(_this->CurrentBackground), ResourcesBitmap));
}

// A copy of the group's table with two entries replaced; constinit has it built at compile time,
// so it is ready before any code runs.
constinit const XDescriptor<_vmt_TempixBackground> __vmt_TempixBackground = [] {
  auto vmt = VqDerivedDescriptor<_vmt_TempixBackground>(
      __vmt_CoreGroup,
      VqClassHead<_obj_TempixBackground, _obj_CoreGroup>("Tempix::Background",
                                                         &__vmt_CoreGroup),
      VqProc<TempixBackground__Init>, VqProc<TempixBackground__ReInit>,
      VqProc<TempixBackground__Done>);
  vmt.UpdateLayout = VqProc<TempixBackground_UpdateLayout>;
  vmt.UpdateViewState = VqProc<TempixBackground_UpdateViewState>;
  return vmt;
}();
