// An effect animating a float from Value1 to Value2, written through Outlet.
#pragma once

#include "EffectsEffect.h"

struct _obj_EffectsFloatEffect;
typedef _obj_EffectsFloatEffect* EffectsFloatEffect;

struct _obj_EffectsFloatEffect : _obj_EffectsEffect {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XRef Outlet; // the property written, may be null
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XFloat Value;
  XFloat Value2;
  XFloat Value1;
};

typedef _vmt_EffectsEffect _vmt_EffectsFloatEffect;

extern const XDescriptor<_vmt_EffectsFloatEffect> __vmt_EffectsFloatEffect;

void EffectsFloatEffect__Init(EffectsFloatEffect _this, XObject aLink,
                              XHandle aArg);
void EffectsFloatEffect__ReInit(EffectsFloatEffect _this);
void EffectsFloatEffect__Done(EffectsFloatEffect _this);

void EffectsFloatEffect_Animate(EffectsFloatEffect _this, XFloat aProgress);
