// An effect animating an integer from Value1 to Value2, written through Outlet.
#pragma once

#include "EffectsEffect.h"

struct _obj_EffectsInt32Effect;
typedef _obj_EffectsInt32Effect* EffectsInt32Effect;

struct _obj_EffectsInt32Effect : _obj_EffectsEffect {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XRef Outlet; // the property written, may be null
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Value;
  XInt32 Value2;
  XInt32 Value1;
};

typedef _vmt_EffectsEffect _vmt_EffectsInt32Effect;

extern const XDescriptor<_vmt_EffectsInt32Effect> __vmt_EffectsInt32Effect;

void EffectsInt32Effect__Init(EffectsInt32Effect _this, XObject aLink,
                              XHandle aArg);
void EffectsInt32Effect__ReInit(EffectsInt32Effect _this);
void EffectsInt32Effect__Done(EffectsInt32Effect _this);

void EffectsInt32Effect_Animate(EffectsInt32Effect _this, XFloat aProgress);
