#include <cstring>
#include <vector>

#include "board_fixture.h"
#include "sim_probe.h"
#include "sim_soc.h"
#include "soc_elcdif.h"
#include "soc_gpio.h"
#include "vq_bsp_display.h"

namespace {

const uint32_t FrameBuffer = 0x81000000;
const uint32_t DoubleBuffer = 0x8103FC00;
const int Pixels = 480 * 272;

uint16_t* Buffer(uint32_t aAddress) {
  return reinterpret_cast<uint16_t*>(uintptr_t(aAddress));
}

void Paint(uint32_t aAddress, uint16_t aColor) {
  std::fill(Buffer(aAddress), Buffer(aAddress) + Pixels, aColor);
}

// The colour in the middle of what the panel shows.
uint16_t Shown() {
  std::vector<uint16_t> frame(Pixels);
  sim::LcdFrame(frame.data());
  return frame[136 * 480 + 240];
}

bool PinHigh(GPIO_Type* aPort, uint32_t aPin) {
  return (aPort->GDIR >> aPin & 1) && (aPort->DR >> aPin & 1);
}

class DisplayTest : public BoardTest {
protected:
  DisplayTest() {
    std::memset(&info, 0xAB, sizeof info);
    result = VqBspDisplayInit(&info);
    startNs = sim::NowNs();
    Paint(FrameBuffer, 0x1111);
    Paint(DoubleBuffer, 0x2222);
  }

  // Frame k ends k / 60 s after the controller started.
  uint64_t FrameEnd(int aFrame) const {
    return startNs + aFrame * 1000000000ull / 60;
  }

  XDisplayInfo info;
  int result;
  uint64_t startNs;
};

TEST_F(DisplayTest, InitReportsTheBoardsBuffers) {
  EXPECT_EQ(result, 1);
  EXPECT_EQ(info.FrameBuffer, FrameBuffer);
  EXPECT_EQ(info.DoubleBuffer, DoubleBuffer);
  EXPECT_EQ(info.BufferWidth, 480);
  EXPECT_EQ(info.BufferHeight, 272);
  EXPECT_EQ(info.DisplayWidth, 480);
  EXPECT_EQ(info.DisplayHeight, 272);
  EXPECT_EQ(info.UpdateMode, VQ_BSP_DISPLAY_UPDATE_NORMAL);
  EXPECT_EQ(info.Context, nullptr);
  EXPECT_EQ(VqBspDisplayInit(nullptr), 1);
}

TEST_F(DisplayTest, InitStartsThePanelOnTheFrameBuffer) {
  const elcdif_rgb_mode_config_t& config = LCDIF->config;
  EXPECT_EQ(config.panelWidth, 480);
  EXPECT_EQ(config.panelHeight, 272);
  EXPECT_EQ(config.hsw, 41);
  EXPECT_EQ(config.hfp, 4);
  EXPECT_EQ(config.hbp, 8);
  EXPECT_EQ(config.vsw, 10);
  EXPECT_EQ(config.vfp, 4);
  EXPECT_EQ(config.vbp, 2);
  EXPECT_EQ(config.polarityFlags, uint32_t(kELCDIF_DataEnableActiveHigh |
                                           kELCDIF_DriveDataOnRisingClkEdge));
  EXPECT_EQ(config.bufferAddr, FrameBuffer);
  EXPECT_EQ(config.pixelFormat, kELCDIF_PixelFormatRGB565);
  EXPECT_EQ(config.dataBus, kELCDIF_DataBus16Bit);
  EXPECT_EQ(soc::LcdifPixelClockHz(), 9300000u);

  EXPECT_TRUE(sim::IrqEnabled(LCDIF_IRQn));
  EXPECT_EQ(sim::IrqPriority(LCDIF_IRQn), 0x80);
  EXPECT_EQ(LCDIF->interruptEnable, uint32_t(kELCDIF_CurFrameDoneInterruptEnable));
  EXPECT_EQ(sim::LcdScanOutAddress(), FrameBuffer);
  EXPECT_EQ(Shown(), 0x1111);

  EXPECT_TRUE(PinHigh(GPIO1, 4)) << "panel reset released";
  EXPECT_TRUE(PinHigh(GPIO2, 30)) << "backlight";
  EXPECT_TRUE(PinHigh(GPIO2, 31));
}

TEST_F(DisplayTest, SixtyFramesASecond) {
  const uint64_t frames = sim::LcdFrameCount();
  AdvanceMs(1000);
  EXPECT_EQ(sim::LcdFrameCount() - frames, 60u);
}

// Until the frame end the committed buffer is pending and the other one is
// still on the panel; from the frame end on, the committed one is.
TEST_F(DisplayTest, CommitTakesEffectAtTheFrameEnd) {
  AdvanceMs(5);
  VqBspDisplayCommitBuffer(Buffer(DoubleBuffer), 0, 0, 480, 272);
  EXPECT_EQ(PendingFramebuffer, DoubleBuffer);
  EXPECT_TRUE(sim::IrqEnabled(LCDIF_IRQn));

  for (int ms = 5; ms < 40; ms++) {
    const bool beforeFrameEnd = sim::NowNs() < FrameEnd(1);
    EXPECT_EQ(PendingFramebuffer != 0, beforeFrameEnd) << ms << " ms";
    EXPECT_EQ(sim::LcdScanOutAddress(),
              beforeFrameEnd ? FrameBuffer : DoubleBuffer)
        << ms << " ms";
    EXPECT_EQ(Shown(), beforeFrameEnd ? 0x1111 : 0x2222) << ms << " ms";
    AdvanceMs(1);
  }
  EXPECT_EQ(LCDIF->interruptStatus, 0u) << "the handler clears the flag";
}

TEST_F(DisplayTest, WaitReturnsAtTheFrameEnd) {
  AdvanceMs(5);
  VqBspDisplayCommitBuffer(Buffer(DoubleBuffer), 0, 0, 480, 272);
  VqBspDisplayWaitForCompletion();
  EXPECT_EQ(sim::NowNs(), FrameEnd(1));
  EXPECT_EQ(PendingFramebuffer, 0u);
  EXPECT_EQ(Shown(), 0x2222);

  // Back to the frame buffer, committed just after a frame end.
  VqBspDisplayCommitBuffer(Buffer(FrameBuffer), 0, 0, 480, 272);
  VqBspDisplayWaitForCompletion();
  EXPECT_EQ(sim::NowNs(), FrameEnd(2));
  EXPECT_EQ(Shown(), 0x1111);
}

TEST_F(DisplayTest, WaitWithNothingPendingReturnsAtOnce) {
  const uint64_t now = sim::NowNs();
  VqBspDisplayWaitForCompletion();
  EXPECT_EQ(sim::NowNs(), now);
}

TEST_F(DisplayTest, WaitingCountsAsSleeping) {
  AdvanceMs(5);
  const XUInt32 sleeping = SleepingTime;
  const uint64_t from = sim::NowNs();
  VqBspDisplayCommitBuffer(Buffer(DoubleBuffer), 0, 0, 480, 272);
  VqBspDisplayWaitForCompletion();
  // 600 cycles a microsecond; the cycle counter rounds to whole cycles.
  const double cycles = double(sim::NowNs() - from) * 0.6;
  EXPECT_NEAR(double(SleepingTime - sleeping), cycles, 2.0);
}

TEST_F(DisplayTest, TheLastCommitBeforeAFrameEndWins) {
  VqBspDisplayCommitBuffer(Buffer(DoubleBuffer), 0, 0, 480, 272);
  VqBspDisplayCommitBuffer(Buffer(FrameBuffer), 0, 0, 480, 272);
  VqBspDisplayCommitBuffer(Buffer(DoubleBuffer), 0, 0, 480, 272);
  VqBspDisplayWaitForCompletion();
  EXPECT_EQ(sim::LcdScanOutAddress(), DoubleBuffer);
  AdvanceMs(100);
  EXPECT_EQ(sim::LcdScanOutAddress(), DoubleBuffer);
}

// A frame end while the line is masked is taken once it is unmasked.
TEST_F(DisplayTest, AFrameEndWhileMaskedClearsOnUnmask) {
  VqBspDisplayCommitBuffer(Buffer(DoubleBuffer), 0, 0, 480, 272);
  DisableIRQ(LCDIF_IRQn);
  AdvanceMs(20);
  EXPECT_EQ(sim::LcdScanOutAddress(), DoubleBuffer);
  EXPECT_EQ(PendingFramebuffer, DoubleBuffer);
  EnableIRQ(LCDIF_IRQn);
  AdvanceMs(0);
  VqBspDisplayWaitForCompletion();
  EXPECT_EQ(PendingFramebuffer, 0u);
  EXPECT_EQ(sim::NowNs(), startNs + 20000000u);
}

// An interrupt taken just before the commit masks the line runs past the
// frame end, so the frame end is seen while the line is masked and before
// the new address is set: the controller still took the old buffer, and the
// commit stays pending until the next frame end.
TEST_F(DisplayTest, AFrameEndInsideTheCommitDoesNotTakeTheNewBuffer) {
  AdvanceMs(5);
  sim::At(5, [](void*) { BOARD_BusyLoop(15 * 23600); }, nullptr);
  VqBspDisplayCommitBuffer(Buffer(DoubleBuffer), 0, 0, 480, 272);
  ASSERT_GT(sim::NowNs(), FrameEnd(1)) << "the frame end fell inside";
  EXPECT_EQ(sim::LcdScanOutAddress(), FrameBuffer);

  VqBspDisplayWaitForCompletion();
  EXPECT_EQ(sim::NowNs(), FrameEnd(2));
  EXPECT_EQ(sim::LcdScanOutAddress(), DoubleBuffer);
  EXPECT_EQ(Shown(), 0x2222);
}

TEST_F(DisplayTest, NoPartialUpdatesAndDoneKeepsThePanelOn) {
  XRect area = {{1, 2}, {3, 4}};
  EXPECT_EQ(VqBspDisplayGetUpdateArea(&area), 0);
  VqBspDisplayDone();
  const uint64_t frames = sim::LcdFrameCount();
  AdvanceMs(100);
  EXPECT_EQ(sim::LcdFrameCount() - frames, 6u);
}

} // namespace
