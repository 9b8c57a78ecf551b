// A line between the two points of a line view: thin (one pixel, a colour
// at each end) or thick (a quad with a width at each end).
#pragma once

#include "CoreLineView.h"

struct _obj_ViewsLine : _obj_CoreLineView {
  XSection _Objects;
  ResourcesBitmap whiteBitmap; // kept loaded while the line is thick
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Width2;
  XInt32 Width1;
  XColor Color2;
  XColor Color1;
};

typedef _vmt_CoreLineView _vmt_ViewsLine;

extern const XDescriptor<_vmt_ViewsLine> __vmt_ViewsLine;

void ViewsLine__Init(ViewsLine _this, XObject aLink, XHandle aArg);
void ViewsLine__ReInit(ViewsLine _this);
void ViewsLine__Done(ViewsLine _this);

void ViewsLine_Draw(ViewsLine _this, GraphicsCanvas aCanvas, XRect aClip,
                    XPoint aOffset, XInt32 aOpacity, XBool aBlend);
XRect ViewsLine_GetExtent(ViewsLine _this);
void ViewsLine_OnSetWidth(ViewsLine _this, XInt32 value);
void ViewsLine_OnSetColor(ViewsLine _this, XColor value);
void ViewsLine_observerSlot(ViewsLine _this, XObject sender);

inline void ViewsLine__OnSetWidth(ViewsLine _this, XInt32 value) {
  ViewsLine_OnSetWidth(_this, value);
}

inline void ViewsLine__OnSetColor(ViewsLine _this, XColor value) {
  ViewsLine_OnSetColor(_this, value);
}
