// The base of the resource objects: an object that stands for one
// compiled-in resource and is registered with the runtime under it, so that
// the registry hands out the same object while it lives.
#pragma once

#include "vqobject.h"

struct _obj_CoreResource;
typedef _obj_CoreResource* CoreResource;

struct _obj_CoreResource : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XHandle resource; // the resource descriptor, or 0
};

typedef _vmt_XObject _vmt_CoreResource;

extern const XDescriptor<_vmt_CoreResource> __vmt_CoreResource;

// aArg is the resource descriptor the registry creates the object for.
void CoreResource__Init(CoreResource _this, XObject aLink, XHandle aArg);
void CoreResource__ReInit(CoreResource _this);
void CoreResource__Done(CoreResource _this);
