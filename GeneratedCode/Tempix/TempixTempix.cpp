/*
 * Forms the root of the interface: a background that stays in place while the screens change in
 * front of it as dialogs. The background follows the device's CurrentBackground through a property
 * observer, so whoever changes the property need not know this object. A timer slot can walk
 * through the screens by itself, one state per trigger, using the same property and the same kind
 * of dialog switch as the user's own touches.
 */
#include "TempixTempix.h"

#include "TempixDeviceClass.h"
#include "TempixScreens.h"
#include "vqclass.h"
#include "vqref.h"
#include "vqslot.h"

// Root and background share these bounds, the same 480 by 272 the settings and style screens take.
static constexpr XRect Screen = {{0, 0}, {480, 272}};

static XRef DeviceBackground() {
  return VqNewRefTo<TempixDeviceClass_OnGetCurrentBackground,
                    TempixDeviceClass_OnSetCurrentBackground>(TempixDevice());
}

// The first clock screen comes without a transition.
static void Init(TempixTempix _this) {
  // Presented rather than switched to, because there is no earlier dialog to replace.
  CoreGroup__PresentDialog(_this, TempixNewScreen(__vmt_TempixClockScreen),
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           XSlot{}, XSlot{}, 0);
  // Posted instead of called, so the background is first fetched from the device after
  // construction has finished, without waiting for a change of the property.
  VqPostSignal(VqNewSlot(_this, VqProc<TempixTempix_onUpdateBackground>),
               _this);
}

void TempixTempix__Init(TempixTempix _this, XObject aLink, XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TempixTempix;
  CorePropertyObserver__Init(&_this->PropertyObserver, _this, 0);
  TempixBackground__Init(&_this->Background, _this, 0);
  CoreTimer__Init(&_this->AutoDemoTimer, _this, 0);
  _this->VMT = &__vmt_TempixTempix;

  CoreRectView__OnSetBounds(_this, Screen);
  CoreRectView__OnSetBounds(&_this->Background, Screen);
  // Added before Init presents the clock screen, so that the background lies behind it.
  CoreGroup__Add(_this, &_this->Background, 0);

  CoreTimer__OnSetPeriod(&_this->AutoDemoTimer, TempixAutoDemoPeriod);
  CoreTimer__OnSetBegin(&_this->AutoDemoTimer, 0);
  _this->AutoDemoTimer.OnTrigger =
      VqNewSlot(_this, VqProc<TempixTempix_AutoDemoSlot>);

  // Set before the outlet is connected, so that an event raised by the connection already finds
  // its slot.
  _this->PropertyObserver.OnEvent =
      VqNewSlot(_this, VqProc<TempixTempix_onUpdateBackground>);
  CorePropertyObserver__OnSetOutlet(&_this->PropertyObserver,
                                    DeviceBackground());
  Init(_this);
}

void TempixTempix__ReInit(TempixTempix _this) {
  CoreGroup__ReInit(_this);
  CorePropertyObserver__ReInit(&_this->PropertyObserver);
  TempixBackground__ReInit(&_this->Background);
  CoreTimer__ReInit(&_this->AutoDemoTimer);
}

// The group's VMT is restored first and the base class finished last, with the members in between.
void TempixTempix__Done(TempixTempix _this) {
  _this->VMT = &__vmt_CoreGroup;
  CorePropertyObserver__Done(&_this->PropertyObserver);
  TempixBackground__Done(&_this->Background);
  CoreTimer__Done(&_this->AutoDemoTimer);
  CoreGroup__Done(_this);
}

// Reads the value afresh and ignores the sender, so it can serve both the observer and the posted
// signal; running twice merely sets the same value again.
void TempixTempix_onUpdateBackground(TempixTempix _this, XObject) {
  TempixBackground__OnSetCurrentBackground(
      &_this->Background,
      TempixDeviceClass__OnGetCurrentBackground(TempixDevice()));
}

// A round through the style, timer and settings screens and back, with a
// change of background on the way: one step every two seconds.
void TempixTempix_AutoDemoSlot(TempixTempix _this, XObject) {
  TempixDeviceClass device = TempixDevice();
  switch (_this->AutoState) {
  case 2:
    TempixSwitchScreen(_this, __vmt_TempixStyleScreen,
                       EffectsSlideDownCentered(), EffectsSlideUpCentered(),
                       EffectsSlideDownCentered());
    break;
  case 3:
    // Written to the device, not to the background, so the change takes the same path as a user's
    // choice. From 0 or 1 it goes to 2, from 2 to 1, so the value differs every time. The style
    // screen from state 2 is still showing.
    TempixDeviceClass__OnSetCurrentBackground(
        device, device->CurrentBackground == 2 ? 1 : 2);
    break;
  case 4:
    TempixSwitchScreen(_this, __vmt_TempixClockScreen,
                       EffectsSlideUpCentered());
    break;
  case 6:
    TempixSwitchScreen(_this, __vmt_TempixTimerScreen,
                       EffectsSlideLeftCentered(), EffectsSlideRightCentered(),
                       EffectsSlideLeftCentered());
    // The background moves along with the slide to the timer screen; state 7 moves it back on the
    // return.
    TempixBackground__ShiftLeft(&_this->Background);
    break;
  case 7:
    TempixSwitchScreen(_this, __vmt_TempixClockScreen,
                       EffectsSlideRightCentered());
    TempixBackground__ShiftRight(&_this->Background);
    break;
  case 8:
    TempixSwitchScreen(_this, __vmt_TempixSettingsScreen,
                       EffectsSlideUpCentered(), EffectsSlideDownCentered(),
                       EffectsSlideUpCentered());
    break;
  case 9:
    TempixSwitchScreen(_this, __vmt_TempixClockScreen,
                       EffectsSlideDownCentered());
    break;
  default: // 0, 1 and 5 rest
    break;
  }
  // Counts on after resting states too, then wraps to 0. TempixAutoDemoStates must be above 9 for
  // the last return to the clock to take place.
  _this->AutoState = (_this->AutoState + 1) % TempixAutoDemoStates;
}

// No entry of the group is overridden: the behaviour of this class hangs on slots, which are
// connected per object in Init.
constinit const XDescriptor<_vmt_TempixTempix> __vmt_TempixTempix =
    VqDerivedDescriptor<_vmt_TempixTempix>(
        __vmt_CoreGroup,
        VqClassHead<_obj_TempixTempix, _obj_CoreGroup>("Tempix::Tempix",
                                                       &__vmt_CoreGroup),
        VqProc<TempixTempix__Init>, VqProc<TempixTempix__ReInit>,
        VqProc<TempixTempix__Done>);
