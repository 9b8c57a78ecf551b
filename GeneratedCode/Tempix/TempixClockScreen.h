// The clock: six morphing digits for hours, minutes and seconds, the colon
// dots, the date line, and three touch areas at the bottom, right and top
// edges that slide in the settings, timer and style screens. A new clock
// screen is made for every return to the clock; it reads the time anew.
#pragma once

#include "CoreGroup.h"
#include "CoreSimpleTouchHandler.h"
#include "CoreTime.h"
#include "CoreTimer.h"
#include "GraphicsArcPath.h"
#include "TempixDigit.h"
#include "ViewsFillPath.h"
#include "ViewsImage.h"
#include "ViewsText.h"

struct _obj_TempixClockScreen;
typedef _obj_TempixClockScreen* TempixClockScreen;

// The digits' morph time at start (from 0 to the time) and every second.
constexpr XInt32 TempixClockFirstMorph = 2000; // ms
constexpr XInt32 TempixClockMorph = 700;       // ms

struct _obj_TempixClockScreen : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_CoreTimer Timer; // 2 s to the first update, then every second
  _obj_CoreTime Time;
  _obj_GraphicsArcPath DotPath;                  // shared by both colon dots
  _obj_CoreSimpleTouchHandler TouchHandlerDown;  // settings
  _obj_CoreSimpleTouchHandler TouchHandlerRight; // timer
  _obj_CoreSimpleTouchHandler TouchHandlerUp;    // style
  _obj_ViewsText Date;
  _obj_ViewsFillPath Dot1;
  _obj_ViewsFillPath Dot2;
  _obj_TempixDigit Digit0; // hours
  _obj_TempixDigit Digit1;
  _obj_TempixDigit Digit2; // minutes
  _obj_TempixDigit Digit3;
  _obj_TempixDigit Digit4; // seconds
  _obj_TempixDigit Digit5;
  _obj_ViewsImage ImageUp; // arrows hinting at the touch areas
  _obj_ViewsImage ImageDown;
  _obj_ViewsImage ImageRight;
  XSection _Strings;
  XSection _Others;
};

typedef _vmt_CoreGroup _vmt_TempixClockScreen;

extern const XDescriptor<_vmt_TempixClockScreen> __vmt_TempixClockScreen;

void TempixClockScreen__Init(TempixClockScreen _this, XObject aLink,
                             XHandle aArg);
void TempixClockScreen__ReInit(TempixClockScreen _this);
void TempixClockScreen__Done(TempixClockScreen _this);

// Slots. The updates: the first morphs from 0 over 2 s, the later ones
// each second over 0.7 s; updateCurrentTime shows the real-time clock.
void TempixClockScreen_firstUpdate(TempixClockScreen _this, XObject sender);
void TempixClockScreen_frequentUpdate(TempixClockScreen _this, XObject sender);
void TempixClockScreen_updateCurrentTime(TempixClockScreen _this,
                                         XObject sender);
// The touch areas' presses; each acts only while this screen is its
// owner's active dialog, so a press during a switch does nothing.
void TempixClockScreen_onShowSettings(TempixClockScreen _this, XObject sender);
void TempixClockScreen_onShowTimer(TempixClockScreen _this, XObject sender);
void TempixClockScreen_onShowStyle(TempixClockScreen _this, XObject sender);
