// A filled rectangle, one colour per corner for a gradient.
#pragma once

#include "CoreRectView.h"

struct _obj_ViewsRectangle : _obj_CoreRectView {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // One colour per corner; Draw passes them on in the order TL, TR, BR, BL.
  XColor ColorBL;
  XColor ColorBR;
  XColor ColorTR;
  XColor ColorTL;
};

// The class adds no virtual method and reuses the base's table type.
typedef _vmt_CoreRectView _vmt_ViewsRectangle;

extern const XDescriptor<_vmt_ViewsRectangle> __vmt_ViewsRectangle;

void ViewsRectangle__Init(ViewsRectangle _this, XObject aLink, XHandle aArg);
void ViewsRectangle__ReInit(ViewsRectangle _this);
void ViewsRectangle__Done(ViewsRectangle _this);

void ViewsRectangle_Draw(ViewsRectangle _this, GraphicsCanvas aCanvas,
                         XRect aClip, XPoint aOffset, XInt32 aOpacity,
                         XBool aBlend);
// Redraws only if the value changes a corner.
void ViewsRectangle_OnSetColor(ViewsRectangle _this, XColor value);

// Forwards to the single underscore form, which does the work.
inline void ViewsRectangle__OnSetColor(ViewsRectangle _this, XColor value) {
  ViewsRectangle_OnSetColor(_this, value);
}
