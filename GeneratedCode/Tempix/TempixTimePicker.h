// Hours, minutes and seconds as three endless columns that snap to whole
// items; the picked time is the item in the middle row of each column.
#pragma once

#include "CoreSlideTouchHandler.h"
#include "CoreVerticalList.h"
#include "TemplatesPickerControl.h"
#include "ViewsLine.h"
#include "ViewsText.h"

struct _obj_TempixTimePicker;
typedef _obj_TempixTimePicker* TempixTimePicker;

struct _obj_TempixTimePicker : _obj_TemplatesPickerControl {
  XSection _Objects;
  XSection _Slots;
  XSlot OnChange; // posted when the last column has come to rest
  XSection _Refs;
  XSection _Embedded;
  _obj_CoreSlideTouchHandler TouchHandlerSecond;
  _obj_CoreSlideTouchHandler TouchHandlerMinute;
  _obj_CoreSlideTouchHandler TouchHandlerHour;
  _obj_CoreVerticalList ListSecond;
  _obj_CoreVerticalList ListMinute;
  _obj_CoreVerticalList ListHour;
  _obj_ViewsText Separator2;
  _obj_ViewsText Separator1;
  _obj_ViewsLine Line1;
  _obj_ViewsLine Line2;
  _obj_ViewsLine Line3;
  _obj_ViewsLine Line4;
  _obj_ViewsLine Line5;
  _obj_ViewsLine Line6;
  XSection _Strings;
  XSection _Others;
  XColor ColorSelected;
  XColor ColorUnselected;
  XColor ColorLineSliding;
  XColor ColorLineNotSliding;
  XBool enabled;
  XBool selected;
  XBool sliding;
};

typedef _vmt_TemplatesPickerControl _vmt_TempixTimePicker;

extern const XDescriptor<_vmt_TempixTimePicker> __vmt_TempixTimePicker;

void TempixTimePicker__Init(TempixTimePicker _this, XObject aLink,
                            XHandle aArg);
void TempixTimePicker__ReInit(TempixTimePicker _this);
void TempixTimePicker__Done(TempixTimePicker _this);

// Overrides of the group.
void TempixTimePicker_UpdateLayout(TempixTimePicker _this, XPoint aSize);
void TempixTimePicker_UpdateViewState(TempixTimePicker _this, XSet aState);

// Slots of the touch handlers and the lists.
void TempixTimePicker_onStartSlide(TempixTimePicker _this, XObject sender);
void TempixTimePicker_onEndSlide(TempixTimePicker _this, XObject sender);
void TempixTimePicker_OnLoadHourItem(TempixTimePicker _this, XObject sender);
void TempixTimePicker_OnLoadMinuteItem(TempixTimePicker _this, XObject sender);
void TempixTimePicker_OnLoadSecondItem(TempixTimePicker _this, XObject sender);
void TempixTimePicker_onHourUpdate(TempixTimePicker _this, XObject sender);
void TempixTimePicker_onMinuteUpdate(TempixTimePicker _this, XObject sender);
void TempixTimePicker_onSecondUpdate(TempixTimePicker _this, XObject sender);
