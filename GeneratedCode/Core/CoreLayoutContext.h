// The geometry a view had, and the area it was measured against, when
// automatic layout first needed it; later arrangements scale from these,
// so repeated resizing does not accumulate rounding.
#pragma once

#include "CoreTypes.h"
#include "vqclass.h"

struct _obj_CoreLayoutContext : _obj_XObject {
  XSection _Objects;
  CoreOutline outline; // null: arranged in the whole group
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XRect extent;
  XRect bounds;
  XBool isEmpty; // the last arrangement came out empty
};

struct _obj_CoreLayoutLineContext : _obj_CoreLayoutContext {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XPoint point2;
  XPoint point1;
};

struct _obj_CoreLayoutQuadContext : _obj_CoreLayoutContext {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XPoint point4;
  XPoint point3;
  XPoint point2;
  XPoint point1;
};

typedef _vmt_XObject _vmt_CoreLayoutContext;
typedef _vmt_XObject _vmt_CoreLayoutLineContext;
typedef _vmt_XObject _vmt_CoreLayoutQuadContext;

extern const XDescriptor<_vmt_CoreLayoutContext> __vmt_CoreLayoutContext;
extern const XDescriptor<_vmt_CoreLayoutLineContext>
    __vmt_CoreLayoutLineContext;
extern const XDescriptor<_vmt_CoreLayoutQuadContext>
    __vmt_CoreLayoutQuadContext;

void CoreLayoutContext__Init(CoreLayoutContext _this, XObject aLink,
                             XHandle aArg);
void CoreLayoutContext__ReInit(CoreLayoutContext _this);
void CoreLayoutContext__Done(CoreLayoutContext _this);
void CoreLayoutLineContext__Init(CoreLayoutLineContext _this, XObject aLink,
                                 XHandle aArg);
void CoreLayoutLineContext__ReInit(CoreLayoutLineContext _this);
void CoreLayoutLineContext__Done(CoreLayoutLineContext _this);
void CoreLayoutQuadContext__Init(CoreLayoutQuadContext _this, XObject aLink,
                                 XHandle aArg);
void CoreLayoutQuadContext__ReInit(CoreLayoutQuadContext _this);
void CoreLayoutQuadContext__Done(CoreLayoutQuadContext _this);
