// Stand-in for the application's root class, until the clock application
// provides it: a root view with nothing in it yet, created, locked, driven
// and drawn by the main loop as the real one will be.
#pragma once

#include "CoreRoot.h"

struct _obj_ApplicationApplication;
typedef _obj_ApplicationApplication* ApplicationApplication;

struct _obj_ApplicationApplication : _obj_CoreRoot {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

typedef _vmt_CoreRoot _vmt_ApplicationApplication;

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
