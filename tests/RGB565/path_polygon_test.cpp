// Fill polygons: one per sub-path with edges, in 1/16 pixel at the origin,
// repeated nodes left out and open sub-paths closed by their first point.
#include <gtest/gtest.h>

#include <vector>

#include "path_fixture.h"
#include "vqgfxpathgeometry.h"

namespace {

using path_test::PathTest;
using path_test::Polygon;
using path_test::Polygons;

// Gives each test a fresh path with three empty sub-path slots. A fatal failure in SetUp keeps the
// test body from running, so the tests use path without checking it.
class PathPolygonTest : public PathTest {
protected:
  void SetUp() override {
    path = VqCreatePath(3);
    ASSERT_NE(path, nullptr);
  }
  void TearDown() override { VqFreePath(path); }

  // aSign is 1 or -1 and sets which way y counts from aY0. The list is prefilled with -7, a value
  // no test here expects as a coordinate, so the word after the closing 0 shows whether anything
  // was written past the reported count.
  std::vector<Polygon> Fill(XInt32 aX0, XInt32 aY0, XInt32 aSign) {
    std::vector<XInt32> list(1024, -7);
    XInt32 words = VqGetPathPolygons(path, aX0, aY0, aSign, list.data(), 1024);
    EXPECT_GT(words, 0);
    // GetPathPolygonsWords is an upper bound: dropped repeats and left-out sub-paths make the real
    // count smaller.
    EXPECT_LE(words, GetPathPolygonsWords(path));
    EXPECT_EQ(list[words - 1], 0);
    EXPECT_EQ(list[words], -7);
    return Polygons(list.data());
  }

  XPath* path = nullptr;
};

TEST_F(PathPolygonTest, OpenSubPathIsClosedAndRepeatsAreDropped) {
  ASSERT_TRUE(VqInitSubPath(path, 1, 8));
  VqBeginSubPath(path, 1, 1.5f, 2.25f);
  VqAddSubPathLine(path, 1, 10, 2.25f);
  VqAddSubPathLine(path, 1, 10, 2.25f);
  VqAddSubPathLine(path, 1, -3.99f, 8);
  std::vector<Polygon> polygons = Fill(160, 320, 1);
  ASSERT_EQ(polygons.size(), 1u);
  // x is 160 + 16 * 1.5 = 184 and y is 320 + 16 * 2.25 = 356. The scaled -3.99 is -63.84 and
  // truncates towards zero to -63. The last point repeats the first although the sub-path was
  // never closed.
  EXPECT_EQ(polygons[0], (Polygon{{184, 356}, {320, 356}, {160 - 63, 448},
                                  {184, 356}}));
}

TEST_F(PathPolygonTest, FlippedYCountsUpFromTheOrigin) {
  ASSERT_TRUE(VqInitSubPath(path, 0, 8));
  VqBeginSubPath(path, 0, 0, 0);
  VqAddSubPathLine(path, 0, 4, 0);
  VqAddSubPathLine(path, 0, 4, 3);
  VqCloseSubPath(path, 0);
  std::vector<Polygon> polygons = Fill(16, 1600, -1);
  // With sign -1 the node at y = 3 lands on 1600 - 3 * 16 = 1552.
  ASSERT_EQ(polygons.size(), 1u);
  // Closed: the closing node already is the first point.
  EXPECT_EQ(polygons[0], (Polygon{{16, 1600}, {80, 1600}, {80, 1552}, {16, 1600}}));
}

TEST_F(PathPolygonTest, SubPathsWithoutEdgesOrExtentAreLeftOut) {
  ASSERT_TRUE(VqInitSubPath(path, 0, 4));
  ASSERT_TRUE(VqInitSubPath(path, 1, 4));
  ASSERT_TRUE(VqInitSubPath(path, 2, 4));
  VqBeginSubPath(path, 0, 5, 5);
  // Slot 0 has a start but no edge, slot 1 an edge whose two nodes coincide. Only slot 2 gives a
  // polygon, and a single edge comes out as there and back.
  VqBeginSubPath(path, 1, 5, 5);
  VqAddSubPathLine(path, 1, 5, 5);
  VqBeginSubPath(path, 2, 0, 0);
  VqAddSubPathLine(path, 2, 1, 0);
  std::vector<Polygon> polygons = Fill(0, 0, 1);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0], (Polygon{{0, 0}, {16, 0}, {0, 0}}));
}

TEST_F(PathPolygonTest, TooLittleRoomWritesNothing) {
  ASSERT_TRUE(VqInitSubPath(path, 0, 4));
  VqBeginSubPath(path, 0, 0, 0);
  VqAddSubPathLine(path, 0, 1, 0);
  VqAddSubPathLine(path, 0, 1, 1);
  // Here the size is asked for before any polygons call, so the path's counts are brought up to
  // date first.
  UpdatePathBounds(path);
  XInt32 room = GetPathPolygonsWords(path);
  std::vector<XInt32> list(room, -7);
  // One word short returns 0 and leaves the list untouched, so room is judged before the first
  // write.
  EXPECT_EQ(VqGetPathPolygons(path, 0, 0, 1, list.data(), room - 1), 0);
  EXPECT_EQ(list[0], -7);
  EXPECT_GT(VqGetPathPolygons(path, 0, 0, 1, list.data(), room), 0);
  EXPECT_EQ(VqGetPathPolygons(nullptr, 0, 0, 1, list.data(), room), 0);
}

} // namespace
