// Screenshots and recording of a headless run, with pictures the test
// itself puts into the frame buffers and commits as the firmware would.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "board_sdk.h"
#include "png_image.h"
#include "sim_soc.h"
#include "simulation.h"
#include "vq_bsp_display.h"

namespace {

const uint32_t FrameBuffer = 0x81000000;
const uint32_t DoubleBuffer = 0x8103FC00;
const int Pixels = 480 * 272;

uint16_t PatternA(int aIndex) {
  return uint16_t(aIndex * 7 + aIndex / 480 * 13);
}
uint16_t PatternB(int aIndex) {
  return uint16_t(~PatternA(aIndex) ^ 0x0841);
}

uint16_t* Buffer(uint32_t aAddress) {
  return reinterpret_cast<uint16_t*>(uintptr_t(aAddress));
}

void Paint(void*) {
  for (int i = 0; i < Pixels; i++) {
    Buffer(FrameBuffer)[i] = PatternA(i);
    Buffer(DoubleBuffer)[i] = PatternB(i);
  }
}

void Commit(void*) {
  VqBspDisplayCommitBuffer(Buffer(FrameBuffer), 0, 0, 480, 272);
}

pngimage::Image Expected(uint16_t (*aPattern)(int)) {
  std::vector<uint16_t> pixels(Pixels);
  for (int i = 0; i < Pixels; i++)
    pixels[i] = aPattern ? aPattern(i) : 0;
  return pngimage::FromPixels(pixels.data(), 960, 480, 272,
                              pngimage::PixelFormat::RGB565);
}

testing::AssertionResult Shows(const std::string& aFile,
                               uint16_t (*aPattern)(int)) {
  pngimage::Image image;
  std::string error;
  if (!pngimage::ReadPng(aFile, &image, &error))
    return testing::AssertionFailure() << error;
  return pngimage::ImagesEqual(Expected(aPattern), image) << " in " << aFile;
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

// The firmware shows its first frame from the double buffer at start-up and
// then idles. Painted at 10 ms, the frame buffer committed at 100 ms: the
// panel shows it from the next frame end, about 117 ms.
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
  sim::At(10, Paint, nullptr);
  sim::At(100, Commit, nullptr);
  EXPECT_EQ(simulation.RunFirmware(), 0);

  EXPECT_TRUE(Shows(dir + "/early.png", PatternB));
  EXPECT_TRUE(Shows(dir + "/late.png", PatternA));
  EXPECT_TRUE(Shows(dir + "/script.png", PatternA));

  // Frame 0 at power-up, before the panel is on; the last at the end.
  EXPECT_TRUE(Shows(dir + "/f00.png", nullptr));
  EXPECT_TRUE(Shows(dir + "/f01.png", PatternB));
  EXPECT_TRUE(Shows(dir + "/f02.png", PatternA));
  EXPECT_TRUE(Shows(dir + "/f03.png", PatternA));
  struct stat info;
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
