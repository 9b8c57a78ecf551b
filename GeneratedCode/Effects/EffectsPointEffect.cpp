/*
 * Interpolates a point between two corners, X and Y separately but with the same progress, and
 * hands each result to the property behind Outlet.
 */
#include "EffectsPointEffect.h"

#include "vqclass.h"
#include "vqref.h"

void EffectsPointEffect__Init(EffectsPointEffect _this, XObject aLink,
                              XHandle aArg) {
  EffectsEffect__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsPointEffect;
  _this->VMT = &__vmt_EffectsPointEffect;
  _this->Value2 = XPoint{100, 100};
  _this->Value1 = XPoint{0, 0};
}

void EffectsPointEffect__ReInit(EffectsPointEffect _this) {
  EffectsEffect__ReInit(_this);
}

void EffectsPointEffect__Done(EffectsPointEffect _this) {
  _this->VMT = &__vmt_EffectsEffect;
  EffectsEffect__Done(_this);
}

// From (0, 0) to (100, 50) the distances scaled are 100 and 50, so both axes set out and arrive
// together.
void EffectsPointEffect_Animate(EffectsPointEffect _this, XFloat aProgress) {
  XPoint from = _this->Value1;
  XPoint to = _this->Value2;
  _this->Value = XPoint{from.X + EffectsEffect_part(to.X - from.X, aProgress),
                        from.Y + EffectsEffect_part(to.Y - from.Y, aProgress)};
  // The position fader sets no Outlet and takes Value in its own callback, so Value has to be
  // stored whether or not there is an Outlet.
  if (_this->Outlet.Object) VqOnSetPoint(_this->Outlet, _this->Value);
}

const XDescriptor<_vmt_EffectsPointEffect> __vmt_EffectsPointEffect = {
    VqClassHead<_obj_EffectsPointEffect, _obj_EffectsEffect>(
        "Effects::PointEffect", &__vmt_EffectsEffect),
    VqProc<EffectsPointEffect__Init>,
    VqProc<EffectsPointEffect__ReInit>,
    VqProc<EffectsPointEffect__Done>,
    VqProc<EffectsPointEffect_Animate>,
    0};
