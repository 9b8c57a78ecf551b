// A vector path filled with a colour gradient, drawn directly or from a
// coverage mask made once per change of the geometry.
#pragma once

#include "CoreRectView.h"
#include "GraphicsCanvas.h"

struct _obj_ViewsFillPath : _obj_CoreRectView {
  XSection _Objects;
  // May be null: then Draw paints nothing and updateBuffer makes no mask.
  GraphicsPath Path;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XHandle buffer; // the Alpha8 mask (XBitmap) of a buffered view, or 0
  XColor ColorBL;
  XColor ColorBR;
  XColor ColorTR;
  XColor ColorTL;
  // Part of the mask's geometry as well as of the direct fill, so a change goes through
  // OnSetOffset, which brings the rebuild slot along.
  XPoint Offset;
  XEnum FillRule;
  // Chooses the mask over the direct fill in Draw; the mask itself is made by updateBuffer.
  XBool Buffered;
  XBool Quality;
  XBool FlipY;
};

typedef _vmt_CoreRectView _vmt_ViewsFillPath;

extern const XDescriptor<_vmt_ViewsFillPath> __vmt_ViewsFillPath;

void ViewsFillPath__Init(ViewsFillPath _this, XObject aLink, XHandle aArg);
void ViewsFillPath__ReInit(ViewsFillPath _this);
void ViewsFillPath__Done(ViewsFillPath _this);

void ViewsFillPath_Draw(ViewsFillPath _this, GraphicsCanvas aCanvas,
                        XRect aClip, XPoint aOffset, XInt32 aOpacity,
                        XBool aBlend);
// Also sits in the class table, so bounds set through a base view's table land here too.
void ViewsFillPath_OnSetBounds(ViewsFillPath _this, XRect value);
void ViewsFillPath_OnSetPath(ViewsFillPath _this, GraphicsPath value);
void ViewsFillPath_OnSetColor(ViewsFillPath _this, XColor value);
void ViewsFillPath_OnSetOffset(ViewsFillPath _this, XPoint value);
// The two update procedures have the slot signature; both ignore the sender.
void ViewsFillPath_updatePath(ViewsFillPath _this, XObject sender);
void ViewsFillPath_updateBuffer(ViewsFillPath _this, XObject sender);

// The setters with a double underscore call straight through, without a table lookup.
inline void ViewsFillPath__OnSetPath(ViewsFillPath _this, GraphicsPath value) {
  ViewsFillPath_OnSetPath(_this, value);
}

inline void ViewsFillPath__OnSetColor(ViewsFillPath _this, XColor value) {
  ViewsFillPath_OnSetColor(_this, value);
}

inline void ViewsFillPath__OnSetOffset(ViewsFillPath _this, XPoint value) {
  ViewsFillPath_OnSetOffset(_this, value);
}
