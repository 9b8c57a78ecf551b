#include "EffectsEffect.h"

#include "vqclass.h"
#include "vqextrte.h"
#include "vqslot.h"

static constexpr XInt32 MinCycleDuration = 15;

void EffectsEffect__Init(EffectsEffect _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_EffectsEffect;
  _this->VMT = &__vmt_EffectsEffect;
  _this->invCycleDuration = 0.001f;
  _this->lastFrame = -1.0f;
  _this->Elasticity = 0.5f;
  _this->Bounces = 3;
  _this->Oscillations = 3;
  _this->Amplitude = 0.5f;
  _this->Exponent = 3.0f;
  _this->CycleDuration = 1000;
  _this->Timing = EffectsTimingLinear;
}

void EffectsEffect__ReInit(EffectsEffect _this) {
  XObject__ReInit(_this);
}

void EffectsEffect__Done(EffectsEffect _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

void EffectsEffect_Animate(EffectsEffect, XFloat) {}

static XSlot TimerSlot(EffectsEffect _this) {
  return VqNewSlot(_this, VqProc<EffectsEffect_timerSlot>);
}

void EffectsEffect_OnSetEnabled(EffectsEffect _this, XBool value) {
  if (value == _this->Enabled) return;
  _this->Enabled = value;
  XSlot slot = TimerSlot(_this);
  if (value) {
    _this->timer = EffectsEffectTimer();
    VqAttachObjObserver(slot, _this->timer, 0);
    _this->startDirection = 0;
    // The first frame comes with the next signal delivery, not a tick later.
    // It has a slot of its own, so that an effect restarted from its
    // OnFinished, while the timer slot is being delivered, is posted too.
    VqPostSignal(VqNewSlot(_this, VqProc<EffectsEffect_startSlot>), _this);
  } else {
    if (_this->timer) VqDetachObjObserver(slot, _this->timer, 0);
    _this->timer = nullptr;
  }
}

void EffectsEffect_StartEffect(EffectsEffect _this, XObject) {
  EffectsEffect_OnSetEnabled(_this, 0);
  EffectsEffect_OnSetEnabled(_this, 1);
}

// The factors of the custom curve; a quadratic one when both are equal.
static void UseCustomCurve(EffectsEffect _this) {
  XFloat c1 = _this->TimingCustom1;
  XFloat c2 = _this->TimingCustom2;
  _this->curveFactor1 = c1;
  _this->curveFactor2 = c2;
  _this->useBezier3 = c1 != c2;
  _this->useBezier2 = c1 == c2 && c1 != 0.0f;
}

static void UseCubicCurve(EffectsEffect _this, XFloat aC1, XFloat aC2) {
  _this->curveFactor1 = aC1;
  _this->curveFactor2 = aC2;
  _this->useBezier3 = 1;
  _this->useBezier2 = 0;
}

void EffectsEffect_OnSetTiming(EffectsEffect _this, EffectsTiming value) {
  _this->Timing = value;
  _this->timingList = nullptr;
  switch (value) {
  case EffectsTimingLinear:
    _this->curveFactor1 = 0.0f;
    _this->curveFactor2 = 0.0f;
    _this->useBezier3 = 0;
    _this->useBezier2 = 0;
    break;
  case EffectsTimingEaseIn_FastOut:
    UseCubicCurve(_this, -1.0f, -2.0f);
    break;
  case EffectsTimingFastIn_EaseOut:
    UseCubicCurve(_this, 2.0f, 1.0f);
    break;
  case EffectsTimingEaseIn_EaseOut:
    UseCubicCurve(_this, -1.1f, 1.1f);
    break;
  case EffectsTimingFastIn_FastOut:
    UseCubicCurve(_this, 1.1f, -1.1f);
    break;
  default:
    UseCustomCurve(_this);
    break;
  }
}

void EffectsEffect_OnSetTimingCustom1(EffectsEffect _this, XFloat value) {
  _this->TimingCustom1 = value;
  if (_this->Timing == EffectsTimingCustom) UseCustomCurve(_this);
}

void EffectsEffect_OnSetTimingCustom2(EffectsEffect _this, XFloat value) {
  _this->TimingCustom2 = value;
  if (_this->Timing == EffectsTimingCustom) UseCustomCurve(_this);
}

void EffectsEffect_OnSetNoOfCycles(EffectsEffect _this, XInt32 value) {
  _this->NoOfCycles = value < 0 ? 0 : value;
}

void EffectsEffect_OnSetCycleDuration(EffectsEffect _this, XInt32 value) {
  if (value < MinCycleDuration) value = MinCycleDuration;
  _this->CycleDuration = value;
  _this->invCycleDuration = 1.0f / (XFloat)value;
}

void EffectsEffect_OnSetReversed(EffectsEffect _this, XBool value) {
  if (value == _this->Reversed) return;
  _this->Reversed = value;
  if (!_this->timer || !_this->startDirection) return;
  // Mirroring the time base turns the time spent into the time left.
  XUInt32 now = _this->timer->Time;
  _this->direction = value ? -1 : 1;
  _this->startTime = 2 * now - _this->startTime;
}

void EffectsEffect_run(EffectsEffect _this, XFloat x) {
  if (_this->Symmetric) x = x < 0.5f ? 2.0f * x : 2.0f - 2.0f * x;
  XFloat f = EffectsEffect_timing(_this, x);
  XFloat noise = 0.1f * _this->Noise;
  if (noise > 0.0f && f > 0.0f && f < 1.0f) f += VqMathRandFloat(-noise, noise);
  EffectsEffect__Animate(_this, f);
  VqSignal(_this->OnAnimate, _this);
}

XInt32 EffectsEffect_part(XInt32 aDistance, XFloat aProgress) {
  return (XInt32)VqMathRound((XFloat)aDistance * aProgress);
}

// A cycle: its delay (the initial one for the first cycle), then the run.
static XInt32 DelayOf(EffectsEffect _this, XInt32 aCycle) {
  return aCycle == 0 ? _this->InitialDelay : _this->InterCycleDelay;
}

static XInt32 LengthOf(EffectsEffect _this, XInt32 aCycle) {
  return DelayOf(_this, aCycle) + _this->CycleDuration;
}

// The frame at time t of the current cycle: -1 before the first run, the
// end of the previous run during a later delay.
static XFloat FrameAt(EffectsEffect _this, XInt32 t) {
  XInt32 delay = DelayOf(_this, _this->cycleCounter);
  XFloat frame = t >= delay ? (XFloat)(t - delay) * _this->invCycleDuration
                 : _this->cycleCounter == 0 ? -1.0f
                                            : 1.0f;
  if (_this->startDirection < 0 && frame >= 0.0f) frame = 1.0f - frame;
  return frame;
}

// Forward through the cycles; whether the last one has ended.
static bool StepForward(EffectsEffect _this, XUInt32 aNow, XFloat* aFrame) {
  XInt32 t = (XInt32)(aNow - _this->startTime);
  if (_this->cycleCounter == 0 && t >= LengthOf(_this, 0)) {
    XInt32 first = LengthOf(_this, 0);
    _this->cycleCounter = 1;
    _this->startTime += first;
    t -= first;
  }
  XInt32 period = LengthOf(_this, 1);
  if (_this->cycleCounter > 0 && t >= period) {
    XInt32 k = t / period;
    _this->cycleCounter += k;
    _this->startTime += k * period;
    t %= period;
  }
  // An endless effect only needs to tell the first cycle from the others.
  if (_this->NoOfCycles == 0 && _this->cycleCounter >= 3)
    _this->cycleCounter = 1;
  if (_this->NoOfCycles > 0 && _this->cycleCounter >= _this->NoOfCycles)
    return true;
  *aFrame = FrameAt(_this, t);
  return false;
}

// Back through the cycles already run; whether the start of the first one
// is reached. An endless effect keeps running back through later cycles.
static bool StepBackward(EffectsEffect _this, XUInt32 aNow, XFloat* aFrame) {
  XInt32 t = (XInt32)(_this->startTime - aNow);
  while (t < 0) {
    if (_this->cycleCounter == 0 && _this->NoOfCycles > 0) return true;
    if (_this->cycleCounter > 1 || _this->NoOfCycles > 0)
      _this->cycleCounter--;
    else
      _this->cycleCounter = 1;
    XInt32 length = LengthOf(_this, _this->cycleCounter);
    _this->startTime += length;
    t += length;
  }
  *aFrame = FrameAt(_this, t);
  return false;
}

static void Apply(EffectsEffect _this, XFloat aFrame) {
  if (aFrame < 0.0f || aFrame == _this->lastFrame) return;
  _this->lastFrame = aFrame;
  EffectsEffect_run(_this, aFrame);
}

void EffectsEffect_startSlot(EffectsEffect _this, XObject sender) {
  EffectsEffect_timerSlot(_this, sender);
}

void EffectsEffect_timerSlot(EffectsEffect _this, XObject) {
  if (!_this->timer) return;
  XUInt32 now = _this->timer->Time;
  if (!_this->startDirection) {
    _this->cycleCounter = 0;
    _this->startTime = now;
    _this->lastFrame = -1.0f;
    _this->direction = _this->startDirection = _this->Reversed ? -1 : 1;
  }
  XFloat frame = -1.0f;
  bool end = _this->direction == _this->startDirection
                 ? StepForward(_this, now, &frame)
                 : StepBackward(_this, now, &frame);
  if (!end) {
    Apply(_this, frame);
    return;
  }
  Apply(_this, _this->direction > 0 ? 1.0f : 0.0f);
  EffectsEffect_OnSetEnabled(_this, 0);
  VqSignal(_this->privateOnFinished, _this);
  VqSignal(_this->OnFinished, _this);
}

// _GCInfo 16, 24, 48, 48, 48, 48
const XDescriptor<_vmt_EffectsEffect> __vmt_EffectsEffect = {
    VqClassHead<_obj_EffectsEffect, _obj_XObject>("Effects::Effect",
                                                  &__vmt_XObject),
    VqProc<EffectsEffect__Init>,
    VqProc<EffectsEffect__ReInit>,
    VqProc<EffectsEffect__Done>,
    EffectsEffect_Animate,
    0};
