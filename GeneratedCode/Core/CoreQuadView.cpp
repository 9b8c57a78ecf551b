/*
 * Derives the extent, layout, movement and hit shape of a view from its four corner points. For
 * layout, initLayoutContext takes a snapshot of the corners and their extent, and ArrangeView maps
 * that snapshot onto the rectangle computed by CoreRectView_arrangedExtent. As each pass starts
 * from the snapshot, rounding does not add up over repeated arrangements. Corners are written
 * either directly, for fast changes, or through the setters, which hand over to CoreView_setPoint.
 */
#include "CoreQuadView.h"

#include <cstdint>

#include "CoreGroup.h"
#include "CoreLayoutContext.h"
#include "CoreRectView.h"
#include "vqrect.h"

void CoreQuadView__Init(CoreQuadView _this, XObject aLink, XHandle aArg) {
  CoreView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreQuadView;
  _this->VMT = &__vmt_CoreQuadView;
}

void CoreQuadView__ReInit(CoreQuadView _this) {
  CoreView__ReInit(_this);
}

void CoreQuadView__Done(CoreQuadView _this) {
  _this->VMT = &__vmt_CoreView;
  CoreView__Done(_this);
}

void CoreQuadView_initLayoutContext(CoreQuadView _this, XRect aBounds,
                                    CoreOutline aOutline) {
  // The old context goes first: an empty one would empty the extent.
  _this->layoutContext = nullptr;
  CoreLayoutQuadContext context = VqNewObject(CoreLayoutQuadContext, 0);
  context->extent = CoreQuadView_GetExtent(_this);
  context->bounds = aBounds;
  context->outline = aOutline;
  context->point1 = _this->Point1;
  context->point2 = _this->Point2;
  context->point3 = _this->Point3;
  context->point4 = _this->Point4;
  _this->layoutContext = context;
}

// A remembered corner mapped linearly from the old extent onto the new one.
static XPoint MapCorner(XPoint aPoint, XRect aOld, XRect aNew) {
  // The corners are inclusive, so w columns span w - 1 steps, and steps are what gets scaled. From
  // x 10..20 to 0..19, corner 19 gives 0 + 18 * 9 / 9 = 18, again the last column. A width of 1
  // would make the divisor 0; using 1 is harmless, as the corner's offset is then 0 and it lands
  // on the new low edge.
  XInt32 oldW = VqGetRectW(aOld) == 1 ? 1 : VqGetRectW(aOld) - 1;
  XInt32 oldH = VqGetRectH(aOld) == 1 ? 1 : VqGetRectH(aOld) - 1;
  return {aNew.Point1.X +
              (VqGetRectW(aNew) - 1) * (aPoint.X - aOld.Point1.X) / oldW,
          aNew.Point1.Y +
              (VqGetRectH(aNew) - 1) * (aPoint.Y - aOld.Point1.Y) / oldH};
}

XPoint CoreQuadView_ArrangeView(CoreQuadView _this, XRect aBounds,
                                XEnum aFormation) {
  CoreLayoutQuadContext context =
      static_cast<CoreLayoutQuadContext>(_this->layoutContext);
  // Without a context there is no snapshot to map, so the corners stay and their current size is
  // returned.
  if (!context) return VqGetRectSize(CoreQuadView_GetExtent(_this));
  XRect r =
      CoreRectView_arrangedExtent(context, _this->Layout, aBounds, aFormation);
  XRect e = context->extent;
  XPoint p1 = MapCorner(context->point1, e, r);
  XPoint p2 = MapCorner(context->point2, e, r);
  XPoint p3 = MapCorner(context->point3, e, r);
  XPoint p4 = MapCorner(context->point4, e, r);
  if (_this->viewState & CoreViewStateFastReshape) {
    _this->Point1 = p1;
    _this->Point2 = p2;
    _this->Point3 = p3;
    _this->Point4 = p4;
  } else {
    CoreQuadView_OnSetPoint1(_this, p1);
    CoreQuadView_OnSetPoint2(_this, p2);
    CoreQuadView_OnSetPoint3(_this, p3);
    CoreQuadView_OnSetPoint4(_this, p4);
    // The same context is put back after the setters, so that the next pass maps the remembered
    // corners again and not the rounded results of this one.
    _this->layoutContext = context;
  }
  return VqGetRectSize(r);
}

void CoreQuadView_MoveView(CoreQuadView _this, XPoint aOffset,
                           XBool aFastMove) {
  XPoint p1 = VqMovePointPos(_this->Point1, aOffset);
  XPoint p2 = VqMovePointPos(_this->Point2, aOffset);
  XPoint p3 = VqMovePointPos(_this->Point3, aOffset);
  XPoint p4 = VqMovePointPos(_this->Point4, aOffset);
  if (aFastMove) {
    _this->Point1 = p1;
    _this->Point2 = p2;
    _this->Point3 = p3;
    _this->Point4 = p4;
    return;
  }
  CoreQuadView_OnSetPoint1(_this, p1);
  CoreQuadView_OnSetPoint2(_this, p2);
  CoreQuadView_OnSetPoint3(_this, p3);
  CoreQuadView_OnSetPoint4(_this, p4);
}

static XInt32 Min4(XInt32 a, XInt32 b, XInt32 c, XInt32 d) {
  XInt32 ab = a < b ? a : b;
  XInt32 cd = c < d ? c : d;
  return ab < cd ? ab : cd;
}

static XInt32 Max4(XInt32 a, XInt32 b, XInt32 c, XInt32 d) {
  XInt32 ab = a > b ? a : b;
  XInt32 cd = c > d ? c : d;
  return ab > cd ? ab : cd;
}

XRect CoreQuadView_GetExtent(CoreQuadView _this) {
  CoreLayoutContext context = _this->layoutContext;
  // The flag comes from the last arrangement. The corners cannot express an empty area themselves,
  // since the + 1 below gives even four equal points an extent of 1 by 1.
  if (context && context->isEmpty) return {{0, 0}, {0, 0}};
  XPoint a = _this->Point1, b = _this->Point2, c = _this->Point3,
         d = _this->Point4;
  // The right and bottom edges of a rectangle are exclusive, hence the + 1: corners from x 2 to x
  // 5 give 2..6, four columns.
  return {{Min4(a.X, b.X, c.X, d.X), Min4(a.Y, b.Y, c.Y, d.Y)},
          {Max4(a.X, b.X, c.X, d.X) + 1, Max4(a.Y, b.Y, c.Y, d.Y) + 1}};
}

void CoreQuadView_OnSetPoint1(CoreQuadView _this, XPoint value) {
  CoreView_setPoint(_this, &_this->Point1, value);
}

void CoreQuadView_OnSetPoint2(CoreQuadView _this, XPoint value) {
  CoreView_setPoint(_this, &_this->Point2, value);
}

void CoreQuadView_OnSetPoint3(CoreQuadView _this, XPoint value) {
  CoreView_setPoint(_this, &_this->Point3, value);
}

void CoreQuadView_OnSetPoint4(CoreQuadView _this, XPoint value) {
  CoreView_setPoint(_this, &_this->Point4, value);
}

// Crossings of the horizontal line through the point, counted on either
// side; a crossing exactly at the point counts on neither.
static bool IsOnEdge(XPoint a, XPoint b, XPoint p) {
  // The cross product is 0 when p lies on the endless line through a and b; the range checks then
  // limit it to the segment. 64 bits keep the products of two coordinate differences from
  // overflowing.
  const int64_t cross = int64_t(b.X - a.X) * (p.Y - a.Y) -
                        int64_t(b.Y - a.Y) * (p.X - a.X);
  return cross == 0 && (a.X < b.X ? a.X : b.X) <= p.X &&
         p.X <= (a.X < b.X ? b.X : a.X) && (a.Y < b.Y ? a.Y : b.Y) <= p.Y &&
         p.Y <= (a.Y < b.Y ? b.Y : a.Y);
}

// The edges belong to the area, so a rectangle keeps its border rows and
// columns. Inside them, crossings are counted half-open in y: a vertex on
// the point's row counts for one of its two edges only, or a point level
// with a corner of a diamond would toggle twice and fall outside.
XBool CoreQuadView_IsPointInside(CoreQuadView _this, XPoint aPoint) {
  // Point4 stands at both ends, so that the loop also meets the closing edge from Point4 to
  // Point1.
  const XPoint corners[5] = {_this->Point4, _this->Point1, _this->Point2,
                             _this->Point3, _this->Point4};
  bool left = false, right = false;
  for (int i = 0; i < 4; i++) {
    XPoint a = corners[i];
    XPoint b = corners[i + 1];
    if (IsOnEdge(a, b, aPoint)) return 1;
    // Skips edges with both ends on one side of the row, and with them horizontal edges, so the
    // divisor below is not 0. For the diamond (5,0), (10,5), (5,10), (0,5) and the point (3,5),
    // the two upper edges are skipped and the lower ones cross at x 10 and x 0, one on either
    // side: inside.
    if ((a.Y <= aPoint.Y) == (b.Y <= aPoint.Y)) continue;
    XInt32 x = a.X + (aPoint.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
    if (x < aPoint.X) left = !left;
    if (x > aPoint.X) right = !right;
  }
  // The division truncates, so a crossing can land on the point's own column and toggle neither
  // side; an odd count on the other side is then enough.
  return left || right;
}

XBool CoreQuadView_HasRectShape(CoreQuadView _this) {
  XPoint p1 = _this->Point1, p2 = _this->Point2, p3 = _this->Point3,
         p4 = _this->Point4;
  // The edge from Point1 to Point2 may be horizontal or vertical. Just equalities are tested, so
  // mirrored or flat shapes pass as well.
  return (p1.X == p4.X && p2.X == p3.X && p1.Y == p2.Y && p3.Y == p4.Y) ||
         (p1.X == p2.X && p4.X == p3.X && p1.Y == p4.Y && p2.Y == p3.Y);
}

// _GCInfo 44, 44, 44, 44, 44, 44: no references of its own
const XDescriptor<_vmt_CoreQuadView> __vmt_CoreQuadView = {
    VqClassHead<_obj_CoreQuadView, _obj_CoreView>("Core::QuadView",
                                                  &__vmt_CoreView),
    VqProc<CoreQuadView__Init>,
    VqProc<CoreQuadView__ReInit>,
    VqProc<CoreQuadView__Done>,
    VqProc<CoreQuadView_initLayoutContext>,
    CoreView_GetRoot,
    CoreView_Draw,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreQuadView_ArrangeView>,
    VqProc<CoreQuadView_MoveView>,
    VqProc<CoreQuadView_GetExtent>,
    CoreView_ChangeViewState,
    0};
