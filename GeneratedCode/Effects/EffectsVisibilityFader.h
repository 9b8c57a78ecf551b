// A fader without animation: the group appears at Position or disappears,
// at the start of the fade or at its end.
#pragma once

#include "EffectsFader.h"

struct _obj_EffectsVisibilityFader;
typedef _obj_EffectsVisibilityFader* EffectsVisibilityFader;

struct _obj_EffectsVisibilityFader : _obj_EffectsFader {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XPoint Position; // where a shown group is placed
  XBool ShowAtStart;
  XBool HideAtStart;
  XBool finished;
};

typedef _vmt_EffectsFader _vmt_EffectsVisibilityFader;

extern const XDescriptor<_vmt_EffectsVisibilityFader>
    __vmt_EffectsVisibilityFader;

void EffectsVisibilityFader__Init(EffectsVisibilityFader _this, XObject aLink,
                                  XHandle aArg);
void EffectsVisibilityFader__ReInit(EffectsVisibilityFader _this);
void EffectsVisibilityFader__Done(EffectsVisibilityFader _this);

XBool EffectsVisibilityFader_IsFinished(EffectsVisibilityFader _this);
void EffectsVisibilityFader_OnEnd(EffectsVisibilityFader _this);
void EffectsVisibilityFader_OnStart(EffectsVisibilityFader _this);
