// The modal group the root confines input to. Nothing in this system
// creates one; the root only reads its group.
#pragma once

#include "CoreTypes.h"

struct _obj_CoreModalContext : _obj_XObject {
  XSection _Objects;
  CoreGroup group;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

typedef _vmt_XObject _vmt_CoreModalContext;

extern const XDescriptor<_vmt_CoreModalContext> __vmt_CoreModalContext;

void CoreModalContext__Init(CoreModalContext _this, XObject aLink,
                            XHandle aArg);
void CoreModalContext__ReInit(CoreModalContext _this);
void CoreModalContext__Done(CoreModalContext _this);
