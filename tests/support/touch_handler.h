// A rectangle that takes touches, for tests of the root's dispatch: it
// accepts a touch area that meets its bounds (a direct hit when the area's
// centre lies inside, else a near miss by the squared distance), refuses
// the retarget reasons of its Refused set, writes every event it gets into
// the handled-events log, and on its first drag either hands the finger to
// DeflectTo or asks the root to retarget it with RetargetReason.
#pragma once

#include <string>
#include <vector>

#include "CoreRectView.h"

struct _obj_TestHandler;
typedef _obj_TestHandler* TestHandler;

struct _obj_TestHandler : _obj_CoreRectView {
  XSection _Objects;
  CoreView DeflectTo;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Id;           // names the handler in the log
  XSet Refused;        // retarget reasons it does not take a finger for
  XSet RetargetReason; // 0: no retargeting
  XBool HandedOver;    // its first drag has handed the finger on
};

typedef _vmt_CoreRectView _vmt_TestHandler;
extern const XDescriptor<_vmt_TestHandler> __vmt_TestHandler;

void TestHandler__Init(TestHandler _this, XObject aLink, XHandle aArg);
void TestHandler__ReInit(TestHandler _this);
void TestHandler__Done(TestHandler _this);
XObject TestHandler_HandleEvent(TestHandler _this, CoreEvent aEvent);
CoreCursorHit TestHandler_CursorHitTest(TestHandler _this, XRect aArea,
                                        XInt32 aFinger, XInt32 aStrikeCount,
                                        CoreView aDedicatedView,
                                        XSet aRetargetReason);

// A touchable, enabled handler with the given bounds.
TestHandler NewTestHandler(XInt32 aId, XRect aBounds);

// One event as a handler got it.
struct HandledEvent {
  enum Kind { Press, Hold, Release, Drag, Grab, Ungrab };
  int Handler;
  Kind What;
  int Finger;
  int StrikeCount;
  int HoldPeriod;
  XPoint CurrentPos;  // cursor and drag events, hit offset included
  XPoint HittingPos;  // cursor and drag events
  XPoint Offset;      // drag events
  XPoint GlobalPos;   // GlobalCurrentPos
  bool AutoDeflected; // cursor and grab events
  int Target;         // grab events: the Id of the target, or -1
};

// The log of every TestHandler, oldest first.
std::vector<HandledEvent>& HandledEvents();

// "Press", "Drag", ... for messages.
std::string KindName(HandledEvent::Kind aKind);
