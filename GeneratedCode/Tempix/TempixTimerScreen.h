// The countdown timer of up to ten minutes: the wheel sets the time, its
// button starts and pauses, an integer effect counts the remaining time
// down to zero and six morphing digits show it.
#pragma once

#include "CoreGroup.h"
#include "CoreSimpleTouchHandler.h"
#include "EffectsInt32Effect.h"
#include "GraphicsArcPath.h"
#include "TempixDigit.h"
#include "TempixTimerWheel.h"
#include "ViewsFillPath.h"
#include "ViewsImage.h"

struct _obj_TempixTimerScreen;
typedef _obj_TempixTimerScreen* TempixTimerScreen;

struct _obj_TempixTimerScreen : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_EffectsInt32Effect Int32Effect; // the countdown, writes TimerCurrent
  _obj_GraphicsArcPath DotPath;
  _obj_ViewsFillPath Dot1; // the colon
  _obj_ViewsFillPath Dot2;
  _obj_TempixDigit Digit0; // tens of minutes, minutes
  _obj_TempixDigit Digit1;
  _obj_TempixDigit Digit2; // tens of seconds, seconds
  _obj_TempixDigit Digit3;
  _obj_TempixDigit Digit4; // tenths and hundredths, small
  _obj_TempixDigit Digit5;
  _obj_TempixTimerWheel RotaryKnob;
  _obj_CoreSimpleTouchHandler TouchHandlerLeft; // back to the clock
  _obj_ViewsImage ImageLeft;
  XSection _Strings;
  XSection _Others;
  XInt32 TimerCurrent; // remaining time, hundredths of a second
  XBool Active;        // the countdown runs
};

typedef _vmt_CoreGroup _vmt_TempixTimerScreen;

extern const XDescriptor<_vmt_TempixTimerScreen> __vmt_TempixTimerScreen;

void TempixTimerScreen__Init(TempixTimerScreen _this, XObject aLink,
                             XHandle aArg);
void TempixTimerScreen__ReInit(TempixTimerScreen _this);
void TempixTimerScreen__Done(TempixTimerScreen _this);

// Override of the group's slot.
void TempixTimerScreen_UpdateViewState(TempixTimerScreen _this, XSet aState);

// Properties.
XInt32 TempixTimerScreen_OnGetTimerCurrent(TempixTimerScreen _this);
void TempixTimerScreen_OnSetTimerCurrent(TempixTimerScreen _this, XInt32 value);
XBool TempixTimerScreen_OnGetActive(TempixTimerScreen _this);
void TempixTimerScreen_OnSetActive(TempixTimerScreen _this, XBool value);

// Slot: back to a new clock screen.
void TempixTimerScreen_onDismiss(TempixTimerScreen _this, XObject sender);

inline XInt32 TempixTimerScreen__OnGetTimerCurrent(TempixTimerScreen _this) {
  return TempixTimerScreen_OnGetTimerCurrent(_this);
}
inline void TempixTimerScreen__OnSetTimerCurrent(TempixTimerScreen _this,
                                                 XInt32 value) {
  TempixTimerScreen_OnSetTimerCurrent(_this, value);
}
inline XBool TempixTimerScreen__OnGetActive(TempixTimerScreen _this) {
  return TempixTimerScreen_OnGetActive(_this);
}
inline void TempixTimerScreen__OnSetActive(TempixTimerScreen _this,
                                           XBool value) {
  TempixTimerScreen_OnSetActive(_this, value);
}
