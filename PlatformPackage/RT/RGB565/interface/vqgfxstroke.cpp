// Stroke outlines: each sub-path becomes polygons running at half the width
// on both sides of its edges, with joins between the edges and caps at the
// ends of open sub-paths, to be filled with the non-zero rule.
#include "vqgfxpath.h"

#include "vqextrte.h"
#include "vqgfxpathgeometry.h"

namespace {

// Beyond this the round parts are finer than any pixel could show, and the
// room estimates stay far inside 32 bits.
constexpr XInt32 MaxSegments = 1024;

struct Vec {
  XFloat X, Y;
};

// The polygon being written and how points are placed.
struct Outline {
  XInt32* Out;
  XInt32* Count; // count word of the open polygon
  XInt32 X0, Y0, YSign;
};

// One side of a sub-path: node k is at Base + k * Step floats.
struct Side {
  const XFloat* Base;
  XInt32 Step;
  XInt32 NoOfEdges;
};

constexpr XInt32 CapFlat = 0, CapSquare = 1, CapTriangle = 2, CapRound = 3;
constexpr XInt32 JoinBevel = 0, JoinMiter = 1, JoinRound = 2;

} // namespace

static Vec Add(Vec aA, Vec aB) {
  return Vec{aA.X + aB.X, aA.Y + aB.Y};
}

static Vec Scale(Vec aV, XFloat aFactor) {
  return Vec{aV.X * aFactor, aV.Y * aFactor};
}

static XFloat Cross(Vec aA, Vec aB) {
  return aA.X * aB.Y - aA.Y * aB.X;
}

static XFloat Abs(XFloat aValue) {
  return aValue < 0 ? -aValue : aValue;
}

static XInt32 AbsInt(XInt32 aValue) {
  return aValue < 0 ? -aValue : aValue;
}

static Vec NodeAt(const Side* aSide, XInt32 aNodeNo) {
  const XFloat* node = aSide->Base + aNodeNo * aSide->Step;
  return Vec{node[0], node[1]};
}

// Unit direction of edge k; false for an edge of no length.
static bool Direction(const Side* aSide, XInt32 aEdgeNo, Vec* aDir) {
  Vec a = NodeAt(aSide, aEdgeNo), b = NodeAt(aSide, aEdgeNo + 1);
  XFloat dx = b.X - a.X, dy = b.Y - a.Y;
  XFloat length = VqMathSqrt(dx * dx + dy * dy);
  if (!(length > 0)) return false;
  *aDir = Vec{dx / length, dy / length};
  return true;
}

// The outline runs to the left of the direction of travel (y down).
static Vec Offset(Vec aDir, XFloat aHalfWidth) {
  return Vec{aDir.Y * aHalfWidth, -aDir.X * aHalfWidth};
}

static Vec Rotate(Vec aV, const XStrokeStyle* aStroke) {
  return Vec{aV.X * aStroke->StepCos - aV.Y * aStroke->StepSin,
             aV.X * aStroke->StepSin + aV.Y * aStroke->StepCos};
}

// --- Output -----------------------------------------------------------------

static XInt32 PlaceX(const Outline* aOutline, XFloat aX) {
  return aOutline->X0 + PathFloatToInt(16.0f * aX);
}

static XInt32 PlaceY(const Outline* aOutline, XFloat aY) {
  return aOutline->Y0 + aOutline->YSign * PathFloatToInt(16.0f * aY);
}

static void Emit(Outline* aOutline, Vec aPoint) {
  aOutline->Out[0] = PlaceX(aOutline, aPoint.X);
  aOutline->Out[1] = PlaceY(aOutline, aPoint.Y);
  aOutline->Out += 2;
}

static void ReplaceLast(Outline* aOutline, Vec aPoint) {
  aOutline->Out[-2] = PlaceX(aOutline, aPoint.X);
  aOutline->Out[-1] = PlaceY(aOutline, aPoint.Y);
}

// Whether the last point lies within a pixel of aPoint in x and y.
static bool LastIsNear(const Outline* aOutline, Vec aPoint) {
  return AbsInt(aOutline->Out[-2] - PlaceX(aOutline, aPoint.X)) < 16 &&
         AbsInt(aOutline->Out[-1] - PlaceY(aOutline, aPoint.Y)) < 16;
}

static void BeginPolygon(Outline* aOutline) {
  aOutline->Count = aOutline->Out++;
}

// Closes the polygon by its first point; fewer than two points are dropped.
static void EndPolygon(Outline* aOutline) {
  XInt32* first = aOutline->Count + 1;
  XInt32 points = (XInt32)(aOutline->Out - first) / 2;
  if (points > 0 &&
      (aOutline->Out[-2] != first[0] || aOutline->Out[-1] != first[1])) {
    aOutline->Out[0] = first[0];
    aOutline->Out[1] = first[1];
    aOutline->Out += 2;
    points++;
  }
  if (points < 2) {
    aOutline->Out = aOutline->Count;
    return;
  }
  *aOutline->Count = points - 1;
}

// --- Joins and caps -----------------------------------------------------

// |t| is the tangent of half the turn: the offset lines of both edges meet
// L |t| before (outside) or after (inside) the current edge's offset start.
static XFloat HalfTurnTangent(Vec aPrev, Vec aDir) {
  XFloat sumX = aPrev.X + aDir.X, sumY = aPrev.Y + aDir.Y;
  if (Abs(sumX) > Abs(sumY)) return Abs((aDir.Y - aPrev.Y) / sumX);
  if (sumY != 0) return Abs((aDir.X - aPrev.X) / sumY);
  return 0;
}

static void RoundJoin(Outline* aOutline, const XStrokeStyle* aStroke,
                      Vec aVertex, Vec aPrev, Vec aDir) {
  Vec target = Offset(aDir, aStroke->HalfWidth);
  Vec v = Offset(aPrev, aStroke->HalfWidth);
  for (XInt32 i = 1; i < aStroke->Segments; i++) {
    v = Rotate(v, aStroke);
    if (!(Cross(v, target) > 0)) break;
    Emit(aOutline, Add(aVertex, v));
  }
  Emit(aOutline, Add(aVertex, target));
}

static void Join(Outline* aOutline, const XStrokeStyle* aStroke, Vec aVertex,
                 Vec aPrev, Vec aDir) {
  XFloat halfWidth = aStroke->HalfWidth;
  Vec plain = Add(aVertex, Offset(aDir, halfWidth));
  XFloat turn = Cross(aPrev, aDir);
  if (turn == 0) {
    Emit(aOutline, plain);
    return;
  }
  XFloat t = HalfTurnTangent(aPrev, aDir);
  Vec along = Scale(aDir, halfWidth * t);
  if (turn < 0) {
    if (LastIsNear(aOutline, plain))
      ReplaceLast(aOutline, Add(plain, along));
    else
      Emit(aOutline, plain);
    return;
  }
  Vec meeting = Add(plain, Scale(along, -1));
  switch (aStroke->Join) {
  case JoinMiter: {
    XFloat limit = aStroke->MiterLimit;
    if (limit > 1 && t <= VqMathSqrt(limit * limit - 1) && t >= 2 / halfWidth)
      ReplaceLast(aOutline, meeting);
    else
      Emit(aOutline, plain);
    break;
  }
  case JoinRound:
    RoundJoin(aOutline, aStroke, aVertex, aPrev, aDir);
    break;
  default:
    if (LastIsNear(aOutline, plain))
      ReplaceLast(aOutline, meeting);
    else
      Emit(aOutline, plain);
    break;
  }
}

static void Cap(Outline* aOutline, const XStrokeStyle* aStroke, XInt32 aCap,
                Vec aNode, Vec aDir) {
  if (aCap == CapTriangle) {
    Emit(aOutline, Add(aNode, Scale(aDir, aStroke->HalfWidth)));
  } else if (aCap == CapRound) {
    Vec v = Offset(aDir, aStroke->HalfWidth);
    for (XInt32 i = 1; i < aStroke->Segments; i++) {
      v = Rotate(v, aStroke);
      Emit(aOutline, Add(aNode, v));
    }
  }
}

// --- Sides --------------------------------------------------------------

// One side from its first to its last edge of non-zero length. Closed sides
// join their last edge to the first one at the end; open ones start and end
// with the plain offset points (moved out by square caps) and end with the
// cap at their far end.
static void WalkSide(Outline* aOutline, const XStrokeStyle* aStroke,
                     const Side* aSide, bool aClosed, XInt32 aStartCap,
                     XInt32 aEndCap) {
  XFloat halfWidth = aStroke->HalfWidth;
  XInt32 first = 0, last = aSide->NoOfEdges - 1;
  Vec firstDir, lastDir, dir;
  while (!Direction(aSide, first, &firstDir)) first++;
  while (!Direction(aSide, last, &lastDir)) last--;

  Vec start = NodeAt(aSide, first);
  if (!aClosed && aStartCap == CapSquare)
    start = Add(start, Scale(firstDir, -halfWidth));
  Emit(aOutline, Add(start, Offset(firstDir, halfWidth)));

  Vec prev = firstDir;
  for (XInt32 k = first; k <= last; k++) {
    if (!Direction(aSide, k, &dir)) continue;
    if (k > first) Join(aOutline, aStroke, NodeAt(aSide, k), prev, dir);
    Vec end = NodeAt(aSide, k + 1);
    if (!aClosed && k == last && aEndCap == CapSquare)
      end = Add(end, Scale(dir, halfWidth));
    Emit(aOutline, Add(end, Offset(dir, halfWidth)));
    prev = dir;
  }

  if (aClosed)
    Join(aOutline, aStroke, NodeAt(aSide, first), lastDir, firstDir);
  else
    Cap(aOutline, aStroke, aEndCap, NodeAt(aSide, last + 1), lastDir);
}

static bool HasLength(const XSubPath* aSubPath) {
  const XFloat* node = aSubPath->Data;
  Side side = {node, 2, aSubPath->NoOfEdges};
  Vec dir;
  for (XInt32 k = 0; k < aSubPath->NoOfEdges; k++)
    if (Direction(&side, k, &dir)) return true;
  return false;
}

XInt32 BuildStrokeOutline(const XSubPath* aSubPath, const XStrokeStyle* aStroke,
                          XInt32 aX0, XInt32 aY0, XInt32 aYSign, XInt32* aDst) {
  if (!aSubPath || aSubPath->NoOfEdges <= 0 || !HasLength(aSubPath)) return 0;
  XInt32 edges = aSubPath->NoOfEdges;
  Side forward = {aSubPath->Data, 2, edges};
  Side backward = {aSubPath->Data + 2 * edges, -2, edges};
  Outline outline = {aDst, aDst, aX0, aY0, aYSign};

  if (aSubPath->IsClosed) {
    // Two rings in opposite directions leave the inside unfilled.
    BeginPolygon(&outline);
    WalkSide(&outline, aStroke, &forward, true, CapFlat, CapFlat);
    EndPolygon(&outline);
    BeginPolygon(&outline);
    WalkSide(&outline, aStroke, &backward, true, CapFlat, CapFlat);
    EndPolygon(&outline);
  } else {
    BeginPolygon(&outline);
    WalkSide(&outline, aStroke, &forward, false, aStroke->StartCap,
             aStroke->EndCap);
    WalkSide(&outline, aStroke, &backward, false, aStroke->EndCap,
             aStroke->StartCap);
    EndPolygon(&outline);
  }
  return (XInt32)(outline.Out - aDst);
}

// --- Style and room -----------------------------------------------------

static XInt32 CapOf(XInt32 aBits, XFloat aWidth) {
  if (aBits == CapRound && aWidth < 4) return CapTriangle;
  return aBits <= CapRound ? aBits : CapFlat;
}

void InitStrokeStyle(XFloat aWidth, XInt32 aStyle, XFloat aMiterLimit,
                     XStrokeStyle* aStroke) {
  aStroke->StartCap = CapOf(aStyle & 0xFF, aWidth);
  aStroke->EndCap = CapOf((aStyle >> 8) & 0xFF, aWidth);
  XInt32 join = (aStyle >> 16) & 0xFF;
  if (join > JoinRound || (join == JoinRound && aWidth < 3)) join = JoinBevel;
  aStroke->Join = join;
  aStroke->HalfWidth = aWidth / 2;
  aStroke->MiterLimit = aMiterLimit;
  XInt32 segments = PathFloatToInt(VqMathCeil(0.15f * aWidth + 0.5f)) + 2;
  if (segments > MaxSegments) segments = MaxSegments;
  if (segments < 3) segments = 3;
  aStroke->Segments = segments;
  XFloat step = 180.0f / (XFloat)segments;
  aStroke->StepCos = VqMathCos(step);
  aStroke->StepSin = VqMathSin(step);
}

XInt32 GetStrokeMargin(const XStrokeStyle* aStroke) {
  XFloat halfWidth = aStroke->HalfWidth;
  if (aStroke->Join == JoinMiter) {
    if (aStroke->MiterLimit > 1)
      return PathFloatToInt(halfWidth * aStroke->MiterLimit);
    return PathFloatToInt(halfWidth);
  }
  if (aStroke->StartCap == CapSquare || aStroke->EndCap == CapSquare)
    return PathFloatToInt(halfWidth * 1.5f);
  return PathFloatToInt(halfWidth + 0.5f);
}

static int64_t CapWords(XInt32 aCap, const XStrokeStyle* aStroke) {
  if (aCap == CapRound) return 2 * (aStroke->Segments - 1);
  return aCap == CapTriangle ? 2 : 0;
}

static int64_t OutlineWords(const XSubPath* aSubPath,
                            const XStrokeStyle* aStroke) {
  if (!aSubPath || aSubPath->NoOfEdges <= 0) return 0;
  int64_t edges = aSubPath->NoOfEdges;
  bool open = !aSubPath->IsClosed;
  int64_t words = (open ? 3 : 6) + 8 * edges + 1;
  if (open)
    words += CapWords(aStroke->StartCap, aStroke) + CapWords(aStroke->EndCap, aStroke);
  int64_t joins = edges - (open ? 1 : 0);
  if (aStroke->Join == JoinRound) words += joins * 2 * (aStroke->Segments - 1);
  if (aStroke->Join == JoinMiter) words += joins * 2;
  return words;
}

static XInt32 Saturate(int64_t aWords) {
  return aWords > 0x7FFFFFFF ? 0x7FFFFFFF : (XInt32)aWords;
}

XInt32 StrokeOutlineWords(const XSubPath* aSubPath, const XStrokeStyle* aStroke) {
  return Saturate(OutlineWords(aSubPath, aStroke));
}

XInt32 GetStrokeOutlineWords(const XPath* aPath, const XStrokeStyle* aStroke) {
  int64_t words = 1;
  for (XInt32 i = 0; i < aPath->MaxNoOfSubPaths; i++)
    words += OutlineWords(aPath->SubPaths[i], aStroke);
  return Saturate(words);
}

XInt32 VqGetStrokeOutline(XPath* aPath, XFloat aWidth, XInt32 aStyle,
                          XFloat aMiterLimit, XInt32 aX0, XInt32 aY0,
                          XInt32 aYSign, XInt32* aDst, XInt32 aCapacity) {
  if (!aPath || !aDst || !(aWidth > 0)) return 0;
  UpdatePathBounds(aPath);
  XStrokeStyle stroke;
  InitStrokeStyle(aWidth, aStyle, aMiterLimit, &stroke);
  if (aCapacity < GetStrokeOutlineWords(aPath, &stroke)) return 0;
  XInt32 words = 0;
  for (XInt32 i = 0; i < aPath->MaxNoOfSubPaths; i++)
    words += BuildStrokeOutline(aPath->SubPaths[i], &stroke, aX0, aY0, aYSign,
                                aDst + words);
  aDst[words++] = 0;
  return words;
}
