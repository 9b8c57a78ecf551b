#include "TempixTimePicker.h"

#include "TempixPickerColumn.h"
#include "ResourcesFont.h"
#include "TempixRes.h"

// The columns, in the order they are added.
static const PickerColumnFields<_obj_TempixTimePicker> Columns[] = {
    {&_obj_TempixTimePicker::TouchHandlerSecond,
     &_obj_TempixTimePicker::ListSecond},
    {&_obj_TempixTimePicker::TouchHandlerMinute,
     &_obj_TempixTimePicker::ListMinute},
    {&_obj_TempixTimePicker::TouchHandlerHour,
     &_obj_TempixTimePicker::ListHour},
};

// The marker lines, in the order they are added.
static _obj_ViewsLine _obj_TempixTimePicker::* const Lines[] = {
    &_obj_TempixTimePicker::Line1, &_obj_TempixTimePicker::Line2,
    &_obj_TempixTimePicker::Line3, &_obj_TempixTimePicker::Line4,
    &_obj_TempixTimePicker::Line5, &_obj_TempixTimePicker::Line6};

static void SeparatorInit(ViewsText aSeparator, XRect aBounds) {
  CoreRectView__OnSetBounds(aSeparator, aBounds);
  ViewsText__OnSetString(aSeparator, VqGetVariantOfString(&TempixColon));
  ViewsText__OnSetColor(aSeparator, VqNewColor(255, 255, 255, 255));
  ViewsText__OnSetFont(aSeparator,
                       VqLoadResourceOf(&TempixFontXXL, ResourcesFont));
}

void TempixTimePicker__Init(TempixTimePicker _this, XObject aLink,
                            XHandle aArg) {
  TemplatesPickerControl__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixTimePicker;
  for (const auto& column : Columns)
    CoreSlideTouchHandler__Init(&(_this->*column.handler), _this, 0);
  for (const auto& column : Columns)
    CoreVerticalList__Init(&(_this->*column.list), _this, 0);
  ViewsText__Init(&_this->Separator2, _this, 0);
  ViewsText__Init(&_this->Separator1, _this, 0);
  for (auto line : Lines)
    ViewsLine__Init(&(_this->*line), _this, 0);
  _this->VMT = &__vmt_TempixTimePicker;

  _this->ColorSelected = VqNewColor(255, 255, 255, 255);
  _this->ColorUnselected = VqNewColor(255, 255, 255, 68);
  _this->ColorLineSliding = VqNewColor(193, 193, 193, 255);
  _this->ColorLineNotSliding = VqNewColor(225, 225, 225, 255);
  CoreRectView__OnSetBounds(_this, VqNewRect(0, 0, 172, 150));

  XSlot onStart = VqNewSlot(_this, VqProc<TempixTimePicker_onStartSlide>);
  XSlot onEnd = VqNewSlot(_this, VqProc<TempixTimePicker_onEndSlide>);
  PickerColumnInit(&_this->TouchHandlerSecond, &_this->ListSecond,
                   VqNewRect(119, 0, 162, 150), 60, onStart, onEnd,
                   VqNewSlot(_this, VqProc<TempixTimePicker_OnLoadSecondItem>),
                   VqNewSlot(_this, VqProc<TempixTimePicker_onSecondUpdate>));
  PickerColumnInit(&_this->TouchHandlerMinute, &_this->ListMinute,
                   VqNewRect(65, 0, 107, 150), 60, onStart, onEnd,
                   VqNewSlot(_this, VqProc<TempixTimePicker_OnLoadMinuteItem>),
                   VqNewSlot(_this, VqProc<TempixTimePicker_onMinuteUpdate>));
  PickerColumnInit(&_this->TouchHandlerHour, &_this->ListHour,
                   VqNewRect(10, 0, 53, 150), 24, onStart, onEnd,
                   VqNewSlot(_this, VqProc<TempixTimePicker_OnLoadHourItem>),
                   VqNewSlot(_this, VqProc<TempixTimePicker_onHourUpdate>));
  SeparatorInit(&_this->Separator2, VqNewRect(102, 57, 122, 89));
  SeparatorInit(&_this->Separator1, VqNewRect(47, 57, 67, 89));
  PickerLineInit(&_this->Line1, VqNewPoint(10, 99), VqNewPoint(53, 99));
  PickerLineInit(&_this->Line2, VqNewPoint(9, 51), VqNewPoint(52, 51));
  PickerLineInit(&_this->Line3, VqNewPoint(65, 51), VqNewPoint(107, 51));
  PickerLineInit(&_this->Line4, VqNewPoint(65, 99), VqNewPoint(107, 99));
  PickerLineInit(&_this->Line5, VqNewPoint(119, 99), VqNewPoint(162, 99));
  PickerLineInit(&_this->Line6, VqNewPoint(119, 51), VqNewPoint(162, 51));

  for (const auto& column : Columns)
    CoreGroup__Add(_this, &(_this->*column.handler), 0);
  for (const auto& column : Columns)
    CoreGroup__Add(_this, &(_this->*column.list), 0);
  CoreGroup__Add(_this, &_this->Separator2, 0);
  CoreGroup__Add(_this, &_this->Separator1, 0);
  for (auto line : Lines)
    CoreGroup__Add(_this, &(_this->*line), 0);
}

void TempixTimePicker__ReInit(TempixTimePicker _this) {
  TemplatesPickerControl__ReInit(_this);
  for (const auto& column : Columns) {
    CoreSlideTouchHandler__ReInit(&(_this->*column.handler));
    CoreVerticalList__ReInit(&(_this->*column.list));
  }
  ViewsText__ReInit(&_this->Separator2);
  ViewsText__ReInit(&_this->Separator1);
  for (auto line : Lines)
    ViewsLine__ReInit(&(_this->*line));
}

void TempixTimePicker__Done(TempixTimePicker _this) {
  _this->VMT = &__vmt_TemplatesPickerControl;
  for (const auto& column : Columns) {
    CoreSlideTouchHandler__Done(&(_this->*column.handler));
    CoreVerticalList__Done(&(_this->*column.list));
  }
  ViewsText__Done(&_this->Separator2);
  ViewsText__Done(&_this->Separator1);
  for (auto line : Lines)
    ViewsLine__Done(&(_this->*line));
  TemplatesPickerControl__Done(_this);
}

// ---------------------------------------------------------------------------
// Layout and look

void TempixTimePicker_UpdateLayout(TempixTimePicker _this, XPoint aSize) {
  XInt32 h = aSize.Y / 3;
  for (const auto& column : Columns)
    PickerColumnLayout(&(_this->*column.handler), &(_this->*column.list), h);
}

static XBool AnySliding(TempixTimePicker _this) {
  for (const auto& column : Columns)
    if ((_this->*column.handler).Sliding)
      return 1;
  return 0;
}

void TempixTimePicker_UpdateViewState(TempixTimePicker _this, XSet aState) {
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
// Slots

void TempixTimePicker_onStartSlide(TempixTimePicker _this, XObject) {
  CoreGroup_InvalidateViewState(_this);
}

void TempixTimePicker_onEndSlide(TempixTimePicker _this, XObject) {
  CoreGroup_InvalidateViewState(_this);
  if (!AnySliding(_this))
    VqPostSignal(_this->OnChange, _this);
}

static void LoadTwoDigits(CoreVerticalList aList) {
  PickerColumnLoadItem(aList, VqNewStringInt(aList->Item, 2, 10));
}

void TempixTimePicker_OnLoadHourItem(TempixTimePicker _this, XObject) {
  LoadTwoDigits(&_this->ListHour);
}

void TempixTimePicker_OnLoadMinuteItem(TempixTimePicker _this, XObject) {
  LoadTwoDigits(&_this->ListMinute);
}

void TempixTimePicker_OnLoadSecondItem(TempixTimePicker _this, XObject) {
  LoadTwoDigits(&_this->ListSecond);
}

void TempixTimePicker_onHourUpdate(TempixTimePicker _this, XObject) {
  PickerColumnHighlight(&_this->ListHour, _this->ColorSelected,
                        _this->ColorUnselected);
}

void TempixTimePicker_onMinuteUpdate(TempixTimePicker _this, XObject) {
  PickerColumnHighlight(&_this->ListMinute, _this->ColorSelected,
                        _this->ColorUnselected);
}

void TempixTimePicker_onSecondUpdate(TempixTimePicker _this, XObject) {
  PickerColumnHighlight(&_this->ListSecond, _this->ColorSelected,
                        _this->ColorUnselected);
}

// The template keeps the group's slots, so the copy starts from the group's.
constinit const XDescriptor<_vmt_TempixTimePicker> __vmt_TempixTimePicker =
    [] {
      auto vmt = VqDerivedDescriptor<_vmt_TempixTimePicker>(
          __vmt_CoreGroup,
          VqClassHead<_obj_TempixTimePicker, _obj_TemplatesPickerControl>(
              "Tempix::TimePicker", &__vmt_TemplatesPickerControl),
          VqProc<TempixTimePicker__Init>, VqProc<TempixTimePicker__ReInit>,
          VqProc<TempixTimePicker__Done>);
      vmt.UpdateLayout = VqProc<TempixTimePicker_UpdateLayout>;
      vmt.UpdateViewState = VqProc<TempixTimePicker_UpdateViewState>;
      return vmt;
    }();
