// The one timer that drives every running animation: each trigger tells the
// timer's observers, which all read the same Time.
#pragma once

#include "CoreTimer.h"

struct _obj_EffectsEffectTimerClass;
typedef _obj_EffectsEffectTimerClass* EffectsEffectTimerClass;

struct _obj_EffectsEffectTimerClass : _obj_CoreTimer {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

typedef _vmt_CoreTimer _vmt_EffectsEffectTimerClass;

extern const XDescriptor<_vmt_EffectsEffectTimerClass>
    __vmt_EffectsEffectTimerClass;

void EffectsEffectTimerClass__Init(EffectsEffectTimerClass _this, XObject aLink,
                                   XHandle aArg);
void EffectsEffectTimerClass__ReInit(EffectsEffectTimerClass _this);
void EffectsEffectTimerClass__Done(EffectsEffectTimerClass _this);

void EffectsEffectTimerClass_Trigger(EffectsEffectTimerClass _this);

// Ticks of the shared timer, in ms.
constexpr XInt32 EffectsEffectTimerPeriod = 15;

// The shared timer, made and started on first use; it lives while an
// animation holds it.
EffectsEffectTimerClass EffectsEffectTimer();
