/*
 * Shows or hides a group in one step. OnStart does whatever is due at the start and completes the
 * fade at once; OnEnd does what was put off, and any removal. ShowAtStart and HideAtStart decide
 * which of the two acts, so a change is not applied twice.
 */
#include "EffectsVisibilityFader.h"

#include "CoreGroup.h"
#include "EffectsFaderSteps.h"
#include "vqclass.h"

void EffectsVisibilityFader__Init(EffectsVisibilityFader _this, XObject aLink,
                                  XHandle aArg) {
  EffectsFader__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsVisibilityFader;
  _this->VMT = &__vmt_EffectsVisibilityFader;
  _this->ShowAtStart = 1;
}

void EffectsVisibilityFader__ReInit(EffectsVisibilityFader _this) {
  EffectsFader__ReInit(_this);
}

void EffectsVisibilityFader__Done(EffectsVisibilityFader _this) {
  _this->VMT = &__vmt_EffectsFader;
  EffectsFader__Done(_this);
}

XBool EffectsVisibilityFader_IsFinished(EffectsVisibilityFader _this) {
  return _this->finished;
}

static void Show(EffectsVisibilityFader _this) {
  CoreGroup group = _this->Group;
  // With UseCurrentState the group stays where it is and Position is ignored.
  if (!_this->UseCurrentState) EffectsFaderPlace(group, _this->Position);
  // Full opacity is restored before showing, in case the group was left translucent.
  CoreGroup__OnSetOpacity(group, 255);
  CoreGroup__OnSetVisible(group, 1);
}

void EffectsVisibilityFader_OnStart(EffectsVisibilityFader _this) {
  CoreGroup group = _this->Group;
  EffectsFaderPrepare(_this);
  if (_this->Visible && _this->ShowAtStart) Show(_this);
  if (!_this->Visible && _this->HideAtStart && group->Owner)
    CoreGroup__OnSetVisible(group, 0);
  // Set before completing, so that IsFinished already answers true to anything Complete runs.
  _this->finished = 1;
  EffectsFader_Complete(_this);
}

void EffectsVisibilityFader_OnEnd(EffectsVisibilityFader _this) {
  CoreGroup group = _this->Group;
  if (_this->Visible) {
    if (!_this->ShowAtStart) Show(_this);
    return;
  }
  if (!_this->HideAtStart && group->Owner) CoreGroup__OnSetVisible(group, 0);
  // Removal waits for the end even if hiding took place at the start; a group without an owner has
  // nothing to be removed from.
  if (_this->RemoveIfHidden && group->Owner)
    CoreGroup__Remove(group->Owner, group);
}

const XDescriptor<_vmt_EffectsVisibilityFader> __vmt_EffectsVisibilityFader = {
    VqClassHead<_obj_EffectsVisibilityFader, _obj_EffectsFader>(
        "Effects::VisibilityFader", &__vmt_EffectsFader),
    VqProc<EffectsVisibilityFader__Init>,
    VqProc<EffectsVisibilityFader__ReInit>,
    VqProc<EffectsVisibilityFader__Done>,
    VqProc<EffectsVisibilityFader_IsFinished>,
    VqProc<EffectsVisibilityFader_OnEnd>,
    VqProc<EffectsVisibilityFader_OnStart>,
    0};
