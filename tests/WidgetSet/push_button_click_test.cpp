// A push button clicked on the simulated panel and by its key: a click
// shorter than the feedback time keeps the Active look until that time is
// over, a longer one activates at once, a release outside or a finger
// handed over activates nothing, and a new press completes a flashing
// click first.
#include "WidgetSetPushButton.h"

#include "CoreCursorHit.h"
#include "CoreSlideTouchHandler.h"
#include "button_fixture.h"

namespace button_test {
namespace {

// One push button at x 100 to 250, y 100 to 150, with its events written to the log. The tests
// play touches or keys, then compare the order of the log entries and, where it matters, their
// times.
class PushButtonClick : public ButtonTest {
protected:
  void SetUp() override {
    ButtonTest::SetUp();
    config = tree.Keep(VqNewObject(WidgetSetPushButtonConfig, 0));
    button = tree.Keep(VqNewObject(WidgetSetPushButton, 0));
    Connect(button, button->OnActivate);
    tree.Change([&] { WidgetSetPushButton__OnSetAppearance(button, config); });
    Add(button, Rect(100, 100, 250, 150));
    // Comes last because the tests compare the whole log from its first entry: nothing that
    // happens during the setup may appear in it.
    StartClock();
  }

  bool ActiveLook() {
    return button->FlashTimer.Enabled ||
           (button->TouchHandler.Down && button->TouchHandler.Inside);
  }

  WidgetSetPushButtonConfig config = nullptr;
  WidgetSetPushButton button = nullptr;
};

TEST_F(PushButtonClick, ShortClickStaysActiveForTheFeedbackTime) {
  // The point (150, 120) lies inside the button. The finger is held for 20 ms, less than the 50 ms
  // feedback time, so Activate is still missing from the log after the release.
  touches.Play("0.000 down 0 150 120\n"
               "0.020 up 0\n",
               5);
  EXPECT_EQ(TheLog().What(),
            (std::vector<std::string>{"Press", "Enter", "Leave", "Release"}));
  EXPECT_TRUE(button->FlashTimer.Enabled) << "the Active look is kept";
  // The release reports the hold time of the last hold event: none yet.
  ASSERT_EQ(button->TouchHandler.HoldPeriod, 0);
  // The timer waits the full 50 ms, not the 30 ms left after a 20 ms touch, because the wait is
  // shortened only by the reported hold time, which is still 0 here.
  EXPECT_EQ(button->FlashTimer.Begin, 50);

  tree.RunUntilMs(tree.NowMs() + 80);
  // Must stop the test on failure, since the lines below read the last entry and entry 3, the
  // Release.
  ASSERT_EQ(TheLog().entries.size(), 5u);
  const Entry& activate = TheLog().entries.back();
  EXPECT_EQ(activate.what, "Activate");
  uint64_t released = TheLog().entries[3].atMs;
  EXPECT_GE(activate.atMs, released + 50);
  // Allows the timer to fire up to 5 ms late, but the check above does not allow it to fire early.
  EXPECT_LE(activate.atMs, released + 55);
  EXPECT_FALSE(button->FlashTimer.Enabled);
}

TEST_F(PushButtonClick, LongClickActivatesRightAfterTheRelease) {
  // 80 ms is longer than the feedback time, so there is nothing left to wait for: Activate carries
  // the same time as Release and the timer never starts.
  touches.Play("0.000 down 0 150 120\n"
               "0.080 up 0\n",
               5);
  EXPECT_EQ(TheLog().What(),
            (std::vector<std::string>{"Press", "Enter", "Leave", "Release",
                                      "Activate"}));
  EXPECT_EQ(TheLog().entries[3].atMs, TheLog().entries[4].atMs);
  EXPECT_FALSE(button->FlashTimer.Enabled);
}

TEST_F(PushButtonClick, ReleaseOutsideActivatesNothing) {
  // At y 200 the finger is 50 below the button's lower edge. The move logs Leave, and the later
  // release finds the finger outside.
  touches.Play("0.000 down 0 150 120\n"
               "0.030 move 0 150 200\n"
               "0.100 up 0\n",
               100);
  EXPECT_EQ(TheLog().What(),
            (std::vector<std::string>{"Press", "Enter", "Leave", "Release"}));
  EXPECT_FALSE(button->FlashTimer.Enabled);
}

// A slide handler under the button takes the finger on a vertical wipe.
TEST_F(PushButtonClick, FingerHandedOverToASlideActivatesNothing) {
  CoreSlideTouchHandler slide = VqNewObject(CoreSlideTouchHandler, 0);
  // Leaves only the vertical direction, with room to slide up by 400.
  slide->SlideHorz = 0;
  slide->MinOffset = XPoint{0, -400};
  tree.Keep(slide);
  tree.Change([&] {
    // The handler covers the whole screen and would take the press itself if it stayed on top, so
    // the button is raised above it again.
    CoreRectView__OnSetBounds(slide, Rect(0, 0, 480, 272));
    CoreGroup__Add(tree.Root(), slide, 0);
    CoreGroup__RestackTop(tree.Root(), button);
  });
  tree.Settle();
  // The button gives the finger away only for these wipes. The script moves from y 120 up to y 70,
  // which counts as a wipe up.
  button->TouchHandler.RetargetCondition =
      CoreRetargetReasonWipeUp | CoreRetargetReasonWipeDown;
  StartClock();
  touches.Play("0.000 down 0 150 120\n"
               "0.030 move 0 150 100\n"
               "0.060 move 0 150 70\n"
               "0.200 up 0\n",
               100);
  EXPECT_TRUE(button->TouchHandler.AutoDeflected);
  std::vector<std::string> what = TheLog().What();
  // Enter and Leave in between are left open; what matters is that the touch ends with Release and
  // without Activate.
  EXPECT_EQ(what.front(), "Press");
  EXPECT_EQ(what.back(), "Release");
  EXPECT_EQ(std::count(what.begin(), what.end(), "Activate"), 0);
}

TEST_F(PushButtonClick, NewPressCompletesTheFlashingClickFirst) {
  // The release at 10 ms starts a flash that would last until about 60 ms, and the second press at
  // 25 ms falls into it. Entries 0 to 3 belong to the first click, so its Activate must be entry
  // 4, ahead of the new Press at entry 5.
  touches.Play("0.000 down 0 150 120\n"
               "0.010 up 0\n"
               "0.025 down 0 150 120\n",
               20);
  std::vector<std::string> what = TheLog().What();
  ASSERT_GE(what.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(what.begin() + 4, what.begin() + 6),
            (std::vector<std::string>{"Activate", "Press"}));
  EXPECT_FALSE(button->FlashTimer.Enabled);
  // The second press has by now lasted well over 50 ms, so its Activate follows the release
  // directly.
  touches.Play("0.100 up 0\n", 5);
  EXPECT_EQ(TheLog().What().back(), "Activate");
}

struct KeyClick {
  const char* name;
  int heldMs;
  bool flashes;
};

// Runs the key test once for each KeyClick, on the same button and log as the touch tests.
class PushButtonKey : public PushButtonClick,
                      public testing::WithParamInterface<KeyClick> {};

// The key disables touches while it is down and posts as a finger would.
TEST_P(PushButtonKey, ClickOnTheKey) {
  Key(button, 1);
  EXPECT_FALSE(CoreSimpleTouchHandler__OnGetEnabled(&button->TouchHandler));
  EXPECT_TRUE(button->KeyHandler.Down);
  tree.RunUntilMs(tree.NowMs() + GetParam().heldMs);
  Key(button, 0);
  EXPECT_TRUE(CoreSimpleTouchHandler__OnGetEnabled(&button->TouchHandler));
  std::vector<std::string> expected = {"Press", "Enter", "Leave", "Release"};
  if (!GetParam().flashes) expected.push_back("Activate");
  EXPECT_EQ(TheLog().What(), expected);
  EXPECT_EQ(bool(button->FlashTimer.Enabled), GetParam().flashes);
  // 60 ms outlasts the feedback time, so the short click has activated by now. The long one
  // already had and must not do so twice: both end with five entries.
  tree.RunUntilMs(tree.NowMs() + 60);
  EXPECT_EQ(TheLog().What().back(), "Activate");
  EXPECT_EQ(TheLog().What().size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Held, PushButtonKey,
                         testing::Values(KeyClick{"Short", 20, true},
                                         KeyClick{"Long", 80, false}),
                         [](const testing::TestParamInfo<KeyClick>& aInfo) {
                           // Becomes the suffix of the test's name, so it may hold only letters,
                           // digits and underscores.
                           return std::string(aInfo.param.name);
                         });

TEST_F(PushButtonClick, OtherKeysAndNoKeyAreIgnored) {
  tree.Change([&] {
    CoreKeyEvent key = VqNewObject(CoreKeyEvent, 0);
    CoreKeyEvent__Initialize(key, CoreKeyCodeSpace, u' ', 1);
    // A null result means that no view took the event.
    EXPECT_EQ(CoreGroup__DispatchEvent(button, key), nullptr);
  });
  EXPECT_TRUE(TheLog().entries.empty());

  // Without a key the button can no longer take the focus.
  ASSERT_TRUE(button->viewState & CoreViewStateFocusable);
  // The button is not touched here: it must pick up the change from the configuration it already
  // uses.
  tree.Change([&] {
    WidgetSetPushButtonConfig__OnSetKeyCode(config, CoreKeyCodeNoKey);
  });
  tree.Settle();
  EXPECT_FALSE(button->viewState & CoreViewStateFocusable);
  tree.Change(
      [&] { WidgetSetPushButtonConfig__OnSetKeyCode(config, CoreKeyCodeOk); });
  tree.Settle();
  EXPECT_TRUE(button->viewState & CoreViewStateFocusable);
  EXPECT_EQ(button->KeyHandler.Filter, XEnum(CoreKeyCodeOk));
}

} // namespace
} // namespace button_test
