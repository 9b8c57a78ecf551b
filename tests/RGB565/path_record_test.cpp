// Path and sub-path records: creation and freeing with the memory counter,
// the sub-path states, room and closing, node edits, bounds and the matrix
// stack.
#include <gtest/gtest.h>

#include <cmath>

#include "path_fixture.h"

namespace {

using path_test::PathTest;

// Tests create their own path, because many need a certain number of slots or none at all.
// TearDown then frees whatever path holds, also null, which VqFreePath accepts.
class PathRecordTest : public PathTest {
protected:
  void TearDown() override { VqFreePath(path); }

  // A path with one sub-path of aCapacity edges, begun at (x, y).
  void MakePath(XInt32 aCapacity, XFloat aX = 0, XFloat aY = 0) {
    // The assertions here only leave this helper, not the calling test. The path has one slot, so
    // index 1 is already out of range for tests that use it.
    path = VqCreatePath(1);
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(VqInitSubPath(path, 0, aCapacity));
    VqBeginSubPath(path, 0, aX, aY);
  }

  XPath* path = nullptr;
};

TEST_F(PathRecordTest, CreateCountsMemoryAndStartsWithIdentity) {
  XInt32 before = VqResourcesMemory;
  path = VqCreatePath(3);
  ASSERT_NE(path, nullptr);
  // The counter grows by 64 for the path record and 4 for each sub-path slot.
  EXPECT_EQ(VqResourcesMemory - before, 64 + 3 * 4);
  EXPECT_EQ(VqGetMaxNoOfSubPaths(path), 3);
  EXPECT_TRUE(path->IsValid);
  EXPECT_EQ(path->MatrixStack, nullptr);
  // The matrix is stored as two rows of three, so elements 2 and 5 hold the x and y translation.
  const XFloat identity[6] = {1, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; i++)
    EXPECT_EQ(path->Matrix[i], identity[i]);
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(path->SubPaths[i], nullptr);

  ASSERT_TRUE(VqInitSubPath(path, 1, 10));
  // A sub-path of 10 edges is charged 28 for its record and 8 for each of 12 nodes: the start, 10
  // edge ends and one spare that closing may use.
  EXPECT_EQ(VqResourcesMemory - before, 64 + 3 * 4 + 28 + 12 * 8);
  VqPushPathMatrix(path);
  VqPushPathMatrix(path);
  // Freeing gives back the sub-paths and the stack too (checked at the end).
}

TEST_F(PathRecordTest, NonPositiveCountsGiveNullSilently) {
  EXPECT_EQ(VqCreatePath(0), nullptr);
  EXPECT_EQ(VqCreatePath(-5), nullptr);
  EXPECT_EQ(Errors(), "");
}

TEST_F(PathRecordTest, OutOfMemoryReportsItsCode) {
  path = VqCreatePath(1);
  ASSERT_NE(path, nullptr);
  // Reading the error text also empties it: each later check sees just the message of the call
  // before it. This call discards whatever came earlier.
  Errors();
  ExhaustHeap();
  EXPECT_EQ(VqCreatePath(4), nullptr);
  EXPECT_EQ(Errors(), "VEQA ERROR: code: 27\n");
  EXPECT_FALSE(VqInitSubPath(path, 0, 8));
  EXPECT_EQ(path->SubPaths[0], nullptr);
  EXPECT_EQ(Errors(), "VEQA ERROR: code: 28\n");
  // Matrix operations need no memory. The failed push reports code 29, leaves the stack empty and
  // keeps the current matrix, so the translation of 5 and 6 is still there.
  VqTranslatePathMatrix(path, 5, 6);
  VqPushPathMatrix(path);
  EXPECT_EQ(Errors(), "VEQA ERROR: code: 29\n");
  EXPECT_EQ(path->MatrixStack, nullptr);
  EXPECT_EQ(path->Matrix[2], 5);
  EXPECT_EQ(path->Matrix[5], 6);
}

TEST_F(PathRecordTest, InitKeepsABlockOfTheSameCapacity) {
  MakePath(8);
  // An equal capacity reuses the block and only resets it: the edges and the data flag go, and the
  // path's cached bounds become invalid. Pointers to the block therefore stay good in this case
  // only.
  XSubPath* block = path->SubPaths[0];
  VqAddSubPathLine(path, 0, 1, 1);
  ASSERT_TRUE(VqInitSubPath(path, 0, 8));
  EXPECT_EQ(path->SubPaths[0], block);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 0);
  EXPECT_FALSE(block->HasData);
  EXPECT_FALSE(path->IsValid);

  ASSERT_TRUE(VqInitSubPath(path, 0, 9));
  EXPECT_EQ(path->SubPaths[0]->Capacity, 9);
  // Capacity 0 is a valid request that releases the slot, so it returns true with a null sub-path.
  // False is kept for failures such as the slot numbers 1 and -1 on a path with one slot.
  EXPECT_TRUE(VqInitSubPath(path, 0, 0));
  EXPECT_EQ(path->SubPaths[0], nullptr);
  EXPECT_FALSE(VqInitSubPath(path, 1, 4));
  EXPECT_FALSE(VqInitSubPath(path, -1, 4));
}

TEST_F(PathRecordTest, NullPathAndBadNumbersDoNothing) {
  XRect empty = VqNewRect(0, 0, 0, 0);
  EXPECT_EQ(VqGetMaxNoOfSubPaths(nullptr), 0);
  EXPECT_FALSE(VqInitSubPath(nullptr, 0, 4));
  VqBeginSubPath(nullptr, 0, 1, 1);
  EXPECT_EQ(VqAddSubPathLine(nullptr, 0, 1, 1), 0);
  VqCloseSubPath(nullptr, 0);
  EXPECT_EQ(VqGetNoOfSubPathEdges(nullptr, 0), 0);
  EXPECT_EQ(VqCompRect(VqGetPathBounds(nullptr), empty), 0);
  VqPushPathMatrix(nullptr);
  VqPopPathMatrix(nullptr);
  VqFreePath(nullptr);

  MakePath(4, 1, 2);
  VqAddSubPathLine(path, 0, 3, 4);
  // Bad sub-path numbers give 0 from the getters, the same value a real coordinate or count may
  // have.
  for (XInt32 sub : {-1, 1}) {
    EXPECT_EQ(VqAddSubPathLine(path, sub, 5, 5), 0);
    EXPECT_EQ(VqGetSubPathNodeX(path, sub, 0), 0);
    EXPECT_EQ(VqGetNoOfFreeSubPathEdges(path, sub), 0);
  }
  // One edge means nodes 0 and 1, so -1 and 2 lie just outside on either side. The checks after
  // the loop show that the rejected writes did not reach the last node.
  for (XInt32 node : {-1, 2}) {
    EXPECT_EQ(VqGetSubPathNodeX(path, 0, node), 0);
    VqSetSubPathNode(path, 0, node, 9, 9);
  }
  EXPECT_EQ(VqGetSubPathNodeX(path, 0, 1), 3);
  EXPECT_EQ(VqGetSubPathNodeY(path, 0, 1), 4);
}

TEST_F(PathRecordTest, AdditionsReturnTheirFirstNodeWhileThereIsRoom) {
  MakePath(3, 1, 1);
  EXPECT_EQ(VqGetNoOfFreeSubPathEdges(path, 0), 3);
  // The result is the index of the node the new edge starts from. It is 0 for the first edge, but
  // also 0 when nothing is added, so the result alone can't tell the two apart; the edge count
  // can.
  EXPECT_EQ(VqAddSubPathLine(path, 0, 2, 1), 0);
  EXPECT_EQ(VqAddSubPathLine(path, 0, 2, 2), 1);
  EXPECT_EQ(VqAddSubPathBezier2(path, 0, 3, 3, 4, 4, 2), 0) << "needs 2, has 1";
  // Index 2 shows that the rejected curve added nothing, not even the one segment that would have
  // fitted.
  EXPECT_EQ(VqAddSubPathLine(path, 0, 1, 2), 2);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 3);
  EXPECT_EQ(VqGetNoOfFreeSubPathEdges(path, 0), 0);
  EXPECT_TRUE(path->SubPaths[0]->IsOpened);
}

TEST_F(PathRecordTest, FullSubPathStillClosesThroughTheSpareNode) {
  MakePath(2, 0, 0);
  VqAddSubPathLine(path, 0, 10, 0);
  VqAddSubPathLine(path, 0, 10, 10);
  // The spare node is not offered to additions: with capacity 2 the third line is refused and the
  // count stays 2.
  EXPECT_EQ(VqAddSubPathLine(path, 0, 0, 10), 0);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 2);

  VqCloseSubPath(path, 0);
  EXPECT_TRUE(VqIsSubPathClosed(path, 0));
  EXPECT_FALSE(path->SubPaths[0]->IsOpened);
  // Closing adds the edge back to (0, 0), so the count may exceed the capacity by one. The free
  // count stops at 0 instead of going to -1, and a closed sub-path takes no more lines.
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 3);
  EXPECT_EQ(VqGetSubPathNodeX(path, 0, 3), 0);
  EXPECT_EQ(VqGetSubPathNodeY(path, 0, 3), 0);
  EXPECT_EQ(VqGetNoOfFreeSubPathEdges(path, 0), 0);
  EXPECT_EQ(VqAddSubPathLine(path, 0, 1, 1), 0);

  // A begin opens it again.
  VqBeginSubPath(path, 0, 5, 5);
  EXPECT_FALSE(VqIsSubPathClosed(path, 0));
  EXPECT_EQ(VqAddSubPathLine(path, 0, 6, 6), 0);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 1);
}

TEST_F(PathRecordTest, CloseSnapsANearlyClosedSubPath) {
  MakePath(4, 10, 20);
  VqAddSubPathLine(path, 0, 30, 20);
  // The last node is 0.0005 away from the start, which counts as closed already. Closing moves it
  // exactly onto the start instead of adding a tiny third edge, so first and last node compare
  // equal.
  VqAddSubPathLine(path, 0, 10.0005f, 20);
  VqCloseSubPath(path, 0);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 2);
  EXPECT_EQ(VqGetSubPathNodeX(path, 0, 2), 10.0f);
  EXPECT_EQ(VqGetSubPathNodeY(path, 0, 2), 20.0f);

  // Only an opened sub-path closes.
  VqBeginSubPath(path, 0, 1, 1);
  // Begin alone does not open a sub-path; the first edge does. Closing without an edge is ignored.
  VqCloseSubPath(path, 0);
  EXPECT_FALSE(VqIsSubPathClosed(path, 0));
}

TEST_F(PathRecordTest, SettingAnEndOfAClosedSubPathSetsBoth) {
  MakePath(4, 0, 0);
  VqAddSubPathLine(path, 0, 10, 0);
  VqAddSubPathLine(path, 0, 10, 10);
  VqCloseSubPath(path, 0);
  // The triangle has nodes 0 to 3, node 3 being the closing copy of node 0. A write to either end
  // must reach the other, or the outline would come apart.
  VqSetSubPathNode(path, 0, 3, -1, -2);
  EXPECT_EQ(VqGetSubPathNodeX(path, 0, 0), -1);
  EXPECT_EQ(VqGetSubPathNodeY(path, 0, 0), -2);
  VqTranslatePathMatrix(path, 100, 0);
  VqSetSubPathNode(path, 0, 0, 5, 5);
  // Setting a node applies the current matrix, while reading returns the stored result: 5 + 100 =
  // 105. Node 1 is an inner node and changes alone.
  EXPECT_EQ(VqGetSubPathNodeX(path, 0, 3), 105);
  VqSetSubPathNode(path, 0, 1, 7, 7);
  EXPECT_EQ(VqGetSubPathNodeX(path, 0, 1), 107);
  EXPECT_EQ(VqGetSubPathNodeX(path, 0, 3), 105);
}

TEST_F(PathRecordTest, ShiftDropsTheOldestNodesAndMovesTheRest) {
  MakePath(8, 0, 0);
  for (int i = 1; i <= 4; i++)
    VqAddSubPathLine(path, 0, (XFloat)i, (XFloat)(10 * i));
  // Nodes are (i, 10 * i) for i = 0 to 4. Dropping three makes node 3 the new start, moved from
  // (3, 30) to (3.5, 29), with one edge left.
  EXPECT_EQ(VqShiftSubPathNodes(path, 0, 3, 0.5f, -1), 3);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 1);
  EXPECT_EQ(VqGetSubPathNodeX(path, 0, 0), 3.5f);
  EXPECT_EQ(VqGetSubPathNodeY(path, 0, 0), 29);
  EXPECT_EQ(VqGetSubPathNodeX(path, 0, 1), 4.5f);
  EXPECT_TRUE(path->SubPaths[0]->IsOpened);

  // Cut to the edges there are; with none left it is no longer opened.
  EXPECT_EQ(VqShiftSubPathNodes(path, 0, 5, 0, 0), 1);
  EXPECT_EQ(VqGetSubPathNodeX(path, 0, 0), 4.5f);
  EXPECT_FALSE(path->SubPaths[0]->IsOpened);
  EXPECT_EQ(VqShiftSubPathNodes(path, 0, 0, 0, 0), 0);

  VqAddSubPathLine(path, 0, 9, 9);
  VqCloseSubPath(path, 0);
  EXPECT_EQ(VqShiftSubPathNodes(path, 0, 1, 0, 0), 0) << "closed";
}

TEST_F(PathRecordTest, BoundsTruncateTowardsZero) {
  MakePath(4, -0.5f, 0.2f);
  VqAddSubPathLine(path, 0, 3.7f, 2.9f);
  XRect bounds = VqGetSubPathBounds(path, 0);
  // The lower corner truncates -0.5 to 0, not down to -1. The upper corner is exclusive: 3.7 and
  // 2.9 truncate to 3 and 2, then gain 1.
  EXPECT_EQ(VqCompRect(bounds, VqNewRect(0, 0, 4, 3)), 0)
      << bounds.Point1.X << "," << bounds.Point1.Y << "," << bounds.Point2.X
      << "," << bounds.Point2.Y;
}

TEST_F(PathRecordTest, PathBoundsAndCountsFollowTheSubPaths) {
  path = VqCreatePath(3);
  ASSERT_TRUE(VqInitSubPath(path, 0, 4));
  // Slot 1 stays null, so the walk over the sub-paths has to skip it.
  ASSERT_TRUE(VqInitSubPath(path, 2, 4));
  VqBeginSubPath(path, 0, 10, 10);
  VqAddSubPathLine(path, 0, 20, 15);
  VqBeginSubPath(path, 2, -5, 30);
  VqAddSubPathLine(path, 2, 0, 40);
  VqAddSubPathLine(path, 2, 5, 30);
  VqCloseSubPath(path, 2);

  XRect bounds = VqGetPathBounds(path);
  // The union takes x from -5 to 20 and y from 10 to 40, plus 1 at the far corner. The query also
  // refreshes the counts: one edge in the open sub-path, and three in the other, the last added by
  // closing.
  EXPECT_EQ(VqCompRect(bounds, VqNewRect(-5, 10, 21, 41)), 0);
  EXPECT_TRUE(path->IsValid);
  EXPECT_EQ(path->NoOfEdges, 1 + 3);
  EXPECT_EQ(path->NoOfOpenedPaths, 1);
  EXPECT_EQ(path->NoOfClosedPaths, 1);

  // A node change is seen at the next query.
  VqSetSubPathNode(path, 0, 1, 100, 15);
  // Edits only mark the path invalid; the bounds and counts are worked out again by the next
  // query.
  EXPECT_FALSE(path->IsValid);
  EXPECT_EQ(VqGetPathBounds(path).Point2.X, 101);

  // A begun sub-path without edges no longer counts, old bounds and all.
  VqBeginSubPath(path, 0, 500, 500);
  bounds = VqGetPathBounds(path);
  // Only sub-path 2 is left. Neither the new start at 500 nor the former extent of sub-path 0 may
  // enter the union.
  EXPECT_EQ(VqCompRect(bounds, VqNewRect(-5, 30, 6, 41)), 0);
  EXPECT_EQ(VqCompRect(VqGetSubPathBounds(path, 0), VqNewRect(0, 0, 0, 0)), 0);
  EXPECT_EQ(path->NoOfOpenedPaths, 0);
}

// Points given after a matrix change are transformed by the last operation
// first; nodes already stored stay where they are.
TEST_F(PathRecordTest, MatrixOperationsComposeFromTheRight) {
  struct Case {
    const char* name;
    void (*setup)(XPath*);
    XFloat x, y;
  };
  // All cases transform (1, 2). With translate then scale, scaling acts first: (2, 4), then 12, 4.
  // In the reverse order translation acts first: (11, 2), then 22, 4. Rotation by 90 degrees maps
  // (x, y) to (-y, x).
  const Case cases[] = {
      {"translate", [](XPath* p) { VqTranslatePathMatrix(p, 10, -3); }, 11, -1},
      {"scale", [](XPath* p) { VqScalePathMatrix(p, 2, -3); }, 2, -6},
      {"rotate 90", [](XPath* p) { VqRotatePathMatrix(p, 90); }, -2, 1},
      {"translate then scale",
       [](XPath* p) {
         VqTranslatePathMatrix(p, 10, 0);
         VqScalePathMatrix(p, 2, 2);
       },
       12, 4},
      {"scale then translate",
       [](XPath* p) {
         VqScalePathMatrix(p, 2, 2);
         VqTranslatePathMatrix(p, 10, 0);
       },
       22, 4},
      {"rotate then translate",
       [](XPath* p) {
         VqRotatePathMatrix(p, 90);
         VqTranslatePathMatrix(p, 10, 0);
       },
       -2, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XPath* p = VqCreatePath(1);
    ASSERT_TRUE(VqInitSubPath(p, 0, 2));
    // The start is stored before the matrix changes and must read back unchanged, while the line
    // after it goes through the new matrix.
    VqBeginSubPath(p, 0, 1, 2);
    c.setup(p);
    VqAddSubPathLine(p, 0, 1, 2);
    EXPECT_EQ(VqGetSubPathNodeX(p, 0, 0), 1);
    EXPECT_EQ(VqGetSubPathNodeY(p, 0, 0), 2);
    // Rotation uses rounded sines and cosines, so the results are compared with a small tolerance.
    EXPECT_NEAR(VqGetSubPathNodeX(p, 0, 1), c.x, 1e-5);
    EXPECT_NEAR(VqGetSubPathNodeY(p, 0, 1), c.y, 1e-5);
    // The fixture frees only its own path, so each case frees the one it made.
    VqFreePath(p);
  }
}

TEST_F(PathRecordTest, MatrixStackRestoresInOrder) {
  path = VqCreatePath(1);
  VqTranslatePathMatrix(path, 1, 2);
  VqPushPathMatrix(path);
  VqScalePathMatrix(path, 3, 3);
  VqPushPathMatrix(path);
  VqRotatePathMatrix(path, 30);
  VqInitPathMatrix(path);
  // Init resets the current matrix only, so both pushed matrices can still be popped.
  EXPECT_NE(path->MatrixStack, nullptr) << "init leaves the stack";
  EXPECT_EQ(path->Matrix[2], 0);

  VqPopPathMatrix(path);
  // The first pop returns the state of the second push: scale 3 with the translation of 1
  // unscaled, as the scale was applied on its right. The second pop returns the plain translation
  // and empties the stack.
  EXPECT_EQ(path->Matrix[0], 3);
  EXPECT_EQ(path->Matrix[2], 1);
  VqPopPathMatrix(path);
  EXPECT_EQ(path->Matrix[0], 1);
  EXPECT_EQ(path->Matrix[5], 2);
  EXPECT_EQ(path->MatrixStack, nullptr);

  // Popping an empty stack resets to the identity.
  VqScalePathMatrix(path, 4, 5);
  VqPopPathMatrix(path);
  const XFloat identity[6] = {1, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; i++)
    EXPECT_EQ(path->Matrix[i], identity[i]);
}

} // namespace
