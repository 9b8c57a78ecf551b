// Shared by the visual views' tests: the simulated board with the graphics
// engine, a heap of its own, the millisecond tick under the test's control,
// a top group that notes what is invalidated, and an RGB565 screen the
// views draw into through a canvas. Every test leaves the runtime empty.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../Core/view_fixture.h"
#include "../Graphics/class_fixture.h"
#include "GraphicsCanvas.h"
#include "png_image.h"
#include "vq_bsp_display.h"
#include "vqgfx.h"
#include "vqresource.h"

namespace views_test {

// The view tests' top group and what it notes; the class tests' colours
// and signal receiver.
using core_test::__vmt_TestGroup;
using core_test::Invalidated;
using core_test::Rect;
using core_test::TestGroup;
using class_test::__vmt_SlotProbe;
using class_test::Rgba;
using class_test::SlotOf;
using class_test::SlotProbe;

class ViewsTest : public testing::Test {
protected:
  ViewsTest() {
    VqBspDisplayInit(nullptr);
    SetTicks(1000);
    Invalidated.clear();
  }

  void SetUp() override {
    ASSERT_EQ(VqInitGraphicsEngine(nullptr), 1);
    console.Take();
  }

  void TearDown() override {
    EndScreen();
    while (VqLockList)
      VqUnlockObject(VqLockList->Object);
    VqDiscardSignals();
    VqReclaimMemory();
    VqDoneGraphicsEngine();
    VqReleaseDecompressBuffers();
    heap.ExpectObjectsBack();
    heap.ExpectResourcesBack();
  }

  static void SetTicks(XUInt32 aTicks) { VeQaSystemTicks = aTicks; }

  // Moves the tick on, fires what expired and delivers the signals, as a
  // pass of the main loop.
  static void PassAt(XUInt32 aTicks) {
    SetTicks(aTicks);
    VqProcessTimers();
    Settle();
  }

  static void Settle() {
    while (VqProcessSignals()) {
    }
  }

  template <typename Class>
  static Class Locked(Class aObject) {
    VqLockObject(aObject);
    return aObject;
  }

  // A group in place of the root: what reaches it is noted in Invalidated.
  TestGroup Top(XRect aBounds) {
    TestGroup group = Locked(VqNewObject(TestGroup, 0));
    group->Bounds = aBounds;
    return group;
  }

  static std::vector<XRect> InvalidatedAreas() {
    std::vector<XRect> areas;
    for (const core_test::Note& n : Invalidated)
      areas.push_back(n.area);
    return areas;
  }

  // Runs what is pending and forgets what it invalidated.
  static void SettleAndForget() {
    Settle();
    Invalidated.clear();
  }

  // An RGB565 screen of the given size, begun as an update; Draw paints a
  // view tree into it through a canvas lent the screen.
  void StartScreen(int aWidth, int aHeight) {
    width = aWidth;
    height = aHeight;
    front.assign(aWidth * aHeight, 0);
    back.assign(aWidth * aHeight, 0);
    viewport = VqInitViewport({aWidth, aHeight}, {{0, 0}, {aWidth, aHeight}}, 0,
                              255, front.data(), back.data(), nullptr, nullptr);
    ASSERT_TRUE(viewport);
    screen = VqBeginUpdate(viewport);
    ASSERT_TRUE(screen);
  }

  void EndScreen() {
    if (!viewport) return;
    if (screen) VqEndUpdate(viewport, XRect{});
    VqDoneViewport(viewport);
    viewport = nullptr;
    screen = nullptr;
  }

  XRect All() const { return {{0, 0}, {width, height}}; }

  void Clear(XColor aColor) {
    VqFillRectangle(screen, 0, All(), All(), aColor, aColor, aColor, aColor, 0);
  }

  void Draw(CoreView aView, XRect aClip, XPoint aOffset = {0, 0},
            XInt32 aOpacity = 255) {
    GraphicsCanvas canvas = VqNewObject(GraphicsCanvas, 0);
    GraphicsCanvas__AttachBitmap(canvas, reinterpret_cast<XHandle>(screen));
    CoreView__Draw(aView, canvas, aClip, aOffset, aOpacity, 1);
    GraphicsCanvas__DetachBitmap(canvas);
  }

  void Draw(CoreView aView) { Draw(aView, All()); }

  // The screen as drawn: the read lock waits for every pending task.
  pngimage::Image Shot() {
    XBitmapLockRecord* lock = VqLockBitmap(screen, 0, All(), 1, 0);
    EXPECT_TRUE(lock);
    if (!lock) return {};
    pngimage::Image image =
        pngimage::FromPixels(lock->Pixel1, lock->Pitch1Y, width, height,
                             pngimage::PixelFormat::RGB565);
    VqUnlockBitmap(lock);
    return image;
  }

  // The RGB565 pixel at a point of the screen.
  XUInt16 Pixel(int aX, int aY) {
    XBitmapLockRecord* lock =
        VqLockBitmap(screen, 0, {{aX, aY}, {aX + 1, aY + 1}}, 1, 0);
    EXPECT_TRUE(lock);
    if (!lock) return 0;
    XUInt16 pixel = *static_cast<const XUInt16*>(lock->Pixel1);
    VqUnlockBitmap(lock);
    return pixel;
  }

  static XUInt16 Rgb565(XColor aColor) {
    return (XUInt16)((aColor.Red >> 3) << 11 | (aColor.Green >> 2) << 5 |
                     aColor.Blue >> 3);
  }

  // A bitmap object that owns an engine bitmap of native pixels, each
  // frame filled with its own colour.
  ResourcesBitmap NativeBitmap(XPoint aSize, XInt32 aFrames, XInt32 aDelay,
                               const std::vector<XColor>& aColors) {
    ResourcesBitmap bitmap = VqNewObject(ResourcesBitmap, 0);
    XBitmap* engine =
        VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, aSize, aDelay, aFrames);
    EXPECT_TRUE(engine);
    for (XInt32 f = 0; f < aFrames && engine; f++) {
      XColor c = aColors[f % aColors.size()];
      VqFillRectangle(engine, f, {{0, 0}, aSize}, {{0, 0}, aSize}, c, c, c, c,
                      0);
    }
    bitmap->bitmap = reinterpret_cast<XHandle>(engine);
    bitmap->FrameSize = aSize;
    bitmap->FrameDelay = aDelay;
    bitmap->NoOfFrames = aFrames;
    bitmap->Animated = aFrames > 1 && aDelay > 0;
    return bitmap;
  }

  ConsoleCapture console;
  TestHeap heap{16 << 20};
  int width = 0, height = 0;
  std::vector<XUInt16> front, back;
  XViewport* viewport = nullptr;
  XBitmap* screen = nullptr;
};

} // namespace views_test
