// Arc paths: which property changes post a rebuild, the edges each style
// gets, where rounded ends bulge for either sweep, and a ring filled
// through the canvas with its hole left open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "GraphicsArcPath.h"
#include "GraphicsCanvas.h"
#include "class_fixture.h"
#include "vqgfxpath.h"

namespace class_test {
namespace {

// Holds the arc under test. Build, Engine and NodeBounds all work on the member arc, so a test
// that needs a fresh object for each case assigns it there first.
class ArcPath : public ClassTest {
protected:
  void SetUp() override {
    ClassTest::SetUp();
    arc = VqNewObject(GraphicsArcPath, 0);
  }

  // The arc keeps its engine path as an integer handle. It is 0 until the first rebuild, so this
  // returns null before then.
  XPath* Engine() { return reinterpret_cast<XPath*>(arc->path); }

  // Whether the changes since the last call posted a rebuild; delivers it.
  bool Rebuilt() {
    // Read before the loop, which empties the queue. Any pending signal counts, not just a
    // rebuild, so whatever was posted earlier must be drained before the change being measured.
    // The loop is needed because delivering a rebuild can post further signals, such as the
    // notification to observers.
    const bool posted = VqAnyPendingSignals();
    while (VqAnyPendingSignals())
      VqProcessSignals();
    return posted;
  }

  // Radius and Inner apply to both axes. End - Start is the sweep; its sign gives the direction
  // and it may exceed a full turn. NoOfEdges 0 lets the arc derive the number from the radius and
  // the sweep.
  struct Shape {
    GraphicsArcStyle Style;
    XFloat Start, End, Radius, Inner;
    XInt32 NoOfEdges;
  };

  void Build(const Shape& aShape) {
    GraphicsArcPath__OnSetRadius(arc, aShape.Radius);
    arc->InnerRadiusX = arc->InnerRadiusY = aShape.Inner;
    GraphicsArcPath__OnSetStartAngle(arc, aShape.Start);
    GraphicsArcPath__OnSetEndAngle(arc, aShape.End);
    GraphicsArcPath__OnSetStyle(arc, aShape.Style);
    GraphicsArcPath__OnSetNoOfEdges(arc, aShape.NoOfEdges);
    // Called directly because the setters post nothing for a shape that cannot show, such as equal
    // angles or a zero radius, and those cases need an engine path too. The inner radii were
    // written straight to the fields, so this call also has to pick them up. The drain afterwards
    // leaves no signal behind for the next check.
    GraphicsArcPath_updatePath(arc, nullptr);
    Rebuilt();
  }

  // The extreme coordinates of a sub-path's nodes.
  XRect NodeBounds(XInt32 aSubPath) {
    XPath* path = Engine();
    XFloat left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // A sub-path of n edges has n + 1 nodes, hence the inclusive end.
    for (XInt32 i = 0; i <= VqGetNoOfSubPathEdges(path, aSubPath); i++) {
      const XFloat x = VqGetSubPathNodeX(path, aSubPath, i);
      const XFloat y = VqGetSubPathNodeY(path, aSubPath, i);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    // Rounding to whole units absorbs the float error of the nodes and caps whose nodes stop just
    // short of the apex. Thirteen even steps over half a turn put the nearest nodes about 7
    // degrees off it, at 20 * cos(7) = 19.85, which still rounds to 20.
    return {{(XInt32)std::lround(left), (XInt32)std::lround(top)},
            {(XInt32)std::lround(right), (XInt32)std::lround(bottom)}};
  }

  GraphicsArcPath arc = nullptr;
};

TEST_F(ArcPath, StartsAsAFullTurnWithoutRadiusOrPath) {
  EXPECT_EQ(arc->Style, GraphicsArcStyleArc);
  EXPECT_EQ(arc->StartAngle, 0);
  EXPECT_EQ(arc->EndAngle, 360);
  EXPECT_EQ(arc->RadiusX, 0);
  EXPECT_EQ(arc->RadiusY, 0);
  EXPECT_EQ(arc->InnerRadiusX, 0);
  EXPECT_EQ(arc->InnerRadiusY, 0);
  EXPECT_EQ(arc->NoOfEdges, 0);
  EXPECT_EQ(arc->path, 0u);
  EXPECT_STREQ(VqClassOf(arc)->_Name, "Graphics::ArcPath");
  EXPECT_EQ(VqCastObjectTo(arc, GraphicsPath), static_cast<GraphicsPath>(arc));
}

TEST_F(ArcPath, SettersStoreClampAndPostARebuildOnlyWhenItCanShow) {
  using Set = std::function<void(GraphicsArcPath)>;
  // Writes the fields directly, so that preparing a case posts nothing by itself. The closure must
  // copy aX and aY, because it is called after this lambda has returned.
  auto radii = [](XFloat aX, XFloat aY) {
    return [=](GraphicsArcPath a) {
      a->RadiusX = aX;
      a->RadiusY = aY;
    };
  };
  // Before prepares a fresh arc, Change makes the one call under test, Stored checks the fields
  // afterwards, and Posted says whether that call should have queued a signal.
  struct Case {
    const char* What;
    Set Before, Change;
    std::function<bool(GraphicsArcPath)> Stored;
    bool Posted;
  };
  // A signal is expected when a value really changes and the shape shows before or after it.
  // Clamping comes first: -2 edges become 0, which is already stored, so nothing is posted. Taking
  // RadiusX from 40 to 0 does post, because the visible shape has to disappear, and so does moving
  // EndAngle onto StartAngle. Only OnSetRadius keeps negative values.
  const Case cases[] = {
      {"RadiusX while RadiusY is 0", radii(0, 0),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetRadiusX(a, 40); },
       [](GraphicsArcPath a) { return a->RadiusX == 40; }, false},
      {"RadiusX while RadiusY is positive", radii(0, 10),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetRadiusX(a, 40); },
       [](GraphicsArcPath a) { return a->RadiusX == 40; }, true},
      {"RadiusX below 0", radii(40, 10),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetRadiusX(a, -5); },
       [](GraphicsArcPath a) { return a->RadiusX == 0; }, true},
      {"RadiusY while RadiusX is 0", radii(0, 0),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetRadiusY(a, 40); },
       [](GraphicsArcPath a) { return a->RadiusY == 40; }, false},
      {"RadiusY below 0 while RadiusX is positive", radii(40, 10),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetRadiusY(a, -1); },
       [](GraphicsArcPath a) { return a->RadiusY == 0; }, true},
      {"RadiusY unchanged", radii(40, 10),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetRadiusY(a, 10); },
       [](GraphicsArcPath a) { return a->RadiusY == 10; }, false},
      {"Radius, not clamped", radii(0, 0),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetRadius(a, -3); },
       [](GraphicsArcPath a) { return a->RadiusX == -3 && a->RadiusY == -3; },
       true},
      {"Radius with equal angles", [](GraphicsArcPath a) { a->EndAngle = 0; },
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetRadius(a, 20); },
       [](GraphicsArcPath a) { return a->RadiusX == 20 && a->RadiusY == 20; },
       false},
      {"Radius unchanged", radii(20, 20),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetRadius(a, 20); },
       [](GraphicsArcPath) { return true; }, false},
      {"NoOfEdges below 0", radii(20, 20),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetNoOfEdges(a, -2); },
       [](GraphicsArcPath a) { return a->NoOfEdges == 0; }, false},
      {"NoOfEdges with radii", radii(20, 20),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetNoOfEdges(a, 5); },
       [](GraphicsArcPath a) { return a->NoOfEdges == 5; }, true},
      {"NoOfEdges without radii", radii(0, 20),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetNoOfEdges(a, 5); },
       [](GraphicsArcPath a) { return a->NoOfEdges == 5; }, false},
      {"Style with radii", radii(20, 20),
       [](GraphicsArcPath a) {
         GraphicsArcPath__OnSetStyle(a, GraphicsArcStylePie);
       },
       [](GraphicsArcPath a) { return a->Style == GraphicsArcStylePie; }, true},
      {"Style with equal angles",
       [](GraphicsArcPath a) {
         a->RadiusX = a->RadiusY = 20;
         a->StartAngle = a->EndAngle = 90;
       },
       [](GraphicsArcPath a) {
         GraphicsArcPath__OnSetStyle(a, GraphicsArcStylePie);
       },
       [](GraphicsArcPath a) { return a->Style == GraphicsArcStylePie; },
       false},
      {"StartAngle with radii", radii(20, 20),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetStartAngle(a, 30); },
       [](GraphicsArcPath a) { return a->StartAngle == 30; }, true},
      {"StartAngle without radii", radii(20, 0),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetStartAngle(a, 30); },
       [](GraphicsArcPath a) { return a->StartAngle == 30; }, false},
      {"EndAngle onto StartAngle with radii", radii(20, 20),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetEndAngle(a, 0); },
       [](GraphicsArcPath a) { return a->EndAngle == 0; }, true},
      {"EndAngle unchanged", radii(20, 20),
       [](GraphicsArcPath a) { GraphicsArcPath__OnSetEndAngle(a, 360); },
       [](GraphicsArcPath) { return true; }, false},
  };
  for (const Case& c : cases) {
    // A new arc for each row, so that the default angles 0 and 360 hold unless Before changes
    // them.
    GraphicsArcPath fresh = VqNewObject(GraphicsArcPath, 0);
    c.Before(fresh);
    // Drains what the creation or Before may have posted, so that the later result belongs to
    // Change alone.
    Rebuilt();
    c.Change(fresh);
    EXPECT_TRUE(c.Stored(fresh)) << c.What;
    EXPECT_EQ(Rebuilt(), c.Posted) << c.What;
  }
}

TEST_F(ArcPath, ManyChangesInOnePassCostOneRebuildAndOneNotification) {
  SlotProbe probe = VqNewObject(SlotProbe, 0);
  VqLockObject(probe);
  VqLockObject(arc);
  VqAttachObjObserver(SlotOf(probe), arc, 0);
  GraphicsArcPath__OnSetRadius(arc, 30);
  GraphicsArcPath__OnSetStartAngle(arc, 10);
  GraphicsArcPath__OnSetEndAngle(arc, 100);
  GraphicsArcPath__OnSetStyle(arc, GraphicsArcStylePie);
  GraphicsArcPath__OnSetNoOfEdges(arc, 6);
  EXPECT_EQ(arc->path, 0u); // lazily
  // The first pass runs the single rebuild for all five setters. Its 6 arc edges are joined by the
  // two straight sides of the slice.
  VqProcessSignals();
  ASSERT_NE(arc->path, 0u);
  EXPECT_EQ(VqGetNoOfSubPathEdges(Engine(), 0), 6 + 2);
  // A second pass, since a notification raised while the first one was being delivered may wait
  // for the next.
  VqProcessSignals();
  EXPECT_EQ(probe->Calls, 1);
  EXPECT_FALSE(VqAnyPendingSignals());
  // Detached while both objects are still locked; the locks are then released in reverse order.
  VqDetachObjObserver(SlotOf(probe), arc, 0);
  VqUnlockObject(arc);
  VqUnlockObject(probe);
}

TEST_F(ArcPath, EachStyleGetsItsEdges) {
  struct Case {
    Shape Form;
    // Edges0 counts the outline. Edges1 counts the inner ellipse, which is a sub-path of its own
    // only for a full ring; a partial band runs its inner arc within the outline.
    XInt32 Edges0, Edges1;
    XBool Closed0;
  };
  const XFloat r = 40;
  // With r = 40, a sweep of 90 gives 40 * 90 / 360 = 10, plus 1 = 11 edges. Sweeps beyond a full
  // turn count as one: 450 gives 41, not 51. The inner arc of a band takes the same number as the
  // outer one. An inner radius equal to or above the outer leaves no band, so no edges.
  const Case cases[] = {
      // n = |trunc(r * sweep / 360)| + 1, or NoOfEdges.
      {{GraphicsArcStyleArc, 0, 90, r, 0, 0}, 11, 0, 0},
      {{GraphicsArcStyleArc, 0, 450, r, 0, 0}, 41, 0, 1},
      {{GraphicsArcStyleArc, 0, 90, r, 0, 5}, 5, 0, 0},
      {{GraphicsArcStyleSegment, 0, 90, r, 0, 0}, 11 + 1, 0, 1},
      {{GraphicsArcStyleSegment, 30, -330, r, 0, 0}, 41, 0, 1},
      {{GraphicsArcStylePie, 0, 90, r, 0, 0}, 1 + 11 + 1, 0, 1},
      {{GraphicsArcStylePie, 90, 0, r, 0, 0}, 1 + 11 + 1, 0, 1},
      {{GraphicsArcStylePie, 0, 90, r, 20, 0}, 11 + 1 + 11 + 1, 0, 1},
      {{GraphicsArcStylePie, 0, 90, r, 20, 5}, 5 + 1 + 5 + 1, 0, 1},
      {{GraphicsArcStylePie, 0, 360, r, 0, 0}, 41, 0, 1},
      {{GraphicsArcStylePie, 0, 360, r, 20, 0}, 41, 41, 1},
      {{GraphicsArcStylePieRounded, 0, 360, r, 20, 0}, 41, 41, 1},
      {{GraphicsArcStylePie, 0, 90, r, r, 0}, 0, 0, 0},
      {{GraphicsArcStylePieRoundedEnd, 0, 90, r, 50, 0}, 0, 0, 0},
      // Caps of 40 across get trunc(40 / 4) + 3 = 13 edges and a joining
      // one; the last one ends where the path began.
      {{GraphicsArcStylePieRounded, 0, 90, r, 0, 0},
       (1 + 13) + (1 + 11) + (1 + 13),
       0,
       1},
      {{GraphicsArcStylePieRoundedStart, 0, 90, r, 0, 0},
       (1 + 13) + (1 + 11) + 1,
       0,
       1},
      {{GraphicsArcStylePieRoundedEnd, 0, 90, r, 0, 0},
       (1 + 11) + (1 + 13),
       0,
       1},
      // Across the band of 20: 8 edges.
      {{GraphicsArcStylePieRounded, 0, 90, r, 20, 0},
       11 + (1 + 8) + (1 + 11) + (1 + 8),
       0,
       1},
      {{GraphicsArcStylePieRoundedStart, 0, 90, r, 20, 0},
       11 + (1 + 11) + (1 + 8),
       0,
       1},
      {{GraphicsArcStylePieRoundedEnd, 0, 90, r, 20, 0},
       11 + (1 + 8) + (1 + 11) + 1,
       0,
       1},
      // Nothing to show.
      {{GraphicsArcStyleArc, 30, 30, r, 0, 0}, 0, 0, 0},
      {{GraphicsArcStylePie, 0, 90, 0, 0, 0}, 0, 0, 0},
      // A style beyond the six is a full ellipse or nothing.
      {{7, 0, 360, r, 0, 0}, 41, 0, 1},
      {{7, 0, 90, r, 0, 0}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string what = "style " + std::to_string(c.Form.Style) + ", " +
                             std::to_string((int)c.Form.Start) + " to " +
                             std::to_string((int)c.Form.End) + ", inner " +
                             std::to_string((int)c.Form.Inner) + ", edges " +
                             std::to_string(c.Form.NoOfEdges);
    // A new arc, so that no edges or settings of the previous case can carry over.
    arc = VqNewObject(GraphicsArcPath, 0);
    Build(c.Form);
    // Cases with nothing to show still get an engine path, with both of its sub-paths empty.
    ASSERT_NE(Engine(), nullptr) << what;
    EXPECT_EQ(VqGetMaxNoOfSubPaths(Engine()), 2) << what;
    EXPECT_EQ(VqGetNoOfSubPathEdges(Engine(), 0), c.Edges0) << what;
    EXPECT_EQ(VqGetNoOfSubPathEdges(Engine(), 1), c.Edges1) << what;
    EXPECT_EQ(VqIsSubPathClosed(Engine(), 0), c.Closed0) << what;
    // Room for exactly what each sub-path got, the closing edge aside.
    EXPECT_LE(VqGetNoOfFreeSubPathEdges(Engine(), 0), 1) << what;
  }
}

TEST_F(ArcPath, TheLargerRadiusChoosesTheEdges) {
  Build({GraphicsArcStyleArc, 0, 180, 0, 0, 0});
  // With RadiusY still 0 this posts nothing; the next call makes both radii positive and posts the
  // rebuild.
  GraphicsArcPath__OnSetRadiusX(arc, 10);
  GraphicsArcPath__OnSetRadiusY(arc, 61);
  Rebuilt();
  // The larger radius gives trunc(61 * 180 / 360) = trunc(30.5) = 30, plus 1. The radius of 10
  // would give only 5 + 1.
  EXPECT_EQ(VqGetNoOfSubPathEdges(Engine(), 0), 30 + 1);
}

TEST_F(ArcPath, RoundedEndsBulgeOutwardsForEitherSweep) {
  struct Case {
    Shape Form;
    XRect Bounds; // of the nodes, rounded
  };
  const XFloat r = 40;
  // A cap is centred on the middle of the straight side it replaces, with half that side as its
  // radius. For a sweep of -90 the start cap stays around (20, 0) but bulges to Y = 20, and the
  // end cap moves to (0, -20), still reaching left to -20.
  const Case cases[] = {
      // The start cap around (20, 0) reaches up to -20, the end cap around
      // (0, 20) left to -20.
      {{GraphicsArcStylePie, 0, 90, r, 0, 0}, {{0, 0}, {40, 40}}},
      {{GraphicsArcStylePieRoundedStart, 0, 90, r, 0, 0}, {{0, -20}, {40, 40}}},
      {{GraphicsArcStylePieRoundedEnd, 0, 90, r, 0, 0}, {{-20, 0}, {40, 40}}},
      {{GraphicsArcStylePieRounded, 0, 90, r, 0, 0}, {{-20, -20}, {40, 40}}},
      // Sweeping the other way, the caps turn with it.
      {{GraphicsArcStylePieRoundedStart, 0, -90, r, 0, 0},
       {{0, -40}, {40, 20}}},
      {{GraphicsArcStylePieRoundedEnd, 0, -90, r, 0, 0}, {{-20, -40}, {40, 0}}},
      // Across a band from 20 to 40: caps of radius 10 around (30, 0) and
      // (0, 30).
      {{GraphicsArcStylePieRounded, 0, 90, r, 20, 0}, {{-10, -10}, {40, 40}}},
  };
  for (const Case& c : cases) {
    arc = VqNewObject(GraphicsArcPath, 0);
    Build(c.Form);
    // The outline alone is enough, since none of these partial shapes uses the second sub-path.
    const XRect bounds = NodeBounds(0);
    const std::string what = "style " + std::to_string(c.Form.Style) +
                             ", sweep " + std::to_string((int)c.Form.End);
    EXPECT_EQ(bounds.Point1.X, c.Bounds.Point1.X) << what;
    EXPECT_EQ(bounds.Point1.Y, c.Bounds.Point1.Y) << what;
    EXPECT_EQ(bounds.Point2.X, c.Bounds.Point2.X) << what;
    EXPECT_EQ(bounds.Point2.Y, c.Bounds.Point2.Y) << what;
  }
}

TEST_F(ArcPath, ASliceBeginsAtTheCentreAndARingSectorRunsBackInside) {
  // Node 0 is the centre and node 1 the start of the arc, because the first edge is the straight
  // side leading out.
  Build({GraphicsArcStylePie, 0, 90, 40, 0, 4});
  EXPECT_FLOAT_EQ(VqGetSubPathNodeX(Engine(), 0, 0), 0);
  EXPECT_FLOAT_EQ(VqGetSubPathNodeY(Engine(), 0, 0), 0);
  EXPECT_FLOAT_EQ(VqGetSubPathNodeX(Engine(), 0, 1), 40);

  arc = VqNewObject(GraphicsArcPath, 0);
  Build({GraphicsArcStylePie, 0, 90, 40, 20, 4});
  XPath* path = Engine();
  // Four edges make five nodes an arc: 0 to 4 run along the outer one, the edge from 4 to 5
  // crosses the band, and 5 to 9 run back along the inner one. The values at 90 degrees are
  // compared with a tolerance because the sine and cosine there carry rounding.
  EXPECT_FLOAT_EQ(VqGetSubPathNodeX(path, 0, 0), 40);   // outer at 0
  EXPECT_NEAR(VqGetSubPathNodeY(path, 0, 4), 40, 1e-4); // outer at 90
  EXPECT_NEAR(VqGetSubPathNodeY(path, 0, 5), 20, 1e-4); // inner at 90
  EXPECT_FLOAT_EQ(VqGetSubPathNodeX(path, 0, 9), 20);   // inner at 0
}

TEST_F(ArcPath, ARingFilledThroughTheCanvasKeepsItsHole) {
  const XColor black = Rgba(0, 0, 0), white = Rgba(255, 255, 255);
  XBitmap* screen = NewBitmap(80, 80, black);
  GraphicsCanvas canvas = VqNewObject(GraphicsCanvas, 0);
  GraphicsCanvas__AttachBitmap(canvas, (XHandle)screen);
  Build({GraphicsArcStylePie, 0, 360, 30, 15, 0});
  // Even-odd leaves the hole open whichever way the two circles run. Non-zero does so only if they
  // run in opposite directions, so that their windings cancel inside the inner one.
  for (GraphicsFillRule rule :
       {GraphicsFillRuleEvenOdd, GraphicsFillRuleNonZero}) {
    // Painted black again, so that pixels lit under the previous rule cannot satisfy the checks of
    // this one.
    GraphicsCanvas__FillRectangle(canvas, {{0, 0}, {80, 80}},
                                  {{0, 0}, {80, 80}}, black, black, black,
                                  black, 0);
    GraphicsCanvas__FillPath(canvas, {{0, 0}, {80, 80}}, arc,
                             {{0, 0}, {80, 80}}, 0, {40, 40}, white, white,
                             white, white, 1, 1, rule);
    const Image pixels = Read(screen);
    // Pixels are stored row by row, 80 to a row. Half brightness is the limit, and the points
    // tested around the ring lie at least 3 pixels from its edges, clear of any smoothing there.
    auto lit = [&](int aX, int aY) {
      return (pixels[aY * 80 + aX] & 0xFF) > 128;
    };
    const std::string what = "rule " + std::to_string(rule);
    // The ring is centred on (40, 40) with radii 15 and 30: distances 0 and 10 fall in the hole,
    // 22 in the band, and 33 outside, as does the corner point.
    EXPECT_FALSE(lit(40, 40)) << what;
    EXPECT_FALSE(lit(40 + 10, 40)) << what;
    EXPECT_TRUE(lit(40 + 22, 40)) << what;
    EXPECT_TRUE(lit(40, 40 - 22)) << what;
    EXPECT_FALSE(lit(40 + 33, 40)) << what;
    EXPECT_FALSE(lit(2, 2)) << what;
  }
}

} // namespace
} // namespace class_test
