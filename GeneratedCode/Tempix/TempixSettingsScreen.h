// The screen that sets the real-time clock: a date and a time picker loaded
// with the current time whenever the screen's state is updated, "Confirm"
// writing the picked instant to the clock, "Cancel" and the top strip
// returning to the clock screen without touching it.
#pragma once

#include "CoreSimpleTouchHandler.h"
#include "CoreTime.h"
#include "TempixDatePicker.h"
#include "TempixTimePicker.h"
#include "ViewsImage.h"
#include "WidgetSetPushButton.h"
#include "WidgetSetPushButtonConfig.h"

struct _obj_TempixSettingsScreen;
typedef _obj_TempixSettingsScreen* TempixSettingsScreen;

struct _obj_TempixSettingsScreen : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_WidgetSetPushButton PushButtonConfirm;
  _obj_WidgetSetPushButton PushButtonCancel;
  _obj_TempixTimePicker TimePicker;
  _obj_TempixDatePicker DatePicker;
  _obj_CoreSimpleTouchHandler UpTouchHandler;
  _obj_ViewsImage ImageUp;
  _obj_WidgetSetPushButtonConfig PushButtonConfig;
  _obj_CoreTime Time;
  XSection _Strings;
  XSection _Others;
};

typedef _vmt_CoreGroup _vmt_TempixSettingsScreen;

extern const XDescriptor<_vmt_TempixSettingsScreen> __vmt_TempixSettingsScreen;

void TempixSettingsScreen__Init(TempixSettingsScreen _this, XObject aLink,
                                XHandle aArg);
void TempixSettingsScreen__ReInit(TempixSettingsScreen _this);
void TempixSettingsScreen__Done(TempixSettingsScreen _this);

// Override of the group: loads the current date and time into the pickers.
void TempixSettingsScreen_UpdateViewState(TempixSettingsScreen _this,
                                          XSet aState);

// Both act only while the screen is its owner's active dialog.
void TempixSettingsScreen_onConfirm(TempixSettingsScreen _this,
                                    XObject sender);
void TempixSettingsScreen_onCancel(TempixSettingsScreen _this, XObject sender);
