// The settings screen as the scene shared with the emulated board draws
// it: during its slide in from the bottom edge, at rest showing
// 2024-02-29 12:24:57, and during the clock's slide back from the top,
// compared with golden pictures; the board's image must write the same
// ones.
#include <gtest/gtest.h>

#include <string>

#include "scene_run.h"
#include "settings_scene.h"

namespace {

int RunScene() {
  return RunSettingsScene(KeepSceneFrame, nullptr);
}

TEST(SettingsFrames, TheSlidesAndTheScreenAtRestMatchTheirGoldenPictures) {
  const SceneRun run = RunSceneOnSim(RunScene);
  ASSERT_EQ(run.result, 1) << run.console;
  for (const char* report : {"clock scene", "ERROR"})
    EXPECT_EQ(run.console.find(report), std::string::npos) << run.console;
  ASSERT_EQ(run.shown.size(), size_t(SettingsSceneMoments));
  const std::string golden = std::string(TEMPIX_GOLDEN_DIR) + "/settings_";
  EXPECT_TRUE(pngimage::MatchesGolden(ScenePicture(run.shown.at(1200)),
                                      golden + "slide_1200.png"));
  EXPECT_TRUE(pngimage::MatchesGolden(ScenePicture(run.shown.at(1800)),
                                      golden + "rest_1800.png"));
  EXPECT_TRUE(pngimage::MatchesGolden(ScenePicture(run.shown.at(2300)),
                                      golden + "slide_back_2300.png"));
  EXPECT_NE(run.shown.at(1200), run.shown.at(1800));
  EXPECT_NE(run.shown.at(1800), run.shown.at(2300));
}

} // namespace
