// A vector path stroked with a width, caps and joins in a colour gradient,
// drawn directly or from a coverage mask made once per change of the
// geometry.
#pragma once

#include "CoreRectView.h"
#include "GraphicsCanvas.h"

struct _obj_ViewsStrokePath : _obj_CoreRectView {
  XSection _Objects;
  // Observed while set; setting another path detaches the observer from the old one first.
  GraphicsPath Path;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XHandle buffer; // the Alpha8 mask (XBitmap) of a buffered view, or 0
  // Applied when drawing, never stored in the mask, so a new colour costs only a redraw.
  XColor ColorBL;
  XColor ColorBR;
  XColor ColorTR;
  XColor ColorTL;
  // Shifts the path within the view; a change renews the mask of a buffered view.
  XPoint Offset;
  XFloat MiterLimit;
  // OnSetWidth keeps this at 0 or above.
  XFloat Width;
  XEnum StartCap;
  XEnum EndCap;
  XEnum JoinPoints;
  // Selects the mask over stroking the path on each draw.
  XBool Buffered;
  XBool Quality;
  XBool FlipY;
};

// OnSetBounds already has its place in the base's table, so no new table type is needed.
typedef _vmt_CoreRectView _vmt_ViewsStrokePath;

extern const XDescriptor<_vmt_ViewsStrokePath> __vmt_ViewsStrokePath;

void ViewsStrokePath__Init(ViewsStrokePath _this, XObject aLink, XHandle aArg);
void ViewsStrokePath__ReInit(ViewsStrokePath _this);
void ViewsStrokePath__Done(ViewsStrokePath _this);

void ViewsStrokePath_Draw(ViewsStrokePath _this, GraphicsCanvas aCanvas,
                          XRect aClip, XPoint aOffset, XInt32 aOpacity,
                          XBool aBlend);
// Reached through the class's table, which is why it has no inline forwarder below.
void ViewsStrokePath_OnSetBounds(ViewsStrokePath _this, XRect value);
void ViewsStrokePath_OnSetPath(ViewsStrokePath _this, GraphicsPath value);
void ViewsStrokePath_OnSetColor(ViewsStrokePath _this, XColor value);
XColor ViewsStrokePath_OnGetColor(ViewsStrokePath _this);
void ViewsStrokePath_OnSetOffset(ViewsStrokePath _this, XPoint value);
void ViewsStrokePath_OnSetWidth(ViewsStrokePath _this, XFloat value);
void ViewsStrokePath_OnSetJoinPoints(ViewsStrokePath _this, XEnum value);
// Called when the observed path changes: redraws and, if buffered, posts updateBuffer.
void ViewsStrokePath_updatePath(ViewsStrokePath _this, XObject sender);
// Makes the mask from the state at the time it runs, so it picks up changes made after the signal
// was posted.
void ViewsStrokePath_updateBuffer(ViewsStrokePath _this, XObject sender);

// The inline forms from here on forward to the functions above.
inline void ViewsStrokePath__OnSetPath(ViewsStrokePath _this,
                                       GraphicsPath value) {
  ViewsStrokePath_OnSetPath(_this, value);
}

inline void ViewsStrokePath__OnSetColor(ViewsStrokePath _this, XColor value) {
  ViewsStrokePath_OnSetColor(_this, value);
}

inline XColor ViewsStrokePath__OnGetColor(ViewsStrokePath _this) {
  return ViewsStrokePath_OnGetColor(_this);
}

inline void ViewsStrokePath__OnSetOffset(ViewsStrokePath _this, XPoint value) {
  ViewsStrokePath_OnSetOffset(_this, value);
}

inline void ViewsStrokePath__OnSetWidth(ViewsStrokePath _this, XFloat value) {
  ViewsStrokePath_OnSetWidth(_this, value);
}

inline void ViewsStrokePath__OnSetJoinPoints(ViewsStrokePath _this,
                                             XEnum value) {
  ViewsStrokePath_OnSetJoinPoints(_this, value);
}
