// A fader that animates the group's opacity and moves its top-left corner,
// optionally buffered while it moves.
#pragma once

#include "EffectsFader.h"
#include "EffectsInt32Effect.h"
#include "EffectsPointEffect.h"

// Joins an opacity effect and a position effect in one fader that acts on a single group. Both are
// embedded by value, so they are initialised and torn down with the fader and need no allocation
// of their own.
struct _obj_EffectsPositionFader;
typedef _obj_EffectsPositionFader* EffectsPositionFader;

struct _obj_EffectsPositionFader : _obj_EffectsFader {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  // Its Value2 is the opacity to reach; Value1 is replaced by OnStart if UseCurrentState is set.
  _obj_EffectsInt32Effect OpacityEffect;
  _obj_EffectsPointEffect PositionEffect;
  XSection _Strings;
  XSection _Others;
  XBool Buffered; // the group buffered while it moves
  // Cleared when a run with something to animate starts, set when neither effect is enabled.
  XBool finished;
  XBool wasBuffered;
};

typedef _vmt_EffectsFader _vmt_EffectsPositionFader;

extern const XDescriptor<_vmt_EffectsPositionFader> __vmt_EffectsPositionFader;

void EffectsPositionFader__Init(EffectsPositionFader _this, XObject aLink,
                                XHandle aArg);
void EffectsPositionFader__ReInit(EffectsPositionFader _this);
void EffectsPositionFader__Done(EffectsPositionFader _this);

XBool EffectsPositionFader_IsFinished(EffectsPositionFader _this);
void EffectsPositionFader_OnEnd(EffectsPositionFader _this);
// Reads Value2 of both effects, so these must be set before the start.
void EffectsPositionFader_OnStart(EffectsPositionFader _this);
void EffectsPositionFader_onAnimate(EffectsPositionFader _this, XObject sender);
void EffectsPositionFader_onFinished(EffectsPositionFader _this,
                                     XObject sender);
