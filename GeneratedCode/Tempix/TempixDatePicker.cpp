/*
 * Builds a date picker from three scrolling lists and keeps the day list as long as the month
 * shown. One constant table describes the columns and lines, and the shared Picker functions take
 * it for construction, layout and view state. The picked date has no field of its own: it is read
 * back from the scroll positions of the lists. The year and month setters and the end of a slide
 * go through FitDays, which ends in the day setter, so the year and month columns must already be
 * in position when the days are fitted.
 */
#include "TempixDatePicker.h"

#include "ResourcesRes.h"
#include "TempixPickerColumn.h"

// Both end years can be picked, so the year column has 2036 - 2000 + 1 = 37 items and item 0
// stands for 2000.
static const XInt32 FirstYear = 2000;
static const XInt32 LastYear = 2036;

// Indexed by the month column's item, which counts from 0, so item 0 is January. The entries are
// pointers to string variants; OnLoadMonthItem resolves one each time it loads a row.
static const XVariant* const MonthAbbreviations[12] = {
    &ResourcesJanuaryAbbr,   &ResourcesFebruaryAbbr, &ResourcesMarchAbbr,
    &ResourcesAprilAbbr,     &ResourcesMayAbbr,      &ResourcesJuneAbbr,
    &ResourcesJulyAbbr,      &ResourcesAugustAbbr,   &ResourcesSeptemberAbbr,
    &ResourcesOctoberAbbr,   &ResourcesNovemberAbbr, &ResourcesDecemberAbbr};

using Date = _obj_TempixDatePicker;

// The columns are listed as year, month, day, but their x ranges place the day on the left and the
// year on the right. Each column has two lines, at y 51 and 99, which frame the middle row of the
// 150 pixel height. The 31 day items are the longest case; FitDays sets the real count.
static constexpr PickerParts<Date, 3, 6> Parts = {
    .vmt = &__vmt_TempixDatePicker,
    .bounds = {{0, 0}, {260, 150}},
    .onStartSlide = VqProc<TempixDatePicker_onStartSlide>,
    .onEndSlide = VqProc<TempixDatePicker_onEndSlide>,
    .columns = {{&Date::TouchHandlerYear, &Date::ListYear,
                 {{160, 0}, {250, 150}}, LastYear - FirstYear + 1,
                 VqProc<TempixDatePicker_OnLoadYearItem>,
                 VqProc<TempixDatePicker_onYearUpdate>},
                {&Date::TouchHandlerMonth, &Date::ListMonth,
                 {{79, 0}, {149, 150}}, 12,
                 VqProc<TempixDatePicker_OnLoadMonthItem>,
                 VqProc<TempixDatePicker_onMonthUpdate>},
                {&Date::TouchHandlerDay, &Date::ListDay, {{10, 0}, {67, 150}},
                 31, VqProc<TempixDatePicker_OnLoadDayItem>,
                 VqProc<TempixDatePicker_onDayUpdate>}},
    .lines = {{&Date::Line, {10, 51}, {67, 51}},
              {&Date::Line1, {10, 99}, {67, 99}},
              {&Date::Line2, {79, 99}, {149, 99}},
              {&Date::Line3, {79, 51}, {149, 51}},
              {&Date::Line4, {160, 51}, {249, 51}},
              {&Date::Line5, {160, 99}, {249, 99}}},
    .otherViews = nullptr};

void TempixDatePicker__Init(TempixDatePicker _this, XObject aLink,
                            XHandle aArg) {
  PickerInit(_this, aLink, aArg, Parts);
}

void TempixDatePicker__ReInit(TempixDatePicker _this) {
  PickerReInit(_this, Parts);
}

void TempixDatePicker__Done(TempixDatePicker _this) {
  PickerDone(_this, Parts);
}

// ---------------------------------------------------------------------------
// Layout and look

void TempixDatePicker_UpdateLayout(TempixDatePicker _this, XPoint aSize) {
  PickerUpdateLayout(_this, Parts, aSize);
}

void TempixDatePicker_UpdateViewState(TempixDatePicker _this, XSet aState) {
  PickerUpdateViewState(_this, Parts, aState);
}

// ---------------------------------------------------------------------------
// The picked date

static XInt32 YearShown(TempixDatePicker _this) {
  return PickerColumnCentreItem(&_this->ListYear) + FirstYear;
}

// Items count from 0 and months from 1: item 11 gives 11 % 12 + 1 = 12.
static XInt32 MonthShown(TempixDatePicker _this) {
  return PickerColumnCentreItem(&_this->ListMonth) % 12 + 1;
}

// The day column gets the length of aMonth in aYear. The day shown is put
// back into the middle row, cut to the new length: the list keeps its
// offset when its count changes, so without this the middle row would
// show another day once the offset is read against the new count.
static void FitDays(TempixDatePicker _this, XInt32 aMonth, XInt32 aYear) {
  XInt32 days = TempixDatePicker_getDaysInMonth(_this, aMonth, aYear);
  // The day has to be read before the count changes, because PickerColumnCentreItem takes the item
  // modulo the current count.
  XInt32 day = PickerColumnCentreItem(&_this->ListDay) + 1;
  CoreVerticalList__OnSetNoOfItems(&_this->ListDay, days);
  // With 31 January shown, a change to February 2023 gives days = 28 and puts 28 in the middle.
  // The 31 is not remembered, so going on to March leaves 28.
  TempixDatePicker_OnSetDay(_this, day < days ? day : days);
}

XInt32 TempixDatePicker_getDaysInMonth(TempixDatePicker, XInt32 aMonth,
                                       XInt32 aYear) {
  switch (aMonth) {
  case 2: {
    // Centuries are leap years only when 400 divides them: 2000 gives 29 days for February, 2100
    // would give 28.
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
  // The column moves before FitDays runs, since the day setter reads the year back from it. Going
  // from 29 February 2024 to 2023 thus ends on the 28th.
  PickerColumnCentre(&_this->ListYear, value - FirstYear);
  FitDays(_this, MonthShown(_this), value);
}

void TempixDatePicker_OnSetMonth(TempixDatePicker _this, XInt32 value) {
  value = PickerClamp(value, 1, 12);
  PickerColumnCentre(&_this->ListMonth, value - 1);
  FitDays(_this, value, YearShown(_this));
}

// The limit comes from the month and year now shown, so a caller setting a whole date should set
// the day last: 31 set while February is shown is cut to 28 or 29.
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
  // As long as PickerOnEndSlide returns false, neither the days are fitted nor a change is
  // reported.
  if (!PickerOnEndSlide(_this, Parts))
    return;
  // Fitting comes before the signal, so a receiver does not find a day such as 31 April. The
  // setters do not post OnChange themselves.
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
  // Keeps the index inside the twelve table entries; an item outside them shows January.
  if (item < 0 || item > 11)
    item = 0;
  PickerColumnLoadItem(list, VqGetVariantOfString(MonthAbbreviations[item]));
}

void TempixDatePicker_OnLoadDayItem(TempixDatePicker _this, XObject) {
  CoreVerticalList list = &_this->ListDay;
  PickerColumnLoadItem(list, VqNewStringInt(list->Item + 1, 2, 10));
}

void TempixDatePicker_onYearUpdate(TempixDatePicker _this, XObject) {
  PickerHighlight(_this, &_this->ListYear);
}

void TempixDatePicker_onMonthUpdate(TempixDatePicker _this, XObject) {
  PickerHighlight(_this, &_this->ListMonth);
}

void TempixDatePicker_onDayUpdate(TempixDatePicker _this, XObject) {
  PickerHighlight(_this, &_this->ListDay);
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
