/*
 * Implements a view whose geometry is two end points instead of a rectangle. Layout takes two
 * steps: initLayoutContext saves the extent and both ends, then ArrangeView lets the rectangle
 * code arrange that extent and turns the result back into ends. Along the longer axis GetExtent
 * leaves out the last pixel and PlaceEnds allows for it. Fast moves and reshapes write the points
 * directly, while the others go through the setters.
 */
#include "CoreLineView.h"

#include "CoreGroup.h"
#include "CoreLayoutContext.h"
#include "CoreRectView.h"
#include "vqrect.h"

void CoreLineView__Init(CoreLineView _this, XObject aLink, XHandle aArg) {
  CoreView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreLineView;
  _this->VMT = &__vmt_CoreLineView;
}

void CoreLineView__ReInit(CoreLineView _this) {
  CoreView__ReInit(_this);
}

void CoreLineView__Done(CoreLineView _this) {
  _this->VMT = &__vmt_CoreView;
  CoreView__Done(_this);
}

void CoreLineView_initLayoutContext(CoreLineView _this, XRect aBounds,
                                    CoreOutline aOutline) {
  // The old context goes first: an empty one would empty the extent.
  _this->layoutContext = nullptr;
  CoreLayoutLineContext context = VqNewObject(CoreLayoutLineContext, 0);
  context->extent = CoreLineView_GetExtent(_this);
  context->bounds = aBounds;
  context->outline = aOutline;
  context->point1 = _this->Point1;
  context->point2 = _this->Point2;
  _this->layoutContext = context;
}

// Places a line end on the arranged extent so that the line keeps its
// direction on this axis.
static void PlaceEnds(XInt32 aLow, XInt32 aHigh, bool aBackward, XInt32* aStart,
                      XInt32* aEnd) {
  // Along the longer axis GetExtent steps the end back again. For low 10 and high 20 a backward
  // line gets 19 and 9, a forward one 10 and 20, and both measure as 10 to 20. A forward extent
  // one pixel wide puts both ends on low, so a vertical line stays vertical.
  if (aBackward) {
    *aStart = aHigh - 1;
    *aEnd = aLow - 1;
    return;
  }
  *aStart = aLow;
  *aEnd = aHigh == aLow + 1 ? aLow : aHigh;
}

XPoint CoreLineView_ArrangeView(CoreLineView _this, XRect aBounds,
                                XEnum aFormation) {
  CoreLayoutLineContext context =
      static_cast<CoreLayoutLineContext>(_this->layoutContext);
  // Without a context there is nothing to scale from: the points stay and the current size is
  // returned.
  if (!context) return VqGetRectSize(CoreLineView_GetExtent(_this));
  XRect r =
      CoreRectView_arrangedExtent(context, _this->Layout, aBounds, aFormation);
  XPoint p1, p2;
  // The direction comes from the saved ends, not the current ones, which may have met in an
  // earlier arrangement.
  PlaceEnds(r.Point1.X, r.Point2.X, context->point2.X < context->point1.X,
            &p1.X, &p2.X);
  PlaceEnds(r.Point1.Y, r.Point2.Y, context->point2.Y < context->point1.Y,
            &p1.Y, &p2.Y);
  if (_this->viewState & CoreViewStateFastReshape) {
    _this->Point1 = p1;
    _this->Point2 = p2;
  } else {
    CoreLineView_OnSetPoint1(_this, p1);
    CoreLineView_OnSetPoint2(_this, p2);
    // Put back so that later arrangements still scale from the saved measurement, whatever the
    // setters did to the field.
    _this->layoutContext = context;
  }
  return VqGetRectSize(r);
}

void CoreLineView_MoveView(CoreLineView _this, XPoint aOffset,
                           XBool aFastMove) {
  XPoint p1 = VqMovePointPos(_this->Point1, aOffset);
  XPoint p2 = VqMovePointPos(_this->Point2, aOffset);
  if (aFastMove) {
    _this->Point1 = p1;
    _this->Point2 = p2;
    return;
  }
  CoreLineView_OnSetPoint1(_this, p1);
  CoreLineView_OnSetPoint2(_this, p2);
}

// The end moves one step toward the start along the longer axis (both
// axes when they are equal), so the last pixel of the line is not part of
// it; then the rectangle is pixel-inclusive.
XRect CoreLineView_GetExtent(CoreLineView _this) {
  CoreLayoutContext context = _this->layoutContext;
  if (context && context->isEmpty) return {{0, 0}, {0, 0}};
  XPoint a = _this->Point1;
  XPoint b = _this->Point2;
  XInt32 dx = b.X > a.X ? b.X - a.X : a.X - b.X;
  XInt32 dy = b.Y > a.Y ? b.Y - a.Y : a.Y - b.Y;
  // From (10,10) to (20,13) the end becomes (19,13) and the extent (10,10) to (20,14). dx and dy
  // were taken before, so a step in X does not upset the test for Y. Equal ends are not moved and
  // give one pixel.
  if (dx >= dy && b.X != a.X) b.X += b.X > a.X ? -1 : 1;
  if (dy >= dx && b.Y != a.Y) b.Y += b.Y > a.Y ? -1 : 1;
  return {{a.X < b.X ? a.X : b.X, a.Y < b.Y ? a.Y : b.Y},
          {(a.X > b.X ? a.X : b.X) + 1, (a.Y > b.Y ? a.Y : b.Y) + 1}};
}

void CoreLineView_OnSetPoint1(CoreLineView _this, XPoint value) {
  CoreView_setPoint(_this, &_this->Point1, value);
}

void CoreLineView_OnSetPoint2(CoreLineView _this, XPoint value) {
  CoreView_setPoint(_this, &_this->Point2, value);
}

// _GCInfo 44, 44, 44, 44, 44, 44: no references of its own
const XDescriptor<_vmt_CoreLineView> __vmt_CoreLineView = {
    VqClassHead<_obj_CoreLineView, _obj_CoreView>("Core::LineView",
                                                  &__vmt_CoreView),
    VqProc<CoreLineView__Init>,
    VqProc<CoreLineView__ReInit>,
    VqProc<CoreLineView__Done>,
    VqProc<CoreLineView_initLayoutContext>,
    CoreView_GetRoot,
    CoreView_Draw,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreLineView_ArrangeView>,
    VqProc<CoreLineView_MoveView>,
    VqProc<CoreLineView_GetExtent>,
    CoreView_ChangeViewState,
    0};
