// A view given by two end points; the line runs from Point1 to Point2.
#pragma once

#include "CoreView.h"

// Extends a view by two end points, from which the extent is computed on demand rather than
// stored. The ends are not interchangeable: unless both coincide, the pixel at Point2 is left out
// of the line. The setters pass a change through CoreView_setPoint, which a direct write to the
// fields bypasses.
struct _obj_CoreLineView : _obj_CoreView {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XPoint Point2;
  XPoint Point1;
};

// The line adds no virtual methods, so the method table of CoreView serves unchanged.
typedef _vmt_CoreView _vmt_CoreLineView;

extern const XDescriptor<_vmt_CoreLineView> __vmt_CoreLineView;

void CoreLineView__Init(CoreLineView _this, XObject aLink, XHandle aArg);
void CoreLineView__ReInit(CoreLineView _this);
void CoreLineView__Done(CoreLineView _this);

void CoreLineView_initLayoutContext(CoreLineView _this, XRect aBounds,
                                    CoreOutline aOutline);
XPoint CoreLineView_ArrangeView(CoreLineView _this, XRect aBounds,
                                XEnum aFormation);
void CoreLineView_MoveView(CoreLineView _this, XPoint aOffset, XBool aFastMove);
XRect CoreLineView_GetExtent(CoreLineView _this);
void CoreLineView_OnSetPoint1(CoreLineView _this, XPoint value);
void CoreLineView_OnSetPoint2(CoreLineView _this, XPoint value);

inline void CoreLineView__OnSetPoint1(CoreLineView _this, XPoint value) {
  CoreLineView_OnSetPoint1(_this, value);
}

inline void CoreLineView__OnSetPoint2(CoreLineView _this, XPoint value) {
  CoreLineView_OnSetPoint2(_this, value);
}
