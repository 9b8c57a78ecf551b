/*
 * Describes the picker in one constant table, Parts, and passes it to the shared Picker routines
 * for construction, layout, look and teardown. What remains here is the handling of the two
 * colons, which go through the same steps as the other views, and the slots that tie each column
 * to its own list. The touch handlers signal the start and end of a slide, the lists ask for item
 * texts and report updates, and the end slot decides whether OnChange is posted.
 */
#include "TempixTimePicker.h"

#include "TempixPickerColumn.h"
#include "ResourcesFont.h"
#include "TempixRes.h"

using Time = _obj_TempixTimePicker;

static void SeparatorInit(ViewsText aSeparator, XRect aBounds) {
  CoreRectView__OnSetBounds(aSeparator, aBounds);
  ViewsText__OnSetString(aSeparator, VqGetVariantOfString(&TempixColon));
  ViewsText__OnSetColor(aSeparator, VqNewColor(255, 255, 255, 255));
  ViewsText__OnSetFont(aSeparator,
                       VqLoadResourceOf(&TempixFontXXL, ResourcesFont));
}

// The colons between the columns, in the order they are added.
static constexpr struct {
  // A pointer to member, since one table serves every picker; SeparatorViews resolves it against
  // the instance it is given.
  _obj_ViewsText Time::*view;
  XRect bounds;
} Separators[] = {{&Time::Separator2, {{102, 57}, {122, 89}}},
                  {&Time::Separator1, {{47, 57}, {67, 89}}}};

// Goes to the shared routines as otherViews and handles one step per call. Make has to come before
// SetUp, which writes bounds, text, colour and font into a view that ViewsText__Init has prepared.
static void SeparatorViews(TempixTimePicker _this, PickerStep aStep) {
  for (const auto& separator : Separators) {
    ViewsText view = &(_this->*separator.view);
    switch (aStep) {
    case PickerStep::Make:
      ViewsText__Init(view, _this, 0);
      break;
    case PickerStep::SetUp:
      SeparatorInit(view, separator.bounds);
      break;
    case PickerStep::Add:
      CoreGroup__Add(_this, view, 0);
      break;
    case PickerStep::ReInit:
      ViewsText__ReInit(view);
      break;
    case PickerStep::Done:
      ViewsText__Done(view);
      break;
    }
  }
}

// The columns are listed from right to left. Lines at y 51 and 99 frame the middle row, 48 high
// and centred on 75, half the height of 150. Each colon bridges a gap between columns, such as x
// 47 to 67 over the gap from 53 to 65, so a moved column needs its lines and colon moved too.
static constexpr PickerParts<Time, 3, 6> Parts = {
    .vmt = &__vmt_TempixTimePicker,
    .bounds = {{0, 0}, {172, 150}},
    .onStartSlide = VqProc<TempixTimePicker_onStartSlide>,
    .onEndSlide = VqProc<TempixTimePicker_onEndSlide>,
    .columns = {{&Time::TouchHandlerSecond, &Time::ListSecond,
                 {{119, 0}, {162, 150}}, 60,
                 VqProc<TempixTimePicker_OnLoadSecondItem>,
                 VqProc<TempixTimePicker_onSecondUpdate>},
                {&Time::TouchHandlerMinute, &Time::ListMinute,
                 {{65, 0}, {107, 150}}, 60,
                 VqProc<TempixTimePicker_OnLoadMinuteItem>,
                 VqProc<TempixTimePicker_onMinuteUpdate>},
                {&Time::TouchHandlerHour, &Time::ListHour,
                 {{10, 0}, {53, 150}}, 24,
                 VqProc<TempixTimePicker_OnLoadHourItem>,
                 VqProc<TempixTimePicker_onHourUpdate>}},
    .lines = {{&Time::Line1, {10, 99}, {53, 99}},
              {&Time::Line2, {9, 51}, {52, 51}},
              {&Time::Line3, {65, 51}, {107, 51}},
              {&Time::Line4, {65, 99}, {107, 99}},
              {&Time::Line5, {119, 99}, {162, 99}},
              {&Time::Line6, {119, 51}, {162, 51}}},
    .otherViews = SeparatorViews};

void TempixTimePicker__Init(TempixTimePicker _this, XObject aLink,
                            XHandle aArg) {
  PickerInit(_this, aLink, aArg, Parts);
}

void TempixTimePicker__ReInit(TempixTimePicker _this) {
  PickerReInit(_this, Parts);
}

void TempixTimePicker__Done(TempixTimePicker _this) {
  PickerDone(_this, Parts);
}

// ---------------------------------------------------------------------------
// Layout and look

void TempixTimePicker_UpdateLayout(TempixTimePicker _this, XPoint aSize) {
  PickerUpdateLayout(_this, Parts, aSize);
}

void TempixTimePicker_UpdateViewState(TempixTimePicker _this, XSet aState) {
  PickerUpdateViewState(_this, Parts, aState);
}

// ---------------------------------------------------------------------------
// Slots

void TempixTimePicker_onStartSlide(TempixTimePicker _this, XObject) {
  // Changes no field; the request leads to UpdateViewState, which hands over to
  // PickerUpdateViewState.
  CoreGroup_InvalidateViewState(_this);
}

void TempixTimePicker_onEndSlide(TempixTimePicker _this, XObject) {
  // All three touch handlers share this slot, so PickerOnEndSlide has to tell whether this end is
  // one to report.
  if (PickerOnEndSlide(_this, Parts))
    VqPostSignal(_this->OnChange, _this);
}

// Pads to two decimal digits: item 7 loads as 07.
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

// The sender is ignored, so each column has its own slot to say which list is meant.
void TempixTimePicker_onHourUpdate(TempixTimePicker _this, XObject) {
  PickerHighlight(_this, &_this->ListHour);
}

void TempixTimePicker_onMinuteUpdate(TempixTimePicker _this, XObject) {
  PickerHighlight(_this, &_this->ListMinute);
}

void TempixTimePicker_onSecondUpdate(TempixTimePicker _this, XObject) {
  PickerHighlight(_this, &_this->ListSecond);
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
