/*
 * Ties an object to the resource descriptor passed as aArg: Init registers it and Done deregisters
 * it, the stored handle marking that a registration exists. An object created with aArg 0 is not
 * registered, so Done leaves the registry alone.
 */
#include "CoreResource.h"

#include "vqresource.h"

void CoreResource__Init(CoreResource _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreResource;
  _this->VMT = &__vmt_CoreResource;
  if (aArg) {
    VqRegisterResource(_this, reinterpret_cast<const void*>(aArg));
    _this->resource = aArg;
  }
}

void CoreResource__ReInit(CoreResource _this) {
  XObject__ReInit(_this);
}

void CoreResource__Done(CoreResource _this) {
  if (_this->resource) {
    VqDeregisterResource(_this);
    _this->resource = 0;
  }
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

const XDescriptor<_vmt_CoreResource> __vmt_CoreResource = {
    VqClassHead<_obj_CoreResource, _obj_XObject>("Core::Resource",
                                                 &__vmt_XObject),
    VqProc<CoreResource__Init>, VqProc<CoreResource__ReInit>,
    VqProc<CoreResource__Done>, 0};
