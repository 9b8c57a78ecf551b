// The screens as the soak sees them: the top dialog of the root's group,
// named by its class, with a change under way told apart from a settled
// screen; two template classes stand in for an application's screens.
#include <gtest/gtest.h>

#include "CoreGroup.h"
#include "EffectsTransition.h"
#include "TemplatesPickerControl.h"
#include "TemplatesRotaryKnob.h"
#include "screen_watch.h"
#include "view_tree_fixture.h"

namespace {

class ScreenWatchTest : public testing::Test {
protected:
  ScreenWatchTest() {
    tree.Change([&] {
      app = VqNewObject(CoreGroup, 0);
      CoreRectView__OnSetBounds(app, XRect{{0, 0}, {480, 272}});
      CoreGroup__Add(tree.Root(), app, 0);
    });
  }

  void Show(CoreGroup aScreen, EffectsTransition aTransition) {
    tree.Change([&] {
      CoreRectView__OnSetBounds(aScreen, XRect{{0, 0}, {480, 272}});
      CoreGroup__SwitchToDialog(app, aScreen, aTransition, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, XSlot{},
                                XSlot{}, 0);
    });
  }

  // Passes for aMs, the watch looking after each, as the soak's does.
  void Run(uint64_t aMs) {
    for (const uint64_t end = tree.NowMs() + aMs; tree.NowMs() < end;) {
      tree.Pass();
      watch.Look(tree.Root());
    }
  }

  ViewTree tree;
  CoreGroup app = nullptr;
  ScreenWatch watch;
};

TEST_F(ScreenWatchTest, NoDialogIsNoScreen) {
  Run(100);
  EXPECT_EQ(watch.Current(), nullptr);
  EXPECT_TRUE(watch.Settled());
  EXPECT_TRUE(watch.Visited().empty());
}

TEST_F(ScreenWatchTest, NamesEachScreenAndCountsEachTimeItComes) {
  Show(VqNewObject(TemplatesPickerControl, 0), nullptr);
  Run(100);
  EXPECT_STREQ(watch.Current(), "Templates::PickerControl");
  EXPECT_TRUE(watch.Settled());

  Show(VqNewObject(TemplatesRotaryKnob, 0), EffectsSlideLeftCentered());
  Run(100);
  EXPECT_STREQ(watch.Current(), "Templates::RotaryKnob");
  EXPECT_FALSE(watch.Settled()) << "still sliding in";
  Run(1500);
  EXPECT_TRUE(watch.Settled());

  // A new screen of a class already seen is another visit.
  Show(VqNewObject(TemplatesPickerControl, 0), nullptr);
  Run(100);
  const std::map<std::string, uint64_t> visited = {
      {"Templates::PickerControl", 2}, {"Templates::RotaryKnob", 1}};
  EXPECT_EQ(watch.Visited(), visited);
}

} // namespace
