// The viewport: engine start, double buffering through the display commit,
// the update bracket and its errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console_capture.h"
#include "test_heap.h"
#include "vq_bsp_display.h"
#include "vqextgfx.h"
#include "vqgfx.h"
#include "vqgfxconfig.h"

namespace {

// Drives the viewport as an application does: begin an update, fill rectangles through the
// returned bitmap, end the update, then read the pixels back. The two framebuffers are plain
// arrays owned by the fixture, so a pixel is checked directly at y * W + x. A new viewport draws
// into back first, and a non-empty update exchanges the two buffers. Misuse is detected by a null
// result together with the error code printed on the captured console.
constexpr int W = 480, H = 272;

// TearDown runs before the members are destroyed, so the viewport and the engine are shut down
// while the heap, the console and both pixel arrays still exist.
class ViewportTest : public testing::Test {
protected:
  // Both vectors start zeroed, which lets the tests take 0 to mean "not drawn". The console and
  // the heap are declared first, so they exist before the display is initialised in the body.
  ViewportTest() : front(W * H), back(W * H) { VqBspDisplayInit(nullptr); }
  void SetUp() override {
    ASSERT_EQ(VqInitGraphicsEngine(nullptr), 1);
    viewport = VqInitViewport({W, H}, {{0, 0}, {W, H}}, 0, 255, front.data(),
                              back.data(), nullptr, nullptr);
    ASSERT_TRUE(viewport);
    // Drops the start-up output, so that a test comparing with "" sees only its own messages.
    console.Take();
  }
  void TearDown() override {
    VqDoneViewport(viewport);
    VqDoneGraphicsEngine();
  }
  XGfxViewport* Gfx() {
    return reinterpret_cast<XGfxViewport*>(viewport->Handle);
  }
  // The same colour in all four corners gives a plain fill without a gradient, and the clip is the
  // whole screen.
  void Fill(XBitmap* aBitmap, XColor aColor, XRect aRect) {
    VqFillRectangle(aBitmap, 0, {{0, 0}, {W, H}}, aRect, aColor, aColor,
                    aColor, aColor, 0);
  }

  static constexpr int PoolBytes = 8 << 20;
  ConsoleCapture console;
  TestHeap heap{PoolBytes};
  std::vector<uint16_t> front, back;
  XViewport* viewport = nullptr;
};

TEST_F(ViewportTest, DrawingGoesToTheBufferNotScannedOutAndIsCommitted) {
  const XInt32 cycle = VqUpdateCycle;
  XBitmap* bitmap = VqBeginUpdate(viewport);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->FrameSize.X, W);
  // The surface uses the caller's array itself, not a copy; the pixel checks below depend on this.
  EXPECT_EQ(reinterpret_cast<XGfxSurface*>(viewport->Surface.Handle)->Pixel,
            reinterpret_cast<XUInt8*>(back.data()));
  Fill(bitmap, {255, 0, 0, 255}, {{10, 10}, {20, 20}});
  VqEndUpdate(viewport, {{0, 0}, {W, H}});
  // Pure red fills the top five bits of RGB565, giving 0xF800. The index is 15 * 480 + 15 = 7215,
  // inside the square from 10 to 20.
  EXPECT_EQ(back[15 * W + 15], 0xF800);
  EXPECT_EQ(front[15 * W + 15], 0);
  // Committed, the drawn buffer is shown and the other one is drawn next.
  EXPECT_EQ(Gfx()->FrameBuffer->Pixel, reinterpret_cast<XUInt8*>(back.data()));
  EXPECT_EQ(Gfx()->DoubleBuffer->Pixel,
            reinterpret_cast<XUInt8*>(front.data()));
  EXPECT_EQ(VqUpdateCycle, cycle + 1);

  bitmap = VqBeginUpdate(viewport);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(PendingFramebuffer, 0u) << "begin waits for the commit";
  EXPECT_EQ(reinterpret_cast<XGfxSurface*>(viewport->Surface.Handle)->Pixel,
            reinterpret_cast<XUInt8*>(front.data()));
  VqEndUpdate(viewport, {{0, 0}, {W, H}});
}

TEST_F(ViewportTest, FlushingTheScreenBitmapExecutesItsTasks) {
  XBitmap* bitmap = VqBeginUpdate(viewport);
  ASSERT_TRUE(bitmap);
  // Half of blue over black is about 128 / 255 * 31 = 15.6, so the lower bound of 0x0F below
  // leaves room for rounding. Masking with ~0x1F removes the blue bits and shows that red and
  // green stayed 0.
  const XColor blue{0, 0, 255, 128};
  // Translucent and blended, so that the CPU draws it: nothing is left to
  // the accelerator after the flush.
  VqFillRectangle(bitmap, 0, {{0, 0}, {W, H}}, {{10, 10}, {20, 20}}, blue,
                  blue, blue, blue, 1);
  EXPECT_EQ(back[15 * W + 15], 0) << "drawing is deferred";
  VqFlushBitmap(bitmap);
  EXPECT_EQ(back[15 * W + 15] & ~0x1F, 0);
  EXPECT_GE(back[15 * W + 15], 0x0F);
  VqEndUpdate(viewport, {{0, 0}, {W, H}});
}

TEST_F(ViewportTest, AnEmptyUpdateNeitherSwapsNorCommits) {
  XGfxSurface* shown = Gfx()->FrameBuffer;
  const XInt32 cycle = VqUpdateCycle;
  ASSERT_TRUE(VqBeginUpdate(viewport));
  // The area is 4 high but 5 - 5 = 0 wide, hence empty.
  VqEndUpdate(viewport, {{5, 5}, {5, 9}});
  EXPECT_EQ(Gfx()->FrameBuffer, shown);
  EXPECT_EQ(PendingFramebuffer, 0u);
  EXPECT_EQ(VqUpdateCycle, cycle + 1) << "counted all the same";
  EXPECT_FALSE(viewport->Valid);
}

// Take() also empties the console, so each search sees only the messages since the previous one.
TEST_F(ViewportTest, MisuseIsReported) {
  ASSERT_TRUE(VqBeginUpdate(viewport));
  EXPECT_EQ(VqBeginUpdate(viewport), nullptr);
  EXPECT_NE(console.Take().find("code: 151"), std::string::npos);
  EXPECT_TRUE(viewport->Valid) << "the first update stays";
  // An all-zero rectangle is empty: this call closes the open update, and the next one finds none
  // to close.
  VqEndUpdate(viewport, {});
  VqEndUpdate(viewport, {});
  EXPECT_NE(console.Take().find("code: 153"), std::string::npos);
  EXPECT_EQ(VqBeginUpdate(nullptr), nullptr);
  EXPECT_NE(console.Take().find("code: 151"), std::string::npos);
}

TEST_F(ViewportTest, AreaUpdatesAreRefusedWithDoubleBuffering) {
  // The area starts at x = 500, beyond the width of 480, so null comes back without an error. The
  // second area lies inside and reaches the refusal.
  EXPECT_EQ(VqBeginUpdateArea(viewport, {{500, 0}, {600, 10}}), nullptr);
  EXPECT_EQ(console.Take(), "") << "outside the viewport: nothing to do";
  EXPECT_EQ(VqBeginUpdateArea(viewport, {{0, 0}, {10, 10}}), nullptr);
  const std::string text = console.Take();
  EXPECT_NE(text.find("Partial screen update cannot be combined with double "
                      "buffering!"),
            std::string::npos);
  EXPECT_NE(text.find("code: 155"), std::string::npos);
}

TEST_F(ViewportTest, BadViewportsAreRefused) {
  EXPECT_EQ(VqInitViewport({0, H}, {{0, 0}, {W, H}}, 0, 255, front.data(),
                           back.data(), nullptr, nullptr),
            nullptr);
  EXPECT_NE(console.Take().find("code: 149"), std::string::npos);
  // A width of 481 against a screen of 480 is valid in itself but fails the comparison with the
  // display.
  EXPECT_EQ(VqInitViewport({W + 1, H}, {{0, 0}, {W, H}}, 0, 255,
                           front.data(), back.data(), nullptr, nullptr),
            nullptr);
  const std::string text = console.Take();
  EXPECT_NE(text.find("does not match with given application size!"),
            std::string::npos);
  EXPECT_NE(text.find("code: 150"), std::string::npos);
  EXPECT_EQ(VqInitViewport({W, H}, {{0, 0}, {W, H}}, 0, 255, nullptr,
                           back.data(), nullptr, nullptr),
            nullptr);
  EXPECT_NE(console.Take().find("Invalid framebuffer address!"),
            std::string::npos);
}

// Fill clipping against a reference: every edge, empty and inverted.
struct FillCase {
  // Point1 is inclusive and Point2 exclusive in both rectangles.
  XRect rect, clip;
};

class FillClipTest : public ViewportTest,
                     public testing::WithParamInterface<FillCase> {};

TEST_P(FillClipTest, OnlyTheClippedRectangleChanges) {
  XBitmap* bitmap = VqBeginUpdate(viewport);
  ASSERT_TRUE(bitmap);
  const XColor blue = {0, 0, 255, 255};
  const FillCase c = GetParam();
  VqFillRectangle(bitmap, 0, c.clip, c.rect, blue, blue, blue, blue, 0);
  VqEndUpdate(viewport, {{0, 0}, {W, H}});
  EXPECT_EQ(console.Take(), "");
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      // The reference tests each pixel against both rectangles instead of intersecting them. For
      // {10,10}-{100,100} clipped to {20,30}-{40,50}, it expects 20 * 20 = 400 blue pixels.
      const bool inside = x >= c.rect.Point1.X && x < c.rect.Point2.X &&
                          y >= c.rect.Point1.Y && y < c.rect.Point2.Y &&
                          x >= c.clip.Point1.X && x < c.clip.Point2.X &&
                          y >= c.clip.Point1.Y && y < c.clip.Point2.Y;
      // ASSERT stops at the first wrong pixel; EXPECT could report up to 480 * 272 = 130,560 of
      // them.
      ASSERT_EQ(back[y * W + x], inside ? 0x001F : 0) << x << "," << y;
    }
}

// The first four cases cross the left, top, right and bottom edges; {470..500} keeps columns 470
// to 479. Then come a clip inside the rectangle, a zero width and swapped corners, where x >= 50
// and x < 10 cannot both hold, so nothing may change.
INSTANTIATE_TEST_SUITE_P(
    Edges, FillClipTest,
    testing::Values(FillCase{{{-5, 10}, {20, 30}}, {{0, 0}, {W, H}}},
                    FillCase{{{10, -5}, {20, 30}}, {{0, 0}, {W, H}}},
                    FillCase{{{470, 10}, {500, 30}}, {{0, 0}, {W, H}}},
                    FillCase{{{10, 260}, {20, 300}}, {{0, 0}, {W, H}}},
                    FillCase{{{10, 10}, {100, 100}}, {{20, 30}, {40, 50}}},
                    FillCase{{{10, 10}, {10, 100}}, {{0, 0}, {W, H}}},
                    FillCase{{{50, 50}, {10, 10}}, {{0, 0}, {W, H}}}));

} // namespace
