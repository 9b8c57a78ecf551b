/*
 * Defines a root class that behaves as CoreRoot does, and the constants the main loop starts from.
 * The class pointers are set after CoreRoot's Init and handed back before its Done.
 */
#include "ApplicationApplication.h"

void ApplicationApplication__Init(ApplicationApplication _this, XObject aLink,
                                  XHandle aArg) {
  CoreRoot__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ApplicationApplication;
  _this->VMT = &__vmt_ApplicationApplication;
}

void ApplicationApplication__ReInit(ApplicationApplication _this) {
  CoreRoot__ReInit(_this);
}

void ApplicationApplication__Done(ApplicationApplication _this) {
  _this->VMT = &__vmt_CoreRoot;
  CoreRoot__Done(_this);
}

// The root's own procedures in every slot: nothing is overridden yet.
constinit const XDescriptor<_vmt_ApplicationApplication>
    __vmt_ApplicationApplication =
        VqDerivedDescriptor<_vmt_ApplicationApplication>(
            __vmt_CoreRoot,
            VqClassHead<_obj_ApplicationApplication, _obj_CoreRoot>(
                "Application::Application", &__vmt_CoreRoot),
            VqProc<ApplicationApplication__Init>,
            VqProc<ApplicationApplication__ReInit>,
            VqProc<ApplicationApplication__Done>);

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const is otherwise private to its source.
const XClassInfo* const VqApplicationClass = &__vmt_ApplicationApplication;
const XPoint VqScreenSize = {480, 272};
