/*
 * Shares one running timer among the effects. The first request through the accessor creates it as
 * an auto object, and the init procedure gives it its period and switches it on. Each trigger then
 * notifies the observers attached to the timer object, which is how an enabled effect gets its
 * ticks.
 */
#include "EffectsEffectTimerClass.h"

#include "vqclass.h"
#include "vqresource.h"
#include "vqslot.h"

void EffectsEffectTimerClass__Init(EffectsEffectTimerClass _this, XObject aLink,
                                   XHandle aArg) {
  CoreTimer__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsEffectTimerClass;
  _this->VMT = &__vmt_EffectsEffectTimerClass;
}

void EffectsEffectTimerClass__ReInit(EffectsEffectTimerClass _this) {
  CoreTimer__ReInit(_this);
}

void EffectsEffectTimerClass__Done(EffectsEffectTimerClass _this) {
  // The base class's table goes in first, so virtual calls during the rest of the teardown no
  // longer reach this class.
  _this->VMT = &__vmt_CoreTimer;
  CoreTimer__Done(_this);
}

void EffectsEffectTimerClass_Trigger(EffectsEffectTimerClass _this) {
  CoreTimer_Trigger(_this);
  VqNotifyObjObservers(_this, 0);
}

static void InitEffectTimer(XObject aObject) {
  EffectsEffectTimerClass timer = static_cast<EffectsEffectTimerClass>(aObject);
  // The period is set before the timer is enabled, so it starts with the 15 ms period.
  CoreTimer__OnSetPeriod(timer, EffectsEffectTimerPeriod);
  CoreTimer__OnSetEnabled(timer, 1);
}

static const XAutoObject EffectTimerKey = {InitEffectTimer};
static const XVariant EffectTimer = {&EffectTimerKey, 0, nullptr};

EffectsEffectTimerClass EffectsEffectTimer() {
  return VqGetAutoObjectOf(&EffectTimer, EffectsEffectTimerClass);
}

// _GCInfo 0, 0, 0, 0, 0, 0
const XDescriptor<_vmt_EffectsEffectTimerClass> __vmt_EffectsEffectTimerClass =
    {VqClassHead<_obj_EffectsEffectTimerClass, _obj_CoreTimer>(
         "Effects::EffectTimerClass", &__vmt_CoreTimer),
     VqProc<EffectsEffectTimerClass__Init>,
     VqProc<EffectsEffectTimerClass__ReInit>,
     VqProc<EffectsEffectTimerClass__Done>,
     VqProc<EffectsEffectTimerClass_Trigger>,
     0};
