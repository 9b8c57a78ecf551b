// A periodic or one-shot timer object on a runtime timer, signalling a slot
// on every trigger. The runtime timer is made on first need.
#pragma once

#include "CoreTypes.h"

struct _obj_CoreTimer : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSlot OnTrigger;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XHandle timer;  // XTimer*, null until first started
  XUInt32 Time;   // tick count of the last trigger
  XInt32 Period;  // ms; 0 makes a one-shot timer
  XInt32 Begin;   // ms before the first trigger
  XBool Enabled;
};

struct _vmt_CoreTimer : _vmt_XObject {
  void (*Trigger)(CoreTimer _this);
};

extern const XDescriptor<_vmt_CoreTimer> __vmt_CoreTimer;

void CoreTimer__Init(CoreTimer _this, XObject aLink, XHandle aArg);
void CoreTimer__ReInit(CoreTimer _this);
void CoreTimer__Done(CoreTimer _this);

void CoreTimer_Trigger(CoreTimer _this);
void CoreTimer_OnSetPeriod(CoreTimer _this, XInt32 value);
void CoreTimer_OnSetBegin(CoreTimer _this, XInt32 value);
void CoreTimer_OnSetEnabled(CoreTimer _this, XBool value);
XUInt32 CoreTimer_GetCurrentTime(CoreTimer _this);

// The runtime timer's callback; aArg is the CoreTimer.
void CoreTimer_TimerProc(XHandle aArg);

inline void CoreTimer__Trigger(CoreTimer _this) {
  VqVmt<_vmt_CoreTimer>(_this)->Trigger(_this);
}
inline void CoreTimer__OnSetPeriod(CoreTimer _this, XInt32 value) {
  CoreTimer_OnSetPeriod(_this, value);
}
inline void CoreTimer__OnSetBegin(CoreTimer _this, XInt32 value) {
  CoreTimer_OnSetBegin(_this, value);
}
inline void CoreTimer__OnSetEnabled(CoreTimer _this, XBool value) {
  CoreTimer_OnSetEnabled(_this, value);
}
inline XUInt32 CoreTimer__GetCurrentTime(CoreTimer _this) {
  return CoreTimer_GetCurrentTime(_this);
}
