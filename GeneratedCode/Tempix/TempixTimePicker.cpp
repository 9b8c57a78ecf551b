#include "TempixTimePicker.h"

#include "TempixPickerColumn.h"
#include "ResourcesFont.h"
#include "TempixRes.h"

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
  CoreSlideTouchHandler__Init(&_this->TouchHandlerSecond, _this, 0);
  CoreSlideTouchHandler__Init(&_this->TouchHandlerMinute, _this, 0);
  CoreSlideTouchHandler__Init(&_this->TouchHandlerHour, _this, 0);
  CoreVerticalList__Init(&_this->ListSecond, _this, 0);
  CoreVerticalList__Init(&_this->ListMinute, _this, 0);
  CoreVerticalList__Init(&_this->ListHour, _this, 0);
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

  CoreGroup__Add(_this, &_this->TouchHandlerSecond, 0);
  CoreGroup__Add(_this, &_this->TouchHandlerMinute, 0);
  CoreGroup__Add(_this, &_this->TouchHandlerHour, 0);
  CoreGroup__Add(_this, &_this->ListSecond, 0);
  CoreGroup__Add(_this, &_this->ListMinute, 0);
  CoreGroup__Add(_this, &_this->ListHour, 0);
  CoreGroup__Add(_this, &_this->Separator2, 0);
  CoreGroup__Add(_this, &_this->Separator1, 0);
  for (auto line : Lines)
    CoreGroup__Add(_this, &(_this->*line), 0);
}

void TempixTimePicker__ReInit(TempixTimePicker _this) {
  TemplatesPickerControl__ReInit(_this);
  CoreSlideTouchHandler__ReInit(&_this->TouchHandlerSecond);
  CoreSlideTouchHandler__ReInit(&_this->TouchHandlerMinute);
  CoreSlideTouchHandler__ReInit(&_this->TouchHandlerHour);
  CoreVerticalList__ReInit(&_this->ListSecond);
  CoreVerticalList__ReInit(&_this->ListMinute);
  CoreVerticalList__ReInit(&_this->ListHour);
  ViewsText__ReInit(&_this->Separator2);
  ViewsText__ReInit(&_this->Separator1);
  for (auto line : Lines)
    ViewsLine__ReInit(&(_this->*line));
}

void TempixTimePicker__Done(TempixTimePicker _this) {
  _this->VMT = &__vmt_TemplatesPickerControl;
  CoreSlideTouchHandler__Done(&_this->TouchHandlerSecond);
  CoreSlideTouchHandler__Done(&_this->TouchHandlerMinute);
  CoreSlideTouchHandler__Done(&_this->TouchHandlerHour);
  CoreVerticalList__Done(&_this->ListSecond);
  CoreVerticalList__Done(&_this->ListMinute);
  CoreVerticalList__Done(&_this->ListHour);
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
  PickerColumnLayout(&_this->TouchHandlerSecond, &_this->ListSecond, h);
  PickerColumnLayout(&_this->TouchHandlerMinute, &_this->ListMinute, h);
  PickerColumnLayout(&_this->TouchHandlerHour, &_this->ListHour, h);
}

static XBool AnySliding(TempixTimePicker _this) {
  return _this->TouchHandlerSecond.Sliding ||
         _this->TouchHandlerMinute.Sliding || _this->TouchHandlerHour.Sliding;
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
