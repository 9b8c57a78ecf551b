/*
 * Arranges and moves a view made of one rectangle, and holds the layout arithmetic that the quad
 * view uses too. initLayoutContext remembers Bounds together with the area they were laid out in;
 * ArrangeView passes this to arrangedExtent, which solves the horizontal and the vertical axis
 * separately with shared helpers. The result goes into Bounds directly for a fast reshape, else
 * through OnSetBounds. A change of Bounds through that setter drops the context, which ArrangeView
 * therefore has to put back.
 */
#include "CoreRectView.h"

#include "CoreGroup.h"
#include "CoreLayoutContext.h"
#include "CoreOutline.h"
#include "vqrect.h"

void CoreRectView__Init(CoreRectView _this, XObject aLink, XHandle aArg) {
  CoreView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreRectView;
  _this->VMT = &__vmt_CoreRectView;
}

void CoreRectView__ReInit(CoreRectView _this) {
  CoreView__ReInit(_this);
}

void CoreRectView__Done(CoreRectView _this) {
  _this->VMT = &__vmt_CoreView;
  CoreView__Done(_this);
}

void CoreRectView_initLayoutContext(CoreRectView _this, XRect aBounds,
                                    CoreOutline aOutline) {
  CoreLayoutContext context = VqNewObject(CoreLayoutContext, 0);
  context->extent = _this->Bounds;
  context->bounds = aBounds;
  context->outline = aOutline;
  _this->layoutContext = context;
}

// One axis of an arrangement without formation: e is the remembered
// extent, b the reference area, a the new area, each as (low, high).
struct LayoutAxis {
  XInt32 e1, e2, b1, b2, a1, a2;
  // alignLow stands for left or top, alignHigh for right or bottom.
  bool resize, alignLow, alignHigh;
};

// Finds both ends first, each at a fixed or a scaled distance, then restores the width if resizing
// is off. Take e 10..30 in b 0..100 and a 0..200. With resize alone the ends scale to 20..60. With
// no flag the old width of 20 is centred in that, giving 30..50. With alignLow alone the result is
// 10..30, with alignHigh alone 110..130.
static void ArrangeAxis(const LayoutAxis& aAxis, XInt32* aLow, XInt32* aHigh) {
  const LayoutAxis& x = aAxis;
  XInt32 areaWidth = x.a2 - x.a1;
  XInt32 refWidth = x.b2 - x.b1;
  XInt32 x1, x2;
  // With equal widths the view just shifts with the area and no division is needed: e 10..30 in
  // 0..100 moves to 60..80 in 50..150.
  if (areaWidth == refWidth) {
    x1 = x.a1 + (x.e1 - x.b1);
    x2 = x.a2 + (x.e2 - x.b2);
  } else {
    XInt32 left = x.e1 - x.b1;
    if (!x.alignLow && !(x.alignHigh && !x.resize))
      left = left * areaWidth / refWidth;
    // The high end keeps its distance to the area's high edge if aligned there. The value taken
    // for alignLow without resize does not matter, as x2 is computed again from x1 below.
    if (x.alignHigh || (x.alignLow && !x.resize))
      x2 = x.a2 + (x.e2 - x.b2);
    else
      x2 = x.a2 + (x.e2 - x.b1) * areaWidth / refWidth - areaWidth;
    x1 = x.a1 + left;
  }
  XInt32 width = x.e2 - x.e1;
  if (!x.resize) {
    if (x.alignLow && !x.alignHigh) {
      x2 = x1 + width;
    } else if (x.alignHigh && !x.alignLow) {
      x1 = x2 - width;
    } else {
      // Both alignments together count like none: the view is centred between the two ends found
      // above.
      x1 += (x2 - x1 - width) / 2;
      x2 = x1 + width;
    }
  }
  *aLow = x1;
  *aHigh = x2;
}

// The cross axis of a one-line formation: stretched, at either side, or
// centred in the area.
static void PlaceAcross(XInt32 a1, XInt32 a2, XInt32 aWidth, bool aResize,
                        bool aAlignLow, bool aAlignHigh, XInt32* aLow,
                        XInt32* aHigh) {
  if (aResize) {
    *aLow = a1;
    *aHigh = a2;
    return;
  }
  // Both flags set count as none: a width of 20 in 0..100 gives 40..60. A width above the area's
  // sticks out on both sides, 120 giving -10..110.
  if (aAlignLow && !aAlignHigh)
    *aLow = a1;
  else if (aAlignHigh && !aAlignLow)
    *aLow = a2 - aWidth;
  else
    *aLow = a1 + (a2 - a1 - aWidth) / 2;
  *aHigh = *aLow + aWidth;
}

// The main axis of a one-line formation: at the start or at the end.
static void PlaceAlong(XInt32 a1, XInt32 a2, XInt32 aWidth, bool aAtEnd,
                       XInt32* aLow, XInt32* aHigh) {
  *aLow = aAtEnd ? a2 - aWidth : a1;
  *aHigh = *aLow + aWidth;
}

XRect CoreRectView_arrangedExtent(CoreLayoutContext aContext, XSet aLayout,
                                  XRect aArea, XEnum aFormation) {
  XRect e = aContext->extent;
  XRect b = aContext->bounds;
  // Starts from the remembered extent, so a formation not listed below leaves the view where it
  // was.
  XRect r = e;
  bool resizeH = aLayout & CoreLayoutResizeHorz;
  bool resizeV = aLayout & CoreLayoutResizeVert;
  bool left = aLayout & CoreLayoutAlignToLeft;
  bool right = aLayout & CoreLayoutAlignToRight;
  bool top = aLayout & CoreLayoutAlignToTop;
  bool bottom = aLayout & CoreLayoutAlignToBottom;
  XInt32 w = VqGetRectW(e);
  XInt32 h = VqGetRectH(e);

  switch (aFormation) {
  case CoreFormationNone:
    ArrangeAxis({e.Point1.X, e.Point2.X, b.Point1.X, b.Point2.X, aArea.Point1.X,
                 aArea.Point2.X, resizeH, left, right},
                &r.Point1.X, &r.Point2.X);
    ArrangeAxis({e.Point1.Y, e.Point2.Y, b.Point1.Y, b.Point2.Y, aArea.Point1.Y,
                 aArea.Point2.Y, resizeV, top, bottom},
                &r.Point1.Y, &r.Point2.Y);
    break;
  case CoreFormationTopToBottom:
  case CoreFormationBottomToTop:
    // In a one-line formation the remembered extent supplies just the size; its position and the
    // reference bounds play no part, and the main axis is not stretched even if its resize flag is
    // set.
    PlaceAlong(aArea.Point1.Y, aArea.Point2.Y, h,
               aFormation == CoreFormationBottomToTop, &r.Point1.Y,
               &r.Point2.Y);
    PlaceAcross(aArea.Point1.X, aArea.Point2.X, w, resizeH, left, right,
                &r.Point1.X, &r.Point2.X);
    break;
  case CoreFormationLeftToRight:
  case CoreFormationRightToLeft:
    PlaceAlong(aArea.Point1.X, aArea.Point2.X, w,
               aFormation == CoreFormationRightToLeft, &r.Point1.X,
               &r.Point2.X);
    PlaceAcross(aArea.Point1.Y, aArea.Point2.Y, h, resizeV, top, bottom,
                &r.Point1.Y, &r.Point2.Y);
    break;
  default:
    break;
  }
  // Set anew on each pass while the remembered extent stays unchanged, so a view squeezed to
  // nothing gets its size back when the area grows again.
  aContext->isEmpty = r.Point1.Y >= r.Point2.Y || r.Point1.X >= r.Point2.X;
  return r;
}

XPoint CoreRectView_ArrangeView(CoreRectView _this, XRect aBounds,
                                XEnum aFormation) {
  CoreLayoutContext context = _this->layoutContext;
  if (!context) return VqGetRectSize(_this->Bounds);
  XRect r =
      CoreRectView_arrangedExtent(context, _this->Layout, aBounds, aFormation);
  if (_this->viewState & CoreViewStateFastReshape) {
    _this->Bounds = r;
  } else {
    CoreRectView__OnSetBounds(_this, r);
    // CoreRectView_OnSetBounds clears the context when the bounds change; without this line the
    // next pass would find none and leave the view as it is.
    _this->layoutContext = context;
  }
  return VqGetRectSize(r);
}

void CoreRectView_MoveView(CoreRectView _this, XPoint aOffset,
                           XBool aFastMove) {
  XRect moved = VqMoveRectPos(_this->Bounds, aOffset);
  if (aFastMove)
    _this->Bounds = moved;
  else
    CoreRectView__OnSetBounds(_this, moved);
}

XRect CoreRectView_GetExtent(CoreRectView _this) {
  return _this->Bounds;
}

void CoreRectView_OnSetBounds(CoreRectView _this, XRect value) {
  // VqCompRect gives 0 for equal rectangles. Leaving here keeps the layout context and saves the
  // redraw.
  if (!VqCompRect(_this->Bounds, value)) return;
  // Has to run before the store, while GetExtent still returns the old area; CoreView_reshaped
  // comes after it and sees the new one.
  CoreView_invalidateExtent(_this);
  _this->layoutContext = nullptr;
  _this->Bounds = value;
  CoreView_reshaped(_this);
}

// _GCInfo 44, 44, 44, 44, 44, 44: no references of its own
const XDescriptor<_vmt_CoreRectView> __vmt_CoreRectView = {
    VqClassHead<_obj_CoreRectView, _obj_CoreView>("Core::RectView",
                                                  &__vmt_CoreView),
    VqProc<CoreRectView__Init>,
    VqProc<CoreRectView__ReInit>,
    VqProc<CoreRectView__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    CoreView_Draw,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    CoreRectView_OnSetBounds,
    0};
