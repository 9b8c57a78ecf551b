/*
 * Builds the application's root object: the root part is initialised first, then the embedded
 * TempixTempix, which is sized to the screen and added to the root's list of views. Done takes the
 * two apart in reverse order. The class descriptor is derived from the root's, and a pointer to it
 * is exported as the class to create.
 */
#include "ApplicationApplication.h"

#include "vqclass.h"

const XPoint VqScreenSize = {480, 272};

static void Init(ApplicationApplication _this) {
  const XRect screen = {{0, 0}, VqScreenSize};
  CoreRectView__OnSetBounds(_this, screen);
  CoreRectView__OnSetBounds(&_this->TempixTempix, screen);
}

void ApplicationApplication__Init(ApplicationApplication _this, XObject aLink,
                                  XHandle aArg) {
  CoreRoot__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ApplicationApplication;
  TempixTempix__Init(&_this->TempixTempix, _this, 0);
  _this->VMT = &__vmt_ApplicationApplication;

  CoreRectView__OnSetBounds(&_this->TempixTempix, {{0, 0}, VqScreenSize});
  CoreGroup__Add(_this, &_this->TempixTempix, 0);
  Init(_this);
}

void ApplicationApplication__ReInit(ApplicationApplication _this) {
  CoreRoot__ReInit(_this);
  TempixTempix__ReInit(&_this->TempixTempix);
}

void ApplicationApplication__Done(ApplicationApplication _this) {
  // The root's table goes in before the embedded object is torn down, so calls made through the
  // table from here on reach the root's procedures.
  _this->VMT = &__vmt_CoreRoot;
  TempixTempix__Done(&_this->TempixTempix);
  CoreRoot__Done(_this);
}

// The root's own procedures in every slot: the application overrides none.
constinit const XDescriptor<_vmt_ApplicationApplication>
    __vmt_ApplicationApplication =
        VqDerivedDescriptor<_vmt_ApplicationApplication>(
            __vmt_CoreRoot,
            VqClassHead<_obj_ApplicationApplication, _obj_CoreRoot>(
                "Application::Application", &__vmt_CoreRoot),
            VqProc<ApplicationApplication__Init>,
            VqProc<ApplicationApplication__ReInit>,
            VqProc<ApplicationApplication__Done>);

const XClassInfo* const VqApplicationClass = &__vmt_ApplicationApplication;
