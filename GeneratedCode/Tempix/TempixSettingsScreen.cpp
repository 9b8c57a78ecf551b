/*
 * Builds the screen on which the user picks a date and time, and carries the picks to the device
 * clock. Init sets up two buttons sharing one look, the two pickers and a touch strip.
 * UpdateViewState then scrolls the picker columns to the current time, so the column positions are
 * the only place a pick is held. Confirming reads the middle rows back into Time, hands the
 * resulting instant to the device driver and leaves; cancelling just leaves. Both ways out meet in
 * BackToClock, which has the owner replace this screen with a new clock screen.
 */
#include "TempixSettingsScreen.h"

#include "DeviceDriver.h"
#include "EffectsTransition.h"
#include "ResourcesBitmap.h"
#include "ResourcesFont.h"
#include "ResourcesRes.h"
#include "TempixClockScreen.h"
#include "TempixPickerColumn.h"
#include "TempixRes.h"

// The button is handed the look object itself, so both buttons follow one configuration; it is a
// field of the screen and lasts as long as they do.
static void ButtonInit(WidgetSetPushButton aButton, WidgetSetPushButtonConfig aLook,
                       XRect aBounds, const XVariant* aLabel, XSlot aOnActivate) {
  CoreRectView__OnSetBounds(aButton, aBounds);
  WidgetSetPushButton__OnSetLabel(aButton, VqGetVariantOfString(aLabel));
  WidgetSetPushButton__OnSetAppearance(aButton, aLook);
  aButton->OnActivate = aOnActivate;
}

static void LookInit(WidgetSetPushButtonConfig aLook) {
  WidgetSetPushButtonConfig__OnSetLabelColorActive(
      aLook, VqNewColor(193, 193, 193, 255));
  WidgetSetPushButtonConfig__OnSetLabelColorFocused(
      aLook, VqNewColor(209, 209, 209, 255));
  WidgetSetPushButtonConfig__OnSetLabelColorDisabled(
      aLook, VqNewColor(190, 190, 190, 115));
  WidgetSetPushButtonConfig__OnSetLabelColorDefault(
      aLook, VqNewColor(255, 255, 255, 255));
  WidgetSetPushButtonConfig__OnSetLabelFont(
      aLook, VqLoadResourceOf(&TempixFontL, ResourcesFont));
}

// Members are initialised before the screen's own VMT is installed, because the UpdateViewState
// found through it works on both pickers and on Time.
void TempixSettingsScreen__Init(TempixSettingsScreen _this, XObject aLink,
                                XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixSettingsScreen;
  WidgetSetPushButton__Init(&_this->PushButtonConfirm, _this, 0);
  WidgetSetPushButton__Init(&_this->PushButtonCancel, _this, 0);
  TempixTimePicker__Init(&_this->TimePicker, _this, 0);
  TempixDatePicker__Init(&_this->DatePicker, _this, 0);
  CoreSimpleTouchHandler__Init(&_this->UpTouchHandler, _this, 0);
  ViewsImage__Init(&_this->ImageUp, _this, 0);
  WidgetSetPushButtonConfig__Init(&_this->PushButtonConfig, _this, 0);
  CoreTime__Init(&_this->Time, _this, 0);
  _this->VMT = &__vmt_TempixSettingsScreen;

  CoreRectView__OnSetBounds(_this, VqNewRect(0, 0, 480, 272));
  // Filled before the buttons receive it, so they start with finished colours and font.
  LookInit(&_this->PushButtonConfig);
  ButtonInit(&_this->PushButtonConfirm, &_this->PushButtonConfig,
             VqNewRect(348, 200, 468, 250), &TempixConfirm,
             VqNewSlot(_this, VqProc<TempixSettingsScreen_onConfirm>));
  ButtonInit(&_this->PushButtonCancel, &_this->PushButtonConfig,
             VqNewRect(12, 200, 132, 250), &TempixCancel,
             VqNewSlot(_this, VqProc<TempixSettingsScreen_onCancel>));
  CoreRectView__OnSetBounds(&_this->TimePicker, VqNewRect(289, 39, 461, 189));
  CoreRectView__OnSetBounds(&_this->DatePicker, VqNewRect(19, 39, 279, 189));

  // The corners span x 60 to 420 and y 0 to 36: a strip 360 wide and twice as high as the 18-pixel
  // image at the top edge, giving a finger more room than the picture shows.
  CoreSimpleTouchHandler up = &_this->UpTouchHandler;
  CoreQuadView__OnSetPoint1(up, VqNewPoint(60, 36));
  CoreQuadView__OnSetPoint2(up, VqNewPoint(420, 36));
  CoreQuadView__OnSetPoint3(up, VqNewPoint(420, 0));
  CoreQuadView__OnSetPoint4(up, VqNewPoint(60, 0));
  up->OnPress = VqNewSlot(_this, VqProc<TempixSettingsScreen_onCancel>);

  CoreRectView__OnSetBounds(&_this->ImageUp, VqNewRect(0, 0, 480, 18));
  ViewsImage__OnSetBitmap(
      &_this->ImageUp,
      VqLoadResourceOf(&ResourcesNavigationIconsMedium, ResourcesBitmap));
  ViewsImage__OnSetFrameNumber(&_this->ImageUp, 1);

  // Just the views join the group; PushButtonConfig and Time are plain data holders and need only
  // Init, ReInit and Done.
  CoreGroup__Add(_this, &_this->PushButtonConfirm, 0);
  CoreGroup__Add(_this, &_this->PushButtonCancel, 0);
  CoreGroup__Add(_this, &_this->TimePicker, 0);
  CoreGroup__Add(_this, &_this->DatePicker, 0);
  CoreGroup__Add(_this, &_this->UpTouchHandler, 0);
  CoreGroup__Add(_this, &_this->ImageUp, 0);
}

void TempixSettingsScreen__ReInit(TempixSettingsScreen _this) {
  CoreGroup__ReInit(_this);
  WidgetSetPushButton__ReInit(&_this->PushButtonConfirm);
  WidgetSetPushButton__ReInit(&_this->PushButtonCancel);
  TempixTimePicker__ReInit(&_this->TimePicker);
  TempixDatePicker__ReInit(&_this->DatePicker);
  CoreSimpleTouchHandler__ReInit(&_this->UpTouchHandler);
  ViewsImage__ReInit(&_this->ImageUp);
  WidgetSetPushButtonConfig__ReInit(&_this->PushButtonConfig);
  CoreTime__ReInit(&_this->Time);
}

// The group's VMT goes back first, so that no call during teardown reaches the override while its
// pickers are being destroyed. The base class comes last, after the members that were built on top
// of it.
void TempixSettingsScreen__Done(TempixSettingsScreen _this) {
  _this->VMT = &__vmt_CoreGroup;
  WidgetSetPushButton__Done(&_this->PushButtonConfirm);
  WidgetSetPushButton__Done(&_this->PushButtonCancel);
  TempixTimePicker__Done(&_this->TimePicker);
  TempixDatePicker__Done(&_this->DatePicker);
  CoreSimpleTouchHandler__Done(&_this->UpTouchHandler);
  ViewsImage__Done(&_this->ImageUp);
  WidgetSetPushButtonConfig__Done(&_this->PushButtonConfig);
  CoreTime__Done(&_this->Time);
  CoreGroup__Done(_this);
}

// Every update of the screen's state shows the clock's time again: the
// pickers stand still while the user picks.
void TempixSettingsScreen_UpdateViewState(TempixSettingsScreen _this,
                                          XSet aState) {
  CoreGroup_UpdateViewState(_this, aState);
  // Read once, so that all six columns show the same instant even if a second passes meanwhile.
  CoreTime now = CoreTime__OnGetCurrentTime(&_this->Time);
  TempixDatePicker date = &_this->DatePicker;
  TempixDatePicker__OnSetYear(date, now->Year);
  TempixDatePicker__OnSetMonth(date, now->Month);
  TempixDatePicker__OnSetDay(date, now->Day);
  TempixTimePicker time = &_this->TimePicker;
  // The time columns are scrolled directly, item number equal to value. Clamping keeps the item in
  // range before scrolling: a second of 60 would land on item 59 instead of wrapping round to 0.
  PickerColumnCentre(&time->ListHour, PickerClamp(now->Hour, 0, 23));
  PickerColumnCentre(&time->ListMinute, PickerClamp(now->Minute, 0, 59));
  PickerColumnCentre(&time->ListSecond, PickerClamp(now->Second, 0, 59));
}

// The switch is asked of the owner because this screen is itself the dialog being replaced.
static void BackToClock(TempixSettingsScreen _this) {
  CoreGroup__SwitchToDialog(_this->Owner, VqNewObject(TempixClockScreen, 0),
                            EffectsSlideDownCentered(), 0, 0, 0, 0, 0, 0,
                            XSlot{}, XSlot{}, 0);
}

// Turns middle-row items into calendar values. Time serves as scratch space here: its fields are
// all overwritten before the instant is computed from them, so nothing left from an earlier pick
// gets in.
void TempixSettingsScreen_onConfirm(TempixSettingsScreen _this, XObject) {
  if (!CoreGroup__IsDialog(_this, 0))
    return;
  CoreTime time = &_this->Time;
  TempixDatePicker date = &_this->DatePicker;
  TempixTimePicker clock = &_this->TimePicker;
  // Years count from 2000, so item 24 gives 2024.
  CoreTime__OnSetYear(time, PickerColumnCentreItem(&date->ListYear) + 2000);
  // Items count from 0 and months from 1. The remainder folds later rounds back onto the first:
  // item 0 gives 1, item 11 gives 12, item 14 gives 3.
  CoreTime__OnSetMonth(time, PickerColumnCentreItem(&date->ListMonth) % 12 + 1);
  CoreTime__OnSetDay(time, PickerColumnCentreItem(&date->ListDay) + 1);
  CoreTime__OnSetHour(time, PickerColumnCentreItem(&clock->ListHour) % 24);
  CoreTime__OnSetMinute(time, PickerColumnCentreItem(&clock->ListMinute) % 60);
  CoreTime__OnSetSecond(time, PickerColumnCentreItem(&clock->ListSecond) % 60);
  DeviceDriver_SetTime(CoreTime__OnGetTime(time));
  BackToClock(_this);
}

// Serves the button and the touch strip alike. The dialog test keeps a further press, arriving
// once the screen has been switched away, from creating a second clock screen.
void TempixSettingsScreen_onCancel(TempixSettingsScreen _this, XObject) {
  if (CoreGroup__IsDialog(_this, 0))
    BackToClock(_this);
}

// Starts from the group's descriptor and replaces one entry, UpdateViewState. With constinit it is
// ready before any run-time initialisation, so code elsewhere can create the screen by descriptor
// at any time.
constinit const XDescriptor<_vmt_TempixSettingsScreen>
    __vmt_TempixSettingsScreen = [] {
      auto vmt = VqDerivedDescriptor<_vmt_TempixSettingsScreen>(
          __vmt_CoreGroup,
          VqClassHead<_obj_TempixSettingsScreen, _obj_CoreGroup>(
              "Tempix::SettingsScreen", &__vmt_CoreGroup),
          VqProc<TempixSettingsScreen__Init>,
          VqProc<TempixSettingsScreen__ReInit>,
          VqProc<TempixSettingsScreen__Done>);
      vmt.UpdateViewState = VqProc<TempixSettingsScreen_UpdateViewState>;
      return vmt;
    }();
