// One frame of a bitmap placed in the view: aligned, scaled to fill or to
// fit, stretched, or turned in steps of 90 degrees; animated bitmaps can
// play their frames.
#pragma once

#include "CoreRectView.h"
#include "GraphicsCanvas.h"

// A set of bits, one choice per axis plus a sizing mode. Where several are set, GetContentArea
// prefers right over centre and bottom over centre.
typedef XSet ViewsImageAlignment;
// Left and top are what remains when neither the centre nor the far side is chosen.
constexpr ViewsImageAlignment ViewsImageAlignmentAlignHorzLeft = 1;
constexpr ViewsImageAlignment ViewsImageAlignmentAlignHorzCenter = 2;
constexpr ViewsImageAlignment ViewsImageAlignmentAlignHorzRight = 4;
constexpr ViewsImageAlignment ViewsImageAlignmentAlignVertTop = 8;
constexpr ViewsImageAlignment ViewsImageAlignmentAlignVertCenter = 16;
constexpr ViewsImageAlignment ViewsImageAlignmentAlignVertBottom = 32;
// Takes the larger of the two axis factors, so the content covers the box and may reach beyond it.
// It wins over the other two sizing modes.
constexpr ViewsImageAlignment ViewsImageAlignmentScaleToFill = 64;
// Takes the smaller factor, so the content stays within the box; it wins over stretching.
constexpr ViewsImageAlignment ViewsImageAlignmentScaleToFit = 128;
// Takes the box's size as it is, without keeping the proportions.
constexpr ViewsImageAlignment ViewsImageAlignmentStretchToFill = 256;

struct _obj_ViewsImage : _obj_CoreRectView {
  XSection _Objects;
  CoreTimer timer; // held while the animation runs
  ResourcesBitmap Bitmap;
  XSection _Slots;
  XSlot OnFinished;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XUInt32 startTime;
  XInt32 animFrameNumber; // -1 unless animating or finished
  // The gradient's colours belong to the corners on the screen and do not turn with the bitmap.
  XColor ColorBL;
  XColor ColorBR;
  XColor ColorTR;
  XColor ColorTL;
  // Moves the content inside the view, not the bounds.
  XPoint ScrollOffset;
  XSet Alignment;
  XInt32 FrameNumber;
  // Combined in Draw with the opacity passed in by the caller.
  XInt32 Opacity;
  XEnum Orientation;
  XBool Animated;
  XBool Endless;
  // The bounds follow the bitmap's content area.
  XBool AutoSize;
  // Used when scaling or warping; the unscaled copy does without it.
  XBool Quality;
};

// No virtual method is added, so the base's table type serves.
typedef _vmt_CoreRectView _vmt_ViewsImage;

extern const XDescriptor<_vmt_ViewsImage> __vmt_ViewsImage;

void ViewsImage__Init(ViewsImage _this, XObject aLink, XHandle aArg);
void ViewsImage__ReInit(ViewsImage _this);
void ViewsImage__Done(ViewsImage _this);

void ViewsImage_Draw(ViewsImage _this, GraphicsCanvas aCanvas, XRect aClip,
                     XPoint aOffset, XInt32 aOpacity, XBool aBlend);
XRect ViewsImage_GetContentArea(ViewsImage _this);
void ViewsImage_OnSetColor(ViewsImage _this, XColor value);
void ViewsImage_OnSetAnimated(ViewsImage _this, XBool value);
void ViewsImage_OnSetFrameNumber(ViewsImage _this, XInt32 value);
void ViewsImage_OnSetBitmap(ViewsImage _this, ResourcesBitmap value);
void ViewsImage_OnSetScrollOffset(ViewsImage _this, XPoint value);
XPoint ViewsImage_OnGetScrollOffset(ViewsImage _this);
void ViewsImage_OnSetAlignment(ViewsImage _this, XSet value);
void ViewsImage_observerSlot(ViewsImage _this, XObject sender);
void ViewsImage_timerSlot(ViewsImage _this, XObject sender);

// The double underscore forms only forward to the functions above.
inline XRect ViewsImage__GetContentArea(ViewsImage _this) {
  return ViewsImage_GetContentArea(_this);
}

inline void ViewsImage__OnSetColor(ViewsImage _this, XColor value) {
  ViewsImage_OnSetColor(_this, value);
}

inline void ViewsImage__OnSetAnimated(ViewsImage _this, XBool value) {
  ViewsImage_OnSetAnimated(_this, value);
}

inline void ViewsImage__OnSetFrameNumber(ViewsImage _this, XInt32 value) {
  ViewsImage_OnSetFrameNumber(_this, value);
}

inline void ViewsImage__OnSetBitmap(ViewsImage _this, ResourcesBitmap value) {
  ViewsImage_OnSetBitmap(_this, value);
}

inline void ViewsImage__OnSetScrollOffset(ViewsImage _this, XPoint value) {
  ViewsImage_OnSetScrollOffset(_this, value);
}

inline XPoint ViewsImage__OnGetScrollOffset(ViewsImage _this) {
  return ViewsImage_OnGetScrollOffset(_this);
}

inline void ViewsImage__OnSetAlignment(ViewsImage _this, XSet value) {
  ViewsImage_OnSetAlignment(_this, value);
}
