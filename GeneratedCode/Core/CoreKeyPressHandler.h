// A filter on the key events offered to the group it is embedded in: it
// takes the keys its Filter names and reports press, repeat and release.
#pragma once

#include "CoreTypes.h"
#include "vqclass.h"

struct _obj_CoreKeyPressHandler : _obj_XObject {
  XSection _Objects;
  CoreKeyPressHandler next; // the group's handler created before this one
  XSection _Slots;
  XSlot OnRelease;
  XSlot OnPress;
  XSlot OnHold;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 pressCounter;    // presses of the key held now
  XUInt32 Time;
  XInt32 RepetitionCount; // repeats before the current event
  XEnum Filter;           // a key code or a category of CoreKeyEvent_IsCode
  XEnum Code;
  XChar CharCode;
  XBool Enabled;
  XBool Down;
  XBool Repetition;
  XBool Continue;         // set by a slot: offer the event to the next handler
};

typedef _vmt_XObject _vmt_CoreKeyPressHandler;

extern const XDescriptor<_vmt_CoreKeyPressHandler> __vmt_CoreKeyPressHandler;

// aLink is the group the handler is embedded in; anything else halts.
void CoreKeyPressHandler__Init(CoreKeyPressHandler _this, XObject aLink,
                               XHandle aArg);
void CoreKeyPressHandler__ReInit(CoreKeyPressHandler _this);
void CoreKeyPressHandler__Done(CoreKeyPressHandler _this);

// True when the handler took the event; called by its group.
XBool CoreKeyPressHandler_HandleEvent(CoreKeyPressHandler _this,
                                      CoreEvent aEvent);

inline XBool CoreKeyPressHandler__HandleEvent(CoreKeyPressHandler _this,
                                              CoreEvent aEvent) {
  return CoreKeyPressHandler_HandleEvent(_this, aEvent);
}
