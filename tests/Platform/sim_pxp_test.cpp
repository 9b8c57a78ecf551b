/*
 * Runs the simulated pixel accelerator on small surfaces and checks its pixels, timing, interrupts
 * and the log of cache calls. The fixture sets up output, background, both input surfaces and
 * blending, with the surfaces placed so that they cover nothing; a test places the ones it needs.
 * An operation writes its output only when it completes in simulated time, so tests start it,
 * wait, and then read the buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "board_sdk.h"
#include "sim_probe.h"
#include "sim_soc.h"
#include "soc_pxp.h"
#include "vq_bsp_graphics.h"

namespace {

uint32_t Address(const void* aPointer) {
  // Buffer addresses are passed to the SDK as 32 bits, so the surfaces must lie in the low 4 GB.
  return uint32_t(uintptr_t(aPointer));
}

// The accelerator driven through its SDK calls; ARGB8888 surfaces of 8 x 6
// pixels, row pitch 40 bytes (two spare pixels a row).
class PxpTest : public ::testing::Test {
protected:
  static const int Width = 8, Height = 6, Pitch = 40;

  PxpTest() : out(Pitch / 4 * Height, 0xDEADBEEF), as(out), ps(out) {
    sim::PowerUp({});
    TransferInProgress = 0;
    PXP_Init(PXP);
    // Each pixel holds its own index, and the two surfaces differ in their upper bits, so an
    // output value tells both its source and its position. The process surface has alpha 0 here,
    // yet comes out opaque.
    for (int i = 0; i < int(as.size()); i++) {
      as[i] = 0xFF000000u | uint32_t(i);
      ps[i] = 0x00100000u | uint32_t(i);
    }
    Output(Width, Height);
    PXP_SetProcessSurfaceBackGroundColor(PXP, 0xAA112233);
    // The lower right corner (0, 0) lies before the upper left (1, 1), and as corners are
    // inclusive this rectangle is empty. The same holds for the alpha surface below.
    PXP_SetProcessSurfacePosition(PXP, 1, 1, 0, 0);
    PXP_SetAlphaSurfacePosition(PXP, 1, 1, 0, 0);
    const pxp_as_buffer_config_t asConfig = {kPXP_AsPixelFormatARGB8888,
                                             Address(as.data()), Pitch};
    PXP_SetAlphaSurfaceBufferConfig(PXP, &asConfig);
    const pxp_ps_buffer_config_t psConfig = {
        kPXP_PsPixelFormatRGB888, 0, Address(ps.data()), 0, 0, Pitch};
    PXP_SetProcessSurfaceBufferConfig(PXP, &psConfig);
    const pxp_as_blend_config_t blend = {255, 0, kPXP_AlphaEmbedded,
                                         kPXP_RopMergeAs};
    PXP_SetAlphaSurfaceBlendConfig(PXP, &blend);
  }

  void Output(int aWidth, int aHeight) {
    const pxp_output_buffer_config_t config = {
        kPXP_OutputPixelFormatARGB8888, kPXP_OutputProgressive,
        Address(out.data()), 0, Pitch, uint16_t(aWidth), uint16_t(aHeight)};
    PXP_SetOutputBufferConfig(PXP, &config);
  }

  static void WaitUntilDone() {
    // Asks for a coming event before each wait, because __WFI() with nothing to wait for halts the
    // process.
    while (soc::PxpNextEventNs() != soc::NeverNs)
      __WFI();
  }
  static void Run() {
    PXP_Start(PXP);
    WaitUntilDone();
  }

  uint32_t Out(int aX, int aY) const { return out[aY * Pitch / 4 + aX]; }
  static uint32_t Index(int aX, int aY) { return aY * Pitch / 4 + aX; }

  // The order matters: as and ps are initialized as copies of out, so out must be declared first.
  std::vector<uint32_t> out, as, ps;
};

TEST_F(PxpTest, SurfacesCoverTheirCornersInclusively) {
  PXP_SetAlphaSurfacePosition(PXP, 2, 1, 4, 3);
  PXP_SetProcessSurfacePosition(PXP, 0, 0, 5, 4);
  Run();
  for (int y = 0; y < Height; y++)
    for (int x = 0; x < Width; x++) {
      uint32_t expected = 0xFF112233; // background
      if (x <= 5 && y <= 4)
        expected = 0xFF000000u | ps[Index(x, y)];
      // Checked last because the opaque alpha surface hides the process surface. Pixels are read
      // relative to the corner: output (4, 3) shows surface pixel (2, 2), index 22.
      if (x >= 2 && x <= 4 && y >= 1 && y <= 3)
        expected = as[Index(x - 2, y - 1)];
      EXPECT_EQ(Out(x, y), expected) << x << ", " << y;
    }
  // The spare pixels at the end of each row stay as they were.
  EXPECT_EQ(out[Index(8, 0)], 0xDEADBEEFu);
  EXPECT_EQ(out[Index(9, 5)], 0xDEADBEEFu);
}

TEST_F(PxpTest, InvertedAlphaTurnsOpaqueIntoTransparent) {
  PXP_SetAlphaSurfacePosition(PXP, 0, 0, Width, Height);
  const pxp_as_blend_config_t blend = {255, 1, kPXP_AlphaEmbedded,
                                       kPXP_RopMergeAs};
  PXP_SetAlphaSurfaceBlendConfig(PXP, &blend);
  Run();
  // Alpha 255 inverts to 0, so the background shows through, with its own alpha forced to 255.
  EXPECT_EQ(Out(3, 3), 0xFF112233u);
}

TEST_F(PxpTest, CompletesAfterSetupAndAPerPixelTime) {
  Output(5, 3);
  const uint64_t start = sim::NowNs();
  PXP_Start(PXP);
  EXPECT_EQ(soc::PxpNextEventNs(),
            start + soc::PxpSetupNs + 15 * soc::PxpNsPerPixel);
  // Neither pixels nor the flag appear before the completion event.
  EXPECT_EQ(Out(0, 0), 0xDEADBEEFu);
  EXPECT_EQ(PXP_GetStatusFlags(PXP), 0u);
  __WFI();
  // Setup takes 2000 ns and 5 x 3 pixels take 10 ns each, 150 ns together.
  EXPECT_EQ(sim::NowNs(), start + 2000 + 150);
  EXPECT_EQ(Out(4, 2), 0xFF112233u);
  EXPECT_EQ(Out(5, 2), 0xDEADBEEFu);
  EXPECT_EQ(PXP_GetStatusFlags(PXP), uint32_t(kPXP_CompleteFlag));
}

// The firmware's handler clears TransferInProgress, so it shows whether the
// interrupt was taken.
TEST_F(PxpTest, CompletionInterruptNeedsBothEnables) {
  // Bit 0 enables the interrupt in the accelerator, bit 1 in the interrupt controller; only 3 sets
  // both. Power-up in each round clears the enables of the round before.
  for (int enables = 0; enables < 4; enables++) {
    sim::PowerUp({});
    PXP_Init(PXP);
    if (enables & 1)
      PXP_EnableInterrupts(PXP, kPXP_CompleteInterruptEnable);
    if (enables & 2)
      EnableIRQ(PXP_IRQn);
    TransferInProgress = 1;
    Run();
    EXPECT_EQ(TransferInProgress == 0, enables == 3) << "enables " << enables;
  }
}

TEST_F(PxpTest, AStartWhileBusyFinishesTheOlderOperationFirst) {
  PXP_Start(PXP);
  // The running operation keeps the settings it was started with, so the new colour and the 2 x 1
  // size apply to the second start only.
  PXP_SetProcessSurfaceBackGroundColor(PXP, 0x000000FF);
  Output(2, 1);
  EXPECT_EQ(Out(7, 5), 0xDEADBEEFu);
  PXP_Start(PXP);
  EXPECT_EQ(Out(7, 5), 0xFF112233u) << "the first one is done at once";
  EXPECT_EQ(soc::PxpCountsSincePowerUp().overlaps, 1u);
  WaitUntilDone();
  EXPECT_EQ(Out(0, 0), 0xFF0000FFu);
  // Outside the second output, so it keeps the first operation's pixel.
  EXPECT_EQ(Out(2, 0), 0xFF112233u);
  EXPECT_EQ(soc::PxpCountsSincePowerUp().completions, 2u);
}

TEST_F(PxpTest, DeinitDropsTheOperationInFlight) {
  PXP_Start(PXP);
  PXP_Deinit(PXP);
  EXPECT_EQ(soc::PxpNextEventNs(), soc::NeverNs);
  // 23600 loops are 1 ms, far beyond the 2480 ns the dropped operation would have taken.
  BOARD_BusyLoop(23600);
  EXPECT_EQ(Out(0, 0), 0xDEADBEEFu);
  PXP_Start(PXP);
  // The count stays at the one start made before the block was shut down.
  EXPECT_EQ(soc::PxpCountsSincePowerUp().starts, 1u) << "stopped block";
}

TEST_F(PxpTest, UnknownFormatsLeaveTheOutputAlone) {
  const pxp_output_buffer_config_t config = {
      pxp_output_pixel_format_t(7), kPXP_OutputProgressive,
      Address(out.data()), 0, Pitch, Width, Height};
  PXP_SetOutputBufferConfig(PXP, &config);
  Run();
  EXPECT_EQ(Out(0, 0), 0xDEADBEEFu);
  // The operation still completes, so code waiting for the flag does not hang on a bad format.
  EXPECT_EQ(PXP_GetStatusFlags(PXP), uint32_t(kPXP_CompleteFlag));
}

// Each maintenance call is recorded with the accelerator work around it.
TEST_F(PxpTest, CacheMaintenanceIsRecordedInOrder) {
  // Cleaning before the start and invalidating after the end is the order a cached CPU needs: the
  // accelerator must see the written source, and the CPU the new output.
  SCB_CleanDCache_by_Addr(as.data(), 96);
  Run();
  SCB_InvalidateDCache_by_Addr(out.data(), Pitch * Height);

  const std::vector<sim::CacheOperation>& ops = sim::CacheOperations();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, sim::CacheOperation::Clean);
  EXPECT_EQ(ops[0].address, Address(as.data()));
  EXPECT_EQ(ops[0].size, 96);
  EXPECT_EQ(ops[0].pxpStartsBefore, 0u);
  EXPECT_EQ(ops[1].kind, sim::CacheOperation::Invalidate);
  EXPECT_EQ(ops[1].address, Address(out.data()));
  EXPECT_EQ(ops[1].size, Pitch * Height);
  // The counters place the call in the sequence: one start and one completion came before the
  // invalidation.
  EXPECT_EQ(ops[1].pxpStartsBefore, 1u);
  EXPECT_EQ(ops[1].pxpCompletionsBefore, 1u);

  sim::PowerUp({});
  EXPECT_TRUE(sim::CacheOperations().empty());
}

} // namespace
