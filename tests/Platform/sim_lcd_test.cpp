/*
 * Tests the simulated LCD controller against simulated time: when frames end, which buffer is
 * scanned out, and when the frame interrupt reaches the firmware's handler. The fixture configures
 * a 480 x 272 RGB565 panel but leaves it stopped; Start() notes the time from which the frame ends
 * are computed. Tests then advance time with __WFI() or a busy loop. The last two tests stand
 * apart and cover a wait without any event and the pixel clock's dividers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board_sdk.h"
#include "sim_soc.h"
#include "soc_elcdif.h"
#include "vq_bsp_display.h"

namespace {

const uint32_t BufferA = 0x81000000;
// Directly behind the first buffer: 480 * 272 * 2 bytes are 0x3FC00.
const uint32_t BufferB = 0x8103FC00;

// The controller driven through its SDK calls, no system tick: the frame
// ends are the only events, so each wait for an interrupt ends at one.
class LcdTest : public ::testing::Test {
protected:
  LcdTest() {
    sim::PowerUp({});
    // A firmware global that outlives a test, so it is reset by hand.
    PendingFramebuffer = 0;
    elcdif_rgb_mode_config_t config = {};
    config.panelWidth = 480;
    config.panelHeight = 272;
    config.bufferAddr = BufferA;
    config.pixelFormat = kELCDIF_PixelFormatRGB565;
    config.dataBus = kELCDIF_DataBus16Bit;
    ELCDIF_RgbModeInit(LCDIF, &config);
  }

  void Start() {
    // Starting some time after power-up shows that frames are counted from the start of the
    // controller.
    BOARD_BusyLoop(3 * 23600); // 3 ms
    startNs = sim::NowNs();
    ELCDIF_RgbModeStart(LCDIF);
  }

  uint64_t FrameEnd(uint64_t aFrame) const {
    // Multiplying before dividing keeps rounding from adding up: frame 3 ends at exactly 50000000
    // ns, while three steps of 16666666 ns would give 49999998.
    return startNs + aFrame * 1000000000ull / 60;
  }

  uint64_t startNs = 0;
};

TEST_F(LcdTest, StoppedControllerShowsNothing) {
  BOARD_BusyLoop(23600 * 100);
  EXPECT_EQ(sim::LcdFrameCount(), 0u);
  EXPECT_EQ(sim::LcdScanOutAddress(), 0u);
  // Prefilled so that the zeros below prove LcdFrame() blackens the buffer even when it returns
  // false.
  std::vector<uint16_t> frame(480 * 272, 0x1234);
  EXPECT_FALSE(sim::LcdFrame(frame.data()));
  EXPECT_EQ(frame[0], 0u);
  EXPECT_EQ(frame.back(), 0u);
}

TEST_F(LcdTest, FramesEndEverySixtiethOfASecondWithoutDrift) {
  Start();
  for (uint64_t frame = 1; frame <= 600; frame++) {
    __WFI();
    ASSERT_EQ(sim::NowNs(), FrameEnd(frame)) << "frame " << frame;
    ASSERT_EQ(sim::LcdFrameCount(), frame);
  }
}

TEST_F(LcdTest, TheNextBufferIsTakenOverAtTheFrameEnd) {
  Start();
  uint16_t* b = reinterpret_cast<uint16_t*>(uintptr_t(BufferB));
  b[0] = 0xBEEF;
  b[480 * 272 - 1] = 0xCAFE;
  ELCDIF_SetNextBufferAddr(LCDIF, BufferB);
  EXPECT_EQ(sim::LcdScanOutAddress(), BufferA);

  __WFI();
  EXPECT_EQ(sim::LcdScanOutAddress(), BufferB);
  // Neither interrupt enable is set, so no handler has cleared the flag.
  EXPECT_EQ(LCDIF->interruptStatus, uint32_t(kELCDIF_CurFrameDone));
  std::vector<uint16_t> frame(480 * 272);
  EXPECT_TRUE(sim::LcdFrame(frame.data()));
  EXPECT_EQ(frame[0], 0xBEEF);
  EXPECT_EQ(frame.back(), 0xCAFE);
}

TEST_F(LcdTest, ABufferOutsideTheSdramShowsBlack) {
  Start();
  ELCDIF_SetNextBufferAddr(LCDIF, 0x1000);
  __WFI();
  std::vector<uint16_t> frame(480 * 272, 0x1234);
  EXPECT_FALSE(sim::LcdFrame(frame.data()));
  EXPECT_EQ(frame[100], 0u);
}

// The firmware's handler clears PendingFramebuffer, so it shows whether the
// interrupt was taken.
struct MaskCase {
  bool controllerEnables;
  bool nvicEnables;
  bool taken;
};

class LcdInterruptTest : public LcdTest,
                         public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LcdInterruptTest, TakenOnlyWhenEnabledInBoth) {
  if (GetParam().controllerEnables)
    ELCDIF_EnableInterrupts(LCDIF, kELCDIF_CurFrameDoneInterruptEnable);
  if (GetParam().nvicEnables)
    EnableIRQ(LCDIF_IRQn);
  Start();
  PendingFramebuffer = BufferB;
  // The wait ends at the frame end in all four cases, whether or not the handler runs.
  __WFI();
  EXPECT_EQ(PendingFramebuffer == 0, GetParam().taken);
  // The handler also acknowledges the flag, so a flag still set means it did not run.
  EXPECT_EQ(LCDIF->interruptStatus == 0, GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Masks, LcdInterruptTest,
                         ::testing::Values(MaskCase{false, false, false},
                                           MaskCase{true, false, false},
                                           MaskCase{false, true, false},
                                           MaskCase{true, true, true}));

TEST_F(LcdTest, AFlagRaisedWhileMaskedIsTakenOnceEnabled) {
  ELCDIF_EnableInterrupts(LCDIF, kELCDIF_CurFrameDoneInterruptEnable);
  Start();
  PendingFramebuffer = BufferB;
  __WFI();
  EXPECT_EQ(PendingFramebuffer, BufferB);
  EnableIRQ(LCDIF_IRQn);
  // No time needs to pass: the flag left by the earlier frame end is enough to get the handler
  // called.
  BOARD_BusyLoop(0);
  EXPECT_EQ(PendingFramebuffer, 0u);
}

TEST_F(LcdTest, StoppingEndsTheFrames) {
  Start();
  BOARD_BusyLoop(23600 * 100);
  const uint64_t frames = sim::LcdFrameCount();
  // 100 ms is exactly six sixtieths of a second, so the sixth frame end falls on the very end of
  // the loop and is counted.
  EXPECT_EQ(frames, 6u);
  ELCDIF_RgbModeStop(LCDIF);
  BOARD_BusyLoop(23600 * 100);
  EXPECT_EQ(sim::LcdFrameCount(), frames);
  EXPECT_EQ(sim::LcdScanOutAddress(), 0u);
}

TEST(LcdDeathTest, WaitingForAnInterruptThatNeverComesHalts) {
  EXPECT_EXIT(
      {
        sim::PowerUp({});
        __WFI();
      },
      ::testing::ExitedWithCode(3), "waits for an interrupt that nothing");
}

TEST(LcdClockTest, PixelClockFollowsThePllMuxAndDividers) {
  sim::PowerUp({});
  EXPECT_EQ(soc::LcdifPixelClockHz(), 0u) << "PLL off";
  const clock_video_pll_config_t pll = {31, 8, 0, 0};
  CLOCK_InitVideoPll(&pll);
  EXPECT_EQ(soc::LcdifPixelClockHz(), 0u) << "mux elsewhere";
  CLOCK_SetMux(kCLOCK_LcdifPreMux, 2);
  // 24 MHz * 31 / 8 = 93 MHz.
  EXPECT_EQ(soc::LcdifPixelClockHz(), 93000000u);
  // The divider fields hold the divisor less one: 4 and 1 divide by 5 and by 2, so 93 MHz becomes
  // 9.3 MHz.
  CLOCK_SetDiv(kCLOCK_LcdifPreDiv, 4);
  CLOCK_SetDiv(kCLOCK_LcdifDiv, 1);
  EXPECT_EQ(soc::LcdifPixelClockHz(), 9300000u);
  // The last two members add the fraction 1/2 to the multiplier: 24 MHz * 31.5 / 8 / 10 = 9.45
  // MHz.
  const clock_video_pll_config_t fractional = {31, 8, 1, 2};
  CLOCK_InitVideoPll(&fractional);
  EXPECT_EQ(soc::LcdifPixelClockHz(), 9450000u);
}

} // namespace
