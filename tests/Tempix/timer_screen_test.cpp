// The timer screen in a tree on the simulated board, in virtual time: the
// digits of the remaining time, the colours of the idle, set, running,
// paused and finished states, the wheel and the countdown bound to the
// screen's TimerCurrent and Active, and a countdown run to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempixTimerScreen.h"
#include "sim_soc.h"
#include "view_tree_fixture.h"

static bool operator==(XColor a, XColor b) {
  return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue &&
         a.Alpha == b.Alpha;
}

static std::ostream& operator<<(std::ostream& aOut, XColor aColor) {
  return aOut << "(" << int(aColor.Red) << ", " << int(aColor.Green) << ", "
              << int(aColor.Blue) << ", " << int(aColor.Alpha) << ")";
}

namespace {

constexpr XColor Bright = {255, 255, 255, 255};
constexpr XColor Faint = {255, 255, 255, 153};

class TimerScreen : public testing::Test {
protected:
  void SetUp() override {
    screen = tree.Keep(VqNewObject(TempixTimerScreen, 0));
    tree.Change([&] { CoreGroup__Add(tree.Root(), screen, 0); });
    tree.Settle();
  }

  void SetTime(XInt32 aHundredths) {
    tree.Change(
        [&] { TempixTimerScreen__OnSetTimerCurrent(screen, aHundredths); });
  }

  void SetActive(XBool aActive) {
    tree.Change([&] { TempixTimerScreen__OnSetActive(screen, aActive); });
  }

  // The digits' values, the small ones as they show (modulo 10).
  std::vector<int> Digits() {
    TempixDigit digits[] = {&screen->Digit0, &screen->Digit1, &screen->Digit2,
                            &screen->Digit3, &screen->Digit4, &screen->Digit5};
    std::vector<int> values;
    for (TempixDigit digit : digits)
      values.push_back(digit->Value % 10);
    return values;
  }

  // Passes until the screen's time has changed from aTime, or aLimitMs.
  void RunWhileTimeIs(XInt32 aTime, uint64_t aLimitMs) {
    while (screen->TimerCurrent == aTime && tree.NowMs() < aLimitMs)
      tree.Pass();
  }

  ViewTree tree;
  TempixTimerScreen screen;
};

TEST_F(TimerScreen, TheDigitsShowMinutesSecondsAndHundredths) {
  struct Case {
    XInt32 time;
    std::vector<int> digits;
  };
  const Case cases[] = {
      {15000, {0, 2, 3, 0, 0, 0}}, // 2:30.00
      {5999, {0, 0, 5, 9, 9, 9}},  // 0:59.99
      {60000, {1, 0, 0, 0, 0, 0}}, // 10:00.00
      {12345, {0, 2, 0, 3, 4, 5}}, // 2:03.45
      {1, {0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    SetTime(c.time);
    EXPECT_EQ(Digits(), c.digits);
  }
}

// The wheel mirrors TimerCurrent in seconds, and writes it when turned.
TEST_F(TimerScreen, TheWheelFollowsTheRemainingTime) {
  EXPECT_EQ(screen->RotaryKnob.CurrentValue, 0);
  SetTime(15000);
  tree.Settle();
  EXPECT_EQ(screen->RotaryKnob.CurrentValue, 150);
  SetTime(5999);
  tree.Settle();
  EXPECT_EQ(screen->RotaryKnob.CurrentValue, 59);

  tree.Change([&] {
    TempixTimerWheel wheel = &screen->RotaryKnob;
    wheel->touchStartValue = 0;
    wheel->TouchHandler.Relative = -90;
    TempixTimerWheel_onRotateTouch(wheel, nullptr);
  });
  tree.Settle();
  EXPECT_EQ(screen->TimerCurrent, 15000);
  EXPECT_EQ(Digits(), (std::vector<int>{0, 2, 3, 0, 0, 0}));
}

TEST_F(TimerScreen, EachStateHasItsColour) {
  struct Case {
    const char* name;
    XInt32 time;
    XBool active;
    XColor color;
  };
  const Case cases[] = {
      {"idle", 0, 0, Bright},        {"set", 15000, 0, Faint},
      {"running", 15000, 1, Bright}, {"paused", 14000, 0, Faint},
      {"finished", 0, 1, Bright},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree.Change([&] {
      TempixTimerScreen__OnSetActive(screen, 0);
      TempixTimerScreen__OnSetTimerCurrent(screen, c.time);
      TempixTimerScreen__OnSetActive(screen, c.active);
    });
    tree.Settle();
    EXPECT_EQ(screen->Digit0.Color, c.color);
    EXPECT_EQ(screen->Digit5.Color, c.color);
    EXPECT_EQ(screen->Dot2.ColorTL, c.color);
  }
}

// The effect runs from the time set to 0 in exactly that time.
TEST_F(TimerScreen, ACountdownOf150SecondsEndsAfter150000Ms) {
  SetTime(15000);
  SetActive(1);
  const uint64_t start = tree.NowMs();
  tree.RunUntilMs(start + 75000);
  EXPECT_NEAR(screen->TimerCurrent, 7500, 2);
  EXPECT_NEAR(screen->RotaryKnob.CurrentValue, 75, 1);
  tree.RunUntilMs(start + 149900);
  EXPECT_GT(screen->TimerCurrent, 0);
  tree.RunUntilMs(start + 150100);
  EXPECT_EQ(screen->TimerCurrent, 0);
  EXPECT_TRUE(screen->Active);
  EXPECT_FALSE(screen->Int32Effect.Enabled);
  EXPECT_EQ(Digits(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  tree.RunUntilMs(start + 152000);
  EXPECT_EQ(screen->TimerCurrent, 0);
}

// A pause keeps the time reached; resuming counts on from there.
TEST_F(TimerScreen, APauseStopsTheCountdownWhereItIs) {
  SetTime(15000);
  SetActive(1);
  const uint64_t start = tree.NowMs();
  tree.RunUntilMs(start + 30000);
  SetActive(0);
  const XInt32 reached = screen->TimerCurrent;
  EXPECT_NEAR(reached, 12000, 3);
  tree.RunUntilMs(start + 40000);
  EXPECT_EQ(screen->TimerCurrent, reached);
  EXPECT_FALSE(screen->Int32Effect.Enabled);

  SetActive(1);
  const uint64_t resumed = tree.NowMs();
  EXPECT_EQ(screen->Int32Effect.CycleDuration, reached * 10);
  RunWhileTimeIs(reached, resumed + 1000);
  EXPECT_LT(screen->TimerCurrent, reached);
  tree.RunUntilMs(resumed + reached * 10 - 100);
  EXPECT_GT(screen->TimerCurrent, 0);
  tree.RunUntilMs(resumed + reached * 10 + 100);
  EXPECT_EQ(screen->TimerCurrent, 0);
}

TEST_F(TimerScreen, StartingWithNothingSetRunsNothing) {
  SetActive(1);
  tree.Settle();
  EXPECT_TRUE(screen->Active);
  EXPECT_FALSE(screen->Int32Effect.Enabled);
  EXPECT_EQ(screen->TimerCurrent, 0);
}

// The wheel's button decides on the press; the screen hears of it on the
// release, through the wheel's OutletActive.
TEST_F(TimerScreen, TheWheelsButtonStartsAndPausesTheScreen) {
  SetTime(15000);
  tree.Settle();
  TempixTimerWheel wheel = &screen->RotaryKnob;
  auto press = [&] {
    wheel->TouchHandler.HittingPos = {128, 128};
    TempixTimerWheel_onPressTouch(wheel, nullptr);
  };
  tree.Change(press);
  EXPECT_TRUE(wheel->Active);
  EXPECT_FALSE(screen->Active);
  tree.Change([&] { TempixTimerWheel_onReleaseTouch(wheel, nullptr); });
  EXPECT_TRUE(screen->Active);
  EXPECT_TRUE(screen->Int32Effect.Enabled);

  tree.RunUntilMs(tree.NowMs() + 1000);
  tree.Change(press);
  tree.Change([&] { TempixTimerWheel_onReleaseTouch(wheel, nullptr); });
  EXPECT_FALSE(screen->Active);
  EXPECT_FALSE(screen->Int32Effect.Enabled);
  EXPECT_NEAR(screen->TimerCurrent, 14900, 3);
}

} // namespace

namespace {

// A screen left while its countdown runs is collected with everything it
// made: the effect's registration with the shared timer does not keep it.
TEST(TimerScreenLifetime, ALeftScreenIsCollectedWhileCounting) {
  ViewTree tree;
  tree.Settle();
  tree.RunUntilMs(tree.NowMs() + 100);
  const XInt32 objects = VqNoOfObjects;
  TempixTimerScreen screen = nullptr;
  tree.Change([&] {
    screen = VqNewObject(TempixTimerScreen, 0);
    CoreGroup__Add(tree.Root(), screen, 0);
    TempixTimerScreen__OnSetTimerCurrent(screen, 15000);
    TempixTimerScreen__OnSetActive(screen, 1);
  });
  tree.RunUntilMs(tree.NowMs() + 1000);
  EXPECT_LT(screen->TimerCurrent, 15000);
  EXPECT_GT(VqNoOfObjects, objects);
  tree.Change([&] { CoreGroup__Remove(tree.Root(), screen); });
  tree.RunUntilMs(tree.NowMs() + 1000);
  EXPECT_EQ(VqNoOfObjects, objects);
  EXPECT_EQ(tree.TakeConsole().find("ERROR"), std::string::npos);
}

} // namespace
