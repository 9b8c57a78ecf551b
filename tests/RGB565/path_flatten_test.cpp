// Flattening: Bezier curves and arcs become the given number of edges with
// nodes on the curve, ending exactly at the end point; copies of sub-paths
// join the destination with one extra edge.
#include <gtest/gtest.h>

#include <cmath>

#include "path_fixture.h"

namespace {

using path_test::PathTest;

// Builds sub-paths through the path calls and reads the resulting nodes back by index, comparing
// them with values from the closed-form curve equations. SetUp gives each test a fresh path with
// two empty sub-paths: 0 is usually the one under test, 1 the source of copies or a sub-path with
// little room. A sub-path of n edges has nodes 0 to n, so node n is the end point. TearDown must
// free the path because the base destructor, which runs later, expects all heap memory back.
class FlattenTest : public PathTest {
protected:
  void SetUp() override {
    path = VqCreatePath(2);
    ASSERT_NE(path, nullptr);
    // Room for 400 edges covers the longest case here, a line plus a 100-edge curve.
    ASSERT_TRUE(VqInitSubPath(path, 0, 400));
    ASSERT_TRUE(VqInitSubPath(path, 1, 400));
  }
  void TearDown() override { VqFreePath(path); }

  // The node comes first and the sub-path last, the reverse of the call inside, so that sub-path 0
  // can be the default.
  double X(int aNode, int aSub = 0) { return VqGetSubPathNodeX(path, aSub, aNode); }
  double Y(int aNode, int aSub = 0) { return VqGetSubPathNodeY(path, aSub, aNode); }

  XPath* path = nullptr;
};

class BezierEdgesTest : public FlattenTest,
                        public testing::WithParamInterface<int> {};

TEST_P(BezierEdgesTest, CubicNodesLieOnTheCurve) {
  const int n = GetParam();
  const double p[4][2] = {{10, 200}, {30, 20}, {170, 20}, {190, 210}};
  VqBeginSubPath(path, 0, 10, 200);
  // The result is the index of the first edge added: 0 here, 1 in the quadratic test, where a line
  // comes first.
  EXPECT_EQ(VqAddSubPathBezier3(path, 0, 30, 20, 170, 20, 190, 210, n), 0);
  ASSERT_EQ(VqGetNoOfSubPathEdges(path, 0), n);
  // Inner nodes only; with n = 1 the loop is empty and just the end point is checked.
  for (int i = 1; i < n; i++) {
    double t = (double)i / n, u = 1 - t;
    double b[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    double x = 0, y = 0;
    for (int k = 0; k < 4; k++) {
      x += b[k] * p[k][0];
      y += b[k] * p[k][1];
    }
    // t is accumulated in single precision.
    EXPECT_NEAR(X(i), x, 2e-3) << "node " << i;
    EXPECT_NEAR(Y(i), y, 2e-3) << "node " << i;
  }
  // Compared exactly: the last node has to be the given end point, free of the rounding in the
  // accumulated t.
  EXPECT_EQ(X(n), 190);
  EXPECT_EQ(Y(n), 210);
}

TEST_P(BezierEdgesTest, QuadraticNodesLieOnTheCurve) {
  const int n = GetParam();
  VqBeginSubPath(path, 0, 0, 0);
  VqAddSubPathLine(path, 0, 5, 5);
  EXPECT_EQ(VqAddSubPathBezier2(path, 0, 50, 100, 100, -20, n), 1);
  ASSERT_EQ(VqGetNoOfSubPathEdges(path, 0), n + 1);
  // Edge 0 is the line to (5, 5), so curve node i is sub-path node i + 1 and the curve starts at
  // (5, 5).
  for (int i = 1; i < n; i++) {
    double t = (double)i / n, u = 1 - t;
    EXPECT_NEAR(X(i + 1), u * u * 5 + 2 * u * t * 50 + t * t * 100, 2e-3);
    EXPECT_NEAR(Y(i + 1), u * u * 5 + 2 * u * t * 100 + t * t * -20, 2e-3);
  }
  EXPECT_EQ(X(n + 1), 100);
  EXPECT_EQ(Y(n + 1), -20);
}

INSTANTIATE_TEST_SUITE_P(EdgeCounts, BezierEdgesTest,
                         testing::Values(1, 2, 7, 25, 100));

TEST_F(FlattenTest, CurvesWithoutEdgesAddNothing) {
  VqBeginSubPath(path, 0, 0, 0);
  // No-op cases: zero edges, a negative count, an arc without edges and an arc whose start and end
  // angles are equal.
  EXPECT_EQ(VqAddSubPathBezier3(path, 0, 1, 1, 2, 2, 3, 3, 0), 0);
  EXPECT_EQ(VqAddSubPathBezier2(path, 0, 1, 1, 2, 2, -1), 0);
  EXPECT_EQ(VqAddSubPathArc(path, 0, 0, 0, 5, 5, 0, 90, 0), 0);
  EXPECT_EQ(VqAddSubPathArc(path, 0, 0, 0, 5, 5, 45, 45, 8), 0);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 0);
  EXPECT_FALSE(path->SubPaths[0]->IsOpened);
}

TEST_F(FlattenTest, CurvesAreTransformedBeforeFlattening) {
  VqTranslatePathMatrix(path, 100, 50);
  VqScalePathMatrix(path, 2, 2);
  VqBeginSubPath(path, 0, 0, 0);
  VqAddSubPathBezier3(path, 0, 0, 10, 10, 10, 10, 0, 2);
  // At t = 0.5 the untransformed curve is at (5, 7.5). The scale applies to the coordinates before
  // the translation, giving (110, 65).
  EXPECT_NEAR(X(1), 100 + 2 * 5, 1e-4);
  EXPECT_NEAR(Y(1), 50 + 2 * 7.5, 1e-4);
  EXPECT_EQ(X(2), 120);
}

TEST_F(FlattenTest, ArcWithoutDataStartsAtItsFirstPoint) {
  EXPECT_EQ(VqAddSubPathArc(path, 0, 50, 60, 20, 10, 0, 180, 12), 0);
  ASSERT_EQ(VqGetNoOfSubPathEdges(path, 0), 12);
  for (int i = 0; i <= 12; i++) {
    double a = M_PI * i / 12;
    EXPECT_NEAR(X(i), 50 + 20 * std::cos(a), 1e-3) << i;
    EXPECT_NEAR(Y(i), 60 + 10 * std::sin(a), 1e-3) << i;
  }
  EXPECT_NEAR(X(12), 30, 1e-5);
}

// The joining edge collapses onto the last node when the arc starts less
// than half a pixel away.
TEST_F(FlattenTest, ArcJoinsTheSubPathWithOneEdge) {
  struct Case {
    XFloat startX;
    bool collapsed;
  };
  // The arc starts at (30, 0), so the gaps are 0.3 and 0.6 pixel. Both cases count 7 edges, since
  // a collapsed joining edge keeps its place with zero length.
  for (Case c : {Case{30.3f, true}, Case{30.6f, false}}) {
    SCOPED_TRACE(c.startX);
    VqBeginSubPath(path, 0, c.startX, 0);
    EXPECT_EQ(VqAddSubPathArc(path, 0, 0, 0, 30, 30, 0, 90, 6), 0);
    ASSERT_EQ(VqGetNoOfSubPathEdges(path, 0), 7);
    EXPECT_FLOAT_EQ(X(1), c.collapsed ? c.startX : 30.0f);
    EXPECT_NEAR(X(7), 0, 1e-5);
    EXPECT_EQ(Y(7), 30);
  }
}

TEST_F(FlattenTest, ArcNeedsRoomForTheJoiningEdge) {
  // Six arc edges and the joining edge need room for 7. With room for 6 the whole arc is dropped,
  // not shortened.
  ASSERT_TRUE(VqInitSubPath(path, 1, 6));
  VqBeginSubPath(path, 1, 0, 0);
  EXPECT_EQ(VqAddSubPathArc(path, 1, 0, 0, 30, 30, 0, 90, 6), 0);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 1), 0);
  ASSERT_TRUE(VqInitSubPath(path, 1, 7));
  VqBeginSubPath(path, 1, 0, 0);
  VqAddSubPathArc(path, 1, 0, 0, 30, 30, 0, 90, 6);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 1), 7);
}

TEST_F(FlattenTest, ArcRunsBackwardsForADecreasingAngle) {
  // Each edge turns by -45 degrees, so node 1 is at 45 degrees and node 4 at -90.
  VqAddSubPathArc(path, 0, 0, 0, 10, 10, 90, -90, 4);
  EXPECT_NEAR(Y(0), 10, 1e-5);
  EXPECT_NEAR(X(1), 10 * std::cos(M_PI / 4), 1e-4);
  EXPECT_NEAR(Y(1), 10 * std::sin(M_PI / 4), 1e-4);
  EXPECT_NEAR(Y(4), -10, 1e-5);
}

TEST_F(FlattenTest, CopyJoinsAndTransformsThroughTheDestination) {
  VqBeginSubPath(path, 1, 0, 0);
  for (int i = 1; i <= 5; i++)
    VqAddSubPathLine(path, 1, (XFloat)i, (XFloat)(i * i));

  // Without data the first copied node becomes node 0.
  EXPECT_EQ(VqAddSubPathCopy(path, 0, path, 1, 2, 2), 0);
  // Two edges from node 2 on copy the source nodes 2, 3 and 4, the last being (4, 16).
  ASSERT_EQ(VqGetNoOfSubPathEdges(path, 0), 2);
  EXPECT_EQ(X(0), 2);
  EXPECT_EQ(Y(2), 16);

  // With data one more edge joins; the rest (negative count) is copied.
  VqTranslatePathMatrix(path, 100, 0);
  EXPECT_EQ(VqAddSubPathCopy(path, 0, path, 1, 3, -1), 2);
  // Nodes 3 to 5 hold two edges; with the joining edge, 2 + 1 + 2 = 5. Source node (3, 9) arrives
  // as (103, 9).
  ASSERT_EQ(VqGetNoOfSubPathEdges(path, 0), 5);
  EXPECT_EQ(X(3), 103);
  EXPECT_EQ(Y(3), 9);
  EXPECT_EQ(X(5), 105);
  EXPECT_EQ(X(5, 1), 5) << "the source stays";
}

TEST_F(FlattenTest, CopyOfAnInvalidRangeAddsNothing) {
  VqBeginSubPath(path, 1, 0, 0);
  VqAddSubPathLine(path, 1, 1, 1);
  VqAddSubPathLine(path, 1, 2, 2);
  struct Case {
    XInt32 first, count;
  };
  // The source has 2 edges. The cases are an empty count, a negative start, an end past the last
  // node (1 + 2 > 2), a start past it, and a remainder of zero edges.
  for (Case c : {Case{0, 0}, Case{-1, 1}, Case{1, 2}, Case{3, -1}, Case{2, -1}}) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.count);
    EXPECT_EQ(VqAddSubPathCopy(path, 0, path, 1, c.first, c.count), 0);
    EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 0);
    EXPECT_FALSE(path->SubPaths[0]->HasData);
  }
  EXPECT_EQ(VqAddSubPathCopy(path, 0, nullptr, 1, 0, -1), 0);
}

TEST_F(FlattenTest, CopyOntoItselfAppendsTheOriginalNodes) {
  VqBeginSubPath(path, 0, 0, 0);
  VqAddSubPathLine(path, 0, 1, 0);
  VqAddSubPathLine(path, 0, 2, 0);
  EXPECT_EQ(VqAddSubPathCopy(path, 0, path, 0, 0, -1), 2);
  // The edge count grows while the source is read, yet just the original three nodes are copied: 2
  // old edges, 1 joining edge from x = 2 back to 0, and 2 copied ones.
  ASSERT_EQ(VqGetNoOfSubPathEdges(path, 0), 5);
  const double xs[] = {0, 1, 2, 0, 1, 2};
  for (int i = 0; i <= 5; i++)
    EXPECT_EQ(X(i), xs[i]) << i;
}

} // namespace
