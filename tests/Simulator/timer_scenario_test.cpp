// The countdown timer used as a user uses it: the whole firmware runs
// headless in virtual time and is driven only through the simulated touch
// panel; what it shows is read from the screenshots of the run. Goldens
// (golden/timer_turned.png and timer_ended.png beside this file) are
// compared exactly; `make golden` writes them anew. The screen's slides
// and looks at rest are timer_frames_test.cpp's, matched on the board.
#include <gtest/gtest.h>

#include <string>

#include "timer_script.h"

namespace {

const char* const Time = "2026-03-01 09:05:07";

// The wheel's centre on the panel, and a radius on its ring.
constexpr int WheelX = 240;
constexpr int WheelY = 136;
constexpr int Ring = 100;

std::string Golden(const std::string& aName) {
  return std::string(TEMPIX_GOLDEN_DIR) + "/" + aName + ".png";
}

// Where the remaining time is shown: the large and the small digits.
pngimage::Image Digits(const pngimage::Image& aScreen) {
  return Crop(aScreen, 133, 99, 346, 207);
}

// From the clock, the right edge opens the timer; a quarter turn clockwise
// sets 2:30; the button starts, pauses for ten seconds and resumes. After
// 150 s of counting the digits show zero, and stay there.
TEST(TimerScenario, TurnedToTwoAndAHalfMinutesItCountsDownOnceWithAPause) {
  PanelScript script;
  script.Tap(2000, 450, 136);
  const int turned = script.Turn(4000, WheelX, WheelY, Ring, 90, 0);
  script.Screenshot(turned + 1000, "set");
  script.Tap(6000, WheelX, WheelY);  // play on the release, at 6.1 s
  script.Tap(36100, WheelX, WheelY); // pause at 36.2 s: 30.1 s counted
  script.Screenshot(40000, "paused_early");
  script.Screenshot(45000, "paused_late");
  script.Tap(46100, WheelX, WheelY);       // on at 46.2 s: 119.9 s to go
  script.Screenshot(165600, "before_end"); // about half a second left
  script.Screenshot(167000, "ended");
  script.Screenshot(169000, "after_end");
  ASSERT_EQ(script.Run(170000, Time), 0);

  EXPECT_TRUE(
      pngimage::MatchesGolden(script.Shot("set"), Golden("timer_turned")));
  EXPECT_TRUE(pngimage::ImagesEqual(Digits(script.Shot("paused_early")),
                                    Digits(script.Shot("paused_late"))))
      << "the digits went on during the pause";
  EXPECT_FALSE(pngimage::ImagesEqual(Digits(script.Shot("before_end")),
                                     Digits(script.Shot("ended"))))
      << "the countdown ended before its time";
  EXPECT_TRUE(
      pngimage::MatchesGolden(script.Shot("ended"), Golden("timer_ended")));
  EXPECT_TRUE(pngimage::ImagesEqual(Digits(script.Shot("ended")),
                                    Digits(script.Shot("after_end"))))
      << "the countdown did not stay at zero";
}

} // namespace
