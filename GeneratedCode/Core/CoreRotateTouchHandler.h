// An invisible rectangle that follows the angle of its finger around the
// rectangle's centre, counter-clockwise on screen from the right.
#pragma once

#include "CoreRectView.h"

struct _obj_CoreRotateTouchHandler : _obj_CoreRectView {
  XSection _Objects;
  XSection _Slots;
  XSlot OnRotate;
  XSlot OnEnd;
  XSlot OnStart;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XSet stateRetargetReason;
  XUInt32 state;          // gesture state word (CoreTouchGesture.h)
  XInt32 Radius;          // distance of the finger from the centre
  XPoint HittingPos;
  XInt32 Delta;           // last change of Angle, -180..180 degrees
  XInt32 Relative;        // change of Angle since the press
  XInt32 Angle;           // degrees, 0..359
  XInt32 RetargetDelay;
  XInt32 RetargetOffset;
  XSet RetargetCondition;
  XInt32 NoOfFingers;
  XInt32 LimitToFinger;
  XBool Down;
  XBool Inside;
  XBool AutoDeflected;
};

typedef _vmt_CoreRectView _vmt_CoreRotateTouchHandler;

extern const XDescriptor<_vmt_CoreRotateTouchHandler>
    __vmt_CoreRotateTouchHandler;

void CoreRotateTouchHandler__Init(CoreRotateTouchHandler _this, XObject aLink,
                                  XHandle aArg);
void CoreRotateTouchHandler__ReInit(CoreRotateTouchHandler _this);
void CoreRotateTouchHandler__Done(CoreRotateTouchHandler _this);

// Overrides.
XObject CoreRotateTouchHandler_HandleEvent(CoreRotateTouchHandler _this,
                                           CoreEvent aEvent);
CoreCursorHit CoreRotateTouchHandler_CursorHitTest(
    CoreRotateTouchHandler _this, XRect aArea, XInt32 aFinger,
    XInt32 aStrikeCount, CoreView aDedicatedView, XSet aRetargetReason);
