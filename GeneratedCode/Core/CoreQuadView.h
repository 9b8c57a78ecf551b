// A view given by four corner points, drawn in the order Point1 to Point4;
// any quadrilateral. Corner coordinates are pixel-inclusive.
#pragma once

#include "CoreView.h"

// The four corners are the geometry this class adds; the surrounding rectangle is computed by
// GetExtent on each call, so there is no copy to keep in step.
struct _obj_CoreQuadView : _obj_CoreView {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XPoint Point4;
  XPoint Point3;
  XPoint Point2;
  XPoint Point1;
};

typedef _vmt_CoreView _vmt_CoreQuadView;

extern const XDescriptor<_vmt_CoreQuadView> __vmt_CoreQuadView;

void CoreQuadView__Init(CoreQuadView _this, XObject aLink, XHandle aArg);
void CoreQuadView__ReInit(CoreQuadView _this);
void CoreQuadView__Done(CoreQuadView _this);

void CoreQuadView_initLayoutContext(CoreQuadView _this, XRect aBounds,
                                    CoreOutline aOutline);
// Takes effect only after initLayoutContext has stored a context. The result is the size of the
// arranged rectangle.
XPoint CoreQuadView_ArrangeView(CoreQuadView _this, XRect aBounds,
                                XEnum aFormation);
// A non-zero aFastMove writes the corners directly and so leaves out whatever CoreView_setPoint
// does on a change.
void CoreQuadView_MoveView(CoreQuadView _this, XPoint aOffset, XBool aFastMove);
XRect CoreQuadView_GetExtent(CoreQuadView _this);
void CoreQuadView_OnSetPoint1(CoreQuadView _this, XPoint value);
void CoreQuadView_OnSetPoint2(CoreQuadView _this, XPoint value);
void CoreQuadView_OnSetPoint3(CoreQuadView _this, XPoint value);
void CoreQuadView_OnSetPoint4(CoreQuadView _this, XPoint value);
// Tests the shape, not its extent: for a diamond with corners (5,0), (10,5), (5,10) and (0,5), the
// point (1,1) lies in the extent but outside the shape.
XBool CoreQuadView_IsPointInside(CoreQuadView _this, XPoint aPoint);
XBool CoreQuadView_HasRectShape(CoreQuadView _this);

// This and the wrappers below call the function directly, as the class table has no entries for
// them.
inline void CoreQuadView__OnSetPoint1(CoreQuadView _this, XPoint value) {
  CoreQuadView_OnSetPoint1(_this, value);
}

inline void CoreQuadView__OnSetPoint2(CoreQuadView _this, XPoint value) {
  CoreQuadView_OnSetPoint2(_this, value);
}

inline void CoreQuadView__OnSetPoint3(CoreQuadView _this, XPoint value) {
  CoreQuadView_OnSetPoint3(_this, value);
}

inline void CoreQuadView__OnSetPoint4(CoreQuadView _this, XPoint value) {
  CoreQuadView_OnSetPoint4(_this, value);
}

inline XBool CoreQuadView__IsPointInside(CoreQuadView _this, XPoint aPoint) {
  return CoreQuadView_IsPointInside(_this, aPoint);
}

inline XBool CoreQuadView__HasRectShape(CoreQuadView _this) {
  return CoreQuadView_HasRectShape(_this);
}
