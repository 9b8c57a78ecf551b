/*
 * Interpolates a float in a straight line between two ends and hands each result to the property
 * behind Outlet. The base effect supplies the progress by way of the method table.
 */
#include "EffectsFloatEffect.h"

#include "vqclass.h"
#include "vqref.h"

void EffectsFloatEffect__Init(EffectsFloatEffect _this, XObject aLink,
                              XHandle aArg) {
  EffectsEffect__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsFloatEffect;
  _this->VMT = &__vmt_EffectsFloatEffect;
  _this->Value2 = 1.0f;
  _this->Value1 = 0.0f;
}

void EffectsFloatEffect__ReInit(EffectsFloatEffect _this) {
  EffectsEffect__ReInit(_this);
}

void EffectsFloatEffect__Done(EffectsFloatEffect _this) {
  // The base table returns before the base Done runs, so a call through VMT from there no longer
  // lands in this class.
  _this->VMT = &__vmt_EffectsEffect;
  EffectsEffect__Done(_this);
}

// With Value1 10 and Value2 20, a progress of 0.25 gives 12.5. Nothing clamps here, so 1.2 gives
// 22.
void EffectsFloatEffect_Animate(EffectsFloatEffect _this, XFloat aProgress) {
  _this->Value = _this->Value1 + (_this->Value2 - _this->Value1) * aProgress;
  if (_this->Outlet.Object) VqOnSetFloat(_this->Outlet, _this->Value);
}

const XDescriptor<_vmt_EffectsFloatEffect> __vmt_EffectsFloatEffect = {
    VqClassHead<_obj_EffectsFloatEffect, _obj_EffectsEffect>(
        "Effects::FloatEffect", &__vmt_EffectsEffect),
    VqProc<EffectsFloatEffect__Init>,
    VqProc<EffectsFloatEffect__ReInit>,
    VqProc<EffectsFloatEffect__Done>,
    VqProc<EffectsFloatEffect_Animate>,
    0};
