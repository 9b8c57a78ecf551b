// The style screen used as a user uses it: the whole firmware runs
// headless in virtual time and is driven only through the simulated touch
// panel; what it shows is read from the screenshots of the run. Three
// goldens (golden/style_chosen_dark.png, style_clock_after_blue.png and
// style_reopened.png beside this file) are compared exactly; `make golden`
// writes them anew. The screen's slides and looks at rest are
// timer_frames_test.cpp's, matched on the board.
#include <gtest/gtest.h>

#include <string>

#include "timer_script.h"

namespace {

const char* const Time = "2026-03-01 09:05:07";

// The centres of the dark, orange and blue buttons.
constexpr int ButtonY = 125;
constexpr int Dark = 85;
constexpr int Blue = 395;

std::string Golden(const std::string& aName) {
  return std::string(TEMPIX_GOLDEN_DIR) + "/" + aName + ".png";
}

// A corner of the background, away from the buttons and the bubble.
const uint8_t* Corner(const pngimage::Image& aScreen) {
  return aScreen.At(470, 40);
}

bool SameColour(const uint8_t* a, const uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// The top edge opens the style screen over the orange background; each
// press changes the background behind it at once; the bottom edge
// returns to the clock on the background chosen last, and the next visit
// shows that choice selected.
TEST(StyleScenario, EachChoiceChangesTheBackgroundAtOnceAndStays) {
  PanelScript script;
  script.Tap(2000, 240, 20);
  script.Screenshot(3500, "at_rest");
  script.Tap(4000, Dark, ButtonY);
  script.Screenshot(4200, "dark");
  script.Tap(5000, Blue, ButtonY);
  script.Screenshot(5200, "blue");
  script.Tap(6000, 240, 250);
  script.Screenshot(9000, "clock");
  script.Tap(10000, 240, 20);
  script.Screenshot(11500, "again");
  ASSERT_EQ(script.Run(12000, Time), 0);

  const pngimage::Image orange = script.Shot("at_rest");
  const pngimage::Image dark = script.Shot("dark");
  const pngimage::Image blue = script.Shot("blue");
  EXPECT_FALSE(SameColour(Corner(orange), Corner(dark)));
  EXPECT_FALSE(SameColour(Corner(dark), Corner(blue)));
  EXPECT_FALSE(SameColour(Corner(orange), Corner(blue)));
  EXPECT_TRUE(SameColour(Corner(blue), Corner(script.Shot("clock"))));
  EXPECT_TRUE(SameColour(Corner(blue), Corner(script.Shot("again"))));

  EXPECT_TRUE(pngimage::MatchesGolden(dark, Golden("style_chosen_dark")));
  EXPECT_TRUE(pngimage::MatchesGolden(script.Shot("clock"),
                                      Golden("style_clock_after_blue")));
  EXPECT_TRUE(
      pngimage::MatchesGolden(script.Shot("again"), Golden("style_reopened")));
}

} // namespace
