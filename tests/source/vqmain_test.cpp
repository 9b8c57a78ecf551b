// Start-up and main-loop passes, run in process on the simulated board.
#include <gtest/gtest.h>

#include "DeviceDriver.h"
#include "board_config.h"
#include "console_capture.h"
#include "vq_bsp_clock.h"
#include "vqmain.h"

static sim::Config BoardWithClockAt(uint32_t aSeconds) {
  sim::Config config;
  config.rtcSeconds = aSeconds;
  return config;
}

TEST(Startup, ClockBelowTheMinimumIsReset) {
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
    ConsoleCapture console(BoardWithClockAt(c.atPowerUp));
    ASSERT_TRUE(VqInit());
    EXPECT_EQ(VqBspClockGetTime(), c.afterInit) << c.atPowerUp;
  }
}

TEST(Startup, PrintsEachStepAndLeavesTheLedOff) {
  ConsoleCapture console(BoardWithClockAt(1709209496));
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

TEST(Startup, SystemInfoIsTwentySevenLines) {
  ConsoleCapture console(BoardWithClockAt(1709209496));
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

TEST(MainLoop, AnIdlePassWaitsAndChecksNothing) {
  ConsoleCapture console(BoardWithClockAt(1709209496));
  ASSERT_TRUE(VqInit());
  console.Take();

  // A damaged heap stays unreported while the loop only idles.
  auto* pool = reinterpret_cast<XUInt32*>(MEMORY_POOL_ADDR);
  pool[2] = 0;

  const uint64_t before = sim::NowNs();
  EXPECT_EQ(VqProcess(), 1);
  EXPECT_EQ(sim::NowNs() - before, 10'000'000u);
  EXPECT_EQ(console.Take(), "");
}

TEST(DeviceDriver, SetTimeSetsTheClock) {
  ConsoleCapture console(BoardWithClockAt(1709209496));
  ASSERT_TRUE(VqInit());
  DeviceDriver_SetTime(951782400);
  EXPECT_EQ(VqBspClockGetTime(), 951782400u);
  EXPECT_EQ(DeviceDriver_ProcessData(), 0);
}
