// An invisible rectangle that turns drags into a slide position, Offset,
// within MinOffset..MaxOffset: dragging moves it (past the limits by half
// the overshoot with the rubber band), a release flings it on with
// friction to a snap point, and an overshoot returns along an elastic
// curve. Lists and pickers move their content by Offset.
#pragma once

#include "CoreRectView.h"

struct _obj_CoreSlideTouchHandler : _obj_CoreRectView {
  XSection _Objects;
  CoreTimer timer; // the shared effect timer while an animation runs
  XSection _Slots;
  // For a connected list: signalled before the public slot for a slide
  // and an end, after it for a start.
  XSlot privateOnStart;
  XSlot privateOnEnd;
  XSlot privateOnSlide;
  XSlot OnSlide;
  XSlot OnEnd;
  XSlot OnStart;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XSet stateRetargetReason;
  XUInt32 state;       // gesture state word (CoreTouchGesture.h)
  XInt32 activeFinger; // the finger followed
  XFloat frictFactor;  // deceleration, pixels/s²: Friction × 10000
  XUInt32 refTime;     // ms of the last speed sample
  XPoint initOffset;   // Offset when the finger went down
  // The vertical animation: target, pixels/s², pixels/s, start position,
  // start time in ms.
  XInt32 endY;
  XFloat accelerationY;
  XFloat speedY;
  XFloat startY;
  XUInt32 startTimeY;
  // The horizontal animation, the same.
  XInt32 endX;
  XFloat accelerationX;
  XFloat speedX;
  XFloat startX;
  XUInt32 startTimeX;
  XPoint HittingPos;
  XPoint Delta; // last change of Offset
  XInt32 NoOfFingers;
  XInt32 LimitToFinger;
  XPoint MaxOffset;
  XPoint MinOffset;
  XPoint Offset;
  XPoint SnapLast;  // snap zone at the minimum
  XPoint SnapNext;  // snap grid spacing; below 2 no grid
  XPoint SnapFirst; // snap zone at the maximum
  XFloat RubberBandEffectElasticity; // exponent of the return curve
  XInt32 RubberBandEffectDuration;   // ms
  XInt32 RetargetDelay;
  XInt32 RetargetOffset;
  XSet RetargetCondition;
  XInt32 ResetSpace; // a release this near the press stops; -1: off
  XInt32 ResetDelay; // ms of rest that stop the momentum
  XFloat SpeedLimit; // pixels/s, 0: none
  XFloat Friction;   // 0..1
  XBool RubberBandScrolling;
  XBool SlideVert;
  XBool SlideHorz;
  XBool Sliding; // between OnStart and OnEnd
  XBool parkingX; // rubber-band return running on the axis
  XBool parkingY;
  XBool active;   // a finger is down on the handler
};

typedef _vmt_CoreRectView _vmt_CoreSlideTouchHandler;

extern const XDescriptor<_vmt_CoreSlideTouchHandler>
    __vmt_CoreSlideTouchHandler;

void CoreSlideTouchHandler__Init(CoreSlideTouchHandler _this, XObject aLink,
                                 XHandle aArg);
void CoreSlideTouchHandler__ReInit(CoreSlideTouchHandler _this);
void CoreSlideTouchHandler__Done(CoreSlideTouchHandler _this);

// Overrides.
XObject CoreSlideTouchHandler_HandleEvent(CoreSlideTouchHandler _this,
                                          CoreEvent aEvent);
CoreCursorHit CoreSlideTouchHandler_CursorHitTest(
    CoreSlideTouchHandler _this, XRect aArea, XInt32 aFinger,
    XInt32 aStrikeCount, CoreView aDedicatedView, XSet aRetargetReason);

// Properties with side effects; the others are plain fields.
void CoreSlideTouchHandler_OnSetFriction(CoreSlideTouchHandler _this,
                                         XFloat value);
void CoreSlideTouchHandler_OnSetSnapNext(CoreSlideTouchHandler _this,
                                         XPoint value);

// Slot of the shared effect timer: one step of the animation.
void CoreSlideTouchHandler_timerSlot(CoreSlideTouchHandler _this,
                                     XObject sender);

inline void CoreSlideTouchHandler__OnSetFriction(CoreSlideTouchHandler _this,
                                                 XFloat value) {
  CoreSlideTouchHandler_OnSetFriction(_this, value);
}
inline void CoreSlideTouchHandler__OnSetSnapNext(CoreSlideTouchHandler _this,
                                                 XPoint value) {
  CoreSlideTouchHandler_OnSetSnapNext(_this, value);
}
