// Stand-in for the application's root class and the canvas the main loop
// draws into, until the class library provides both. They are real classes
// of the object runtime, so the main loop's root object and its canvas per
// frame are created, locked and collected as they will be.
#pragma once

#include "vqobject.h"

struct _obj_ApplicationApplication;
struct _obj_GraphicsCanvas;
typedef _obj_ApplicationApplication* ApplicationApplication;
typedef _obj_GraphicsCanvas* GraphicsCanvas;

// No fields yet: the framework's root view will bring them.
struct _obj_ApplicationApplication : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

// The bitmap the main loop attaches for one frame.
struct _obj_GraphicsCanvas : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XHandle bitmap;
};

typedef _vmt_XObject _vmt_ApplicationApplication;
typedef _vmt_XObject _vmt_GraphicsCanvas;

extern const XDescriptor<_vmt_ApplicationApplication>
    __vmt_ApplicationApplication;
extern const XDescriptor<_vmt_GraphicsCanvas> __vmt_GraphicsCanvas;

void ApplicationApplication__Init(ApplicationApplication _this, XObject aLink,
                                  XHandle aArg);
void ApplicationApplication__ReInit(ApplicationApplication _this);
void ApplicationApplication__Done(ApplicationApplication _this);

void GraphicsCanvas__Init(GraphicsCanvas _this, XObject aLink, XHandle aArg);
void GraphicsCanvas__ReInit(GraphicsCanvas _this);
void GraphicsCanvas__Done(GraphicsCanvas _this);

// What the main loop creates at start-up: the root class and the size of
// the screen it is given.
extern const XClassInfo* const VqApplicationClass;
extern const XPoint VqScreenSize;
