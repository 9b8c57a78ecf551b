/*
 * Makes position faders that slide a dialog across its owner's edge while its opacity fades.
 * NewFader copies the settings into the fader, and the Create functions choose slideIn or slideOut
 * as its OnInitialize. Those two callbacks work out the ends of the move once the fader has its
 * owner and group. At the end, four shared transitions are offered, one for each straight
 * direction.
 */
#include "EffectsSlideTransition.h"

#include "EffectsFaderSteps.h"
#include "EffectsPositionFader.h"
#include "vqclass.h"
#include "vqresource.h"
#include "vqslot.h"

void EffectsSlideTransition__Init(EffectsSlideTransition _this, XObject aLink,
                                  XHandle aArg) {
  EffectsTransition__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsSlideTransition;
  _this->VMT = &__vmt_EffectsSlideTransition;
  _this->Alignment = EffectsDialogAlignmentAlignHorzCenter |
                     EffectsDialogAlignmentAlignVertCenter;
  _this->Elasticity = 0.5f;
  _this->Bounces = 3;
  _this->Oscillations = 3;
  _this->Amplitude = 0.5f;
  _this->Exponent = 3.0f;
  _this->Duration = 500;
  _this->Timing = EffectsTimingFastIn_EaseOut;
}

void EffectsSlideTransition__ReInit(EffectsSlideTransition _this) {
  EffectsTransition__ReInit(_this);
}

void EffectsSlideTransition__Done(EffectsSlideTransition _this) {
  _this->VMT = &__vmt_EffectsTransition;
  EffectsTransition__Done(_this);
}

// Needs aLow not above aHigh. A NaN fails both comparisons and comes back unchanged.
template <typename T>
static T Clamp(T aValue, T aLow, T aHigh) {
  return aValue < aLow ? aLow : aValue > aHigh ? aHigh : aValue;
}

// A position fader over the transition's duration; the movement takes the
// transition's timing, the opacity stays linear.
static EffectsPositionFader NewFader(EffectsSlideTransition _this,
                                     XBool aVisible, XSlotProc aInitialize) {
  EffectsPositionFader fader = VqNewObject(EffectsPositionFader, 0);
  fader->Visible = aVisible;
  fader->UseCurrentState = 1;
  fader->RestackTopmost = 1;
  fader->AssignFocus = 0;
  fader->Buffered = _this->Buffered;
  fader->OnInitialize = VqNewSlot(_this, aInitialize);
  // With UseCurrentState set, the fader's OnStart overwrites Value1 from the group, so these start
  // values count only if that flag is cleared later.
  fader->OpacityEffect.Value1 = aVisible ? 0 : 255;
  fader->OpacityEffect.Value2 = aVisible ? 255 : 0;
  // A duration of 0 or below also ends up as 15, so the effects never get an empty cycle.
  XInt32 duration = _this->Duration > 15 ? _this->Duration : 15;
  EffectsEffect__OnSetCycleDuration(&fader->OpacityEffect, duration);
  EffectsPointEffect move = &fader->PositionEffect;
  EffectsEffect__OnSetCycleDuration(move, duration);
  // The limits are applied to the fader's copy; the transition keeps the values it was given.
  move->Exponent = Clamp(_this->Exponent, 1.0f, 100.0f);
  move->Amplitude = Clamp(_this->Amplitude, 0.0f, 10.0f);
  move->Bounces = Clamp<XInt32>(_this->Bounces, 1, 10);
  move->Oscillations = Clamp<XInt32>(_this->Oscillations, 1, 10);
  move->Elasticity = Clamp(_this->Elasticity, 0.0f, 1.0f);
  EffectsEffect__OnSetTimingCustom1(move, _this->TimingCustom1);
  EffectsEffect__OnSetTimingCustom2(move, _this->TimingCustom2);
  EffectsEffect__OnSetTiming(move, _this->Timing);
  return fader;
}

EffectsFader
EffectsSlideTransition_CreatePresentFader(EffectsSlideTransition _this) {
  return NewFader(_this, 1, VqProc<EffectsSlideTransition_slideIn>);
}

EffectsFader
EffectsSlideTransition_CreateDismissFader(EffectsSlideTransition _this) {
  return NewFader(_this, 0, VqProc<EffectsSlideTransition_slideOut>);
}

// A restored dialog slides in like a new one but keeps its place in the stacking order.
EffectsFader
EffectsSlideTransition_CreateRestoreFader(EffectsSlideTransition _this) {
  EffectsFader fader = EffectsSlideTransition_CreatePresentFader(_this);
  fader->RestackTopmost = 0;
  return fader;
}

// Slides out like a dismissed dialog, but the flags ask for the group to stay in its owner.
EffectsFader
EffectsSlideTransition_CreateOverlayFader(EffectsSlideTransition _this) {
  EffectsFader fader = EffectsSlideTransition_CreateDismissFader(_this);
  fader->AddToOwner = 1;
  fader->RemoveIfHidden = 0;
  return fader;
}

// The sizes of the owner (W, H) and of the group (w, h).
struct Sizes {
  XInt32 W, H, w, h;
};

// Reads Owner and Group unchecked; both callers have tested them before.
static Sizes SizesOf(EffectsFader aFader) {
  XRect o = aFader->Owner->Bounds;
  XRect g = aFader->Group->Bounds;
  return {o.Point2.X - o.Point1.X, o.Point2.Y - o.Point1.Y,
          g.Point2.X - g.Point1.X, g.Point2.Y - g.Point1.Y};
}

// Per direction, where x and y lie outside the owner: -1 before its start
// (-w or -h), +1 past its end (W or H), 0 unchanged.
struct Offside {
  XInt32 x, y;
};

// Y grows downwards, so the top is -1 and the bottom 1. CoreDirectionNone falls to the default and
// leaves the position alone, so just the fade remains.
static Offside Leaving(CoreDirection aDirection) {
  switch (aDirection) {
  case CoreDirectionTopLeft:
    return {-1, -1};
  case CoreDirectionLeft:
    return {-1, 0};
  case CoreDirectionBottomLeft:
    return {-1, 1};
  case CoreDirectionTop:
    return {0, -1};
  case CoreDirectionBottom:
    return {0, 1};
  case CoreDirectionTopRight:
    return {1, -1};
  case CoreDirectionRight:
    return {1, 0};
  case CoreDirectionBottomRight:
    return {1, 1};
  default:
    return {0, 0};
  }
}

// For a group 200 wide in an owner 800 wide, -1 gives -200, where its right edge touches the
// owner's left edge, 1 gives 800, just past the right edge, and 0 gives aKept.
static XInt32 Outside(XInt32 aSide, XInt32 aKept, XInt32 aSize,
                      XInt32 aOwnerSize) {
  return aSide < 0 ? -aSize : aSide > 0 ? aOwnerSize : aKept;
}

static XPoint OutsideAt(Offside aSide, XPoint aKept, Sizes aSizes) {
  return {Outside(aSide.x, aKept.X, aSizes.w, aSizes.W),
          Outside(aSide.y, aKept.Y, aSizes.h, aSizes.H)};
}

// Sets the aligned end position and, for a group not yet in view, moves the group to its start
// outside the owner. With Direction left, an owner of 800 by 600, a dialog of 200 by 100 and an
// end at (300, 250), leaving is (-1, 0), coming is (1, 0) and the start is (800, 250).
void EffectsSlideTransition_slideIn(EffectsSlideTransition _this,
                                    XObject sender) {
  EffectsPositionFader fader = VqCastObjectTo(sender, EffectsPositionFader);
  if (!fader || !fader->Owner || !fader->Group) return;
  CoreGroup group = fader->Group;
  XPoint end = EffectsAlignedPosition(_this, fader->Owner, group);
  fader->PositionEffect.Value2 = end;
  // A group already in view, perhaps still sliding out, turns round from where it is instead of
  // jumping to the edge. Its end has been set above, so returning early is enough.
  bool inPlace = group->Owner && CoreGroup__OnGetVisible(group) &&
                 group->Opacity != 0 &&
                 EffectsFaderMeetsOwner(fader->Owner, group->Bounds);
  if (inPlace) return;
  // It comes in from the side it moves away from.
  Offside leaving = Leaving(_this->Direction);
  Offside coming = {-leaving.x, -leaving.y};
  XPoint start = OutsideAt(coming, end, SizesOf(fader));
  // The group itself is moved, not Value1, because with UseCurrentState the fader's OnStart takes
  // the start from the group's bounds. This has to happen before OnStart reads them.
  EffectsFaderPlace(group, start);
}

// Sets only the end; the start is the group's present place. An axis the direction does not touch
// keeps its coordinate: at (300, 250), leaving by the bottom of an owner 600 high, the end is
// (300, 600).
void EffectsSlideTransition_slideOut(EffectsSlideTransition _this,
                                     XObject sender) {
  EffectsPositionFader fader = VqCastObjectTo(sender, EffectsPositionFader);
  if (!fader || !fader->Owner || !fader->Group) return;
  fader->PositionEffect.Value2 = OutsideAt(
      Leaving(_this->Direction), fader->Group->Bounds.Point1, SizesOf(fader));
}

const XDescriptor<_vmt_EffectsSlideTransition> __vmt_EffectsSlideTransition = {
    VqClassHead<_obj_EffectsSlideTransition, _obj_EffectsTransition>(
        "Effects::SlideTransition", &__vmt_EffectsTransition),
    VqProc<EffectsSlideTransition__Init>,
    VqProc<EffectsSlideTransition__ReInit>,
    VqProc<EffectsSlideTransition__Done>,
    VqProc<EffectsSlideTransition_CreatePresentFader>,
    VqProc<EffectsSlideTransition_CreateDismissFader>,
    VqProc<EffectsSlideTransition_CreateRestoreFader>,
    VqProc<EffectsSlideTransition_CreateOverlayFader>,
    0};

// The four shared slides differ only in their direction.
template <CoreDirection Direction>
static void InitSlide(XObject aObject) {
  // The cast is unchecked and holds because SharedSlide asks for an object of this very class.
  static_cast<EffectsSlideTransition>(aObject)->Direction = Direction;
}

// Each direction instantiates its own key and slide, so the four shared transitions stay separate
// although the code is the same.
template <CoreDirection Direction>
static EffectsTransition SharedSlide() {
  static const XAutoObject key = {InitSlide<Direction>};
  static const XVariant slide = {&key, 0, nullptr};
  return VqGetAutoObjectOf(&slide, EffectsSlideTransition);
}

// The name gives the way the dialog leaves: it comes in from the right and goes out to the left.
// The centring comes from Init.
EffectsTransition EffectsSlideLeftCentered() {
  return SharedSlide<CoreDirectionLeft>();
}
EffectsTransition EffectsSlideRightCentered() {
  return SharedSlide<CoreDirectionRight>();
}
// Up maps to the top direction, so the dialog rises into view from below and leaves over the top
// edge.
EffectsTransition EffectsSlideUpCentered() {
  return SharedSlide<CoreDirectionTop>();
}
EffectsTransition EffectsSlideDownCentered() {
  return SharedSlide<CoreDirectionBottom>();
}
