/*
 * Keeps an observer attached to the property reference in Outlet and passes its notifications on
 * as a signal on OnEvent. OnSetOutlet detaches from the old reference and attaches to the new one,
 * both times with a slot built by EventSlot from the same object and method, so both calls name
 * the same receiver. Enabled decides whether these two steps happen at all.
 */
#include "CorePropertyObserver.h"

#include "vqref.h"
#include "vqslot.h"

void CorePropertyObserver__Init(CorePropertyObserver _this, XObject aLink,
                                XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CorePropertyObserver;
  _this->VMT = &__vmt_CorePropertyObserver;
  _this->Enabled = 1;
}

void CorePropertyObserver__ReInit(CorePropertyObserver _this) {
  XObject__ReInit(_this);
}

void CorePropertyObserver__Done(CorePropertyObserver _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

static XSlot EventSlot(CorePropertyObserver _this) {
  return VqNewSlot(_this, VqProc<CorePropertyObserver_onEvent>);
}

void CorePropertyObserver_OnSetOutlet(CorePropertyObserver _this,
                                      XRef value) {
  if (!VqCompRef(value, _this->Outlet))
    return;
  // Detaching has to come before the store below, as it needs the old reference.
  if (_this->Outlet.Object && _this->Enabled)
    VqDetachRefObserver(EventSlot(_this), _this->Outlet, 0);
  _this->Outlet = value;
  if (value.Object && _this->Enabled)
    VqAttachRefObserver(EventSlot(_this), value, 0);
}

void CorePropertyObserver_onEvent(CorePropertyObserver _this, XObject) {
  VqSignal(_this->OnEvent, _this);
}

// _GCInfo 16, 16, 24, 36, 36, 36
const XDescriptor<_vmt_CorePropertyObserver> __vmt_CorePropertyObserver = {
    VqClassHead<_obj_CorePropertyObserver, _obj_XObject>(
        "Core::PropertyObserver", &__vmt_XObject),
    VqProc<CorePropertyObserver__Init>,
    VqProc<CorePropertyObserver__ReInit>,
    VqProc<CorePropertyObserver__Done>,
    0};
