// The choice of the clock's background: three radio buttons with previews,
// bound to the device's CurrentBackground, so the background changes as
// soon as one is chosen; the bottom edge returns to the clock.
#pragma once

#include "CoreGroup.h"
#include "CoreSimpleTouchHandler.h"
#include "ViewsImage.h"
#include "WidgetSetRadioButton.h"
#include "WidgetSetRadioButtonConfig.h"

struct _obj_TempixStyleScreen;
typedef _obj_TempixStyleScreen* TempixStyleScreen;

struct _obj_TempixStyleScreen : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_CoreSimpleTouchHandler DownTouchHandler; // back to the clock
  _obj_ViewsImage ImageDown;
  _obj_WidgetSetRadioButtonConfig RadioButtonConfig;
  _obj_WidgetSetRadioButton RadioButtonDark; // selectors 0, 1, 2
  _obj_WidgetSetRadioButton RadioButtonOrange;
  _obj_WidgetSetRadioButton RadioButtonBlue;
  XSection _Strings;
  XSection _Others;
};

typedef _vmt_CoreGroup _vmt_TempixStyleScreen;

extern const XDescriptor<_vmt_TempixStyleScreen> __vmt_TempixStyleScreen;

void TempixStyleScreen__Init(TempixStyleScreen _this, XObject aLink,
                             XHandle aArg);
void TempixStyleScreen__ReInit(TempixStyleScreen _this);
void TempixStyleScreen__Done(TempixStyleScreen _this);

// Slot: back to a new clock screen.
void TempixStyleScreen_onDismiss(TempixStyleScreen _this, XObject sender);
