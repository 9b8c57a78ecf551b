/*
 * Ties an object that holds one group reference into the class system, adding nothing to the
 * construction and destruction of XObject but the switch of the class tables.
 */
#include "CoreModalContext.h"

void CoreModalContext__Init(CoreModalContext _this, XObject aLink,
                            XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreModalContext;
  _this->VMT = &__vmt_CoreModalContext;
}

void CoreModalContext__ReInit(CoreModalContext _this) {
  XObject__ReInit(_this);
}

void CoreModalContext__Done(CoreModalContext _this) {
  // Set first, so that XObject__Done runs on a plain XObject.
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

const XDescriptor<_vmt_CoreModalContext> __vmt_CoreModalContext = {
    VqClassHead<_obj_CoreModalContext, _obj_XObject>("Core::ModalContext",
                                                     &__vmt_XObject),
    VqProc<CoreModalContext__Init>,
    VqProc<CoreModalContext__ReInit>,
    VqProc<CoreModalContext__Done>,
    0};
