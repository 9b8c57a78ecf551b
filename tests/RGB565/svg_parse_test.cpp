// SVG path data: the commands, number and flag syntax, the sub-path layout
// of the result, the status and error position of malformed strings, the
// edge counts of curves and the matrix of the result.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "path_fixture.h"

namespace {

using path_test::PathTest;

// Copies each char into one XChar and appends the terminating zero, since the parser gets a bare
// pointer without a length. Callers keep the vector in a local so that its data outlives the
// parser call.
std::vector<XChar> Text(const std::string& aText) {
  std::vector<XChar> text(aText.begin(), aText.end());
  text.push_back(0);
  return text;
}

// The expected shape of one result entry; edges 0 stands for a null entry.
struct Sub {
  int edges = 0;
  bool closed = false;
  // Node 0 and node number `edges`; on a closed sub-path both are the same point.
  float x0 = 0, y0 = 0, xn = 0, yn = 0;
};

// In the table below status 0 goes with pos -1, status 1 with a string that holds nothing but
// separators, status 2 with a syntax error and status 3 with an arc that has a zero or negative
// radius or ends where it starts. pos is a zero-based character index. With null set, subs is not
// looked at.
struct Case {
  const char* svg;
  int status;
  int pos;
  bool null;
  std::vector<Sub> subs;
};

// Found by gtest through the namespace of Case, so it has to stay next to it; failures then show
// the path string instead of the raw bytes of the struct.
void PrintTo(const Case& aCase, std::ostream* aOut) {
  *aOut << '"' << aCase.svg << '"';
}

class SvgCaseTest : public PathTest, public testing::WithParamInterface<Case> {};

TEST_P(SvgCaseTest, GivesStatusPositionAndSubPaths) {
  const Case& c = GetParam();
  std::vector<XChar> text = Text(c.svg);
  // Scale 1, no offset and no angle: the nodes come out with the coordinates written in the
  // string.
  XPath* path = VqCreatePathFromSVGString(text.data(), 1, 1, 0, 0, 0);
  EXPECT_EQ(VqGetSVGParserStatus(), c.status);
  EXPECT_EQ(VqGetSVGParserErrorPos(), c.pos);
  if (c.null) {
    EXPECT_EQ(path, nullptr);
    return;
  }
  ASSERT_NE(path, nullptr);
  // Null entries count as well. The assertion also guards the loop, which indexes SubPaths by the
  // expected count.
  ASSERT_EQ(VqGetMaxNoOfSubPaths(path), (int)c.subs.size());
  for (size_t i = 0; i < c.subs.size(); i++) {
    SCOPED_TRACE(testing::Message() << "sub-path " << i);
    const Sub& s = c.subs[i];
    if (!s.edges) {
      EXPECT_EQ(path->SubPaths[i], nullptr);
      continue;
    }
    ASSERT_NE(path->SubPaths[i], nullptr);
    EXPECT_EQ(VqGetNoOfSubPathEdges(path, i), s.edges);
    // The result has no spare room: each sub-path is exactly as large as its edges.
    EXPECT_EQ(path->SubPaths[i]->Capacity, s.edges);
    EXPECT_EQ(VqIsSubPathClosed(path, i), s.closed);
    EXPECT_FLOAT_EQ(VqGetSubPathNodeX(path, i, 0), s.x0);
    EXPECT_FLOAT_EQ(VqGetSubPathNodeY(path, i, 0), s.y0);
    // n edges have n + 1 nodes, so the index `edges` names the last node.
    EXPECT_FLOAT_EQ(VqGetSubPathNodeX(path, i, s.edges), s.xn);
    EXPECT_FLOAT_EQ(VqGetSubPathNodeY(path, i, s.edges), s.yn);
  }
  VqFreePath(path);
}

// Z adds the edge back to the start, so two lines and a Z make 3 edges, and drawing on after Z
// opens a new sub-path at the old start. A move that draws nothing still takes up an entry: "M 1 1
// M 2 2 L 3 3" gives the line in entry 0 and null in entry 1. A second decimal point starts a new
// number, so "1.5.5" reads as 1.5 and 0.5. Exponents are refused: "M 1e5 2" stops at index 3, the
// e.
INSTANTIATE_TEST_SUITE_P(
    Strings, SvgCaseTest,
    testing::Values(
        // Valid strings.
        Case{"M 0 0 L 10 0 L 10 10 Z M 20 20 H 30", 0, -1, false,
             {{3, true, 0, 0, 0, 0}, {1, false, 20, 20, 30, 20}}},
        Case{"M0,0 L5,5 Z L 1 2", 0, -1, false,
             {{2, true, 0, 0, 0, 0}, {1, false, 0, 0, 1, 2}}},
        Case{"m 10 10 20 0 0 20 z", 0, -1, false, {{3, true, 10, 10, 10, 10}}},
        Case{"M 0,0 10,0 10,10", 0, -1, false, {{2, false, 0, 0, 10, 10}}},
        Case{"M 5 5 h 10 v 10 h -10 z", 0, -1, false, {{4, true, 5, 5, 5, 5}}},
        Case{"M0 0L-1-2", 0, -1, false, {{1, false, 0, 0, -1, -2}}},
        Case{"M1.5.5L+3,-.25", 0, -1, false, {{1, false, 1.5f, 0.5f, 3, -0.25f}}},
        Case{"M 1. 2.L3 4", 0, -1, false, {{1, false, 1, 2, 3, 4}}},
        Case{"\t\n\f\r M 1 1 V 7 ,,", 0, -1, false, {{1, false, 1, 1, 1, 7}}},
        Case{"M 1 1 M 2 2 L 3 3", 0, -1, false, {{1, false, 2, 2, 3, 3}, {0}}},
        Case{"M 0 0 Z Z L 5 5", 0, -1, false, {{1, false, 0, 0, 5, 5}, {0}}},
        Case{"M 3 4 l 1 1 m 1 1 l 1 1", 0, -1, false,
             {{1, false, 3, 4, 4, 5}, {1, false, 5, 6, 6, 7}}},
        Case{"M 7 7", 0, -1, false, {{0}}},
        // Empty and wrong starts give no path.
        Case{"", 1, -1, true, {}},
        Case{" ,\t\r\n", 1, -1, true, {}},
        Case{"L 1 1", 2, 0, true, {}},
        Case{"  z", 2, 2, true, {}},
        Case{"1 2", 2, 0, true, {}},
        // Malformed after the start: what was read is kept.
        Case{"M 1 2 X", 2, 6, false, {{0}}},
        Case{"M 1e5 2", 2, 3, false, {{0}}},
        Case{"M 0 0 L 10 0 L", 2, 14, false, {{1, false, 0, 0, 10, 0}}},
        Case{"M 0 0 L 10 0 5", 2, 14, false, {{1, false, 0, 0, 10, 0}}},
        Case{"M 0 0 L 10 10 -", 2, 14, false, {{1, false, 0, 0, 10, 10}}},
        Case{"M 0 0 L 10 10 .", 2, 14, false, {{1, false, 0, 0, 10, 10}}},
        Case{"M0 0 L10 0 Z 5", 2, 13, false, {{2, true, 0, 0, 0, 0}}},
        Case{"M 0 0 A 5 5 0 2 0 10 0", 2, 14, false, {{0}}},
        Case{"M 0 0 L 1 1 A 0 5 0 0 1 10 0", 3, 28, false,
             {{1, false, 0, 0, 1, 1}}},
        Case{"M 0 0 A 5 -5 0 0 1 10 0", 3, 23, false, {{0}}},
        Case{"M 4 4 A 5 5 0 0 1 4 4", 3, 21, false, {{0}}}));

// A null pointer counts as an empty string, and no character can be blamed, hence position -1.
TEST_F(PathTest, AbsentStringIsEmpty) {
  EXPECT_EQ(VqCreatePathFromSVGString(nullptr, 1, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(VqGetSVGParserStatus(), VQ_SVG_PARSER_EMPTY_STRING);
  EXPECT_EQ(VqGetSVGParserErrorPos(), -1);
}

TEST_F(PathTest, NoMemoryForThePathGivesStatus4AtTheEnd) {
  std::vector<XChar> text = Text("M 0 0 L 10 10");
  ExhaustHeap();
  EXPECT_EQ(VqCreatePathFromSVGString(text.data(), 1, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(VqGetSVGParserStatus(), VQ_SVG_PARSER_OUT_OF_MEMORY);
  // All 13 characters were read before the allocation failed, so the position is that of the
  // terminating zero.
  EXPECT_EQ(VqGetSVGParserErrorPos(), 13);
}

// Holds one parsed path, which the tear-down frees. A test that parses again must free the path
// itself and clear the member first, because Parse overwrites it.
class SvgTest : public PathTest {
protected:
  void TearDown() override { VqFreePath(path); }

  void Parse(const char* aSvg, XFloat aScale = 1, XFloat aOffsetX = 0,
             XFloat aOffsetY = 0, XFloat aAngle = 0) {
    std::vector<XChar> text = Text(aSvg);
    path = VqCreatePathFromSVGString(text.data(), aScale, aScale, aOffsetX,
                                     aOffsetY, aAngle);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(VqGetSVGParserStatus(), VQ_SVG_PARSER_SUCCESS);
  }

  int Edges(int aSub = 0) { return VqGetNoOfSubPathEdges(path, aSub); }
  // The node comes first and the sub-path defaults to 0, the reverse of the engine's argument
  // order.
  double X(int aNode, int aSub = 0) { return VqGetSubPathNodeX(path, aSub, aNode); }
  double Y(int aNode, int aSub = 0) { return VqGetSubPathNodeY(path, aSub, aNode); }

  XPath* path = nullptr;
};

// About one edge per 8 pixels of control polygon at scale 1.
TEST_F(SvgTest, CubicEdgesGrowWithSizeAndScale) {
  struct Case {
    XFloat scale;
    int edges;
  };
  // The control polygon is 3 * 80 = 240 long. Times 0.125 that is 30, plus one edge: 31. Scale 2
  // gives 60 + 1, and scale 0.25 gives 7.5, cut to 7, + 1.
  for (Case c : {Case{1, 31}, Case{2, 61}, Case{0.25f, 8}}) {
    SCOPED_TRACE(c.scale);
    Parse("M 0 0 C 0 80 80 80 80 0", c.scale);
    ASSERT_EQ(Edges(), c.edges);
    int mid = c.edges / 2;
    // With an odd number of edges no node lies at t = 0.5 (15 / 31 here), so the expected point is
    // worked out from the node's own t. The Bernstein terms with a zero control coordinate are
    // left out.
    double t = (double)mid / c.edges, u = 1 - t;
    EXPECT_NEAR(X(mid), c.scale * 80 * (3 * u * t * t + t * t * t), 0.01);
    EXPECT_NEAR(Y(mid), c.scale * 80 * (3 * u * u * t + 3 * u * t * t), 0.01);
    EXPECT_FLOAT_EQ(X(c.edges), 80 * c.scale);
    VqFreePath(path);
    // Cleared so that the tear-down does not free the same path again after the last round.
    path = nullptr;
  }
}

// A curve far larger than any screen stops at 1024 edges; its end is exact.
TEST_F(SvgTest, HugeCurveEdgesAreCapped) {
  // The cubic's polygon is 2,700,000 long, which would come to some 337,500 edges without the cap.
  Parse("M 0 0 C 0 900000 900000 900000 900000 0 Q 0 99999999 -5 0", 1);
  // The cap holds per curve, not per sub-path; node 1024 is where the two curves meet.
  ASSERT_EQ(Edges(), 2 * 1024);
  EXPECT_FLOAT_EQ(X(1024), 900000);
  EXPECT_FLOAT_EQ(X(2048), -5);
}

TEST_F(SvgTest, QuadraticEdgesFollowItsControlPolygon) {
  Parse("M0 0 Q 40 40 80 0");
  // Cut to 14, plus one.
  EXPECT_EQ(Edges(), 15); // 0.125 * 2 * sqrt(3200) = 14.1
}

TEST_F(SvgTest, SmoothCubicReflectsThePreviousControlPoint) {
  // The control point (10, 10) mirrored at the end point (10, 0) gives (10, -10) as the first
  // control point of S.
  Parse("M0 0 C 0 10 10 10 10 0 S 20 -10 20 0 s 10 10 10 0");
  // First curve: 0.125 * 30 -> 4 edges; the second runs over (10, -10).
  ASSERT_EQ(Edges(), 4 + 4 + 4);
  // The second curve has nodes 4 to 8, so node 6 is its middle.
  EXPECT_NEAR(X(6), 15, 1e-4); // t = 0.5 of (10,0) (10,-10) (20,-10) (20,0)
  EXPECT_NEAR(Y(6), -7.5, 1e-4);
  // The third reflects (20, -10) to (20, 10).
  EXPECT_NEAR(X(10), 25, 1e-4);
  // The lower-case s counts from (20, 0): its second control point is (30, 10) and its end (30,
  // 0).
  EXPECT_NEAR(Y(10), 7.5, 1e-4);
}

TEST_F(SvgTest, SmoothCurvesWithoutAPredecessorStartAtTheCurrentPoint) {
  Parse("M0 0 L 10 0 S 20 10 20 0 T 40 0");
  // S: (10,0) (10,0) (20,10) (20,0): 0.125 * (0 + 14.1 + 10) -> 4 edges.
  ASSERT_EQ(Edges(), 1 + 4 + 3);
  EXPECT_NEAR(X(3), 0.125 * 10 + 0.375 * 10 + 0.375 * 20 + 0.125 * 20, 1e-4);
  // Had the first control point been mirrored from somewhere, y would differ from 0.375 * 10 =
  // 3.75. For T, mirroring the cubic's (20, 10) would pull the nodes below zero.
  EXPECT_NEAR(Y(3), 0.375 * 10, 1e-4);
  // T after S: a straight quadratic over the current point.
  for (int i = 6; i <= 8; i++)
    EXPECT_NEAR(Y(i), 0, 1e-5);
}

TEST_F(SvgTest, SmoothQuadraticReflectsThePreviousControlPoint) {
  // Mirroring (10, 10) at (20, 0) gives (30, -10) for T, so its middle has y = 0.5 * -10 = -5.
  Parse("M0 0 Q 10 10 20 0 T 40 0");
  // Q: 0.125 * 28.3 -> 4 edges; T over (30, -10): 4 more.
  ASSERT_EQ(Edges(), 8);
  EXPECT_NEAR(X(6), 30, 1e-4);
  EXPECT_NEAR(Y(6), -5, 1e-4);
}

TEST_F(SvgTest, ArcFollowsTheCircleOnTheSideOfTheSweepFlag) {
  struct Case {
    const char* svg;
    double side; // sign of y on the arc
  };
  for (Case c : {Case{"M 0 0 A 50 50 0 0 1 100 0", -1},
                 Case{"M 0 0 A 50 50 0 0 0 100 0", 1},
                 // Radii too small to reach are scaled up.
                 Case{"M 0 0 a 1 1 0 0 1 100 0", -1}}) {
    SCOPED_TRACE(c.svg);
    Parse(c.svg);
    // 100 * 180 * 0.00872 * 0.125 -> 20 edges, and the joining one.
    ASSERT_EQ(Edges(), 21);
    // Node 1 is where the joining edge ends and the arc begins; it falls on the start point again.
    for (int i = 1; i <= 21; i++) {
      EXPECT_NEAR(std::hypot(X(i) - 50, Y(i)), 50, 1e-3) << i;
      // Multiplying by the side lets one check serve both directions. The tolerance is for the two
      // ends, where y is 0.
      EXPECT_GE(Y(i) * c.side, -1e-3) << i;
    }
    // Ten of the arc's 20 edges after node 1, so this is its middle, one radius away from the
    // chord.
    EXPECT_NEAR(Y(11) * c.side, 50, 0.1);
    EXPECT_NEAR(X(21), 100, 1e-3);
    VqFreePath(path);
    path = nullptr;
  }
}

TEST_F(SvgTest, LargeArcFlagPicksTheLongWayRound) {
  Parse("M 0 0 A 50 50 0 1 1 50 50 L 0 0");
  // Centre (50, 0): three quarters of a turn from 180 degrees.
  int arcEdges = Edges() - 2;
  // 29.4 is cut to 29, plus one: 30. The 2 taken off above are the joining edge and the closing
  // line.
  EXPECT_EQ(arcEdges, (int)(100 * 270 * 0.008722222 * 0.125) + 1);
  double minY = 0;
  for (int i = 1; i <= arcEdges + 1; i++) {
    EXPECT_NEAR(std::hypot(X(i) - 50, Y(i)), 50, 1e-3) << i;
    minY = std::min(minY, Y(i));
  }
  // The short arc with the same sweep flag turns about (0, 50) and never goes below y = 0, so
  // reaching -50 proves the long way.
  EXPECT_NEAR(minY, -50, 0.1);
}

TEST_F(SvgTest, RotatedEllipticArc) {
  Parse("M 0 0 A 20 10 90 0 1 0 40");
  // The x-radius lies along y: the ellipse is centred at (0, 20) and is
  // 10 wide, so the arc stays between x = 0 and x = 10.
  for (int i = 1; i <= Edges(); i++) {
    // Offsets from the centre divided by the half axes: the squares add up to 1 on the ellipse.
    double dx = X(i) / 10, dy = (Y(i) - 20) / 20;
    EXPECT_NEAR(dx * dx + dy * dy, 1, 1e-3) << i;
    EXPECT_GE(X(i), -1e-3);
  }
}

TEST_F(SvgTest, ResultMatrixIsTranslateRotateScale) {
  // (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved to (10, 22). In another
  // order the offset would be scaled or turned too.
  Parse("M 1 0 L 2 0 Z", 2, 10, 20, 90);
  EXPECT_NEAR(X(0), 10, 1e-5);
  EXPECT_NEAR(Y(0), 22, 1e-5);
  EXPECT_NEAR(X(1), 10, 1e-5);
  EXPECT_NEAR(Y(1), 24, 1e-5);
  EXPECT_TRUE(VqIsSubPathClosed(path, 0));
  EXPECT_EQ(Edges(), 2) << "the copy's closing node snaps";
}

TEST_F(SvgTest, LongSubPathsOutgrowTheWorkPath) {
  std::string svg = "M 0 0";
  for (int i = 1; i <= 600; i++)
    svg += " L " + std::to_string(i) + " " + std::to_string(i % 7);
  Parse(svg.c_str());
  ASSERT_EQ(Edges(), 600);
  for (int i = 0; i <= 600; i++) {
    // Small whole numbers are exact in a float, so growing the work path must keep every node bit
    // for bit.
    ASSERT_EQ(X(i), i);
    ASSERT_EQ(Y(i), i % 7);
  }
}

TEST_F(SvgTest, OneBigCurveOutgrowsAFreshWorkPath) {
  // The polygon is 3 * 2000 long: 750 + 1 edges asked for by a single command. The start node,
  // stored before the growth, must survive it.
  Parse("M 3 4 C 3 2004 2003 2004 2003 4");
  EXPECT_EQ(Edges(), 751);
  EXPECT_EQ(X(0), 3);
  EXPECT_EQ(Y(0), 4);
  EXPECT_EQ(X(751), 2003);
}

} // namespace
