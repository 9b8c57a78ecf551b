/*
 * Supplies default fader factories for transitions. Present and dismiss yield null, so a caller
 * reaching these defaults gets no fader. Restore and overlay forward to those two through the
 * method table, not to the functions here.
 */
#include "EffectsTransition.h"

#include "vqclass.h"

void EffectsTransition__Init(EffectsTransition _this, XObject aLink,
                             XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsTransition;
  _this->VMT = &__vmt_EffectsTransition;
}

void EffectsTransition__ReInit(EffectsTransition _this) {
  XObject__ReInit(_this);
}

void EffectsTransition__Done(EffectsTransition _this) {
  // From here on virtual calls resolve to XObject while its teardown runs.
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

EffectsFader EffectsTransition_CreatePresentFader(EffectsTransition) {
  return nullptr;
}

EffectsFader EffectsTransition_CreateDismissFader(EffectsTransition) {
  return nullptr;
}

EffectsFader EffectsTransition_CreateRestoreFader(EffectsTransition _this) {
  // Dispatched through the table, so a class that overrides just CreatePresentFader gets the
  // matching restore fader too.
  return EffectsTransition__CreatePresentFader(_this);
}

EffectsFader EffectsTransition_CreateOverlayFader(EffectsTransition _this) {
  // Likewise follows an overridden CreateDismissFader.
  return EffectsTransition__CreateDismissFader(_this);
}

// _GCInfo 0, 0, 0, 0, 0, 0
const XDescriptor<_vmt_EffectsTransition> __vmt_EffectsTransition = {
    VqClassHead<_obj_EffectsTransition, _obj_XObject>("Effects::Transition",
                                                      &__vmt_XObject),
    VqProc<EffectsTransition__Init>,
    VqProc<EffectsTransition__ReInit>,
    VqProc<EffectsTransition__Done>,
    EffectsTransition_CreatePresentFader,
    EffectsTransition_CreateDismissFader,
    EffectsTransition_CreateRestoreFader,
    EffectsTransition_CreateOverlayFader,
    0};
