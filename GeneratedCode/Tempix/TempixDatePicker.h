// Day, month and year as three endless columns that snap to whole items;
// the picked date is the item in the middle row of each column. The day
// column follows the month and year shown.
#pragma once

#include "CoreSlideTouchHandler.h"
#include "CoreVerticalList.h"
#include "TemplatesPickerControl.h"
#include "ViewsLine.h"

struct _obj_TempixDatePicker;
typedef _obj_TempixDatePicker* TempixDatePicker;

struct _obj_TempixDatePicker : _obj_TemplatesPickerControl {
  XSection _Objects;
  XSection _Slots;
  XSlot OnChange; // posted when the last column has come to rest
  XSection _Refs;
  XSection _Embedded;
  _obj_CoreSlideTouchHandler TouchHandlerYear;
  _obj_CoreSlideTouchHandler TouchHandlerMonth;
  _obj_CoreSlideTouchHandler TouchHandlerDay;
  _obj_CoreVerticalList ListYear;
  _obj_CoreVerticalList ListMonth;
  _obj_CoreVerticalList ListDay;
  _obj_ViewsLine Line;
  _obj_ViewsLine Line1;
  _obj_ViewsLine Line2;
  _obj_ViewsLine Line3;
  _obj_ViewsLine Line4;
  _obj_ViewsLine Line5;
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

typedef _vmt_TemplatesPickerControl _vmt_TempixDatePicker;

extern const XDescriptor<_vmt_TempixDatePicker> __vmt_TempixDatePicker;

void TempixDatePicker__Init(TempixDatePicker _this, XObject aLink,
                            XHandle aArg);
void TempixDatePicker__ReInit(TempixDatePicker _this);
void TempixDatePicker__Done(TempixDatePicker _this);

// Overrides of the group.
void TempixDatePicker_UpdateLayout(TempixDatePicker _this, XPoint aSize);
void TempixDatePicker_UpdateViewState(TempixDatePicker _this, XSet aState);

// Write-only properties: each puts its clamped value into the middle row;
// the year and the month also bring the day column to the month's length.
void TempixDatePicker_OnSetYear(TempixDatePicker _this, XInt32 value);
void TempixDatePicker_OnSetMonth(TempixDatePicker _this, XInt32 value);
void TempixDatePicker_OnSetDay(TempixDatePicker _this, XInt32 value);

// 28, 29, 30 or 31; any month outside 2, 4, 6, 9 and 11 has 31 days.
XInt32 TempixDatePicker_getDaysInMonth(TempixDatePicker _this, XInt32 aMonth,
                                       XInt32 aYear);

// Slots of the touch handlers and the lists.
void TempixDatePicker_onStartSlide(TempixDatePicker _this, XObject sender);
void TempixDatePicker_onEndSlide(TempixDatePicker _this, XObject sender);
void TempixDatePicker_OnLoadYearItem(TempixDatePicker _this, XObject sender);
void TempixDatePicker_OnLoadMonthItem(TempixDatePicker _this, XObject sender);
void TempixDatePicker_OnLoadDayItem(TempixDatePicker _this, XObject sender);
void TempixDatePicker_onYearUpdate(TempixDatePicker _this, XObject sender);
void TempixDatePicker_onMonthUpdate(TempixDatePicker _this, XObject sender);
void TempixDatePicker_onDayUpdate(TempixDatePicker _this, XObject sender);

inline void TempixDatePicker__OnSetYear(TempixDatePicker _this, XInt32 value) {
  TempixDatePicker_OnSetYear(_this, value);
}
inline void TempixDatePicker__OnSetMonth(TempixDatePicker _this,
                                         XInt32 value) {
  TempixDatePicker_OnSetMonth(_this, value);
}
inline void TempixDatePicker__OnSetDay(TempixDatePicker _this, XInt32 value) {
  TempixDatePicker_OnSetDay(_this, value);
}
inline XInt32 TempixDatePicker__getDaysInMonth(TempixDatePicker _this,
                                               XInt32 aMonth, XInt32 aYear) {
  return TempixDatePicker_getDaysInMonth(_this, aMonth, aYear);
}
