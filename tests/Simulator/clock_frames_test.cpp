// The clock as the scene shared with the emulated board draws it: on
// 2024-02-29 at 12:24:56, the panel at 1 s (the digits on their way from 0
// to the time), 2.6 s (the seconds morphing) and 4 s (at rest), with each
// of the three backgrounds, compared with golden pictures; the board's
// image must write the same ones.
#include <gtest/gtest.h>

#include <string>

#include "clock_scene.h"
#include "scene_run.h"

namespace {

const char* const BackgroundNames[] = {"dark", "orange", "blue"};

XInt32 Background;

int ClockScene() {
  return RunClockScene(Background, ClockSceneMomentMs, ClockSceneMoments,
                       {nullptr, KeepSceneFrame, nullptr});
}

SceneRun RunClock(XInt32 aBackground) {
  Background = aBackground;
  return RunSceneOnSim(ClockScene);
}

std::string Golden(XInt32 aBackground, uint32_t aMs) {
  return std::string(TEMPIX_GOLDEN_DIR) + "/clock_" +
         BackgroundNames[aBackground] + "_" + std::to_string(aMs) + ".png";
}

class ClockFrames : public testing::TestWithParam<XInt32> {};

TEST_P(ClockFrames, EachMomentMatchesItsGoldenPicture) {
  const SceneRun run = RunClock(GetParam());
  ASSERT_EQ(run.result, 1) << run.console;
  for (const char* report : {"clock scene", "ERROR"})
    EXPECT_EQ(run.console.find(report), std::string::npos) << run.console;
  ASSERT_EQ(run.shown.size(), size_t(ClockSceneMoments));
  for (uint32_t ms : ClockSceneMomentMs)
    EXPECT_TRUE(pngimage::MatchesGolden(ScenePicture(run.shown.at(ms)),
                                        Golden(GetParam(), ms)));
}

// On its way, then morphing, then at rest: three different pictures.
TEST_P(ClockFrames, TheMomentsDiffer) {
  const SceneRun run = RunClock(GetParam());
  ASSERT_EQ(run.shown.size(), size_t(ClockSceneMoments));
  EXPECT_NE(run.shown.at(1000), run.shown.at(2600));
  EXPECT_NE(run.shown.at(2600), run.shown.at(4000));
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, ClockFrames, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<XInt32>& aInfo) {
                           return std::string(BackgroundNames[aInfo.param]);
                         });

} // namespace
