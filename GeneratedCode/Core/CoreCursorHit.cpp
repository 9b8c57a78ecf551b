/*
 * Creates and fills hit-test results: Initialize stores its arguments unchanged and returns the
 * same object, so a caller can create, fill and return a hit in one expression.
 */
#include "CoreCursorHit.h"

void CoreCursorHit__Init(CoreCursorHit _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreCursorHit;
  _this->VMT = &__vmt_CoreCursorHit;
}

void CoreCursorHit__ReInit(CoreCursorHit _this) { XObject__ReInit(_this); }

void CoreCursorHit__Done(CoreCursorHit _this) {
  // The parent's table must be in place before the parent's Done runs on the object.
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

CoreCursorHit CoreCursorHit_Initialize(CoreCursorHit _this, CoreView aView,
                                       XInt32 aDeviation, XPoint aOffset) {
  _this->View = aView;
  _this->Deviation = aDeviation;
  _this->Offset = aOffset;
  return _this;
}

const XDescriptor<_vmt_CoreCursorHit> __vmt_CoreCursorHit = {
    VqClassHead<_obj_CoreCursorHit, _obj_XObject>("Core::CursorHit",
                                                  &__vmt_XObject),
    VqProc<CoreCursorHit__Init>,
    VqProc<CoreCursorHit__ReInit>,
    VqProc<CoreCursorHit__Done>,
    0};
