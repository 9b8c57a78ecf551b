// A nine-part bitmap frame stretched over the view: corners, edges and
// interior of one bitmap frame, each part optional. Edges left out can
// slide in from outside once the view grows past a limit.
#pragma once

#include "CoreRectView.h"
#include "GraphicsCanvas.h"

struct _obj_ViewsFrame : _obj_CoreRectView {
  XSection _Objects;
  CoreTimer timer; // held while the animation runs
  ResourcesBitmap Bitmap;
  XSection _Slots;
  XSlot OnFinished;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 animFrameNumber; // -1 unless animating or finished
  XColor ColorBL;
  XColor ColorBR;
  XColor ColorTR;
  XColor ColorTL;
  XSet Edges;
  XInt32 FrameNumber;
  XInt32 Opacity;
  XUInt32 startTime;
  XPoint NoEdgesLimit;
  XBool Animated;
  XBool Endless;
};

typedef _vmt_CoreRectView _vmt_ViewsFrame;

extern const XDescriptor<_vmt_ViewsFrame> __vmt_ViewsFrame;

void ViewsFrame__Init(ViewsFrame _this, XObject aLink, XHandle aArg);
void ViewsFrame__ReInit(ViewsFrame _this);
void ViewsFrame__Done(ViewsFrame _this);

void ViewsFrame_Draw(ViewsFrame _this, GraphicsCanvas aCanvas, XRect aClip,
                     XPoint aOffset, XInt32 aOpacity, XBool aBlend);
void ViewsFrame_OnSetColor(ViewsFrame _this, XColor value);
void ViewsFrame_OnSetAnimated(ViewsFrame _this, XBool value);
void ViewsFrame_OnSetFrameNumber(ViewsFrame _this, XInt32 value);
void ViewsFrame_OnSetBitmap(ViewsFrame _this, ResourcesBitmap value);
void ViewsFrame_observerSlot(ViewsFrame _this, XObject sender);
void ViewsFrame_timerSlot(ViewsFrame _this, XObject sender);

inline void ViewsFrame__OnSetColor(ViewsFrame _this, XColor value) {
  ViewsFrame_OnSetColor(_this, value);
}

inline void ViewsFrame__OnSetAnimated(ViewsFrame _this, XBool value) {
  ViewsFrame_OnSetAnimated(_this, value);
}

inline void ViewsFrame__OnSetFrameNumber(ViewsFrame _this, XInt32 value) {
  ViewsFrame_OnSetFrameNumber(_this, value);
}

inline void ViewsFrame__OnSetBitmap(ViewsFrame _this, ResourcesBitmap value) {
  ViewsFrame_OnSetBitmap(_this, value);
}
