/*
 * Runs a fade and a move of one group side by side and counts as finished when neither effect is
 * enabled any more. OnStart settles both ends of each effect and enables just those with a way to
 * go. The effects then call back into the fader: onAnimate places the group, onFinished updates
 * the finished flag that IsFinished reports. OnEnd puts the group into its final state.
 */
#include "EffectsPositionFader.h"

#include "CoreGroup.h"
#include "EffectsFaderSteps.h"
#include "vqclass.h"
#include "vqref.h"
#include "vqslot.h"

void EffectsPositionFader__Init(EffectsPositionFader _this, XObject aLink,
                                XHandle aArg) {
  EffectsFader__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsPositionFader;
  EffectsInt32Effect__Init(&_this->OpacityEffect, _this, 0);
  EffectsPointEffect__Init(&_this->PositionEffect, _this, 0);
  _this->VMT = &__vmt_EffectsPositionFader;
}

void EffectsPositionFader__ReInit(EffectsPositionFader _this) {
  EffectsFader__ReInit(_this);
  EffectsInt32Effect__ReInit(&_this->OpacityEffect);
  EffectsPointEffect__ReInit(&_this->PositionEffect);
}

void EffectsPositionFader__Done(EffectsPositionFader _this) {
  _this->VMT = &__vmt_EffectsFader;
  EffectsInt32Effect__Done(&_this->OpacityEffect);
  EffectsPointEffect__Done(&_this->PositionEffect);
  EffectsFader__Done(_this);
}

XBool EffectsPositionFader_IsFinished(EffectsPositionFader _this) {
  return _this->finished;
}

static XInt32 GetOpacity(CoreGroup aGroup) {
  return CoreGroup__OnGetOpacity(aGroup);
}

static void SetOpacity(CoreGroup aGroup, XInt32 aValue) {
  CoreGroup__OnSetOpacity(aGroup, aValue);
}

// The bounds are tested against the fader's owner, not the group's, which may still be null. A
// group without an owner counts as hidden at once.
static bool IsHidden(CoreGroup aGroup, CoreGroup aOwner) {
  return !aGroup->Owner || aGroup->Opacity == 0 ||
         !CoreGroup__OnGetVisible(aGroup) ||
         !EffectsFaderMeetsOwner(aOwner, aGroup->Bounds);
}

// The bounds moved to aPosition with their size kept: (10, 10)-(110, 60) at (0, 200) becomes (0,
// 200)-(100, 250).
static XRect At(CoreGroup aGroup, XPoint aPosition) {
  XRect b = aGroup->Bounds;
  return XRect{aPosition,
               {aPosition.X + b.Point2.X - b.Point1.X,
                aPosition.Y + b.Point2.Y - b.Point1.Y}};
}

// One run of an effect from its Value1 to its Value2, ending in onFinished.
static void Prepare(EffectsPositionFader _this, EffectsEffect aEffect) {
  // Just a count of 0 is replaced; one set by the user stays.
  if (aEffect->NoOfCycles == 0) EffectsEffect__OnSetNoOfCycles(aEffect, 1);
  aEffect->InitialDelay = 0;
  aEffect->InterCycleDelay = 0;
  EffectsEffect__OnSetReversed(aEffect, 0);
  aEffect->OnFinished =
      VqNewSlot(_this, VqProc<EffectsPositionFader_onFinished>);
}

void EffectsPositionFader_OnStart(EffectsPositionFader _this) {
  CoreGroup group = _this->Group;
  EffectsInt32Effect opacity = &_this->OpacityEffect;
  EffectsPointEffect position = &_this->PositionEffect;
  // Taken first, because making the group visible further down would change the answer.
  bool hidden = IsHidden(group, _this->Owner);
  // The run continues from where the group stands, so a fade broken off at opacity 128 goes on
  // from 128. A group that is not on show starts at 0, whatever its Opacity says.
  if (_this->UseCurrentState) {
    opacity->Value1 =
        group->Owner && CoreGroup__OnGetVisible(group) ? group->Opacity : 0;
    position->Value1 = group->Bounds.Point1;
  }
  // Nothing to see on the way: hiding a hidden group, or showing one that
  // ends outside.
  if (hidden &&
      (!_this->Visible ||
       !EffectsFaderMeetsOwner(_this->Owner, At(group, position->Value2)))) {
    // With equal ends both moves and fades come out false below, and the run completes without a
    // step.
    opacity->Value1 = opacity->Value2;
    position->Value1 = position->Value2;
  }
  EffectsFaderPrepare(_this);
  // Place and opacity are set before the group turns visible, or it could show for a moment in its
  // old state.
  if (_this->Visible && !CoreGroup__OnGetVisible(group)) {
    EffectsFaderPlace(group, position->Value1);
    CoreGroup__OnSetOpacity(group, opacity->Value1);
    CoreGroup__OnSetVisible(group, 1);
  }

  bool moves = position->Value1.X != position->Value2.X ||
               position->Value1.Y != position->Value2.Y;
  bool fades = opacity->Value1 != opacity->Value2;
  if (!moves && !fades) {
    // Set before EffectsFader_Complete, so that IsFinished already answers true during that call.
    _this->finished = 1;
    EffectsFader_Complete(_this);
    return;
  }
  _this->finished = 0;
  if (_this->Buffered) {
    _this->wasBuffered = CoreGroup__OnGetBuffered(group);
    CoreGroup__OnSetBuffered(group, 1);
  }
  opacity->Outlet = VqNewRefTo<GetOpacity, SetOpacity>(group);
  position->OnAnimate =
      VqNewSlot(_this, VqProc<EffectsPositionFader_onAnimate>);
  Prepare(_this, opacity);
  Prepare(_this, position);
  // Enabling comes after all the wiring. An effect with no distance stays disabled, and onFinished
  // takes it as done, so a pure fade ends with the opacity effect alone.
  if (moves) EffectsEffect__OnSetEnabled(position, 1);
  if (fades) EffectsEffect__OnSetEnabled(opacity, 1);
}

void EffectsPositionFader_onAnimate(EffectsPositionFader _this, XObject) {
  EffectsFaderPlace(_this->Group, _this->PositionEffect.Value);
}

// Called for each effect that ends. If both run, the first call finds the other still enabled and
// leaves finished at 0; the second sets it. This relies on an effect clearing Enabled before it
// fires OnFinished.
void EffectsPositionFader_onFinished(EffectsPositionFader _this, XObject) {
  _this->finished =
      !_this->OpacityEffect.Enabled && !_this->PositionEffect.Enabled;
  EffectsFader_Complete(_this);
}

void EffectsPositionFader_OnEnd(EffectsPositionFader _this) {
  CoreGroup group = _this->Group;
  // The end values are written outright, so the result does not depend on the last animation step.
  if (_this->Visible) {
    CoreGroup__OnSetOpacity(group, _this->OpacityEffect.Value2);
    EffectsFaderPlace(group, _this->PositionEffect.Value2);
  } else {
    // A group faded to something above 0, say 128, stays visible; leaving the owner is decided
    // separately by RemoveIfHidden.
    if (group->Opacity == 0) CoreGroup__OnSetVisible(group, 0);
    if (_this->RemoveIfHidden && group->Owner)
      CoreGroup__Remove(group->Owner, group);
  }
  if (_this->Buffered) CoreGroup__OnSetBuffered(group, _this->wasBuffered);
}

const XDescriptor<_vmt_EffectsPositionFader> __vmt_EffectsPositionFader = {
    VqClassHead<_obj_EffectsPositionFader, _obj_EffectsFader>(
        "Effects::PositionFader", &__vmt_EffectsFader),
    VqProc<EffectsPositionFader__Init>,
    VqProc<EffectsPositionFader__ReInit>,
    VqProc<EffectsPositionFader__Done>,
    VqProc<EffectsPositionFader_IsFinished>,
    VqProc<EffectsPositionFader_OnEnd>,
    VqProc<EffectsPositionFader_OnStart>,
    0};
