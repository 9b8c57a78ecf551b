// The auto demo, asked for through the device adapter as the simulator's
// --auto-demo asks: one step every 2 s through the style screen, a change
// of background, the timer screen with the background's shift and the
// settings screen, back to the clock after each; and off unless asked.
#include "application_fixture.h"

#include "DeviceDriver.h"
#include "TempixDeviceClass.h"

namespace {

// Set before the application starts, cleared after it has gone.
struct AutoDemoAsked {
  AutoDemoAsked() { DeviceDriver_AutoDemo = 1; }
  ~AutoDemoAsked() { DeviceDriver_AutoDemo = 0; }
};

class AutoDemo : public AutoDemoAsked, public ApplicationTest {};

TEST_F(AutoDemo, StepsThroughTheScreensEveryTwoSeconds) {
  ASSERT_TRUE(Tempix()->AutoDemoTimer.Enabled);
  struct Step {
    const char* screen; // in front once the step's slide is over
    XInt32 background;
    XInt32 scrolled; // the background image's offset
  };
  // States 0 to 9, then 0 to 3 of the next round.
  const Step steps[] = {
      {"Tempix::ClockScreen", 1, 0},    {"Tempix::ClockScreen", 1, 0},
      {"Tempix::StyleScreen", 1, 0},    {"Tempix::StyleScreen", 2, 0},
      {"Tempix::ClockScreen", 2, 0},    {"Tempix::ClockScreen", 2, 0},
      {"Tempix::TimerScreen", 2, -30},  {"Tempix::ClockScreen", 2, 0},
      {"Tempix::SettingsScreen", 2, 0}, {"Tempix::ClockScreen", 2, 0},
      {"Tempix::ClockScreen", 2, 0},    {"Tempix::ClockScreen", 2, 0},
      {"Tempix::StyleScreen", 2, 0},    {"Tempix::StyleScreen", 1, 0},
  };
  tree.Settle();
  const uint64_t start = tree.NowMs();
  for (size_t i = 0; i < std::size(steps); i++) {
    // The first step 2 s after the start, each looked at a second later.
    tree.RunUntilMs(start + (i + 1) * TempixAutoDemoPeriod + 1000);
    EXPECT_EQ(ActiveScreenName(), steps[i].screen) << "step " << i;
    EXPECT_EQ(Background()->CurrentBackground, steps[i].background)
        << "step " << i;
    EXPECT_EQ(Background()->Background.ScrollOffset.X, steps[i].scrolled)
        << "step " << i;
    EXPECT_EQ(Tempix()->AutoState, XInt32((i + 1) % TempixAutoDemoStates))
        << "step " << i;
  }
}

TEST_F(ApplicationTest, TheDemoIsOffUnlessAsked) {
  tree.RunUntilMs(10000);
  EXPECT_FALSE(Tempix()->AutoDemoTimer.Enabled);
  EXPECT_EQ(Tempix()->AutoState, 0);
  EXPECT_EQ(ActiveScreenName(), "Tempix::ClockScreen");
}

} // namespace
