// The application's screens switched through the touch panel: a press in
// the bottom, right or top area of the clock starts the switch to the
// settings, timer or style screen; a press while a switch runs does
// nothing; after a round trip a new clock screen shows the time again.
#include "application_fixture.h"

namespace {

// Long enough for any slide to end.
constexpr uint64_t SlideMs = 1000;

TEST_F(ApplicationTest, StartsWithTheClockInFrontOfTheBackground) {
  tree.Settle();
  EXPECT_STREQ(VqApplicationClass->_Name, "Application::Application");
  EXPECT_EQ(VqClassOf(App()), VqApplicationClass);
  for (CoreRectView view : {static_cast<CoreRectView>(App()),
                            static_cast<CoreRectView>(Tempix())}) {
    EXPECT_EQ(view->Bounds.Point2.X - view->Bounds.Point1.X, 480);
    EXPECT_EQ(view->Bounds.Point2.Y - view->Bounds.Point1.Y, 272);
  }
  EXPECT_EQ(App()->first, static_cast<CoreView>(Tempix()));
  EXPECT_EQ(Tempix()->first, static_cast<CoreView>(Background()));
  EXPECT_EQ(ActiveScreenName(), "Tempix::ClockScreen");
  EXPECT_EQ(Background()->CurrentBackground, 1) << "the device's orange";
  EXPECT_FALSE(Tempix()->AutoDemoTimer.Enabled) << "no demo unless asked";
}

struct EdgeCase {
  const char* name;
  int x, y;
  const char* screen;
  XPoint scrolledTo; // the background's image once the slide is over
};

const EdgeCase EdgeCases[] = {
    {"Bottom", 240, 250, "Tempix::SettingsScreen", {0, 0}},
    {"Right", 460, 136, "Tempix::TimerScreen", {-30, 0}},
    {"Top", 240, 20, "Tempix::StyleScreen", {0, 0}},
};

class EdgeArea : public ApplicationTest,
                 public testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeArea, APressStartsTheMatchingSwitch) {
  tree.RunUntilMs(500);
  CoreGroup clock = ActiveScreen();
  Tap(GetParam().x, GetParam().y);
  EXPECT_EQ(ActiveScreenName(), GetParam().screen);
  EXPECT_EQ(clock->Owner, static_cast<CoreGroup>(Tempix()))
      << "the clock slides out";

  tree.RunUntilMs(tree.NowMs() + SlideMs);
  EXPECT_EQ(clock->Owner, nullptr) << "and is gone";
  const XPoint scroll = Background()->Background.ScrollOffset;
  EXPECT_EQ(scroll.X, GetParam().scrolledTo.X);
  EXPECT_EQ(scroll.Y, GetParam().scrolledTo.Y);
}

INSTANTIATE_TEST_SUITE_P(Clock, EdgeArea, testing::ValuesIn(EdgeCases),
                         [](const testing::TestParamInfo<EdgeCase>& aInfo) {
                           return std::string(aInfo.param.name);
                         });

// Early in the slide to the settings screen the clock's right and top
// areas are still under the finger, but the clock is no longer the active
// dialog: neither the panel's presses nor its slots switch again.
TEST_F(ApplicationTest, APressWhileASwitchRunsDoesNothing) {
  tree.RunUntilMs(500);
  TempixClockScreen clock = tree.Keep(ClockScreen());
  Tap(240, 250);                             // to the settings screen
  Play("0.000 down 1 460 30\n0.040 up 1\n"   // the clock's right area
       "0.060 down 2 240 20\n0.100 up 2\n"); // and its top area
  tree.Change([&] {
    TempixClockScreen_onShowTimer(clock, nullptr);
    TempixClockScreen_onShowStyle(clock, nullptr);
    TempixClockScreen_onShowSettings(clock, nullptr);
  });
  tree.RunUntilMs(tree.NowMs() + SlideMs);
  EXPECT_EQ(ActiveScreenName(), "Tempix::SettingsScreen");
  EXPECT_EQ(Tempix()->dialogStack->next, nullptr) << "one screen only";
  EXPECT_EQ(Background()->Background.ScrollOffset.X, 0) << "no shift left";
}

XInt32 Shown(TempixClockScreen aClock) {
  const TempixDigit digits[] = {&aClock->Digit0, &aClock->Digit1,
                                &aClock->Digit2, &aClock->Digit3,
                                &aClock->Digit4, &aClock->Digit5};
  XInt32 value = 0;
  for (TempixDigit digit : digits)
    value = value * 10 + digit->Value;
  return value;
}

XInt32 ClockTime() {
  const XUInt32 seconds = VqBspClockGetTime() % 86400;
  return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
}

// To the style screen and back down: the new clock screen reads the clock,
// which ran on meanwhile.
TEST_F(ApplicationTest, ARoundTripShowsTheCurrentTimeAgain) {
  tree.RunUntilMs(3000);
  TempixClockScreen first = tree.Keep(ClockScreen());
  ASSERT_TRUE(first);
  EXPECT_EQ(Shown(first), 122458);

  Tap(240, 20, SlideMs);
  ASSERT_EQ(ActiveScreenName(), "Tempix::StyleScreen");
  tree.RunUntilMs(tree.NowMs() + 5000);
  Tap(240, 250, SlideMs);
  TempixClockScreen again = ClockScreen();
  ASSERT_TRUE(again);
  EXPECT_NE(again, first) << "a new clock screen";

  tree.RunUntilMs(tree.NowMs() + 2500);
  EXPECT_EQ(Shown(again), ClockTime());
  EXPECT_GE(Shown(again), 122506) << "seven seconds or more later";
}

} // namespace
