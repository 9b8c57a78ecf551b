/*
 * Draws one frame of a bitmap inside the view's bounds. GetContentArea decides where the frame
 * lands: it sizes and aligns it in an unturned box at (0, 0), turns the result into the bounds and
 * adds ScrollOffset. From that area Draw chooses between a plain copy, a scaled copy and a warp
 * for turned content. The setters store a value and invalidate the view, and a new or changed
 * bitmap may also refit the bounds first. Animation goes through the shared helpers, which are
 * handed this class's timer slot.
 */
#include "ViewsImage.h"

#include <stdint.h>

#include "ViewsBitmapAnimation.h"
#include "ViewsCorners.h"
#include "ViewsRotation.h"
#include "vqpoint.h"

void ViewsImage__Init(ViewsImage _this, XObject aLink, XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  // Set after the base's init, so that this class's table is the one in force.
  _this->GCT = &__vmt_ViewsImage;
  _this->VMT = &__vmt_ViewsImage;
  // With -1 no animation frame is in force.
  _this->animFrameNumber = -1;
  ViewsWhiteCorners(_this);
  _this->Alignment =
      ViewsImageAlignmentAlignHorzCenter | ViewsImageAlignmentAlignVertCenter;
  _this->Opacity = 255;
  _this->Endless = 1;
  _this->Quality = 1;
}

void ViewsImage__ReInit(ViewsImage _this) {
  CoreRectView__ReInit(_this);
}

void ViewsImage__Done(ViewsImage _this) {
  // The base's table goes in first, so a virtual call during the base's teardown reaches
  // CoreRectView's methods.
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

// A 16.16 factor that scales aFrom to aTo, rounded.
static int64_t Factor(XInt32 aTo, XInt32 aFrom) {
  // aFrom must not be 0; GetContentArea returns early for an empty frame. Scaling 50 to 100 gives
  // (6553600 + 25) / 50 = 131072, which is twice 65536.
  return ((int64_t)aTo * 65536 + aFrom / 2) / aFrom;
}

static XInt32 Scaled(XInt32 aSize, int64_t aFactor) {
  // Adding 0x8000, half of 65536, rounds to the nearest pixel: 3 at factor 98304 (1.5) gives 5,
  // not 4.
  return (XInt32)((aSize * aFactor + 0x8000) >> 16);
}

// The content's position on one axis of the unturned box.
static XInt32 Align(XInt32 aBox, XInt32 aSize, bool aHigh, bool aCenter) {
  if (aBox == aSize) return 0;
  // The high side wins when both flags are set, so adding a right flag to the default centred
  // alignment moves the content to the right.
  if (aHigh) return aBox - aSize;
  // Content larger than the box starts before it: box 100 and size 200 give 50 - 100 = -50 when
  // centred.
  return aCenter ? aBox / 2 - aSize / 2 : 0;
}

XRect ViewsImage_GetContentArea(ViewsImage _this) {
  ResourcesBitmap bitmap = _this->Bitmap;
  // An empty frame would divide by zero in Factor; callers get an empty rectangle instead.
  if (!bitmap || bitmap->FrameSize.X == 0 || bitmap->FrameSize.Y == 0)
    return {{0, 0}, {0, 0}};
  const XInt32 fw = bitmap->FrameSize.X, fh = bitmap->FrameSize.Y;
  const XPoint box = ViewsUnturnedSize(_this->Bounds, _this->Orientation);
  const XSet a = _this->Alignment;
  XPoint size = {fw, fh};
  if (a & (ViewsImageAlignmentScaleToFill | ViewsImageAlignmentScaleToFit)) {
    // One factor for both sides keeps the proportions. A 50 by 50 frame in a 200 by 100 box has
    // factors 262144 and 131072: fill takes the larger for 200 by 200, fit the smaller for 100 by
    // 100.
    int64_t sx = Factor(box.X, fw), sy = Factor(box.Y, fh);
    bool fill = a & ViewsImageAlignmentScaleToFill;
    int64_t s = fill ? (sx > sy ? sx : sy) : (sx < sy ? sx : sy);
    size = {Scaled(fw, s), Scaled(fh, s)};
  } else if (a & ViewsImageAlignmentStretchToFill) {
    size = box;
  }
  XInt32 x = Align(box.X, size.X, a & ViewsImageAlignmentAlignHorzRight,
                   a & ViewsImageAlignmentAlignHorzCenter);
  XInt32 y = Align(box.Y, size.Y, a & ViewsImageAlignmentAlignVertBottom,
                   a & ViewsImageAlignmentAlignVertCenter);
  XRect r = {{x, y}, {x + size.X, y + size.Y}};
  // The scroll offset is added after turning, so it counts in the owner's directions for each
  // orientation.
  return VqMoveRectPos(
      ViewsTurnIntoBounds(r, _this->Bounds, _this->Orientation, size),
      _this->ScrollOffset);
}

// The screen corners, left-top, right-top, right-bottom and left-bottom,
// and the one each bitmap corner lands on when turned.
static void Warp(ViewsImage _this, GraphicsCanvas aCanvas, XRect aClip,
                 XInt32 aFrame, XRect aArea, XCorners aColors, XBool aBlend) {
  const XFloat xs[4] = {(XFloat)aArea.Point1.X, (XFloat)aArea.Point2.X,
                        (XFloat)aArea.Point2.X, (XFloat)aArea.Point1.X};
  const XFloat ys[4] = {(XFloat)aArea.Point1.Y, (XFloat)aArea.Point1.Y,
                        (XFloat)aArea.Point2.Y, (XFloat)aArea.Point2.Y};
  const XColor colors[4] = {aColors.TL, aColors.TR, aColors.BR, aColors.BL};
  // Rotated_90 puts the bitmap's top-left at the left-bottom, 180 at the
  // right-bottom, 270 at the right-top.
  const int k = 4 - (int)_this->Orientation;
  // For Rotated_90 the indices become 3, 0, 1, 2. The colours are picked with the same indices, so
  // the gradient stays with the screen corners while the bitmap turns.
  int at[4];
  for (int i = 0; i < 4; i++)
    at[i] = (i + k) % 4;
  const XPoint frame = _this->Bitmap->FrameSize;
  GraphicsCanvas__WarpBitmap(
      aCanvas, aClip, _this->Bitmap, aFrame, xs[at[0]], ys[at[0]], 1, xs[at[1]],
      ys[at[1]], 1, xs[at[2]], ys[at[2]], 1, xs[at[3]], ys[at[3]], 1,
      {{0, 0}, frame}, colors[at[0]], colors[at[1]], colors[at[2]],
      colors[at[3]], aBlend, _this->Quality);
}

void ViewsImage_Draw(ViewsImage _this, GraphicsCanvas aCanvas, XRect aClip,
                     XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  ResourcesBitmap bitmap = _this->Bitmap;
  if (!bitmap) return;
  XInt32 frame = ViewsShownFrame(_this);
  // A frame number past the last frame draws nothing.
  if (frame >= bitmap->NoOfFrames) return;
  ResourcesBitmap__Update(bitmap);
  XRect area = ViewsImage_GetContentArea(_this);
  if (VqIsRectEmpty(area)) return;
  XCorners c =
      ViewsScaleByOpacity(ViewsCornersOf(_this), _this->Opacity, aOpacity);
  XBool blend = aBlend && (_this->viewState & CoreViewStateAlphaBlended);
  XRect dst = VqMoveRectPos(area, aOffset);

  // Turned content is warped even at its original size. The plain copy below fills the view's
  // bounds and takes the distance from the content to the view as its source position: a view at x
  // 10 with content at x 30 starts reading at -20.
  if (_this->Orientation != ViewsOrientationNormal) {
    Warp(_this, aCanvas, aClip, frame, dst, c, blend);
  } else if (!VqCompPoint(VqGetRectSize(area), bitmap->FrameSize)) {
    // Unscaled: copied, and clipped by the view's bounds.
    GraphicsCanvas__CopyBitmap(
        aCanvas, aClip, bitmap, frame, VqMoveRectPos(_this->Bounds, aOffset),
        VqMovePointNeg(_this->Bounds.Point1, area.Point1), c.TL, c.TR, c.BR,
        c.BL, blend);
  } else {
    GraphicsCanvas__ScaleBitmap(aCanvas, aClip, bitmap, frame, dst,
                                {{0, 0}, bitmap->FrameSize}, c.TL, c.TR, c.BR,
                                c.BL, blend, _this->Quality);
  }
}

static XSlot TimerSlot(ViewsImage _this) {
  return VqNewSlot(_this, VqProc<ViewsImage_timerSlot>);
}

// An image that sizes itself takes the content's area as its bounds.
static void FitToContent(ViewsImage _this) {
  ResourcesBitmap bitmap = _this->Bitmap;
  if (!_this->AutoSize || !bitmap || bitmap->FrameSize.X <= 0 ||
      bitmap->FrameSize.Y <= 0)
    return;
  // The scroll offset is taken out again, or each fit would shift the bounds by it.
  CoreRectView_OnSetBounds(
      _this,
      VqMoveRectNeg(ViewsImage_GetContentArea(_this), _this->ScrollOffset));
}

void ViewsImage_OnSetColor(ViewsImage _this, XColor value) {
  if (ViewsSetCorners(_this, value)) CoreView_invalidateExtent(_this);
}

void ViewsImage_OnSetAnimated(ViewsImage _this, XBool value) {
  ViewsSetAnimated(_this, value, TimerSlot(_this));
}

void ViewsImage_OnSetFrameNumber(ViewsImage _this, XInt32 value) {
  ViewsSetFrameNumber(_this, value);
}

void ViewsImage_OnSetBitmap(ViewsImage _this, ResourcesBitmap value) {
  if (!ViewsSwapBitmap(_this, value,
                       VqNewSlot(_this, VqProc<ViewsImage_observerSlot>),
                       TimerSlot(_this)))
    return;
  // The fit comes first, so that the invalidation covers the new bounds.
  FitToContent(_this);
  CoreView_invalidateExtent(_this);
}

void ViewsImage_OnSetScrollOffset(ViewsImage _this, XPoint value) {
  if (!VqCompPoint(_this->ScrollOffset, value)) return;
  // Only the content moves, the bounds stay, so one invalidation is enough.
  _this->ScrollOffset = value;
  CoreView_invalidateExtent(_this);
}

XPoint ViewsImage_OnGetScrollOffset(ViewsImage _this) {
  return _this->ScrollOffset;
}

void ViewsImage_OnSetAlignment(ViewsImage _this, XSet value) {
  if (value == _this->Alignment) return;
  _this->Alignment = value;
  CoreView_invalidateExtent(_this);
}

void ViewsImage_observerSlot(ViewsImage _this, XObject) {
  // A changed bitmap may have another frame size, so the bounds are fitted again before the
  // redraw.
  FitToContent(_this);
  CoreView_invalidateExtent(_this);
}

void ViewsImage_timerSlot(ViewsImage _this, XObject) {
  ViewsAnimationStep(_this, TimerSlot(_this));
}

// The entries are matched to the table's fields by position; their order must follow
// _vmt_CoreRectView.
const XDescriptor<_vmt_ViewsImage> __vmt_ViewsImage = {
    VqClassHead<_obj_ViewsImage, _obj_CoreRectView>("Views::Image",
                                                    &__vmt_CoreRectView),
    VqProc<ViewsImage__Init>,
    VqProc<ViewsImage__ReInit>,
    VqProc<ViewsImage__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<ViewsImage_Draw>,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    CoreRectView_OnSetBounds,
    0};
