/*
 * Turns angles, radii and a style into the edges of a path. Setters store a changed value and post
 * updatePath if the change can alter the shape. updatePath condenses the properties into an Arc,
 * then hands it to the builder for a full turn, an open arc or segment, or a pie. A builder
 * reserves the exact number of edges, adds its arcs in drawing order and closes the outline where
 * needed. Sub-path 0 holds the outline, and sub-path 1 the hole of a ring or nothing.
 */
#include "GraphicsArcPath.h"

#include "vqextrte.h"
#include "vqslot.h"

// The shape is drawn around the centre (0, 0); angles in degrees.

static void PostRebuild(GraphicsArcPath _this) {
  // Until the posted signal is delivered the path keeps its old shape.
  VqPostSignal(VqNewSlot(_this, VqProc<GraphicsArcPath_updatePath>), _this);
}

// Equal angles mean an empty path, so while they stay equal other changes need no rebuild.
static XBool AnglesDiffer(GraphicsArcPath _this) {
  return _this->StartAngle != _this->EndAngle;
}

static XBool RadiiPositive(GraphicsArcPath _this) {
  return _this->RadiusX > 0 && _this->RadiusY > 0;
}

void GraphicsArcPath__Init(GraphicsArcPath _this, XObject aLink, XHandle aArg) {
  GraphicsPath__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_GraphicsArcPath;
  _this->VMT = &__vmt_GraphicsArcPath;
  // With StartAngle at 0 this is a full turn.
  _this->EndAngle = 360;
  _this->Style = GraphicsArcStyleArc;
}

void GraphicsArcPath__ReInit(GraphicsArcPath _this) {
  GraphicsPath__ReInit(_this);
}

void GraphicsArcPath__Done(GraphicsArcPath _this) {
  _this->VMT = &__vmt_GraphicsPath;
  GraphicsPath__Done(_this);
}

void GraphicsArcPath_OnSetNoOfEdges(GraphicsArcPath _this, XInt32 value) {
  // Negative counts become 0, which leaves the count to EdgesPerArc.
  if (value < 0) value = 0;
  if (value == _this->NoOfEdges) return;
  _this->NoOfEdges = value;
  if (AnglesDiffer(_this) && RadiiPositive(_this)) PostRebuild(_this);
}

void GraphicsArcPath_OnSetEndAngle(GraphicsArcPath _this, XFloat value) {
  if (value == _this->EndAngle) return;
  _this->EndAngle = value;
  // The angles are not tested here: if they have just become equal, a rebuild is needed to clear
  // the old shape.
  if (RadiiPositive(_this)) PostRebuild(_this);
}

void GraphicsArcPath_OnSetStartAngle(GraphicsArcPath _this, XFloat value) {
  if (value == _this->StartAngle) return;
  _this->StartAngle = value;
  if (RadiiPositive(_this)) PostRebuild(_this);
}

void GraphicsArcPath_OnSetRadiusY(GraphicsArcPath _this, XFloat value) {
  if (value < 0) value = 0;
  if (value == _this->RadiusY) return;
  _this->RadiusY = value;
  // Tests just the other radius, since a radius that drops to 0 must still trigger the rebuild
  // that empties the path.
  if (AnglesDiffer(_this) && _this->RadiusX > 0) PostRebuild(_this);
}

void GraphicsArcPath_OnSetRadiusX(GraphicsArcPath _this, XFloat value) {
  if (value < 0) value = 0;
  if (value == _this->RadiusX) return;
  _this->RadiusX = value;
  if (AnglesDiffer(_this) && _this->RadiusY > 0) PostRebuild(_this);
}

void GraphicsArcPath_OnSetRadius(GraphicsArcPath _this, XFloat value) {
  if (value == _this->RadiusX && value == _this->RadiusY) return;
  _this->RadiusX = value;
  _this->RadiusY = value;
  if (AnglesDiffer(_this)) PostRebuild(_this);
}

void GraphicsArcPath_OnSetStyle(GraphicsArcPath _this, GraphicsArcStyle value) {
  if (value == _this->Style) return;
  _this->Style = value;
  if (AnglesDiffer(_this) && RadiiPositive(_this)) PostRebuild(_this);
}

// --- Building the path ------------------------------------------------------

// One end of a pie: the half circle across the band between the outer
// ellipse and the inner one (or the centre) at that end's angle.
struct Cap {
  XFloat CenterX, CenterY, Radius;
  // Degrees; To below From runs the half circle backwards.
  XFloat From, To;
  XInt32 NoOfEdges;
};

// What updatePath works from, fixed once at its start.
struct Arc {
  GraphicsArcPath Path;
  // A negative Sweep runs from Start towards smaller angles.
  XFloat Start, Sweep; // Sweep is 360 for a full turn
  XBool FullTurn;
  XBool Inner; // both inner radii positive
  XInt32 NoOfEdges;
};

// Takes the points of both ellipses at the angle and spans a circle between them. Outer radii of
// 100 and inner ones of 60 at angle 0 give the points 100 and 60 on the X axis, so d = 40, centre
// 80, radius 20 and 40 / 4 + 3 = 13 edges.
static Cap CapAt(const Arc& aArc, XFloat aAngle, XFloat aFrom, XFloat aTo) {
  GraphicsArcPath path = aArc.Path;
  const XFloat cos = VqMathCos(aAngle), sin = VqMathSin(aAngle);
  const XFloat outerX = path->RadiusX * cos, outerY = path->RadiusY * sin;
  const XFloat innerX = aArc.Inner ? path->InnerRadiusX * cos : 0;
  const XFloat innerY = aArc.Inner ? path->InnerRadiusY * sin : 0;
  const XFloat dx = outerX - innerX, dy = outerY - innerY;
  const XFloat d = VqMathSqrt(dx * dx + dy * dy);
  return {
      (outerX + innerX) * 0.5f, (outerY + innerY) * 0.5f, d * 0.5f, aFrom, aTo,
      (XInt32)(d / 4) + 3};
}

// Runs from the inner side to the outer one, bulging away from the slice: for circles, start 0
// with a positive sweep passes 270, with a negative sweep 90.
static Cap StartCap(const Arc& aArc) {
  const XFloat s = aArc.Start;
  return CapAt(aArc, s, s + 180, aArc.Sweep < 0 ? s : s + 360);
}

// Runs the other way, from the outer side to the inner one, bulging ahead of the end.
static Cap EndCap(const Arc& aArc) {
  const XFloat e = aArc.Start + aArc.Sweep;
  return CapAt(aArc, e, e, aArc.Sweep < 0 ? e - 180 : e + 180);
}

static void AddCap(GraphicsPath aPath, const Cap& aCap) {
  GraphicsPath__AddArc(aPath, 0, aCap.CenterX, aCap.CenterY, aCap.Radius,
                       aCap.Radius, aCap.From, aCap.To, aCap.NoOfEdges);
}

static void AddOuter(const Arc& aArc, XFloat aFrom, XFloat aTo) {
  GraphicsPath__AddArc(aArc.Path, 0, 0, 0, aArc.Path->RadiusX,
                       aArc.Path->RadiusY, aFrom, aTo, aArc.NoOfEdges);
}

static void AddInner(const Arc& aArc, XInt32 aSubPathNo, XFloat aFrom,
                     XFloat aTo) {
  GraphicsPath__AddArc(aArc.Path, aSubPathNo, 0, 0, aArc.Path->InnerRadiusX,
                       aArc.Path->InnerRadiusY, aFrom, aTo, aArc.NoOfEdges);
}

static void Empty(GraphicsPath aPath, XInt32 aSubPathNo) {
  GraphicsPath__InitSubPath(aPath, aSubPathNo, 0);
}

// A closed ellipse in sub-path 0; with inner radii also the inner one, run
// backwards in sub-path 1, which leaves a ring.
static void BuildFullTurn(const Arc& aArc, XBool aRing) {
  const XInt32 n = aArc.NoOfEdges;
  GraphicsPath__InitSubPath(aArc.Path, 0, n + 1);
  AddOuter(aArc, 0, 360);
  GraphicsPath__Close(aArc.Path, 0);
  if (!aRing) {
    Empty(aArc.Path, 1);
    return;
  }
  GraphicsPath__InitSubPath(aArc.Path, 1, n + 1);
  // Opposite directions make the windings cancel, so the hole stays open under the non-zero fill
  // rule too.
  AddInner(aArc, 1, 360, 0);
  GraphicsPath__Close(aArc.Path, 1);
}

// An open arc, or with its chord a segment.
static void BuildArc(const Arc& aArc, XBool aClosed) {
  const XInt32 n = aArc.NoOfEdges;
  // The closing chord needs one edge more than the arc.
  GraphicsPath__InitSubPath(aArc.Path, 0, aClosed ? n + 1 : n);
  AddOuter(aArc, aArc.Start, aArc.Start + aArc.Sweep);
  if (aClosed) GraphicsPath__Close(aArc.Path, 0);
  Empty(aArc.Path, 1);
}

// A slice from the centre or a ring sector, each end straight or rounded.
// Every arc after the first point adds one joining edge, the close one more.
static void BuildPie(const Arc& aArc, XBool aStartRounded, XBool aEndRounded) {
  GraphicsPath path = aArc.Path;
  const XInt32 n = aArc.NoOfEdges;
  const XFloat start = aArc.Start, end = aArc.Start + aArc.Sweep;
  const Cap startCap = StartCap(aArc), endCap = EndCap(aArc);
  // One extra edge joins the cap to the point before it.
  const XInt32 startEdges = aStartRounded ? startCap.NoOfEdges + 1 : 0;
  const XInt32 endEdges = aEndRounded ? endCap.NoOfEdges + 1 : 0;

  if (aArc.Inner) {
    // Counts outer arc, end cap, joining edge with inner arc, start cap and closing edge. With n =
    // 20 and two caps of 13 edges that is 20 + 14 + 21 + 14 + 1 = 70. The arcs below must follow
    // in this order, each starting where the last one ended.
    GraphicsPath__InitSubPath(path, 0, n + endEdges + n + 1 + startEdges + 1);
    AddOuter(aArc, start, end);
    if (aEndRounded) AddCap(path, endCap);
    AddInner(aArc, 0, end, start);
    if (aStartRounded) AddCap(path, startCap);
  } else {
    // Here the centre is the first point, so the outer arc has a joining edge too: n = 20 without
    // caps takes 22 edges.
    GraphicsPath__InitSubPath(path, 0, startEdges + n + 1 + endEdges + 1);
    GraphicsPath__Begin(path, 0, 0, 0);
    if (aStartRounded) AddCap(path, startCap);
    AddOuter(aArc, start, end);
    if (aEndRounded) AddCap(path, endCap);
  }
  GraphicsPath__Close(path, 0);
  Empty(path, 1);
}

static XInt32 EdgesPerArc(GraphicsArcPath _this, XFloat aSweep) {
  if (_this->NoOfEdges > 0) return _this->NoOfEdges;
  const XFloat r =
      _this->RadiusX > _this->RadiusY ? _this->RadiusX : _this->RadiusY;
  // About one edge per radius unit over a full turn: radius 100 and a sweep of 90 or -90 give 25 +
  // 1 = 26. The added edge keeps tiny arcs from getting none.
  const XInt32 edges = (XInt32)(r * aSweep / 360);
  return (edges < 0 ? -edges : edges) + 1;
}

void GraphicsArcPath_updatePath(GraphicsArcPath _this, XObject) {
  GraphicsPath__SetMaxNoOfSubPaths(_this, 2);
  Arc arc = {_this,
             _this->StartAngle,
             _this->EndAngle - _this->StartAngle,
             0,
             _this->InnerRadiusX > 0 && _this->InnerRadiusY > 0,
             0};
  // From 30 to 430 is 400 degrees and counts as one full turn. BuildFullTurn then ignores the
  // start angle and direction.
  if (arc.Sweep >= 360 || arc.Sweep <= -360) {
    arc.Sweep = 360;
    arc.FullTurn = 1;
  }
  // Must follow the limit above, so that the count is for 360 degrees and not for a longer sweep.
  arc.NoOfEdges = EdgesPerArc(_this, arc.Sweep);

  const GraphicsArcStyle style = _this->Style;
  // Relies on the four pie styles having consecutive values, 2 to 5.
  const XBool isPie =
      style >= GraphicsArcStylePie && style <= GraphicsArcStylePieRoundedEnd;
  // A pie also vanishes when an inner radius reaches the outer one, as no band would be left.
  const XBool nothing = arc.Sweep == 0 || _this->RadiusX == 0 ||
                        _this->RadiusY == 0 ||
                        (isPie && (_this->RadiusX <= _this->InnerRadiusX ||
                                   _this->RadiusY <= _this->InnerRadiusY));
  // A style outside the known ones draws nothing unless the turn is full.
  if (nothing || (!isPie && !arc.FullTurn && style > GraphicsArcStyleSegment)) {
    Empty(_this, 0);
    Empty(_this, 1);
    return;
  }

  if (arc.FullTurn)
    BuildFullTurn(arc, isPie && arc.Inner);
  else if (!isPie)
    BuildArc(arc, style == GraphicsArcStyleSegment);
  else
    BuildPie(arc,
             style == GraphicsArcStylePieRounded ||
                 style == GraphicsArcStylePieRoundedStart,
             style == GraphicsArcStylePieRounded ||
                 style == GraphicsArcStylePieRoundedEnd);
}

const XDescriptor<_vmt_GraphicsArcPath> __vmt_GraphicsArcPath = {
    VqClassHead<_obj_GraphicsArcPath, _obj_GraphicsPath>("Graphics::ArcPath",
                                                         &__vmt_GraphicsPath),
    VqProc<GraphicsArcPath__Init>, VqProc<GraphicsArcPath__ReInit>,
    VqProc<GraphicsArcPath__Done>, 0};
