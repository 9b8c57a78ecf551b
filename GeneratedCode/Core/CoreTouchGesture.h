// The gesture state word of the simple, slide and rotate touch handlers
// and the steps they share: refusing a finger in the hit test, accounting
// for each finger's press, hold, drag and release, and handing the finger
// over on a long press, a wipe or a press elsewhere. The three classes
// name their fields alike, so the steps take any of them.
#pragma once

#include <bit>

#include "CoreCursorHit.h"
#include "CoreEvent.h"
#include "CoreGroup.h"
#include "CoreRoot.h"
#include "vqrect.h"

// Bits of the state word.
enum : XUInt32 {
  CoreGestureFingersDown = 0x00000FFF, // bit f: finger f is down
  CoreGestureFingers = 0x00FFF000,     // bit 12 + f: f drives the gesture
  CoreGestureStarted = 1u << 24,
  CoreGestureEnding = 1u << 25,
  CoreGestureHandOver = 1u << 26, // with stateRetargetReason
  CoreGestureKept = 0xE0000000,   // survive a reset while fingers are down
  CoreGestureNotRunning = 0xFE000000
};

constexpr XInt32 CoreGestureMaxFingers = 12;

// How long the other fingers of a gesture may take to come down, in ms.
constexpr XInt32 CoreGestureGatherPeriod = 50;

// The defaults the three handlers share: an invisible view that takes
// touches, kept at its owner's top-left corner, one finger of any number,
// a wipe after 8 pixels and a long press after a second.
template <typename Handler>
void CoreGesture_initDefaults(Handler _this) {
  _this->viewState = CoreViewStateVisible | CoreViewStateAlphaBlended |
                     CoreViewStateTouchable | CoreViewStateEnabled |
                     CoreViewStateFastReshape;
  _this->Layout = CoreLayoutAlignToLeft | CoreLayoutAlignToTop;
  _this->RetargetDelay = 1000;
  _this->RetargetOffset = 8;
  _this->NoOfFingers = 1;
  _this->LimitToFinger = -1;
}

// What the handler does with a cursor or drag event after the accounting.
enum class CoreGestureStep { Ignore, Deliver, DeliverRelease };

// The hit test's refusals before the geometry: another dedicated view, a
// finger the handler is limited against, a gesture that is ending, handing
// over or driven by other fingers, and a reason the handler gives fingers
// away for.
template <typename Handler>
bool CoreGesture_refuses(Handler _this, XInt32 aFinger,
                         CoreView aDedicatedView, XSet aRetargetReason,
                         bool aWithStateWord) {
  if (aDedicatedView && aDedicatedView != _this) return true;
  if (_this->LimitToFinger >= 0 &&
      (_this->NoOfFingers > 1 || aFinger != _this->LimitToFinger))
    return true;
  const XUInt32 state = _this->state;
  if (aWithStateWord) {
    if (state & CoreGestureNotRunning) return true;
    const bool ownFinger = aFinger >= 0 && aFinger < CoreGestureMaxFingers &&
                           (state & (1u << (12 + aFinger)));
    if ((state & CoreGestureStarted) && !ownFinger) return true;
  }
  return (aRetargetReason & _this->RetargetCondition) != 0;
}

// The rectangular hit: how far the centre of aArea misses its part inside
// aExtent; null when they do not meet.
CoreCursorHit CoreGesture_rectHit(CoreView aView, XRect aArea, XRect aExtent);

inline bool CoreGesture_isRunning(XUInt32 aState) {
  return (aState & CoreGestureStarted) && !(aState & CoreGestureNotRunning);
}

// The word after a delivered release: the fingers still down keep their
// bits and the kept bits, the gesture is over.
inline XUInt32 CoreGesture_afterRelease(XUInt32 aState) {
  if (!(aState & CoreGestureFingersDown)) return 0;
  return aState & (CoreGestureFingersDown | CoreGestureKept);
}

// Accounts for one cursor event (press, hold or release) of its finger and
// says whether to deliver it. A hold may hand the finger over, which
// re-enters the handler with the finger's release first.
template <typename Handler>
CoreGestureStep CoreGesture_accountCursor(Handler _this,
                                          CoreCursorEvent aEvent) {
  const XInt32 f = aEvent->Finger;
  if (f < 0 || f >= CoreGestureMaxFingers) return CoreGestureStep::Ignore;
  const XUInt32 down = 1u << f;
  const XUInt32 drives = 1u << (12 + f);

  if (aEvent->Down && aEvent->HoldPeriod == 0) {
    _this->state |= down;
    if (std::popcount(_this->state & CoreGestureFingersDown) ==
        _this->NoOfFingers)
      _this->state |= drives | CoreGestureStarted;
  } else if (aEvent->Down) {
    if (aEvent->HoldPeriod > CoreGestureGatherPeriod &&
        !(_this->state & CoreGestureStarted))
      _this->state |= CoreGestureHandOver;
    if (_this->state & CoreGestureHandOver)
      if (CoreRoot root = CoreView__GetRoot(_this))
        CoreRoot__RetargetCursorWithReason(root, nullptr, nullptr,
                                           _this->stateRetargetReason);
    const XUInt32 ending = CoreGestureStarted | CoreGestureEnding;
    if ((_this->state & drives) && (_this->state & ending) == ending) {
      _this->state = CoreGesture_afterRelease(_this->state);
      return CoreGestureStep::DeliverRelease;
    }
  } else {
    _this->state = (_this->state & ~down) | CoreGestureEnding;
    if (aEvent->AutoDeflected) _this->state |= CoreGestureHandOver;
    if (!(_this->state & CoreGestureFingersDown))
      _this->stateRetargetReason = 0;
    if (!(_this->state & (CoreGestureFingersDown | CoreGestureFingers)))
      _this->state = 0;
    if (!(_this->state & drives) || !(_this->state & CoreGestureStarted))
      return CoreGestureStep::Ignore;
    _this->state = CoreGesture_afterRelease(_this->state);
    return CoreGestureStep::DeliverRelease;
  }

  if (!(_this->state & drives) || !CoreGesture_isRunning(_this->state))
    return CoreGestureStep::Ignore;
  return CoreGestureStep::Deliver;
}

// A drag is delivered only for the finger that drives a running gesture.
template <typename Handler>
CoreGestureStep CoreGesture_accountDrag(Handler _this, CoreDragEvent aEvent) {
  const XInt32 f = aEvent->Finger;
  if (f < 0 || f >= CoreGestureMaxFingers) return CoreGestureStep::Ignore;
  const bool drives = _this->state & (1u << (12 + f));
  return drives && CoreGesture_isRunning(_this->state)
             ? CoreGestureStep::Deliver
             : CoreGestureStep::Ignore;
}

// The wipe a drag from aHitting to aCurrent (root coordinates) makes, among
// those of aCondition; a later direction replaces an earlier one.
XSet CoreGesture_wipe(XPoint aHitting, XPoint aCurrent, XInt32 aOffset,
                      XSet aCondition);

// After a delivered event: a long press or a wipe the handler's condition
// names asks the root to give its finger to another handler.
template <typename Handler>
void CoreGesture_testHandOver(Handler _this, CoreCursorEvent aCursor,
                              CoreDragEvent aDrag) {
  const XSet condition = _this->RetargetCondition;
  if (!condition) return;
  XSet reason = 0;
  if (aCursor && aCursor->Down && aCursor->HoldPeriod > 0 &&
      aCursor->HoldPeriod >= _this->RetargetDelay)
    reason = condition & CoreRetargetReasonLongPress;
  if (aDrag)
    reason = CoreGesture_wipe(aDrag->GlobalHittingPos, aDrag->GlobalCurrentPos,
                              _this->RetargetOffset, condition);
  if (!reason) return;
  _this->stateRetargetReason = reason;
  if (CoreRoot root = CoreView__GetRoot(_this))
    CoreRoot__RetargetCursorWithReason(root, nullptr, _this, reason);
}

// A press of another handler's finger inside aArea (the owner's
// coordinates) while this handler's gesture runs: the finger is handed
// over at its next hold. True when the hand-over was noted.
template <typename Handler>
bool CoreGesture_noteForeignPress(Handler _this, CoreCursorGrabEvent aGrab,
                                  XRect aArea) {
  if (!(_this->RetargetCondition & CoreRetargetReasonForeignPress)) return false;
  if (!_this->state || (_this->state & CoreGestureNotRunning)) return false;
  if (!aGrab->Down || aGrab->Target == _this || !_this->Owner) return false;
  const XPoint pos =
      CoreGroup__LocalPosition(_this->Owner, aGrab->GlobalCurrentPos);
  if (!VqIsPointInRect(aArea, pos)) return false;
  _this->stateRetargetReason = CoreRetargetReasonForeignPress;
  _this->state |= CoreGestureHandOver;
  return true;
}
