// What the stand-in screens share until the real settings, timer and style
// screens land (then this folder goes): an empty screen that a press
// anywhere takes back to a new clock screen, as the real screen's way back
// does. Each stand-in is one source file here; it drops out of the build by
// itself once GeneratedCode/Tempix has a source of the same name.
#pragma once

#include "CoreSimpleTouchHandler.h"
#include "TempixScreens.h"
#include "vqclass.h"
#include "vqslot.h"

struct _obj_StandInScreen : _obj_CoreGroup {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_CoreSimpleTouchHandler TouchHandler; // the whole screen
  XSection _Strings;
  XSection _Others;
};
typedef _obj_StandInScreen* StandInScreen;

// The way back of one screen: the transition the clock comes in with.
typedef EffectsTransition (*StandInWayBack)();

template <StandInWayBack WayBack>
void StandInScreen_onDismiss(StandInScreen _this, XObject) {
  CoreGroup owner = _this->Owner;
  if (!owner || !CoreGroup__IsDialog(_this, 0)) return;
  TempixSwitchScreen(owner, __vmt_TempixClockScreen, WayBack());
}

template <const XDescriptor<_vmt_CoreGroup>& Class, StandInWayBack WayBack>
void StandInScreen__Init(StandInScreen _this, XObject aLink, XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &Class;
  CoreSimpleTouchHandler__Init(&_this->TouchHandler, _this, 0);
  _this->VMT = &Class;

  const XRect screen = {{0, 0}, {480, 272}};
  CoreRectView__OnSetBounds(_this, screen);
  CoreSimpleTouchHandler handler = &_this->TouchHandler;
  CoreQuadView__OnSetPoint1(handler, screen.Point1);
  CoreQuadView__OnSetPoint2(handler, {screen.Point2.X, 0});
  CoreQuadView__OnSetPoint3(handler, screen.Point2);
  CoreQuadView__OnSetPoint4(handler, {0, screen.Point2.Y});
  handler->OnPress = VqNewSlot(_this, VqProc<StandInScreen_onDismiss<WayBack>>);
  CoreGroup__Add(_this, handler, 0);
}

inline void StandInScreen__ReInit(StandInScreen _this) {
  CoreGroup__ReInit(_this);
  CoreSimpleTouchHandler__ReInit(&_this->TouchHandler);
}

inline void StandInScreen__Done(StandInScreen _this) {
  _this->VMT = &__vmt_CoreGroup;
  CoreSimpleTouchHandler__Done(&_this->TouchHandler);
  CoreGroup__Done(_this);
}

// The descriptor of a stand-in: the group's own procedures in every slot.
template <const XDescriptor<_vmt_CoreGroup>& Class, StandInWayBack WayBack>
constexpr XDescriptor<_vmt_CoreGroup> StandInDescriptor(const char* aName) {
  return VqDerivedDescriptor<_vmt_CoreGroup>(
      __vmt_CoreGroup,
      VqClassHead<_obj_StandInScreen, _obj_CoreGroup>(aName, &__vmt_CoreGroup),
      VqProc<StandInScreen__Init<Class, WayBack>>,
      VqProc<StandInScreen__ReInit>, VqProc<StandInScreen__Done>);
}
