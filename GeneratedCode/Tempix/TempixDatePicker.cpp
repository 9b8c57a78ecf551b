#include "TempixDatePicker.h"

#include "ResourcesRes.h"
#include "TempixPickerColumn.h"

static const XInt32 FirstYear = 2000;
static const XInt32 LastYear = 2036;

static const XVariant* const MonthAbbreviations[12] = {
    &ResourcesJanuaryAbbr,   &ResourcesFebruaryAbbr, &ResourcesMarchAbbr,
    &ResourcesAprilAbbr,     &ResourcesMayAbbr,      &ResourcesJuneAbbr,
    &ResourcesJulyAbbr,      &ResourcesAugustAbbr,   &ResourcesSeptemberAbbr,
    &ResourcesOctoberAbbr,   &ResourcesNovemberAbbr, &ResourcesDecemberAbbr};

// The columns, in the order they are added.
static const PickerColumnFields<_obj_TempixDatePicker> Columns[] = {
    {&_obj_TempixDatePicker::TouchHandlerYear,
     &_obj_TempixDatePicker::ListYear},
    {&_obj_TempixDatePicker::TouchHandlerMonth,
     &_obj_TempixDatePicker::ListMonth},
    {&_obj_TempixDatePicker::TouchHandlerDay, &_obj_TempixDatePicker::ListDay},
};

// The marker lines, in the order they are added.
static _obj_ViewsLine _obj_TempixDatePicker::* const Lines[] = {
    &_obj_TempixDatePicker::Line,  &_obj_TempixDatePicker::Line1,
    &_obj_TempixDatePicker::Line2, &_obj_TempixDatePicker::Line3,
    &_obj_TempixDatePicker::Line4, &_obj_TempixDatePicker::Line5};

void TempixDatePicker__Init(TempixDatePicker _this, XObject aLink,
                            XHandle aArg) {
  TemplatesPickerControl__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixDatePicker;
  for (const auto& column : Columns)
    CoreSlideTouchHandler__Init(&(_this->*column.handler), _this, 0);
  for (const auto& column : Columns)
    CoreVerticalList__Init(&(_this->*column.list), _this, 0);
  for (auto line : Lines)
    ViewsLine__Init(&(_this->*line), _this, 0);
  _this->VMT = &__vmt_TempixDatePicker;

  _this->ColorSelected = VqNewColor(255, 255, 255, 255);
  _this->ColorUnselected = VqNewColor(255, 255, 255, 68);
  _this->ColorLineSliding = VqNewColor(193, 193, 193, 255);
  _this->ColorLineNotSliding = VqNewColor(225, 225, 225, 255);
  CoreRectView__OnSetBounds(_this, VqNewRect(0, 0, 260, 150));

  XSlot onStart = VqNewSlot(_this, VqProc<TempixDatePicker_onStartSlide>);
  XSlot onEnd = VqNewSlot(_this, VqProc<TempixDatePicker_onEndSlide>);
  PickerColumnInit(&_this->TouchHandlerYear, &_this->ListYear,
                   VqNewRect(160, 0, 250, 150), LastYear - FirstYear + 1,
                   onStart, onEnd,
                   VqNewSlot(_this, VqProc<TempixDatePicker_OnLoadYearItem>),
                   VqNewSlot(_this, VqProc<TempixDatePicker_onYearUpdate>));
  PickerColumnInit(&_this->TouchHandlerMonth, &_this->ListMonth,
                   VqNewRect(79, 0, 149, 150), 12, onStart, onEnd,
                   VqNewSlot(_this, VqProc<TempixDatePicker_OnLoadMonthItem>),
                   VqNewSlot(_this, VqProc<TempixDatePicker_onMonthUpdate>));
  PickerColumnInit(&_this->TouchHandlerDay, &_this->ListDay,
                   VqNewRect(10, 0, 67, 150), 31, onStart, onEnd,
                   VqNewSlot(_this, VqProc<TempixDatePicker_OnLoadDayItem>),
                   VqNewSlot(_this, VqProc<TempixDatePicker_onDayUpdate>));
  PickerLineInit(&_this->Line, VqNewPoint(10, 51), VqNewPoint(67, 51));
  PickerLineInit(&_this->Line1, VqNewPoint(10, 99), VqNewPoint(67, 99));
  PickerLineInit(&_this->Line2, VqNewPoint(79, 99), VqNewPoint(149, 99));
  PickerLineInit(&_this->Line3, VqNewPoint(79, 51), VqNewPoint(149, 51));
  PickerLineInit(&_this->Line4, VqNewPoint(160, 51), VqNewPoint(249, 51));
  PickerLineInit(&_this->Line5, VqNewPoint(160, 99), VqNewPoint(249, 99));

  for (const auto& column : Columns)
    CoreGroup__Add(_this, &(_this->*column.handler), 0);
  for (const auto& column : Columns)
    CoreGroup__Add(_this, &(_this->*column.list), 0);
  for (auto line : Lines)
    CoreGroup__Add(_this, &(_this->*line), 0);
}

void TempixDatePicker__ReInit(TempixDatePicker _this) {
  TemplatesPickerControl__ReInit(_this);
  for (const auto& column : Columns) {
    CoreSlideTouchHandler__ReInit(&(_this->*column.handler));
    CoreVerticalList__ReInit(&(_this->*column.list));
  }
  for (auto line : Lines)
    ViewsLine__ReInit(&(_this->*line));
}

void TempixDatePicker__Done(TempixDatePicker _this) {
  _this->VMT = &__vmt_TemplatesPickerControl;
  for (const auto& column : Columns) {
    CoreSlideTouchHandler__Done(&(_this->*column.handler));
    CoreVerticalList__Done(&(_this->*column.list));
  }
  for (auto line : Lines)
    ViewsLine__Done(&(_this->*line));
  TemplatesPickerControl__Done(_this);
}

// ---------------------------------------------------------------------------
// Layout and look

void TempixDatePicker_UpdateLayout(TempixDatePicker _this, XPoint aSize) {
  XInt32 h = aSize.Y / 3;
  for (const auto& column : Columns)
    PickerColumnLayout(&(_this->*column.handler), &(_this->*column.list), h);
}

static XBool AnySliding(TempixDatePicker _this) {
  for (const auto& column : Columns)
    if ((_this->*column.handler).Sliding)
      return 1;
  return 0;
}

void TempixDatePicker_UpdateViewState(TempixDatePicker _this, XSet aState) {
  CoreGroup_UpdateViewState(_this, aState);
  XBool sliding = AnySliding(_this);
  XColor color = sliding ? _this->ColorLineSliding : _this->ColorLineNotSliding;
  for (auto line : Lines)
    ViewsLine__OnSetColor(&(_this->*line), color);
  _this->enabled = (aState & CoreViewStateEnabled) != 0;
  _this->selected = (aState & CoreViewStateSelected) != 0;
  _this->sliding = sliding;
}

// ---------------------------------------------------------------------------
// The picked date

static XInt32 YearShown(TempixDatePicker _this) {
  return PickerColumnCentreItem(&_this->ListYear) + FirstYear;
}

static XInt32 MonthShown(TempixDatePicker _this) {
  return PickerColumnCentreItem(&_this->ListMonth) % 12 + 1;
}

// The day column gets the length of aMonth in aYear. The day shown is put
// back into the middle row, cut to the new length: the list keeps its
// offset when its count changes, so without this the middle row would
// show another day once the offset is read against the new count.
static void FitDays(TempixDatePicker _this, XInt32 aMonth, XInt32 aYear) {
  XInt32 days = TempixDatePicker_getDaysInMonth(_this, aMonth, aYear);
  XInt32 day = PickerColumnCentreItem(&_this->ListDay) + 1;
  CoreVerticalList__OnSetNoOfItems(&_this->ListDay, days);
  TempixDatePicker_OnSetDay(_this, day < days ? day : days);
}

XInt32 TempixDatePicker_getDaysInMonth(TempixDatePicker, XInt32 aMonth,
                                       XInt32 aYear) {
  switch (aMonth) {
  case 2: {
    bool leap = aYear % 4 == 0 && !(aYear % 100 == 0 && aYear % 400 != 0);
    return leap ? 29 : 28;
  }
  case 4:
  case 6:
  case 9:
  case 11:
    return 30;
  default:
    return 31;
  }
}

void TempixDatePicker_OnSetYear(TempixDatePicker _this, XInt32 value) {
  value = PickerClamp(value, FirstYear, LastYear);
  PickerColumnCentre(&_this->ListYear, value - FirstYear);
  FitDays(_this, MonthShown(_this), value);
}

void TempixDatePicker_OnSetMonth(TempixDatePicker _this, XInt32 value) {
  value = PickerClamp(value, 1, 12);
  PickerColumnCentre(&_this->ListMonth, value - 1);
  FitDays(_this, value, YearShown(_this));
}

void TempixDatePicker_OnSetDay(TempixDatePicker _this, XInt32 value) {
  if (value < 1)
    value = 1;
  XInt32 days =
      TempixDatePicker_getDaysInMonth(_this, MonthShown(_this), YearShown(_this));
  PickerColumnCentre(&_this->ListDay, (value < days ? value : days) - 1);
}

// ---------------------------------------------------------------------------
// Slots

void TempixDatePicker_onStartSlide(TempixDatePicker _this, XObject) {
  CoreGroup_InvalidateViewState(_this);
}

void TempixDatePicker_onEndSlide(TempixDatePicker _this, XObject) {
  CoreGroup_InvalidateViewState(_this);
  if (AnySliding(_this))
    return;
  FitDays(_this, MonthShown(_this), YearShown(_this));
  VqPostSignal(_this->OnChange, _this);
}

void TempixDatePicker_OnLoadYearItem(TempixDatePicker _this, XObject) {
  CoreVerticalList list = &_this->ListYear;
  PickerColumnLoadItem(list, VqNewStringInt(list->Item + FirstYear, 4, 10));
}

void TempixDatePicker_OnLoadMonthItem(TempixDatePicker _this, XObject) {
  CoreVerticalList list = &_this->ListMonth;
  XInt32 item = list->Item;
  if (item < 0 || item > 11)
    item = 0;
  PickerColumnLoadItem(list, VqGetVariantOfString(MonthAbbreviations[item]));
}

void TempixDatePicker_OnLoadDayItem(TempixDatePicker _this, XObject) {
  CoreVerticalList list = &_this->ListDay;
  PickerColumnLoadItem(list, VqNewStringInt(list->Item + 1, 2, 10));
}

void TempixDatePicker_onYearUpdate(TempixDatePicker _this, XObject) {
  PickerColumnHighlight(&_this->ListYear, _this->ColorSelected,
                        _this->ColorUnselected);
}

void TempixDatePicker_onMonthUpdate(TempixDatePicker _this, XObject) {
  PickerColumnHighlight(&_this->ListMonth, _this->ColorSelected,
                        _this->ColorUnselected);
}

void TempixDatePicker_onDayUpdate(TempixDatePicker _this, XObject) {
  PickerColumnHighlight(&_this->ListDay, _this->ColorSelected,
                        _this->ColorUnselected);
}

// The template keeps the group's slots, so the copy starts from the group's.
constinit const XDescriptor<_vmt_TempixDatePicker> __vmt_TempixDatePicker =
    [] {
      auto vmt = VqDerivedDescriptor<_vmt_TempixDatePicker>(
          __vmt_CoreGroup,
          VqClassHead<_obj_TempixDatePicker, _obj_TemplatesPickerControl>(
              "Tempix::DatePicker", &__vmt_TemplatesPickerControl),
          VqProc<TempixDatePicker__Init>, VqProc<TempixDatePicker__ReInit>,
          VqProc<TempixDatePicker__Done>);
      vmt.UpdateLayout = VqProc<TempixDatePicker_UpdateLayout>;
      vmt.UpdateViewState = VqProc<TempixDatePicker_UpdateViewState>;
      return vmt;
    }();
