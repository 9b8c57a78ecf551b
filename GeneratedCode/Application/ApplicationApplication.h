// The root object the main loop creates, locks and drives: a root view
// with the application group in it.
#pragma once

#include "CoreRoot.h"
#include "TempixTempix.h"

struct _obj_ApplicationApplication;
typedef _obj_ApplicationApplication* ApplicationApplication;

struct _obj_ApplicationApplication : _obj_CoreRoot {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_TempixTempix TempixTempix;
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
