// The rotary wheel of the timer: a value ring drawn as four quarter arcs
// around a play or pause button, turned by the finger around its centre.
// Its value mirrors an integer property through Outlet, and its running
// state a boolean property through OutletActive.
#pragma once

#include "CoreRotateTouchHandler.h"
#include "GraphicsArcPath.h"
#include "GraphicsPath.h"
#include "TemplatesRotaryKnob.h"
#include "ViewsStrokePath.h"

struct _obj_TempixTimerWheel;
typedef _obj_TempixTimerWheel* TempixTimerWheel;

struct _obj_TempixTimerWheel : _obj_TemplatesRotaryKnob {
  XSection _Objects;
  XSection _Slots;
  XSlot OnApply;  // a touch ended with a changed value
  XSlot OnChange; // the value changed
  XSection _Refs;
  XRef Outlet;       // integer property: the value times OutletFactor
  XRef OutletActive; // boolean property: Active
  XSection _Embedded;
  _obj_GraphicsArcPath WheelBackgroundPath; // the thin full ring
  _obj_GraphicsArcPath WheelPath0;          // the value ring, a quarter each
  _obj_GraphicsArcPath WheelPath1;
  _obj_GraphicsArcPath WheelPath2;
  _obj_GraphicsArcPath WheelPath3;
  _obj_GraphicsPath ButtonPath; // the play or the pause sign
  _obj_ViewsStrokePath WheelBackground;
  _obj_ViewsStrokePath Wheel0;
  _obj_ViewsStrokePath Wheel1;
  _obj_ViewsStrokePath Wheel2;
  _obj_ViewsStrokePath Wheel3;
  _obj_ViewsStrokePath Button;
  _obj_CoreRotateTouchHandler TouchHandler;
  XSection _Strings;
  XSection _Others;
  XInt32 touchStartValue; // the value at the press, moved at the range ends
  XInt32 MaxValue;
  XInt32 MinValue;
  XInt32 CurrentValue; // may lie outside the range; clamped where used
  XInt32 OutletFactor;
  XBool Active;        // running: the pause sign instead of the play sign
  XBool buttonTouched; // the current touch began on the button
  XBool enabled;
  XBool selected;
  XBool rotating;
};

typedef _vmt_TemplatesRotaryKnob _vmt_TempixTimerWheel;

extern const XDescriptor<_vmt_TempixTimerWheel> __vmt_TempixTimerWheel;

void TempixTimerWheel__Init(TempixTimerWheel _this, XObject aLink,
                            XHandle aArg);
void TempixTimerWheel__ReInit(TempixTimerWheel _this);
void TempixTimerWheel__Done(TempixTimerWheel _this);

// Overrides of the group's slots.
void TempixTimerWheel_UpdateLayout(TempixTimerWheel _this, XPoint aSize);
void TempixTimerWheel_UpdateViewState(TempixTimerWheel _this, XSet aState);

// Properties.
void TempixTimerWheel_OnSetOutlet(TempixTimerWheel _this, XRef value);
void TempixTimerWheel_OnSetOutletActive(TempixTimerWheel _this, XRef value);
void TempixTimerWheel_OnSetActive(TempixTimerWheel _this, XBool value);
void TempixTimerWheel_OnSetMaxValue(TempixTimerWheel _this, XInt32 value);
void TempixTimerWheel_OnSetMinValue(TempixTimerWheel _this, XInt32 value);
void TempixTimerWheel_OnSetCurrentValue(TempixTimerWheel _this, XInt32 value);
void TempixTimerWheel_OnSetOutletFactor(TempixTimerWheel _this, XInt32 value);

// CurrentValue clamped into the range, whichever bound is the larger.
XInt32 TempixTimerWheel_Value(TempixTimerWheel _this);

// Slots.
void TempixTimerWheel_updateButton(TempixTimerWheel _this, XObject sender);
void TempixTimerWheel_onPressTouch(TempixTimerWheel _this, XObject sender);
void TempixTimerWheel_onRotateTouch(TempixTimerWheel _this, XObject sender);
void TempixTimerWheel_onReleaseTouch(TempixTimerWheel _this, XObject sender);
void TempixTimerWheel_onOutlet(TempixTimerWheel _this, XObject sender);
void TempixTimerWheel_onOutletActive(TempixTimerWheel _this, XObject sender);

inline void TempixTimerWheel__OnSetOutlet(TempixTimerWheel _this, XRef value) {
  TempixTimerWheel_OnSetOutlet(_this, value);
}
inline void TempixTimerWheel__OnSetOutletActive(TempixTimerWheel _this,
                                                XRef value) {
  TempixTimerWheel_OnSetOutletActive(_this, value);
}
inline void TempixTimerWheel__OnSetActive(TempixTimerWheel _this, XBool value) {
  TempixTimerWheel_OnSetActive(_this, value);
}
inline void TempixTimerWheel__OnSetMaxValue(TempixTimerWheel _this,
                                            XInt32 value) {
  TempixTimerWheel_OnSetMaxValue(_this, value);
}
inline void TempixTimerWheel__OnSetMinValue(TempixTimerWheel _this,
                                            XInt32 value) {
  TempixTimerWheel_OnSetMinValue(_this, value);
}
inline void TempixTimerWheel__OnSetCurrentValue(TempixTimerWheel _this,
                                                XInt32 value) {
  TempixTimerWheel_OnSetCurrentValue(_this, value);
}
inline void TempixTimerWheel__OnSetOutletFactor(TempixTimerWheel _this,
                                                XInt32 value) {
  TempixTimerWheel_OnSetOutletFactor(_this, value);
}
