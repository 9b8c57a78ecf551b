// The timer and the style screen as the scene shared with the emulated
// board shows them (timer_scene.h), from 2024-02-29 12:24:56 on the orange
// background: each screen sliding in, at rest, in use and sliding out,
// compared with golden pictures; the board's image must write the same.
#include <gtest/gtest.h>

#include <string>

#include "clock_scene.h"
#include "scene_run.h"
#include "timer_scene.h"

namespace {

int ScreensScene() {
  return RunClockScene(1, ScreensSceneMomentMs, ScreensSceneMoments,
                       {ScreensSceneBeforePass, KeepSceneFrame, nullptr});
}

TEST(ScreensFrames, EachMomentMatchesItsGoldenPicture) {
  const SceneRun run = RunSceneOnSim(ScreensScene);
  ASSERT_EQ(run.result, 1) << run.console;
  for (const char* report : {"clock scene", "ERROR"})
    EXPECT_EQ(run.console.find(report), std::string::npos) << run.console;
  ASSERT_EQ(run.shown.size(), size_t(ScreensSceneMoments));
  for (int i = 0; i < ScreensSceneMoments; i++)
    EXPECT_TRUE(pngimage::MatchesGolden(
        ScenePicture(run.shown.at(ScreensSceneMomentMs[i])),
        std::string(TEMPIX_GOLDEN_DIR) + "/" + ScreensSceneMomentNames[i] +
            ".png"));
}

} // namespace
