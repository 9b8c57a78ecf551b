// Stand-in for the application's root class, until the class library
// provides it. It is a real class of the object runtime, so the main loop's
// root object is created, locked and collected as it will be.
#pragma once

#include "vqobject.h"

struct _obj_ApplicationApplication;
typedef _obj_ApplicationApplication* ApplicationApplication;

// No fields yet: the framework's root view will bring them.
struct _obj_ApplicationApplication : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

typedef _vmt_XObject _vmt_ApplicationApplication;

extern const XDescriptor<_vmt_ApplicationApplication>
    __vmt_ApplicationApplication;

void ApplicationApplication__Init(ApplicationApplication _this, XObject aLink,
                                  XHandle aArg);
void ApplicationApplication__ReInit(ApplicationApplication _this);
void ApplicationApplication__Done(ApplicationApplication _this);

// What the main loop creates at start-up: the root class and the size of
// the screen it is given.
extern const XClassInfo* const VqApplicationClass;
extern const XPoint VqScreenSize;
