// Stroke outlines against geometry worked out in the test: a straight line
// is an exact rectangle, caps and joins put their points where they belong,
// closed sub-paths become rings, and for round caps and joins the filled
// outline is the set of points within half the width of the nodes' polyline.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "path_fixture.h"
#include "vqgfxpathgeometry.h"
#include "vqgfxsoftware.h"

namespace {

using path_test::PathTest;
using path_test::Polygon;
using path_test::Polygons;
using path_test::Pt;

// Non-zero winding of the point against a list's polygons (1/16 pixel).
int Winding(const std::vector<Polygon>& aPolygons, double aX, double aY) {
  // A polygon must repeat its first point at the end, because the inner loop makes edges from
  // neighbouring points and adds no closing edge.
  int w = 0;
  for (const Polygon& p : aPolygons)
    for (size_t k = 0; k + 1 < p.size(); k++) {
      double x0 = p[k].X / 16.0, y0 = p[k].Y / 16.0;
      double x1 = p[k + 1].X / 16.0, y1 = p[k + 1].Y / 16.0;
      // The half-open test counts a shared vertex once, not twice. It also skips horizontal edges,
      // so the division below never has a zero divisor.
      if ((y0 <= aY) != (y1 <= aY)) {
        double x = x0 + (aY - y0) * (x1 - x0) / (y1 - y0);
        // Crossings to the left of the point count, +1 where y grows along the edge and -1 where
        // it falls. Zero therefore means outside.
        if (x < aX) w += y1 > y0 ? 1 : -1;
      }
    }
  return w;
}

// Projects the point onto the segment and clamps the result to its ends. A zero-length segment
// gives t = 0, which is the distance to its start point.
double SegmentDistance(double aX, double aY, double aX0, double aY0,
                       double aX1, double aY1) {
  double dx = aX1 - aX0, dy = aY1 - aY0;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((aX - aX0) * dx + (aY - aY0) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(aX - aX0 - t * dx, aY - aY0 - t * dy);
}

// The fixture owns one path at a time. Open replaces it, Stroke reads it and TearDown frees it, so
// a test that builds its own path must store it in the same field.
class StrokeTest : public PathTest {
protected:
  void TearDown() override { VqFreePath(path); }

  // Needs at least one node. The earlier path is freed first, so a test may call this repeatedly.
  // A failed ASSERT here leaves this helper but not the test that called it.
  void Open(const std::vector<std::pair<float, float>>& aNodes, bool aClose = false) {
    VqFreePath(path);
    path = VqCreatePath(1);
    ASSERT_TRUE(VqInitSubPath(path, 0, (XInt32)aNodes.size()));
    VqBeginSubPath(path, 0, aNodes[0].first, aNodes[0].second);
    for (size_t i = 1; i < aNodes.size(); i++)
      VqAddSubPathLine(path, 0, aNodes[i].first, aNodes[i].second);
    if (aClose)
      VqCloseSubPath(path, 0);
  }

  std::vector<Polygon> Stroke(XFloat aWidth, XInt32 aStyle, XFloat aMiter = 4,
                              XInt32 aX0 = 0, XInt32 aY0 = 0, XInt32 aSign = 1) {
    // The filler value -7 makes a write beyond the reported length visible in the check of
    // list[words] below.
    std::vector<XInt32> list(1 << 16, -7);
    XInt32 words = VqGetStrokeOutline(path, aWidth, aStyle, aMiter, aX0, aY0,
                                      aSign, list.data(), (XInt32)list.size());
    EXPECT_GT(words, 0);
    if (words <= 0)
      return {};
    // The returned count includes the terminating zero, so that zero is the last word counted.
    EXPECT_EQ(list[words - 1], 0);
    EXPECT_EQ(list[words], -7) << "wrote past the terminator";
    return Polygons(list.data());
  }

  XPath* path = nullptr;
};

TEST_F(StrokeTest, StraightLineIsAnExactRectangle) {
  Open({{10, 20}, {110, 20}});
  std::vector<Polygon> outline = Stroke(6, VQ_PATH_CAP_FLAT);
  ASSERT_EQ(outline.size(), 1u);
  // Points are in 1/16 pixel. Half the width is 3, so y runs from (20 - 3) * 16 = 272 to (20 + 3)
  // * 16 = 368, and x from 160 to 1760. The first point comes again at the end.
  EXPECT_EQ(outline[0], (Polygon{{160, 272}, {1760, 272}, {1760, 368},
                                 {160, 368}, {160, 272}}));

  // Placed at an origin, with y flipped.
  outline = Stroke(6, VQ_PATH_CAP_FLAT, 4, 1600, 3200, -1);
  ASSERT_EQ(outline.size(), 1u);
  // The origin is in 1/16 pixel too and the sign applies to y alone: x is 1600 + 160 = 1760, y is
  // 3200 - 272 = 2928 and 3200 - 368 = 2832.
  EXPECT_EQ(outline[0], (Polygon{{1760, 2928}, {3360, 2928}, {3360, 2832},
                                 {1760, 2832}, {1760, 2928}}));
}

TEST_F(StrokeTest, SquareCapsLengthenTheRectangle) {
  Open({{10, 20}, {10, 60}});
  std::vector<Polygon> outline = Stroke(8, VQ_PATH_CAP_SQUARE);
  ASSERT_EQ(outline.size(), 1u);
  // Half the width is 4, and both ends move out by as much: y from (20 - 4) * 16 = 256 to (60 + 4)
  // * 16 = 1024, x from 96 to 224.
  EXPECT_EQ(outline[0], (Polygon{{224, 256}, {224, 1024}, {96, 1024},
                                 {96, 256}, {224, 256}}));
}

TEST_F(StrokeTest, TriangleCapsAddTheirTips) {
  Open({{0, 0}, {100, 0}});
  for (XFloat width : {8.0f, 3.0f}) {
    SCOPED_TRACE(width);
    // Round caps narrower than 4 pixels are drawn as triangles.
    XInt32 style = width < 4 ? VQ_PATH_CAP_ROUND : VQ_PATH_CAP_TRIANGLE;
    std::vector<Polygon> outline = Stroke(width, style);
    ASSERT_EQ(outline.size(), 1u);
    // Half the width in 1/16 pixel is width / 2 * 16, so 64 for width 8 and 24 for width 3. The
    // tips lie that far beyond the ends of the line.
    XInt32 l = (XInt32)(8 * width);
    EXPECT_EQ(outline[0], (Polygon{{0, -l}, {1600, -l}, {1600 + l, 0},
                                   {1600, l}, {0, l}, {-l, 0}, {0, -l}}));
  }
}

TEST_F(StrokeTest, RoundCapsLieOnTheCircle) {
  Open({{50, 50}, {50, 10}});
  for (XFloat width : {6.1f, 14.0f, 40.0f}) {
    SCOPED_TRACE(width);
    // Number of chords in a half circle: 4 for width 6.1, 5 for 14 and 9 for 40. A cap adds one
    // point fewer than its chords, as its two ends are already side points. Width 6.1 thus gives 4
    // + 2 * 3 + 1 = 11 points.
    int segments = (int)std::ceil(0.15 * width + 0.5) + 2;
    std::vector<Polygon> outline = Stroke(width, VQ_PATH_CAP_ROUND);
    ASSERT_EQ(outline.size(), 1u);
    // Two sides of two points each, the caps, the closing point.
    ASSERT_EQ(outline[0].size(), 4 + 2 * (segments - 1) + 1u);
    int above = 0, below = 0;
    for (const Pt& p : outline[0]) {
      double x = p.X / 16.0, y = p.Y / 16.0;
      // The line runs from y = 50 to y = 10, so its middle at 30 tells which cap centre a point
      // belongs to.
      double cy = y < 30 ? 10 : 50;
      EXPECT_NEAR(std::hypot(x - 50, y - cy), width / 2, 0.1);
      // The margin of 0.1 leaves out the side points, which lie level with the line's ends, so
      // that the caps' own points are what is counted.
      if (y < 10 - 0.1) above++;
      if (y > 50 + 0.1) below++;
    }
    EXPECT_EQ(above, segments - 1);
    EXPECT_EQ(below, segments - 1);
  }
}

// A right-angle corner: the miter point is (L, -L) from the corner, and only
// a limit of at least sqrt(2) lets it stand.
TEST_F(StrokeTest, MiterLimitDecidesBetweenMiterAndBevel) {
  Open({{0, 0}, {100, 0}, {100, 100}});
  struct Case {
    XFloat limit;
    bool miter;
  };
  // Limits below 1 are covered as well and must bevel like 1.3. The values 1.3 and 1.5 lie on
  // either side of sqrt(2), about 1.414.
  for (Case c : {Case{1, false}, Case{0.5f, false}, Case{1.3f, false},
                 Case{1.5f, true}, Case{10, true}}) {
    SCOPED_TRACE(c.limit);
    std::vector<Polygon> outline = Stroke(10, VQ_PATH_JOIN_MITER, c.limit);
    ASSERT_EQ(outline.size(), 1u);
    const Polygon& p = outline[0];
    // With L = 5 the miter point is (105, -5), or (1680, -80) in 1/16 pixel. A bevel has (100, -5)
    // and (105, 0) in its place.
    bool hasMiter = std::count(p.begin(), p.end(), Pt{1680, -80}) == 1;
    bool hasBevel = std::count(p.begin(), p.end(), Pt{1600, -80}) == 1 &&
                    std::count(p.begin(), p.end(), Pt{1680, 0}) == 1;
    EXPECT_EQ(hasMiter, c.miter);
    EXPECT_EQ(hasBevel, !c.miter);
    // The inside of the turn overlaps, which the non-zero rule fills.
    EXPECT_NE(Winding(outline, 96.1, 4.1), 0);
    // This point is 5.9 from both arms, just past the inner edges at y = 5 and x = 95, so the
    // overlap must not spill into the inside of the corner.
    EXPECT_EQ(Winding(outline, 94.1, 5.9), 0);
  }
}

TEST_F(StrokeTest, NarrowRoundJoinsBevel) {
  Open({{0, 0}, {100, 0}, {100, 100}});
  // Below some width a round join is drawn as a bevel, so the two lists must agree point for
  // point. At width 10 the round join has to add points.
  std::vector<Polygon> round = Stroke(2.5f, VQ_PATH_JOIN_ROUND);
  std::vector<Polygon> bevel = Stroke(2.5f, VQ_PATH_JOIN_BEVEL);
  EXPECT_EQ(round, bevel);
  std::vector<Polygon> wide = Stroke(10, VQ_PATH_JOIN_ROUND);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_GT(wide[0].size(), bevel[0].size());
}

// Under the non-zero rule a closed square becomes a ring for every join.
TEST_F(StrokeTest, ClosedSubPathIsARing) {
  // The centre line is a square of side 100. At width 10 the ring lies between the squares -5..105
  // and 5..95, and the sample points below sit just inside or outside those borders.
  Open({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
  // The corner sample (104.5, -4.5) is about 6.4 from the node at (100, 0). That is beyond the
  // radius of 5 of a round join, yet inside the miter's square.
  for (XInt32 join : {VQ_PATH_JOIN_BEVEL, VQ_PATH_JOIN_MITER, VQ_PATH_JOIN_ROUND}) {
    SCOPED_TRACE(join);
    std::vector<Polygon> outline = Stroke(10, join | VQ_PATH_CAP_ROUND);
    // One polygon for the outer border and one for the inner. They must run in opposite
    // directions, or their windings would add up in the hole instead of cancelling.
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_EQ(Winding(outline, 50.3, 50.3), 0);
    EXPECT_EQ(Winding(outline, 6.1, 50.3), 0);
    EXPECT_NE(Winding(outline, 3.1, 50.3), 0);
    EXPECT_NE(Winding(outline, 50.3, -4.1), 0);
    EXPECT_NE(Winding(outline, 97.1, 97.3), 0);
    EXPECT_EQ(Winding(outline, 50.3, 105.7), 0);
    EXPECT_EQ(Winding(outline, -5.7, 50.3), 0);
    // Corners: only the miter fills the outer corner square.
    EXPECT_EQ(Winding(outline, 104.5, -4.5) != 0, join == VQ_PATH_JOIN_MITER);
  }
}

// Round caps and joins: inside the outline is what lies within L of the
// polyline, up to the chords of the round parts and 1/16 pixel.
TEST_F(StrokeTest, RoundOutlineCoversThePointsWithinHalfTheWidth) {
  // Built by hand because Open can add straight lines alone. The path is kept in the fixture's
  // field so that TearDown frees it.
  path = VqCreatePath(1);
  ASSERT_TRUE(VqInitSubPath(path, 0, 100));
  VqBeginSubPath(path, 0, 20, 80);
  VqAddSubPathBezier3(path, 0, 20, 0, 120, 0, 60, 60, 25);
  VqAddSubPathBezier3(path, 0, 30, 90, 0, 40, 110, 20, 25);
  VqAddSubPathLine(path, 0, 110, 40);
  VqAddSubPathLine(path, 0, 70, 40); // a sharp turn back
  XInt32 edges = VqGetNoOfSubPathEdges(path, 0);

  for (XFloat width : {6.1f, 14.0f}) {
    SCOPED_TRACE(width);
    std::vector<Polygon> outline =
        Stroke(width, VQ_PATH_CAP_ROUND | VQ_PATH_JOIN_ROUND);
    int segments = (int)std::ceil(0.15 * width + 0.5) + 2;
    double l = width / 2;
    // A chord spanning 180 / segments degrees falls l * (1 - cos(90 / segments)) short of the
    // circle. For width 14 that is 7 * (1 - cos 18) = 0.34, plus 0.15 for the coordinate grid.
    double slack = l * (1 - std::cos(M_PI / 2 / segments)) + 0.15;
    int checked = 0;
    for (double y = -10.37; y < 110; y += 0.71)
      for (double x = -10.21; x < 130; x += 0.73) {
        double d = 1e9;
        // Distances are taken to the nodes stored in the path, not to the ideal curves, so
        // flattening error plays no part. Edge i joins nodes i and i + 1.
        for (int i = 0; i < edges; i++)
          d = std::min(d, SegmentDistance(x, y, VqGetSubPathNodeX(path, 0, i),
                                          VqGetSubPathNodeY(path, 0, i),
                                          VqGetSubPathNodeX(path, 0, i + 1),
                                          VqGetSubPathNodeY(path, 0, i + 1)));
        // Samples between the two limits are not judged, since the chords may put them on either
        // side.
        if (d < l - slack) {
          ASSERT_NE(Winding(outline, x, y), 0) << x << "," << y << " d " << d;
          checked++;
        } else if (d > l + 0.15) {
          ASSERT_EQ(Winding(outline, x, y), 0) << x << "," << y << " d " << d;
        }
      }
    // Makes sure that the inner branch really ran, as the loop would also pass if no sample were
    // near the path.
    EXPECT_GT(checked, 1000);
  }
}

TEST_F(StrokeTest, ZeroLengthEdgesChangeNothing) {
  Open({{0, 0}, {50, 0}, {50, 40}, {90, 40}});
  std::vector<Polygon> plain = Stroke(6, VQ_PATH_CAP_ROUND | VQ_PATH_JOIN_MITER);
  // The same nodes with repeats at the start, at a corner and at the end. The outline must not
  // gain points or lose a join or cap direction.
  Open({{0, 0}, {0, 0}, {50, 0}, {50, 0}, {50, 40}, {90, 40}, {90, 40}});
  EXPECT_EQ(Stroke(6, VQ_PATH_CAP_ROUND | VQ_PATH_JOIN_MITER), plain);

  // A dot has no direction to draw along.
  Open({{5, 5}, {5, 5}});
  // Stroke itself expects a positive word count, so an empty result means a list without polygons,
  // not a refused call.
  EXPECT_TRUE(Stroke(6, VQ_PATH_CAP_ROUND).empty());
}

TEST_F(StrokeTest, NoWidthOrNoRoomWritesNothing) {
  Open({{0, 0}, {50, 0}});
  XInt32 list[64] = {-7};
  EXPECT_EQ(VqGetStrokeOutline(path, 0, 0, 4, 0, 0, 1, list, 64), 0);
  EXPECT_EQ(VqGetStrokeOutline(path, -1, 0, 4, 0, 0, 1, list, 64), 0);
  // NAN compares false with everything, so a plain test for a width of zero or less would let it
  // through.
  EXPECT_EQ(VqGetStrokeOutline(path, NAN, 0, 4, 0, 0, 1, list, 64), 0);
  EXPECT_EQ(VqGetStrokeOutline(nullptr, 4, 0, 4, 0, 0, 1, list, 64), 0);
  EXPECT_EQ(VqGetStrokeOutline(path, 4, 0, 4, 0, 0, 1, list, 5), 0);
  // The first word still holds its filler, so none of the refused calls has written a terminator
  // either.
  EXPECT_EQ(list[0], -7);
}

// The room reserved per sub-path holds whatever the outline writes.
TEST_F(StrokeTest, OutlinesStayWithinTheirEstimate) {
  // The fixed seed repeats the same paths in each run, so a failing round can be found again by
  // its number.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-50, 50);
  const XInt32 styles[] = {
      VQ_PATH_CAP_FLAT,
      VQ_PATH_CAP_SQUARE | VQ_PATH_JOIN_MITER,
      VQ_PATH_CAP_TRIANGLE | VQ_PATH_JOIN_BEVEL,
      VQ_PATH_CAP_ROUND | VQ_PATH_JOIN_ROUND,
      VQ_PATH_CAP_START_ROUND | VQ_PATH_CAP_END_SQUARE | VQ_PATH_JOIN_ROUND};
  for (int round = 0; round < 200; round++) {
    // One to nine edges, which take n + 1 nodes. In every fourth round all nodes equal the first,
    // and every third round is closed, so rounds 0, 12, 24 and so on test closed dots.
    int n = 1 + round % 9;
    std::vector<std::pair<float, float>> nodes;
    for (int i = 0; i <= n; i++)
      nodes.push_back(i > 0 && round % 4 == 0
                          ? nodes.back()
                          : std::make_pair(coordinate(random), coordinate(random)));
    Open(nodes, round % 3 == 0);
    for (XInt32 style : styles)
      for (XFloat width : {2.3f, 6.1f, 14.0f, 60.0f}) {
        XStrokeStyle stroke;
        InitStrokeStyle(width, style, 3, &stroke);
        XInt32 room = StrokeOutlineWords(path->SubPaths[0], &stroke);
        // The 16 spare words keep a small overrun inside the buffer, where the check of
        // buffer[room] can report it.
        std::vector<XInt32> buffer(room + 16, -7);
        XInt32 words = BuildStrokeOutline(path->SubPaths[0], &stroke, 0, 0, 1,
                                          buffer.data());
        ASSERT_LE(words, room) << "round " << round << " style " << style;
        ASSERT_EQ(buffer[room], -7);
      }
  }
}

// The list is what the polygon rasteriser reads: a 6 pixel wide line fills
// exactly its rectangle.
TEST_F(StrokeTest, RasteriserFillsTheOutline) {
  Open({{10, 20}, {50, 20}});
  std::vector<XInt32> list(256);
  ASSERT_GT(VqGetStrokeOutline(path, 6, VQ_PATH_CAP_FLAT, 4, 0, 0, 1,
                               list.data(), 256), 0);
  std::vector<XUInt8> pixels(64 * 40, 0);
  XSurfaceMemory memory = {pixels.data(), 1, 64, nullptr, 0, 0, nullptr};
  VqRasterAlpha8Polygon(&memory, list.data(), 0, 0, 64, 40, 0, 0, 1, 1);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 64; x++) {
      // The rectangle spans x 10..50 and y 17..23, right on pixel borders. Pixels are therefore
      // fully covered or empty, and no partial coverage value is allowed.
      bool inside = x >= 10 && x < 50 && y >= 17 && y < 23;
      ASSERT_EQ(pixels[y * 64 + x], inside ? 255 : 0) << x << "," << y;
    }
}

TEST(StrokeStyleTest, MarginFollowsJoinAndCaps) {
  struct Case {
    XInt32 style;
    XFloat width, limit;
    XInt32 margin;
  };
  // Half of 6.1 is 3.05. A miter reaches limit times that, 12.2 or 3.05, a square cap's corner
  // sqrt(2) times that, 4.3, and a round cap just 3.05. The expected margins are the whole pixels
  // of these.
  const Case cases[] = {
      {VQ_PATH_JOIN_MITER, 6.1f, 4, 12}, {VQ_PATH_JOIN_MITER, 6.1f, 1, 3},
      {VQ_PATH_CAP_SQUARE, 6.1f, 4, 4},  {VQ_PATH_CAP_ROUND, 6.1f, 4, 3},
      {VQ_PATH_CAP_FLAT, 2.3f, 4, 1},
  };
  for (const Case& c : cases) {
    XStrokeStyle stroke;
    InitStrokeStyle(c.width, c.style, c.limit, &stroke);
    EXPECT_EQ(GetStrokeMargin(&stroke), c.margin) << c.style << " " << c.width;
  }
}

} // namespace
