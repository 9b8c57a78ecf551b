/*
 * Interpolates an integer between two ends, leaving the scaling of the distance to
 * EffectsEffect_part, and hands each result to the property behind Outlet.
 */
#include "EffectsInt32Effect.h"

#include "vqclass.h"
#include "vqref.h"

void EffectsInt32Effect__Init(EffectsInt32Effect _this, XObject aLink,
                              XHandle aArg) {
  EffectsEffect__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsInt32Effect;
  _this->VMT = &__vmt_EffectsInt32Effect;
  _this->Value2 = 255;
  _this->Value1 = 0;
}

void EffectsInt32Effect__ReInit(EffectsInt32Effect _this) {
  EffectsEffect__ReInit(_this);
}

void EffectsInt32Effect__Done(EffectsInt32Effect _this) {
  _this->VMT = &__vmt_EffectsEffect;
  EffectsEffect__Done(_this);
}

// Only the signed distance is scaled and then added to Value1, so a falling range needs no special
// case: from 255 to 0 the distance is -255.
void EffectsInt32Effect_Animate(EffectsInt32Effect _this, XFloat aProgress) {
  _this->Value = _this->Value1 +
                 EffectsEffect_part(_this->Value2 - _this->Value1, aProgress);
  // Value is stored before this test, so a user without an Outlet can still read the result.
  if (_this->Outlet.Object) VqOnSetInt32(_this->Outlet, _this->Value);
}

const XDescriptor<_vmt_EffectsInt32Effect> __vmt_EffectsInt32Effect = {
    VqClassHead<_obj_EffectsInt32Effect, _obj_EffectsEffect>(
        "Effects::Int32Effect", &__vmt_EffectsEffect),
    VqProc<EffectsInt32Effect__Init>,
    VqProc<EffectsInt32Effect__ReInit>,
    VqProc<EffectsInt32Effect__Done>,
    VqProc<EffectsInt32Effect_Animate>,
    0};
