// Path objects: the engine path they own, building it through their
// methods, and their observers told once per signal delivery however many
// changes were made.
#include <gtest/gtest.h>

#include "GraphicsPath.h"
#include "class_fixture.h"
#include "vqgfxpath.h"

namespace class_test {
namespace {

// The observer is attached once here, so a test that wants to count only its own change must first
// drain what came before with Notifications().
class PathObject : public ClassTest {
protected:
  void SetUp() override {
    ClassTest::SetUp();
    path = VqNewObject(GraphicsPath, 0);
    probe = VqNewObject(SlotProbe, 0);
    VqLockObject(probe);
    ASSERT_EQ(VqAttachObjObserver(SlotOf(probe), path, 0), 1);
  }

  void TearDown() override {
    // Detach and unlock come before the base TearDown, which collects with nothing locked and then
    // expects every object back; a probe still locked would survive that collection.
    VqDetachObjObserver(SlotOf(probe), path, 0);
    VqUnlockObject(probe);
    ClassTest::TearDown();
  }

  XPath* Engine() { return reinterpret_cast<XPath*>(path->path); }

  // Delivers the posted signals and the notifications they post; returns
  // how often the observer was told.
  int Notifications() {
    // Returns the growth of Calls, not its total, so rounds counted earlier in a test do not
    // matter.
    const int before = probe->Calls;
    VqProcessSignals();
    VqProcessSignals();
    return probe->Calls - before;
  }

  // Not locked by SetUp, unlike the probe, so a test that collects memory must lock it first.
  GraphicsPath path = nullptr;
  SlotProbe probe = nullptr;
};

TEST_F(PathObject, StartsWithoutEnginePath) {
  EXPECT_EQ(path->path, 0u);
  EXPECT_STREQ(VqClassOf(path)->_Name, "Graphics::Path");
  EXPECT_EQ(Notifications(), 0);
}

TEST_F(PathObject, SetMaxNoOfSubPathsMakesAPathOnlyWhenTheCountChanges) {
  struct Case {
    XInt32 Asked, Made;
    bool New; // a new engine path and a notification
  };
  // The rows build on each other: 0 is raised to 1 and replaces the path of 3, then -4 is raised
  // to 1 as well and finds that count already there, so the path stays.
  const Case cases[] = {{3, 3, true},   {3, 3, false}, {0, 1, true},
                        {-4, 1, false}, {1, 1, false}, {2, 2, true}};
  XPath* previous = nullptr;
  for (const Case& c : cases) {
    EXPECT_TRUE(GraphicsPath__SetMaxNoOfSubPaths(path, c.Asked)) << c.Asked;
    ASSERT_NE(Engine(), nullptr);
    EXPECT_EQ(VqGetMaxNoOfSubPaths(Engine()), c.Made) << c.Asked;
    // Only a kept path is compared by address, since a new one may be placed where the freed one
    // was.
    if (!c.New) {
      EXPECT_EQ(Engine(), previous) << c.Asked;
    }
    EXPECT_EQ(Notifications(), c.New ? 1 : 0) << c.Asked;
    previous = Engine();
  }
}

TEST_F(PathObject, APathThatCannotBeMadeIsReportedAndTheOldOneIsGone) {
  ASSERT_TRUE(GraphicsPath__SetMaxNoOfSubPaths(path, 2));
  Notifications();
  // 4 << 20 sub-paths need twice the fixture's 8 MB heap, so the allocation must fail. The old
  // path is already given up by then, which is why the observer is told despite the failure.
  EXPECT_FALSE(GraphicsPath__SetMaxNoOfSubPaths(path, 4 << 20)); // 16 MB
  EXPECT_EQ(path->path, 0u);
  EXPECT_EQ(Notifications(), 1);
  EXPECT_NE(Console().find("VEQA ERROR: code: 27"), std::string::npos);
}

TEST_F(PathObject, SubPathZeroMakesAPathOfOneSubPath) {
  EXPECT_FALSE(GraphicsPath__InitSubPath(path, 1, 4)); // no path yet
  EXPECT_EQ(path->path, 0u);
  EXPECT_TRUE(GraphicsPath__InitSubPath(path, 0, 4));
  ASSERT_NE(Engine(), nullptr);
  EXPECT_EQ(VqGetMaxNoOfSubPaths(Engine()), 1);
  EXPECT_EQ(VqGetNoOfFreeSubPathEdges(Engine(), 0), 4);
  EXPECT_FALSE(GraphicsPath__InitSubPath(path, 1, 4)); // only one
}

TEST_F(PathObject, MethodsBuildTheEnginePathAndTellTheObserversOnce) {
  ASSERT_TRUE(GraphicsPath__SetMaxNoOfSubPaths(path, 2));
  EXPECT_EQ(Notifications(), 1);
  // Room for one line edge, eight Bezier edges and five for the arc: its four segments plus the
  // edge joining it to the current point. The add methods return the index of their first new
  // edge: 0, 1 and 9. Closing adds a fifteenth edge beyond this room.
  ASSERT_TRUE(GraphicsPath__InitSubPath(path, 0, 1 + 8 + 5));
  GraphicsPath__Begin(path, 0, 10, 20);
  EXPECT_EQ(GraphicsPath__AddLine(path, 0, 40, 20), 0);
  EXPECT_EQ(GraphicsPath__AddBezier3(path, 0, 50, 20, 50, 40, 40, 40, 8), 1);
  EXPECT_EQ(GraphicsPath__AddArc(path, 0, 25, 40, 15, 10, 0, 180, 4), 9);
  GraphicsPath__Close(path, 0);
  EXPECT_EQ(Notifications(), 1);

  XPath* engine = Engine();
  EXPECT_EQ(VqGetNoOfSubPathEdges(engine, 0), 1 + 8 + 5 + 1);
  EXPECT_TRUE(VqIsSubPathClosed(engine, 0));
  EXPECT_FLOAT_EQ(VqGetSubPathNodeX(engine, 0, 0), 10);
  EXPECT_FLOAT_EQ(VqGetSubPathNodeY(engine, 0, 1), 20);
  EXPECT_FLOAT_EQ(VqGetSubPathNodeX(engine, 0, 9), 40);
  EXPECT_FLOAT_EQ(VqGetSubPathNodeY(engine, 0, 9), 40);
  EXPECT_FLOAT_EQ(VqGetSubPathNodeX(engine, 0, 14), 10); // arc end at 180
  const XRect bounds = VqGetPathBounds(engine);
  EXPECT_EQ(bounds.Point1.X, 10);
  EXPECT_EQ(bounds.Point1.Y, 20);
  // The Bezier bulges to x = 47.5 halfway, and the arc reaches y = 40 + 10 at 90 degrees; the
  // lower limits leave the rounding of the bounds open.
  EXPECT_GE(bounds.Point2.X, 47);
  EXPECT_GE(bounds.Point2.Y, 50);

  // Each change alone is told too, and a change with nothing to change
  // still tells.
  GraphicsPath__AddLine(path, 0, 1, 1); // closed: no room, nothing added
  EXPECT_EQ(Notifications(), 1);
  EXPECT_EQ(VqGetNoOfSubPathEdges(engine, 0), 15);
}

TEST_F(PathObject, TheCollectorFreesTheEnginePath) {
  const int blocks = UsedBlocks();
  GraphicsPath other = VqNewObject(GraphicsPath, 0);
  GraphicsPath__SetMaxNoOfSubPaths(other, 4);
  GraphicsPath__InitSubPath(other, 2, 100);
  // More than one extra block shows that the engine path has memory besides the object itself.
  EXPECT_GT(UsedBlocks(), blocks + 1);
  VqLockObject(path);
  VqLockObject(probe);
  VqDiscardSignals();
  VqReclaimMemory();
  VqUnlockObject(path);
  VqUnlockObject(probe);
  EXPECT_EQ(UsedBlocks(), blocks);
}

} // namespace
} // namespace class_test
