// The timer and the style screen as the scene shared with the emulated
// board shows them (timer_scene.h), from 2024-02-29 12:24:56 on the orange
// background: each screen sliding in, at rest, in use and sliding out,
// compared with golden pictures; the board's image must write the same.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clock_scene.h"
#include "png_image.h"
#include "sim_soc.h"
#include "timer_scene.h"

namespace {

constexpr uint32_t LeapDayNoon = 1709209496; // 2024-02-29 12:24:56

typedef std::vector<uint16_t> Panel;

struct ScreensRun {
  int result = -1;
  std::string console;
  std::map<uint32_t, Panel> shown; // by the moment, in ms
};

ScreensRun* Running;

void Collect(char aChar, void* aContext) {
  *static_cast<std::string*>(aContext) += aChar;
}

void Shown(XInt32, XUInt32 aMs, void*) {
  Panel panel(sim::LcdWidth * sim::LcdHeight);
  sim::LcdFrame(panel.data());
  Running->shown[aMs] = panel;
}

int RunScene() {
  return RunClockScene(1, ScreensSceneMomentMs, ScreensSceneMoments,
                       {ScreensSceneBeforePass, Shown, nullptr});
}

ScreensRun RunScreens() {
  ScreensRun run;
  Running = &run;
  sim::Config config;
  config.rtcSeconds = LeapDayNoon;
  config.console = Collect;
  config.consoleContext = &run.console;
  sim::PowerUp(config);
  run.result = sim::Run(RunScene);
  Running = nullptr;
  return run;
}

pngimage::Image Picture(const Panel& aPanel) {
  return pngimage::FromPixels(aPanel.data(), 2 * sim::LcdWidth, sim::LcdWidth,
                              sim::LcdHeight, pngimage::PixelFormat::RGB565);
}

TEST(ScreensFrames, EachMomentMatchesItsGoldenPicture) {
  const ScreensRun run = RunScreens();
  ASSERT_EQ(run.result, 1) << run.console;
  EXPECT_EQ(run.console.find("scene"), std::string::npos) << run.console;
  ASSERT_EQ(run.shown.size(), size_t(ScreensSceneMoments));
  for (int i = 0; i < ScreensSceneMoments; i++)
    EXPECT_TRUE(
        pngimage::MatchesGolden(Picture(run.shown.at(ScreensSceneMomentMs[i])),
                                std::string(TEMPIX_GOLDEN_DIR) + "/" +
                                    ScreensSceneMomentNames[i] + ".png"));
}

} // namespace
