#include "ApplicationApplication.h"

void ApplicationApplication__Init(ApplicationApplication _this, XObject aLink,
                                  XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ApplicationApplication;
  _this->VMT = &__vmt_ApplicationApplication;
}

void ApplicationApplication__ReInit(ApplicationApplication _this) {
  XObject__ReInit(_this);
}

void ApplicationApplication__Done(ApplicationApplication _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

const XDescriptor<_vmt_ApplicationApplication> __vmt_ApplicationApplication = {
    VqClassHead<_obj_ApplicationApplication, _obj_XObject>(
        "Application::Application", &__vmt_XObject),
    VqProc<ApplicationApplication__Init>,
    VqProc<ApplicationApplication__ReInit>,
    VqProc<ApplicationApplication__Done>, 0};

const XClassInfo* const VqApplicationClass = &__vmt_ApplicationApplication;
const XPoint VqScreenSize = {480, 272};
