/*
 * Supplies only the life cycle and class descriptor of a dialog stack entry; no function here
 * fills its fields, so code that creates an entry has to set the group, the next entry and the
 * transitions itself.
 */
#include "CoreDialogContext.h"

void CoreDialogContext__Init(CoreDialogContext _this, XObject aLink,
                             XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreDialogContext;
  _this->VMT = &__vmt_CoreDialogContext;
}

void CoreDialogContext__ReInit(CoreDialogContext _this) {
  XObject__ReInit(_this);
}

void CoreDialogContext__Done(CoreDialogContext _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

// _GCInfo 16, 40, 40, 40, 40, 40
const XDescriptor<_vmt_CoreDialogContext> __vmt_CoreDialogContext = {
    VqClassHead<_obj_CoreDialogContext, _obj_XObject>("Core::DialogContext",
                                                      &__vmt_XObject),
    VqProc<CoreDialogContext__Init>,
    VqProc<CoreDialogContext__ReInit>,
    VqProc<CoreDialogContext__Done>,
    0};
