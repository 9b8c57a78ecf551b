/*
 * Draws one frame of a bitmap as corners, edges and interior, and steps through the frames when
 * animated. The setters and the two slots pass their work to the shared animation templates, which
 * record the frame to show and invalidate the view. Draw reads that frame, scales the colours by
 * both opacities and lets LimitEdges adjust local copies of the rectangle, clip and edge set, so
 * painting never changes the view's own geometry.
 */
#include "ViewsFrame.h"

#include "ViewsBitmapAnimation.h"
#include "ViewsCorners.h"
#include "vqrect.h"

void ViewsFrame__Init(ViewsFrame _this, XObject aLink, XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ViewsFrame;
  _this->VMT = &__vmt_ViewsFrame;
  // Zero would be a valid animation frame; -1 makes ViewsShownFrame fall back to FrameNumber.
  _this->animFrameNumber = -1;
  ViewsWhiteCorners(_this);
  _this->Edges = GraphicsEdgesLeft | GraphicsEdgesTop | GraphicsEdgesRight |
                 GraphicsEdgesBottom | GraphicsEdgesInterior;
  _this->Opacity = 255;
  _this->Endless = 1;
}

void ViewsFrame__ReInit(ViewsFrame _this) {
  CoreRectView__ReInit(_this);
}

void ViewsFrame__Done(ViewsFrame _this) {
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

// One axis of the edge limit: the view's extent is aLow..aHigh, the clip
// aClipLow..aClipHigh; aLowEdge and aHighEdge are the two edges' bits.
struct XEdgeAxis {
  // Pointers, because LimitEdges moves the caller's rectangle and clip in place.
  XInt32 *low, *high, *clipLow, *clipHigh;
  XSet lowEdge, highEdge;
};

// Acts only if the limit is positive, the extent exceeds it and at least one edge is missing. With
// a bitmap frame of 30, a limit of 40 and an extent of 44, d is 4 and e is 10 - 4 = 6, so the
// missing edge still lies 6 outside; from an extent of 50 on, it is wholly in.
static void LimitEdges(const XEdgeAxis& aAxis, XInt32 aLimit, XInt32 aFrameSize,
                       XSet* aEdges) {
  XInt32 d = *aAxis.high - *aAxis.low - aLimit;
  bool hasLow = *aEdges & aAxis.lowEdge;
  bool hasHigh = *aEdges & aAxis.highEdge;
  if (aLimit <= 0 || d <= 0 || (hasLow && hasHigh)) return;
  // The missing edges lie outside the view, clipped, and slide in as the
  // view grows; wholly in at a third of the bitmap frame.
  XInt32 e = aFrameSize / 3 - d;
  // The clip is cut to the old border before the border moves out; the other way round, the hidden
  // part of the edge would show outside the view.
  if (hasLow) {
    *aAxis.clipHigh =
        *aAxis.clipHigh < *aAxis.high ? *aAxis.clipHigh : *aAxis.high;
    if (e > 0) *aAxis.high += e;
  } else if (hasHigh) {
    *aAxis.clipLow = *aAxis.clipLow > *aAxis.low ? *aAxis.clipLow : *aAxis.low;
    if (e > 0) *aAxis.low -= e;
  } else {
    *aAxis.clipLow = *aAxis.clipLow > *aAxis.low ? *aAxis.clipLow : *aAxis.low;
    *aAxis.clipHigh =
        *aAxis.clipHigh < *aAxis.high ? *aAxis.clipHigh : *aAxis.high;
    // Both edges are missing and share the distance; an odd 7 splits into 3 and 4, so nothing is
    // lost to the shift.
    if (e > 0) {
      *aAxis.low -= e >> 1;
      *aAxis.high += e - (e >> 1);
    }
  }
  *aEdges |= aAxis.lowEdge | aAxis.highEdge;
}

void ViewsFrame_Draw(ViewsFrame _this, GraphicsCanvas aCanvas, XRect aClip,
                     XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  ResourcesBitmap bitmap = _this->Bitmap;
  if (!bitmap) return;
  XInt32 frame = ViewsShownFrame(_this);
  // A frame number past the end paints nothing; it is not clamped to the last frame.
  if (frame >= bitmap->NoOfFrames) return;
  ResourcesBitmap__Update(bitmap);

  XRect dst = VqMoveRectPos(_this->Bounds, aOffset);
  XRect clip = aClip;
  XSet edges = _this->Edges;
  // Opacity 128 under a full owner opacity of 255 gives 128 * 256 = 32768, hence the factor 129,
  // and an alpha of 255 becomes 128.
  XCorners c =
      ViewsScaleByOpacity(ViewsCornersOf(_this), _this->Opacity, aOpacity);
  // Each axis is treated on its own, and the edges it adds gather in the same local set.
  LimitEdges({&dst.Point1.X, &dst.Point2.X, &clip.Point1.X, &clip.Point2.X,
              GraphicsEdgesLeft, GraphicsEdgesRight},
             _this->NoEdgesLimit.X, bitmap->FrameSize.X, &edges);
  LimitEdges({&dst.Point1.Y, &dst.Point2.Y, &clip.Point1.Y, &clip.Point2.Y,
              GraphicsEdgesTop, GraphicsEdgesBottom},
             _this->NoEdgesLimit.Y, bitmap->FrameSize.Y, &edges);
  // Blending needs both the caller's consent and the view's own state flag.
  XBool blend = aBlend && (_this->viewState & CoreViewStateAlphaBlended);
  GraphicsCanvas__DrawBitmapFrame(aCanvas, clip, bitmap, frame, dst, edges,
                                  c.TL, c.TR, c.BR, c.BL, blend);
}

// Attaching and detaching both take a slot built here, so they name the same object and procedure.
static XSlot TimerSlot(ViewsFrame _this) {
  return VqNewSlot(_this, VqProc<ViewsFrame_timerSlot>);
}

void ViewsFrame_OnSetColor(ViewsFrame _this, XColor value) {
  if (ViewsSetCorners(_this, value)) CoreView_invalidateExtent(_this);
}

void ViewsFrame_OnSetAnimated(ViewsFrame _this, XBool value) {
  ViewsSetAnimated(_this, value, TimerSlot(_this));
}

void ViewsFrame_OnSetFrameNumber(ViewsFrame _this, XInt32 value) {
  ViewsSetFrameNumber(_this, value);
}

void ViewsFrame_OnSetBitmap(ViewsFrame _this, ResourcesBitmap value) {
  // The swap also restarts a running animation on the new bitmap; an unchanged bitmap causes no
  // repaint.
  if (ViewsSwapBitmap(_this, value,
                      VqNewSlot(_this, VqProc<ViewsFrame_observerSlot>),
                      TimerSlot(_this)))
    CoreView_invalidateExtent(_this);
}

// Attached only while the current bitmap is mutable: its content changed, so the whole view is
// repainted.
void ViewsFrame_observerSlot(ViewsFrame _this, XObject) {
  CoreView_invalidateExtent(_this);
}

// Runs on the timer's notifications and also on the signal posted when the animation is switched
// on, which sets the first frame without waiting for a tick.
void ViewsFrame_timerSlot(ViewsFrame _this, XObject) {
  ViewsAnimationStep(_this, TimerSlot(_this));
}

// Only Draw replaces a base view procedure; the bounds need no special handling, as Draw works out
// the stretch anew each time.
const XDescriptor<_vmt_ViewsFrame> __vmt_ViewsFrame = {
    VqClassHead<_obj_ViewsFrame, _obj_CoreRectView>("Views::Frame",
                                                    &__vmt_CoreRectView),
    VqProc<ViewsFrame__Init>,
    VqProc<ViewsFrame__ReInit>,
    VqProc<ViewsFrame__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<ViewsFrame_Draw>,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    CoreRectView_OnSetBounds,
    0};
