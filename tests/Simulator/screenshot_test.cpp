// Screenshots and recording of a headless run, with pictures the test
// itself puts into the frame buffers and commits as the firmware would.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "board_sdk.h"
#include "png_image.h"
#include "sim_soc.h"
#include "simulation.h"

namespace {

const int Pixels = 480 * 272;
typedef std::vector<uint16_t> Panel;

// What the panel scans out at a moment, taken beside the simulator's own
// picture of the same moment.
void Capture(void* aPanel) {
  sim::LcdFrame(static_cast<Panel*>(aPanel)->data());
}

testing::AssertionResult Shows(const std::string& aFile, const Panel& aPanel) {
  pngimage::Image image;
  std::string error;
  if (!pngimage::ReadPng(aFile, &image, &error))
    return testing::AssertionFailure() << error;
  const pngimage::Image expected = pngimage::FromPixels(
      aPanel.data(), 960, 480, 272, pngimage::PixelFormat::RGB565);
  return pngimage::ImagesEqual(expected, image) << " in " << aFile;
}

class ScreenshotTest : public ::testing::Test {
protected:
  // Tests run side by side: each writes into a folder of its own.
  ScreenshotTest()
      : dir(testing::TempDir() + "tempix_screenshots_" +
            testing::UnitTest::GetInstance()->current_test_info()->name()) {
    mkdir(dir.c_str(), 0777);
    for (const char* name : {"/early.png", "/late.png", "/script.png",
                             "/f00.png", "/f01.png", "/f02.png", "/f03.png",
                             "/f04.png"})
      std::remove((dir + name).c_str());
  }

  std::string dir;
};

// Screenshots at given times, from the script and of a recording are the
// panel as it scans out at that moment: the clock drawing itself.
TEST_F(ScreenshotTest, PicturesShowWhatThePanelScansOut) {
  const std::string script = dir + "/script.txt";
  std::ofstream(script) << "0.25 screenshot " << dir << "/script.png\n";

  Options options;
  options.headless = true;
  options.durationMs = 300;
  options.rtcSeconds = 1709209496;
  options.scriptFile = script;
  options.consoleFile = dir + "/console.txt";
  options.screenshots = {{50, dir + "/early.png"}, {200, dir + "/late.png"}};
  options.recordPattern = dir + "/f%02d.png";
  options.fps = 10;

  Simulation simulation;
  ASSERT_EQ(simulation.Prepare(options), "");
  EXPECT_FALSE(simulation.Windowed());
  simulation.PowerUp();
  Panel at50(Pixels), at100(Pixels), at200(Pixels), at250(Pixels);
  sim::At(50, Capture, &at50);
  sim::At(100, Capture, &at100);
  sim::At(200, Capture, &at200);
  sim::At(250, Capture, &at250);
  EXPECT_EQ(simulation.RunFirmware(), 0);

  EXPECT_NE(std::count(at200.begin(), at200.end(), 0), Pixels)
      << "the firmware has drawn by then";
  EXPECT_TRUE(Shows(dir + "/early.png", at50));
  EXPECT_TRUE(Shows(dir + "/late.png", at200));
  EXPECT_TRUE(Shows(dir + "/script.png", at250));

  // Frame 0 at power-up, before the panel is on; the last at the end.
  EXPECT_TRUE(Shows(dir + "/f00.png", Panel(Pixels)));
  EXPECT_TRUE(Shows(dir + "/f01.png", at100));
  EXPECT_TRUE(Shows(dir + "/f02.png", at200));
  struct stat info;
  EXPECT_EQ(stat((dir + "/f03.png").c_str(), &info), 0);
  EXPECT_NE(stat((dir + "/f04.png").c_str(), &info), 0);
}

TEST_F(ScreenshotTest, AMissingFolderIsNamedBeforeAnythingRuns) {
  Options options;
  options.headless = true;
  options.screenshots = {{50, dir + "/nowhere/a.png"}};
  Simulation simulation;
  EXPECT_EQ(simulation.Prepare(options),
            dir + "/nowhere/a.png: its folder does not exist");

  Options record;
  record.headless = true;
  record.recordPattern = dir + "/none/f%d.png";
  EXPECT_EQ(Simulation().Prepare(record),
            dir + "/none/f%d.png: its folder does not exist");
}

void Stop(void*) {
  sim::RequestStop();
}

int WaitForever() {
  for (;;)
    BOARD_BusyLoop(23600);
}

TEST(RunStop, ARequestedStopEndsTheRunAtOnce) {
  sim::PowerUp({});
  sim::At(50, Stop, nullptr);
  EXPECT_EQ(sim::Run(WaitForever), 0);
  EXPECT_EQ(sim::NowNs(), 50000000u);
}

} // namespace
