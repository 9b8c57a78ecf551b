// An animation of a value over time: cycles of a duration, delays before
// and between them, a timing function shaping the progress, driven by the
// shared effect timer. The value classes turn the shaped progress into
// their value in Animate.
#pragma once

#include "CoreTypes.h"
#include "EffectsEffectTimerClass.h"
#include "EffectsTiming.h"
#include "EffectsTimingList.h"

struct _obj_EffectsEffect;
typedef _obj_EffectsEffect* EffectsEffect;

struct _obj_EffectsEffect : _obj_XObject {
  XSection _Objects;
  EffectsTimingList timingList; // bounce table, built on first use
  CoreTimer timer;              // the shared effect timer while enabled
  XSection _Slots;
  XSlot privateOnFinished;
  XSlot OnFinished;
  XSlot OnAnimate;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 direction;      // +1 forward, -1 backward
  XInt32 startDirection; // 0 until the first tick
  XFloat curveFactor2;
  XFloat curveFactor1;
  XFloat invCycleDuration;
  XFloat lastFrame; // -1 before the first frame
  XInt32 cycleCounter;
  XUInt32 startTime; // time base of the current cycle, ms
  XFloat Elasticity;
  XInt32 Bounces;
  XInt32 Oscillations;
  XFloat Amplitude;
  XFloat Exponent;
  XFloat Noise;
  XFloat TimingCustom2;
  XFloat TimingCustom1;
  XInt32 NoOfCycles; // 0 = endless
  XInt32 CycleDuration;
  XInt32 InterCycleDelay;
  XInt32 InitialDelay;
  EffectsTiming Timing;
  XBool Enabled;
  XBool Symmetric;
  XBool Reversed;
  XBool useBezier2;
  XBool useBezier3;
};

struct _vmt_EffectsEffect : _vmt_XObject {
  void (*Animate)(EffectsEffect _this, XFloat aProgress);
};

extern const XDescriptor<_vmt_EffectsEffect> __vmt_EffectsEffect;

void EffectsEffect__Init(EffectsEffect _this, XObject aLink, XHandle aArg);
void EffectsEffect__ReInit(EffectsEffect _this);
void EffectsEffect__Done(EffectsEffect _this);

void EffectsEffect_Animate(EffectsEffect _this, XFloat aProgress);
void EffectsEffect_OnSetEnabled(EffectsEffect _this, XBool value);
void EffectsEffect_StartEffect(EffectsEffect _this, XObject sender);
void EffectsEffect_OnSetTiming(EffectsEffect _this, EffectsTiming value);
void EffectsEffect_OnSetTimingCustom1(EffectsEffect _this, XFloat value);
void EffectsEffect_OnSetTimingCustom2(EffectsEffect _this, XFloat value);
void EffectsEffect_OnSetNoOfCycles(EffectsEffect _this, XInt32 value);
void EffectsEffect_OnSetCycleDuration(EffectsEffect _this, XInt32 value);
void EffectsEffect_OnSetReversed(EffectsEffect _this, XBool value);

// One tick of the effect timer, and the frame x (0..1) shaped and animated.
void EffectsEffect_timerSlot(EffectsEffect _this, XObject sender);
void EffectsEffect_startSlot(EffectsEffect _this, XObject sender);
void EffectsEffect_run(EffectsEffect _this, XFloat x);
// The nearest integer to the part aProgress of a distance, as the integer
// and point effects move.
XInt32 EffectsEffect_part(XInt32 aDistance, XFloat aProgress);
// The timing function at x with the effect's parameters.
XFloat EffectsEffect_timing(EffectsEffect _this, XFloat x);

inline void EffectsEffect__Animate(EffectsEffect _this, XFloat aProgress) {
  VqVmt<_vmt_EffectsEffect>(_this)->Animate(_this, aProgress);
}
inline void EffectsEffect__OnSetEnabled(EffectsEffect _this, XBool value) {
  EffectsEffect_OnSetEnabled(_this, value);
}
inline void EffectsEffect__StartEffect(EffectsEffect _this, XObject sender) {
  EffectsEffect_StartEffect(_this, sender);
}
inline void EffectsEffect__OnSetTiming(EffectsEffect _this,
                                       EffectsTiming value) {
  EffectsEffect_OnSetTiming(_this, value);
}
inline void EffectsEffect__OnSetTimingCustom1(EffectsEffect _this,
                                              XFloat value) {
  EffectsEffect_OnSetTimingCustom1(_this, value);
}
inline void EffectsEffect__OnSetTimingCustom2(EffectsEffect _this,
                                              XFloat value) {
  EffectsEffect_OnSetTimingCustom2(_this, value);
}
inline void EffectsEffect__OnSetNoOfCycles(EffectsEffect _this, XInt32 value) {
  EffectsEffect_OnSetNoOfCycles(_this, value);
}
inline void EffectsEffect__OnSetCycleDuration(EffectsEffect _this,
                                              XInt32 value) {
  EffectsEffect_OnSetCycleDuration(_this, value);
}
inline void EffectsEffect__OnSetReversed(EffectsEffect _this, XBool value) {
  EffectsEffect_OnSetReversed(_this, value);
}
inline void EffectsEffect__run(EffectsEffect _this, XFloat x) {
  EffectsEffect_run(_this, x);
}
