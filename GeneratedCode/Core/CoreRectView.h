// A view whose geometry is one rectangle in its owner's coordinates.
#pragma once

#include "CoreView.h"

struct _obj_CoreRectView : _obj_CoreView {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XRect Bounds; // right and bottom edges exclusive
};

struct _vmt_CoreRectView : _vmt_CoreView {
  void (*OnSetBounds)(CoreRectView _this, XRect value);
};

extern const XDescriptor<_vmt_CoreRectView> __vmt_CoreRectView;

void CoreRectView__Init(CoreRectView _this, XObject aLink, XHandle aArg);
void CoreRectView__ReInit(CoreRectView _this);
void CoreRectView__Done(CoreRectView _this);

void CoreRectView_initLayoutContext(CoreRectView _this, XRect aBounds,
                                    CoreOutline aOutline);
XPoint CoreRectView_ArrangeView(CoreRectView _this, XRect aBounds,
                                XEnum aFormation);
void CoreRectView_MoveView(CoreRectView _this, XPoint aOffset, XBool aFastMove);
XRect CoreRectView_GetExtent(CoreRectView _this);
void CoreRectView_OnSetBounds(CoreRectView _this, XRect value);

// The new extent of a view arranged in aArea by its context and Layout,
// noted in the context's isEmpty; the line and quad views place their
// points on it.
XRect CoreRectView_arrangedExtent(CoreLayoutContext aContext, XSet aLayout,
                                  XRect aArea, XEnum aFormation);

inline void CoreRectView__OnSetBounds(CoreRectView _this, XRect value) {
  VqVmt<_vmt_CoreRectView>(_this)->OnSetBounds(_this, value);
}
