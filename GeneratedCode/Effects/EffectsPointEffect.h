// An effect animating a point from Value1 to Value2, written through Outlet.
#pragma once

#include "EffectsEffect.h"

struct _obj_EffectsPointEffect;
typedef _obj_EffectsPointEffect* EffectsPointEffect;

struct _obj_EffectsPointEffect : _obj_EffectsEffect {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XRef Outlet; // the property written, may be null
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XPoint Value;
  XPoint Value2;
  XPoint Value1;
};

typedef _vmt_EffectsEffect _vmt_EffectsPointEffect;

extern const XDescriptor<_vmt_EffectsPointEffect> __vmt_EffectsPointEffect;

void EffectsPointEffect__Init(EffectsPointEffect _this, XObject aLink,
                              XHandle aArg);
void EffectsPointEffect__ReInit(EffectsPointEffect _this);
void EffectsPointEffect__Done(EffectsPointEffect _this);

void EffectsPointEffect_Animate(EffectsPointEffect _this, XFloat aProgress);
