// An invisible quadrilateral that takes touches: press, hold, drag,
// release, enter and leave, counted taps within a strike range, gestures
// that need several fingers, and the hand-over of its finger to another
// handler on a wipe, a long press or a press elsewhere.
#pragma once

#include "CoreQuadView.h"

struct _obj_CoreSimpleTouchHandler : _obj_CoreQuadView {
  XSection _Objects;
  XSection _Slots;
  XSlot OnDrag;
  XSlot OnLeave;
  XSlot OnEnter;
  XSlot OnHold;
  XSlot OnRelease;
  XSlot OnPress;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XSet stateRetargetReason; // why a pending hand-over gives the finger away
  XUInt32 state;            // gesture state word (CoreTouchGesture.h)
  XInt32 Finger;            // of the last event
  XUInt32 Time;             // ms, of the last event
  XInt32 StrikeCount;
  XInt32 HoldPeriod;        // ms the finger has been held
  XPoint Offset;            // movement of the last drag, else (0, 0)
  XPoint HittingPos;        // owner's coordinates
  XPoint CurrentPos;        // owner's coordinates
  XInt32 RetargetDelay;     // ms of holding before LongPress applies
  XInt32 RetargetOffset;    // pixels of movement before a wipe applies
  XSet RetargetCondition;   // CoreRetargetReason flags
  XInt32 NoOfFingers;       // down together before the gesture starts
  XInt32 LimitToFinger;     // -1: any finger
  XInt32 MaxStrikeCount;
  XInt32 MinStrikeCount;
  XBool EnableMultiTouch;   // every finger on its own, no gesture word
  XBool Down;
  XBool Inside;
  XBool AutoDeflected;      // the last press or release was a hand-over
};

typedef _vmt_CoreQuadView _vmt_CoreSimpleTouchHandler;

extern const XDescriptor<_vmt_CoreSimpleTouchHandler>
    __vmt_CoreSimpleTouchHandler;

void CoreSimpleTouchHandler__Init(CoreSimpleTouchHandler _this, XObject aLink,
                                  XHandle aArg);
void CoreSimpleTouchHandler__ReInit(CoreSimpleTouchHandler _this);
void CoreSimpleTouchHandler__Done(CoreSimpleTouchHandler _this);

// Overrides.
XObject CoreSimpleTouchHandler_HandleEvent(CoreSimpleTouchHandler _this,
                                           CoreEvent aEvent);
CoreCursorHit CoreSimpleTouchHandler_CursorHitTest(
    CoreSimpleTouchHandler _this, XRect aArea, XInt32 aFinger,
    XInt32 aStrikeCount, CoreView aDedicatedView, XSet aRetargetReason);

// Properties with side effects; the others are plain fields.
void CoreSimpleTouchHandler_OnSetEnabled(CoreSimpleTouchHandler _this,
                                         XBool value);
XBool CoreSimpleTouchHandler_OnGetEnabled(CoreSimpleTouchHandler _this);
void CoreSimpleTouchHandler_OnSetRetargetOffset(CoreSimpleTouchHandler _this,
                                                XInt32 value);
void CoreSimpleTouchHandler_OnSetMaxStrikeCount(CoreSimpleTouchHandler _this,
                                                XInt32 value);

inline void CoreSimpleTouchHandler__OnSetEnabled(CoreSimpleTouchHandler _this,
                                                 XBool value) {
  CoreSimpleTouchHandler_OnSetEnabled(_this, value);
}
inline XBool CoreSimpleTouchHandler__OnGetEnabled(
    CoreSimpleTouchHandler _this) {
  return CoreSimpleTouchHandler_OnGetEnabled(_this);
}
inline void CoreSimpleTouchHandler__OnSetRetargetOffset(
    CoreSimpleTouchHandler _this, XInt32 value) {
  CoreSimpleTouchHandler_OnSetRetargetOffset(_this, value);
}
inline void CoreSimpleTouchHandler__OnSetMaxStrikeCount(
    CoreSimpleTouchHandler _this, XInt32 value) {
  CoreSimpleTouchHandler_OnSetMaxStrikeCount(_this, value);
}
