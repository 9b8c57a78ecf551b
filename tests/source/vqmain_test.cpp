// Start-up and main-loop passes, run in process on the simulated board.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DeviceDriver.h"
#include "board_config.h"
#include "console_capture.h"
#include "vq_bsp_clock.h"
#include "vqmain.h"
#include "vqslot.h"

static sim::Config BoardWithClockAt(uint32_t aSeconds) {
  sim::Config config;
  config.rtcSeconds = aSeconds;
  return config;
}

// Shuts a started firmware down in order, so that each test also runs the
// shut-down of what it started.
static void ShutDown() {
  if (!RootObject)
    return;
  VqDone();
  RootObject = nullptr;
}

// The console outlives the shut-down at the end of each test.
class Firmware : public testing::Test {
protected:
  ~Firmware() override { ShutDown(); }
  ConsoleCapture console{BoardWithClockAt(1709209496)};
};

using Startup = Firmware;
using MainLoop = Firmware;
using DeviceDriverTest = Firmware;

TEST_F(Startup, ClockBelowTheMinimumIsReset) {
  struct Case {
    uint32_t atPowerUp;
    uint32_t afterInit;
  };
  const Case cases[] = {
      {0, RTC_DEFAULT_TIME},
      {RTC_MINIMUM_TIME - 1, RTC_DEFAULT_TIME},
      {RTC_MINIMUM_TIME, RTC_MINIMUM_TIME},
      {1709209496, 1709209496},
  };
  for (const Case& c : cases) {
    ConsoleCapture board(BoardWithClockAt(c.atPowerUp));
    ASSERT_TRUE(VqInit());
    EXPECT_EQ(VqBspClockGetTime(), c.afterInit) << c.atPowerUp;
    ShutDown();
  }
}

TEST_F(Startup, PrintsEachStepAndLeavesTheLedOff) {
  ASSERT_TRUE(VqInit());
  EXPECT_EQ(console.Take(),
            "Initialize Display...                        [OK]\n"
            "Initialize Touch Driver...                   [OK]\n"
            "Initialize Memory Manager...                 [OK]\n"
            "Initialize Graphics Engine...                [OK]\n"
            "Create Vequa Root Object...                  [OK]\n"
            "Create Vequa Viewport...                     [OK]\n");
  EXPECT_FALSE(sim::LedOn());
  EXPECT_EQ(DisplayInfo.FrameBuffer, FRAME_BUFFER_ADDR);
  EXPECT_EQ(DisplayInfo.DoubleBuffer, DOUBLE_BUFFER_ADDR);
}

TEST_F(Startup, SystemInfoIsTwentySevenLines) {
  ASSERT_TRUE(VqInit());
  console.Take();
  VqPrintSystemInfo();
  const std::string text = console.Take();

  int lines = 0;
  for (char c : text)
    lines += c == '\n';
  EXPECT_EQ(lines, 27);
  EXPECT_NE(text.find("MemoryPool address                           "
                      "0x8107F800  \n"),
            std::string::npos);
  EXPECT_NE(text.find("MemoryPool size                              "
                      "14157824 bytes\n"),
            std::string::npos);
  EXPECT_NE(text.find("Runtime Environment (RTE) version            9.30 \n"),
            std::string::npos);
}

// Start-up leaves the root with its whole area dirty and the groups'
// deferred updates posted; the first pass draws that frame.
// The loop's own behaviour, under a root with nothing in it; the
// application's tree is tested with the application.
static int StartWithEmptyRoot() { return VqInitWithRoot(&__vmt_CoreRoot); }

static void StartAndDrawTheFirstFrame() {
  ASSERT_TRUE(StartWithEmptyRoot());
  ASSERT_TRUE(CoreRoot__DoesNeedUpdate(RootObject));
  EXPECT_EQ(VqProcess(), 1);
  ASSERT_FALSE(CoreRoot__DoesNeedUpdate(RootObject));
}

TEST_F(MainLoop, TheFirstPassDrawsTheRootIntoTheBackBufferAndShowsIt) {
  ASSERT_TRUE(StartWithEmptyRoot());
  console.Take();
  const int pixels = sim::LcdWidth * sim::LcdHeight;
  for (XUInt32 buffer : {DisplayInfo.FrameBuffer, DisplayInfo.DoubleBuffer})
    std::fill_n(reinterpret_cast<uint16_t*>(buffer), pixels, 0xFFFF);
  const uint32_t shownBefore = sim::LcdScanOutAddress();
  const XInt32 objects = VqNoOfObjects;

  EXPECT_EQ(VqProcess(), 1);
  EXPECT_EQ(RootObject->fpsCounter, 1);
  EXPECT_EQ(VqNoOfObjects, objects) << "the pass's canvas is collected";
  while (sim::LcdScanOutAddress() == shownBefore)
    ASSERT_EQ(VqProcess(), 1);

  // An empty root draws its area transparent: black on the panel.
  std::vector<uint16_t> frame(pixels);
  ASSERT_TRUE(sim::LcdFrame(frame.data()));
  EXPECT_EQ(std::count(frame.begin(), frame.end(), 0), pixels);
  EXPECT_EQ(RootObject->fpsCounter, 1) << "nothing changed since";
  EXPECT_EQ(console.Take(), "");
}

TEST_F(MainLoop, AnIdlePassWaitsAndChecksNothing) {
  StartAndDrawTheFirstFrame();
  console.Take();

  // A damaged heap stays unreported while the loop only idles.
  auto* pool = reinterpret_cast<XUInt32*>(MEMORY_POOL_ADDR);
  pool[2] = 0;

  const uint64_t before = sim::NowNs();
  EXPECT_EQ(VqProcess(), 1);
  EXPECT_EQ(sim::NowNs() - before, 10'000'000u);
  EXPECT_EQ(console.Take(), "");
}

static void Nothing(XObject, XObject) {}

TEST_F(MainLoop, APassWithWorkButNothingDirtyStillChecksTheHeap) {
  StartAndDrawTheFirstFrame();
  console.Take();

  auto* pool = reinterpret_cast<XUInt32*>(MEMORY_POOL_ADDR);
  pool[2] = 0;
  VqPostSignal(VqNewSlot(RootObject, Nothing), nullptr);
  EXPECT_EQ(VqProcess(), 1);
  EXPECT_FALSE(CoreRoot__DoesNeedUpdate(RootObject));
  EXPECT_EQ(RootObject->fpsCounter, 1);
  EXPECT_NE(console.Take().find("VEQA ERROR"), std::string::npos);
}

TEST_F(DeviceDriverTest, SetTimeSetsTheClock) {
  ASSERT_TRUE(VqInit());
  DeviceDriver_SetTime(951782400);
  EXPECT_EQ(VqBspClockGetTime(), 951782400u);
  EXPECT_EQ(DeviceDriver_ProcessData(), 0);
}
