// Signals a slot whenever a given property of another object is notified as
// changed.
#pragma once

#include "CoreTypes.h"

struct _obj_CorePropertyObserver : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  // Signalled by onEvent with this observer as the argument, not the object that sent the
  // notification.
  XSlot OnEvent;
  XSection _Refs;
  XRef Outlet; // the observed property
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // Init sets it to 1. OnSetOutlet reads it at the moment of the call: with 0 the new reference is
  // still stored, but nothing is detached or attached.
  XBool Enabled;
};

typedef _vmt_XObject _vmt_CorePropertyObserver;

extern const XDescriptor<_vmt_CorePropertyObserver> __vmt_CorePropertyObserver;

void CorePropertyObserver__Init(CorePropertyObserver _this, XObject aLink,
                                XHandle aArg);
void CorePropertyObserver__ReInit(CorePropertyObserver _this);
void CorePropertyObserver__Done(CorePropertyObserver _this);

void CorePropertyObserver_OnSetOutlet(CorePropertyObserver _this, XRef value);
void CorePropertyObserver_onEvent(CorePropertyObserver _this, XObject sender);

inline void CorePropertyObserver__OnSetOutlet(CorePropertyObserver _this,
                                              XRef value) {
  CorePropertyObserver_OnSetOutlet(_this, value);
}
