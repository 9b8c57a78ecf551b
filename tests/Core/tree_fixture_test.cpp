// The view-tree fixture itself: the screen shows the tree where it is, an
// idle pass draws nothing, and the redraw from scratch that the other tree
// tests compare with leaves the screen alone but does see what an update
// missed, also inside a buffered group.
#include <gtest/gtest.h>

#include "CoreGroup.h"
#include "CoreRoot.h"
#include "test_views.h"
#include "view_tree_fixture.h"

namespace {

constexpr XColor Red = {248, 0, 0, 255};
constexpr XColor Blue = {0, 0, 248, 255};
constexpr uint16_t Red565 = 0xF800, Blue565 = 0x001F, Black565 = 0;

uint16_t At(const ScreenPixels& aScreen, int aX, int aY) {
  return aScreen[aY * sim::LcdWidth + aX];
}

class TreeFixture : public testing::Test {
protected:
  void SetUp() override {
    tree.Change([&] {
      rect = NewTestRect(XRect{{10, 20}, {30, 40}}, Red);
      CoreGroup__Add(tree.Root(), rect, 0);
      group = VqNewObject(CoreGroup, 0);
      CoreRectView__OnSetBounds(group, XRect{{100, 100}, {200, 150}});
      CoreGroup__OnSetBuffered(group, 1);
      CoreGroup__Add(tree.Root(), group, 0);
      inner = NewTestRect(XRect{{0, 0}, {50, 50}}, Blue);
      CoreGroup__Add(group, inner, 0);
    });
    tree.Settle();
  }

  ViewTree tree;
  TestRect rect = nullptr;
  CoreGroup group = nullptr;
  TestRect inner = nullptr;
};

TEST_F(TreeFixture, TheFirstUpdateShowsTheTreeWhereItIs) {
  const ScreenPixels shown = tree.Shown();
  struct Case {
    int x, y;
    uint16_t pixel;
  };
  const Case cases[] = {{10, 20, Red565},    {29, 39, Red565},
                        {9, 20, Black565},   {30, 39, Black565},
                        {100, 100, Blue565}, {149, 149, Blue565},
                        {150, 120, Black565}};
  for (const Case& c : cases)
    EXPECT_EQ(At(shown, c.x, c.y), c.pixel) << c.x << "," << c.y;
  EXPECT_EQ(tree.Updates(), 1);
  EXPECT_EQ(tree.TakeConsole().find("ERROR"), std::string::npos);
}

TEST_F(TreeFixture, AnIdlePassDrawsNothing) {
  EXPECT_TRUE(tree.Settled());
  const uint64_t before = tree.NowMs();
  EXPECT_FALSE(tree.Pass());
  EXPECT_EQ(tree.Updates(), 1);
  EXPECT_GT(tree.NowMs(), before) << "it waited";
}

TEST_F(TreeFixture, TheRedrawLeavesTheScreenAndTheNextUpdatesAlone) {
  const ScreenPixels first = tree.Shown();
  EXPECT_EQ(ScreenDifference(tree.Redrawn(), first), "");
  EXPECT_EQ(ScreenDifference(first, tree.Shown()), "");

  // The next two updates draw into the buffers as they were.
  EXPECT_TRUE(tree.Change([&] { TestRect__OnSetColor(rect, Blue); }));
  EXPECT_EQ(At(tree.Shown(), 10, 20), Blue565);
  EXPECT_TRUE(tree.Change([&] { TestRect__OnSetColor(rect, Red); }));
  EXPECT_EQ(ScreenDifference(first, tree.Shown()), "");
  EXPECT_EQ(tree.Updates(), 3);
}

TEST_F(TreeFixture, TheRedrawSeesAChangeTheUpdateMissed) {
  // A colour stored without invalidating: the screen keeps the old one.
  tree.Change([&] { rect->ColorTL = Blue; });
  const std::string missed = ScreenDifference(tree.Redrawn(), tree.Shown());
  EXPECT_NE(missed, "");
  EXPECT_NE(missed.find("(10, 20)"), std::string::npos) << missed;
}

TEST_F(TreeFixture, TheRedrawDrawsBufferedGroupsAfresh) {
  // The screen redraws the group from its buffer, which still holds the
  // old colour: its own invalid area was never touched.
  EXPECT_TRUE(tree.Change([&] {
    inner->ColorTL = inner->ColorTR = inner->ColorBR = inner->ColorBL = Red;
    CoreGroup__InvalidateArea(tree.Root(), group->Bounds);
  }));
  const ScreenPixels shown = tree.Shown();
  EXPECT_EQ(At(shown, 120, 120), Blue565);
  EXPECT_EQ(At(tree.Redrawn(), 120, 120), Red565);
  EXPECT_EQ(ScreenDifference(shown, tree.Shown()), "");
}

} // namespace
