/*
 * Wraps a runtime timer in an object: the setters store Period, Begin and Enabled and pass changes
 * on through Restart while the timer is enabled. Each expiry comes back through TimerProc to the
 * virtual Trigger, which notes the time and signals OnTrigger.
 */
#include "CoreTimer.h"

#include "vqextrte.h"
#include "vqslot.h"
#include "vqtimer.h"

void CoreTimer__Init(CoreTimer _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreTimer;
  _this->VMT = &__vmt_CoreTimer;
  _this->Period = 1000;
}

void CoreTimer__ReInit(CoreTimer _this) { XObject__ReInit(_this); }

void CoreTimer__Done(CoreTimer _this) {
  // The runtime timer holds a pointer to this object as its argument, so it has to go before the
  // object does.
  if (_this->timer)
    VqDestroyTimer(reinterpret_cast<XTimer*>(_this->timer));
  _this->timer = 0;
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

void CoreTimer_TimerProc(XHandle aArg) {
  // Calls through the method table, so that a derived class's Trigger runs.
  CoreTimer__Trigger(reinterpret_cast<CoreTimer>(aArg));
}

// A timer that was never needed is not made for a stop either.
static void Restart(CoreTimer _this, XInt32 aBegin, XInt32 aPeriod) {
  if (!_this->timer && aBegin <= 0 && aPeriod <= 0)
    return;
  if (!_this->timer)
    _this->timer = reinterpret_cast<XHandle>(
        VqCreateTimer(CoreTimer_TimerProc, reinterpret_cast<XHandle>(_this)));
  if (!_this->timer)
    return;

  XTimer* timer = reinterpret_cast<XTimer*>(_this->timer);
  // Starting and stopping share this path: a reset first drops the old timing, and a stop then
  // passes 0 for both values.
  VqResetTimer(timer);
  VqStartTimer(timer, aBegin > 0 ? aBegin : 0, aPeriod > 0 ? aPeriod : 0);
}

void CoreTimer_Trigger(CoreTimer _this) {
  _this->Time = CoreTimer_GetCurrentTime(_this);
  // A one-shot timer is disabled before the signal, so that the slot can enable it again;
  // disabling afterwards would undo that.
  if (_this->Period == 0)
    CoreTimer_OnSetEnabled(_this, 0);
  VqSignal(_this->OnTrigger, _this);
}

void CoreTimer_OnSetPeriod(CoreTimer _this, XInt32 value) {
  if (value < 0)
    value = 0;
  // Setting the same value again leaves a running timer undisturbed, whereas a new one restarts it
  // from Begin.
  if (value == _this->Period)
    return;
  _this->Period = value;
  if (_this->Enabled)
    Restart(_this, _this->Begin, _this->Period);
}

void CoreTimer_OnSetBegin(CoreTimer _this, XInt32 value) {
  if (value < 0)
    value = 0;
  if (value == _this->Begin)
    return;
  _this->Begin = value;
  if (_this->Enabled)
    Restart(_this, _this->Begin, _this->Period);
}

void CoreTimer_OnSetEnabled(CoreTimer _this, XBool value) {
  if (value == _this->Enabled)
    return;
  _this->Enabled = value;
  if (value)
    Restart(_this, _this->Begin, _this->Period);
  else
    Restart(_this, 0, 0);
  // Time is refreshed on enabling and disabling too, not just on a trigger.
  _this->Time = CoreTimer_GetCurrentTime(_this);
}

XUInt32 CoreTimer_GetCurrentTime(CoreTimer) { return VqGetTicks(); }

// _GCInfo 16, 16, 24, 24, 24, 24
const XDescriptor<_vmt_CoreTimer> __vmt_CoreTimer = {
    VqClassHead<_obj_CoreTimer, _obj_XObject>("Core::Timer", &__vmt_XObject),
    VqProc<CoreTimer__Init>,
    VqProc<CoreTimer__ReInit>,
    VqProc<CoreTimer__Done>,
    CoreTimer_Trigger,
    0};
