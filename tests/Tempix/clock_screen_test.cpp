// The clock screen alone in a tree on the simulated board, in virtual
// time: the digits and the date line for a few instants, the first update
// at once with a 2 s morph, the first regular one 2 s after creation and
// one every second after it.
#include <gtest/gtest.h>

#include <string>

#include "TempixClockScreen.h"
#include "application_fixture.h"
#include "view_tree_fixture.h"
#include "vq_bsp_clock.h"

namespace {

class ClockScreen : public testing::Test {
protected:
  TempixClockScreen Show() {
    TempixClockScreen screen = tree.Keep(VqNewObject(TempixClockScreen, 0));
    tree.Change([&] { CoreGroup__Add(tree.Root(), screen, 0); });
    return screen;
  }

  static XInt32 Digits(TempixClockScreen aScreen) {
    XInt32 value = 0;
    for (TempixDigit digit :
         {&aScreen->Digit0, &aScreen->Digit1, &aScreen->Digit2,
          &aScreen->Digit3, &aScreen->Digit4, &aScreen->Digit5})
      value = value * 10 + digit->Value;
    return value;
  }

  ViewTree tree;
};

TEST_F(ClockScreen, ShowsTheTimeInItsDigitsAndTheDateBelow) {
  struct Case {
    XUInt32 seconds;
    XInt32 digits;
    const char* date;
  };
  const Case cases[] = {
      {1709283907, 90507, "Fri, March 01"},     // 2024-03-01 09:05:07
      {1709209496, 122456, "Thu, February 29"}, // 2024-02-29 12:24:56
      {1704067199, 235959, "Sun, December 31"}, // 2023-12-31 23:59:59
      {946684800, 0, "Sat, January 01"},        // 2000-01-01 00:00:00
  };
  for (const Case& c : cases) {
    VqBspClockSetTime(c.seconds);
    TempixClockScreen screen = Show();
    EXPECT_EQ(Digits(screen), c.digits) << c.date;
    EXPECT_EQ(Utf8(screen->Date.String), c.date);
    tree.Change([&] { CoreGroup__Remove(tree.Root(), screen); });
  }
}

TEST_F(ClockScreen, SaysTextUntilItsFirstUpdate) {
  TempixClockScreen screen = tree.Keep(VqNewObject(TempixClockScreen, 0));
  EXPECT_EQ(Utf8(screen->Date.String), "Text");
  EXPECT_EQ(Digits(screen), 0);
}

// Created at t, the screen updates at once (2 s morphs from 0), then at
// t + 2 s and every second after with 0.7 s morphs.
TEST_F(ClockScreen, UpdatesAtOnceThenTwoSecondsLaterThenEverySecond) {
  tree.RunUntilMs(300);
  const uint64_t created = tree.NowMs();
  TempixClockScreen screen = Show();
  EXPECT_EQ(screen->Digit0.AnimationDuration, TempixClockFirstMorph);
  EXPECT_EQ(screen->Digit5.Value, 6) << "12:24:56 at once";

  tree.RunUntilMs(created + 1990);
  EXPECT_EQ(screen->Digit0.AnimationDuration, TempixClockFirstMorph);
  EXPECT_EQ(screen->Digit5.Value, 6) << "no update before 2 s";

  for (uint64_t second = 2; second <= 5; second++) {
    tree.RunUntilMs(created + second * 1000 + 10);
    EXPECT_EQ(screen->Timer.Time, created + second * 1000) << second;
    EXPECT_EQ(screen->Digit5.AnimationDuration, TempixClockMorph);
    EXPECT_EQ(Digits(screen) % 100,
              XInt32(56 + (VqBspClockGetTime() - 1709209496)) % 60);
  }
}

} // namespace
