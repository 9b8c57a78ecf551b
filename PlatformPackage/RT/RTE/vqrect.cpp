/*
 * Intersects and unites rectangles by splitting each into an X and a Y range, working on the
 * ranges and joining them again. Inputs are normalised first, so the range helpers never see an
 * end before its start.
 */
#include "vqrect.h"

// Each rectangle operation works on the two axes independently.
namespace {

// Start is included, End is not.
struct Range {
  XInt32 Start;
  XInt32 End;
};

struct Axes {
  Range X;
  Range Y;
};

} // namespace

// An empty axis collapses to 0..0, so empty results compare equal.
static Range Normalised(XInt32 aStart, XInt32 aEnd) {
  return aStart < aEnd ? Range{aStart, aEnd} : Range{0, 0};
}

static Range Intersection(Range aRange1, Range aRange2) {
  // The later start and the earlier end: 0..10 with 20..30 gives 20..10, which collapses to 0..0.
  XInt32 start = aRange1.Start > aRange2.Start ? aRange1.Start : aRange2.Start;
  XInt32 end = aRange1.End < aRange2.End ? aRange1.End : aRange2.End;
  return Normalised(start, end);
}

static Range Union(Range aRange1, Range aRange2) {
  // Covers any gap between the two as well. An empty 0..0 would stretch the result to 0, so
  // VqUnionRect sorts out empty inputs first.
  return Range{aRange1.Start < aRange2.Start ? aRange1.Start : aRange2.Start,
               aRange1.End > aRange2.End ? aRange1.End : aRange2.End};
}

static Axes NormalisedAxes(XRect aRect) {
  return Axes{Normalised(aRect.Point1.X, aRect.Point2.X),
              Normalised(aRect.Point1.Y, aRect.Point2.Y)};
}

static bool IsEmpty(Axes aAxes) {
  return aAxes.X.Start >= aAxes.X.End || aAxes.Y.Start >= aAxes.Y.End;
}

static XRect RectOf(Range aX, Range aY) {
  return XRect{{aX.Start, aY.Start}, {aX.End, aY.End}};
}

static XRect RectOf(Axes aAxes) {
  return RectOf(aAxes.X, aAxes.Y);
}

XRect VqIntersectRect(XRect aRect1, XRect aRect2) {
  Axes a = NormalisedAxes(aRect1);
  Axes b = NormalisedAxes(aRect2);
  // One axis can be empty while the other keeps its range.
  return RectOf(Intersection(a.X, b.X), Intersection(a.Y, b.Y));
}

XRect VqIntersectRect2(XRect aRect1, XRect aRect2) {
  Axes a = NormalisedAxes(aRect1);
  Axes b = NormalisedAxes(aRect2);
  // When both are empty the result is the second one, normalised.
  if (IsEmpty(a)) return RectOf(b);
  if (IsEmpty(b)) return RectOf(a);
  return RectOf(Intersection(a.X, b.X), Intersection(a.Y, b.Y));
}

XRect VqUnionRect(XRect aRect1, XRect aRect2) {
  Axes a = NormalisedAxes(aRect1);
  Axes b = NormalisedAxes(aRect2);
  if (IsEmpty(a)) return RectOf(b);
  if (IsEmpty(b)) return RectOf(a);
  return RectOf(Union(a.X, b.X), Union(a.Y, b.Y));
}
