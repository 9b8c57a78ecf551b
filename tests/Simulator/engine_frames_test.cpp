// The engine scene on the simulated SoC in virtual time: each update's
// picture as the LCD scans it out, compared with its golden PNG, and the
// double buffering that the scanned-out buffers show.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board_config.h"
#include "engine_scene.h"
#include "png_image.h"
#include "sim_soc.h"
#include "soc_pxp.h"

namespace {

const int Pixels = sim::LcdWidth * sim::LcdHeight;

struct ShownFrame {
  XEngineSceneUpdate Update;
  uint32_t ScanOut;
  soc::PxpCounts Pxp; // since power-up
  std::vector<uint16_t> Pixels;
};

// What one run of the scene left; the scene calls back on the firmware's
// thread, which is the test's own.
struct SceneRun {
  int Result = -1;
  std::string Console;
  std::vector<uint32_t> ScanOutWhileDrawing;
  std::vector<ShownFrame> Frames;
};

SceneRun* Recorded;

void Collect(char aChar, void* aContext) {
  *static_cast<std::string*>(aContext) += aChar;
}

void Drawing(const XEngineSceneUpdate&, void*) {
  Recorded->ScanOutWhileDrawing.push_back(sim::LcdScanOutAddress());
}

void Shown(const XEngineSceneUpdate& aUpdate, void*) {
  ShownFrame frame = {aUpdate, sim::LcdScanOutAddress(),
                      soc::PxpCountsSincePowerUp(),
                      std::vector<uint16_t>(Pixels)};
  sim::LcdFrame(frame.Pixels.data());
  Recorded->Frames.push_back(frame);
}

int DrawScene() {
  return RunEngineScene({Drawing, Shown, nullptr});
}

pngimage::Image Picture(const ShownFrame& aFrame) {
  return pngimage::FromPixels(aFrame.Pixels.data(), 2 * sim::LcdWidth,
                              sim::LcdWidth, sim::LcdHeight,
                              pngimage::PixelFormat::RGB565);
}

bool Inside(const XRect& aArea, int aX, int aY) {
  return aX >= aArea.Point1.X && aX < aArea.Point2.X && aY >= aArea.Point1.Y &&
         aY < aArea.Point2.Y;
}

// Pixels that differ between two frames, inside or outside an area.
int Differences(const ShownFrame& aA, const ShownFrame& aB, const XRect& aArea,
                bool aInside) {
  int count = 0;
  for (int y = 0; y < sim::LcdHeight; y++)
    for (int x = 0; x < sim::LcdWidth; x++) {
      const int i = y * sim::LcdWidth + x;
      count += Inside(aArea, x, y) == aInside && aA.Pixels[i] != aB.Pixels[i];
    }
  return count;
}

class EngineFramesTest : public testing::Test {
protected:
  // One run serves every test of the program.
  static void SetUpTestSuite() {
    Recorded = new SceneRun;
    sim::Config config;
    config.console = Collect;
    config.consoleContext = &Recorded->Console;
    sim::PowerUp(config);
    Recorded->Result = sim::Run(DrawScene);
  }
  static void TearDownTestSuite() {
    delete Recorded;
    Recorded = nullptr;
  }

  void SetUp() override {
    ASSERT_EQ(Recorded->Result, 1) << Recorded->Console;
    ASSERT_EQ(Recorded->Frames.size(), size_t(EngineSceneUpdates));
  }

  static const ShownFrame& Frame(int aNumber) {
    return Recorded->Frames[aNumber];
  }
};

TEST_F(EngineFramesTest, TheEngineReportsNothing) {
  EXPECT_EQ(Recorded->Console, "");
}

TEST_F(EngineFramesTest, EachFrameMatchesItsGoldenPicture) {
  // Update 3 draws update 2's picture over the whole screen: it has none of
  // its own.
  for (int number : {0, 1, 2}) {
    const std::string golden = std::string(TEMPIX_GOLDEN_DIR) +
                               "/engine_frame_" + std::to_string(number) +
                               ".png";
    EXPECT_TRUE(pngimage::MatchesGolden(Picture(Frame(number)), golden));
  }
}

TEST_F(EngineFramesTest, TheScannedOutBufferIsNeverTheOneBeingDrawn) {
  ASSERT_EQ(Recorded->ScanOutWhileDrawing.size(), size_t(EngineSceneUpdates));
  EXPECT_EQ(Recorded->ScanOutWhileDrawing[0], FRAME_BUFFER_ADDR);
  EXPECT_EQ(Frame(0).Update.DrawnBuffer, DOUBLE_BUFFER_ADDR);
  for (int i = 0; i < EngineSceneUpdates; i++) {
    const ShownFrame& frame = Frame(i);
    EXPECT_NE(Recorded->ScanOutWhileDrawing[i], frame.Update.DrawnBuffer) << i;
    EXPECT_EQ(frame.ScanOut, frame.Update.DrawnBuffer)
        << "update " << i << " is on screen once it was latched";
    if (i > 0) {
      EXPECT_NE(frame.Update.DrawnBuffer, Frame(i - 1).Update.DrawnBuffer)
          << "the buffers take turns";
    }
  }
}

// The PXP copies the background and blends the bitmaps over it; it fills
// the opaque strip and the four sides of the opaque border.
TEST_F(EngineFramesTest, TheAcceleratorDrawsWhatTheRealEngineGivesIt) {
  const uint32_t operations[EngineSceneUpdates] = {
      1 + 1 + 4,     // background, strip, border
      1 + 1 + 4 + 2, // and the two bitmaps of the overlay
      1 + 2,         // the changing area: background and bitmaps
      1 + 1 + 4 + 2};
  uint32_t before = 0;
  for (int i = 0; i < EngineSceneUpdates; i++) {
    const soc::PxpCounts& pxp = Frame(i).Pxp;
    EXPECT_EQ(pxp.starts - before, operations[i]) << "update " << i;
    EXPECT_EQ(pxp.completions, pxp.starts) << "all done once it is shown";
    EXPECT_EQ(pxp.overlaps, 0u) << "each operation waits for the last";
    before = pxp.starts;
  }
}

TEST_F(EngineFramesTest, APartialUpdateKeepsTheRestOfTheFrame) {
  const XRect area = EngineSceneChangingArea;
  const ShownFrame &before = Frame(1), &partial = Frame(2);
  const XRect& ended = partial.Update.Area;
  ASSERT_TRUE(
      ended.Point1.X == area.Point1.X && ended.Point1.Y == area.Point1.Y &&
      ended.Point2.X == area.Point2.X && ended.Point2.Y == area.Point2.Y);
  // It drew into the buffer that had shown update 0, whose picture update 1
  // left unchanged outside the area.
  EXPECT_EQ(partial.Update.DrawnBuffer, Frame(0).Update.DrawnBuffer);
  EXPECT_EQ(Differences(before, partial, area, false), 0);
  EXPECT_GT(Differences(before, partial, area, true), 0);
  EXPECT_GT(Differences(Frame(0), before, area, true), 0);
}

TEST_F(EngineFramesTest, APartialRedrawEqualsAFullOne) {
  EXPECT_TRUE(pngimage::ImagesEqual(Picture(Frame(2)), Picture(Frame(3))));
}

} // namespace
