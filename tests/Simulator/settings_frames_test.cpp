// The settings screen as the scene shared with the emulated board draws
// it: during its slide in from the bottom edge, and at rest showing
// 2024-02-29 12:24:57, compared with golden pictures; the
// board's image must write the same ones.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "png_image.h"
#include "settings_scene.h"
#include "sim_soc.h"

namespace {

typedef std::vector<uint16_t> Panel;

struct SettingsRun {
  int result = -1;
  std::string console;
  std::map<uint32_t, Panel> shown; // by the moment, in ms
};

SettingsRun* Running;

void Collect(char aChar, void* aContext) {
  *static_cast<std::string*>(aContext) += aChar;
}

void Shown(XInt32, XUInt32 aMs, void*) {
  Panel panel(sim::LcdWidth * sim::LcdHeight);
  sim::LcdFrame(panel.data());
  Running->shown[aMs] = panel;
}

int RunScene() {
  return RunSettingsScene(Shown, nullptr);
}

SettingsRun RunSettings() {
  SettingsRun run;
  Running = &run;
  sim::Config config;
  config.rtcSeconds = 1709209496; // 2024-02-29 12:24:56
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

TEST(SettingsFrames, TheSlideAndTheScreenAtRestMatchTheirGoldenPictures) {
  const SettingsRun run = RunSettings();
  ASSERT_EQ(run.result, 1) << run.console;
  for (const char* report : {"clock scene", "ERROR"})
    EXPECT_EQ(run.console.find(report), std::string::npos) << run.console;
  ASSERT_EQ(run.shown.size(), size_t(SettingsSceneMoments));
  const std::string golden = std::string(TEMPIX_GOLDEN_DIR) + "/settings_";
  EXPECT_TRUE(pngimage::MatchesGolden(Picture(run.shown.at(1200)),
                                      golden + "slide_1200.png"));
  EXPECT_TRUE(pngimage::MatchesGolden(Picture(run.shown.at(1800)),
                                      golden + "rest_1800.png"));
  EXPECT_NE(run.shown.at(1200), run.shown.at(1800));
}

} // namespace
