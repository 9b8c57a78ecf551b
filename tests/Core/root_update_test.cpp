// Drawing the dirty regions into a canvas: each region starts from
// transparent, only the regions are touched, a canvas at an offset gets
// its part and reports it in its own coordinates, the whole root is
// invalidated when its look changes, and invalidating while drawing halts.
#include <vector>

#include "CoreRoot.h"
#include "GraphicsCanvas.h"
#include "root_fixture.h"
#include "root_views.h"
#include "vq_bsp_display.h"
#include "vqextpxl_RGB565.h"
#include "vqgfx.h"

namespace core_test {
namespace {

// Canvases are filled with red beforehand, so a pixel the update has touched can be told from one
// it left alone.
constexpr XColor Red = {255, 0, 0, 255};
constexpr XUInt32 Transparent = 0;

class RootUpdateTest : public CoreTest {
protected:
  // The display and the engine are started before the root is used. The flag is set before the
  // first update, and that update drains the full area left by Initialize, so each test sees its
  // own regions only.
  RootUpdateTest() {
    VqBspDisplayInit(nullptr);
    EXPECT_EQ(VqInitGraphicsEngine(nullptr), 1);
    VqPreserveFramebufferContent = 1; // no other frame buffer to repair
    CoreRoot__Initialize(root, XPoint{40, 30});
    CoreRoot__BeginUpdate(root);
    CoreRoot__EndUpdate(root);
  }

  // The objects' engine records go before the engine does.
  ~RootUpdateTest() override {
    VqPreserveFramebufferContent = 0;
    CollectEverything();
    for (XBitmap* bitmap : bitmaps)
      VqFreeBitmap(bitmap);
    VqDoneGraphicsEngine();
  }

  // A canvas lent a red native bitmap, as the main loop lends the frame.
  GraphicsCanvas RedCanvas(XInt32 aWidth, XInt32 aHeight) {
    XBitmap* bitmap =
        VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {aWidth, aHeight}, 0, 1);
    bitmaps.push_back(bitmap);
    const XRect all = Rect(0, 0, aWidth, aHeight);
    VqFillRectangle(bitmap, 0, all, all, Red, Red, Red, Red, 0);
    // Locked because nothing else refers to the canvas; the bitmap is kept in the list for the
    // destructor to free.
    GraphicsCanvas canvas = Locked(VqNewObject(GraphicsCanvas, 0));
    return GraphicsCanvas__AttachBitmap(canvas, reinterpret_cast<XHandle>(bitmap));
  }

  // The pixels no longer red, as one bounding rectangle; each of them
  // must be transparent.
  static XRect Cleared(GraphicsCanvas aCanvas) {
    XBitmap* bitmap = reinterpret_cast<XBitmap*>(aCanvas->bitmap);
    // Flushed before the lock, since the pixels are read straight from memory afterwards.
    VqFlushBitmap(bitmap);
    const XPoint size = bitmap->FrameSize;
    XBitmapLockRecord* lock =
        VqLockBitmap(bitmap, 0, Rect(0, 0, size.X, size.Y), 1, 0);
    // Starts empty, and an empty rectangle adds nothing to a union; otherwise the corner (0, 0)
    // would be part of each result.
    XRect cleared = {};
    for (int y = 0; y < size.Y; y++)
      for (int x = 0; x < size.X; x++) {
        // The address is built from the pitches of the lock, and four bytes are read per pixel, so
        // the native format must be 32 bits wide.
        const XUInt32 pixel = *reinterpret_cast<const XUInt32*>(
            static_cast<const XUInt8*>(lock->Pixel1) + y * lock->Pitch1Y +
            x * lock->Pitch1X);
        if (pixel == VqPackClutEntry(255, 0, 0, 255))
          continue;
        EXPECT_EQ(pixel, Transparent) << x << ", " << y;
        cleared = VqUnionRect(cleared, Rect(x, y, x + 1, y + 1));
      }
    VqUnlockBitmap(lock);
    return cleared;
  }

  CoreRoot root = Locked(VqNewObject(CoreRoot, 0));
  std::vector<XBitmap*> bitmaps;
};

TEST_F(RootUpdateTest, OnlyTheDirtyRegionIsRedrawn) {
  GraphicsCanvas canvas = RedCanvas(40, 30);
  CoreGroup__InvalidateArea(root, Rect(5, 6, 12, 20));
  // UpdateGE20 runs the whole cycle itself, from BeginUpdate to EndUpdate, so the root needs no
  // further update afterwards.
  EXPECT_EQ(CoreRoot__UpdateGE20(root, canvas), Rect(5, 6, 12, 20));
  EXPECT_EQ(Cleared(canvas), Rect(5, 6, 12, 20));
  EXPECT_FALSE(CoreRoot__DoesNeedUpdate(root));
}

TEST_F(RootUpdateTest, NothingDirtyDrawsNothing) {
  GraphicsCanvas canvas = RedCanvas(40, 30);
  const XInt32 frames = root->fpsCounter;
  // With nothing dirty the result is an empty rectangle, the canvas stays red and the frame is not
  // counted.
  EXPECT_EQ(CoreRoot__UpdateGE20(root, canvas), XRect{});
  EXPECT_EQ(Cleared(canvas), XRect{});
  EXPECT_EQ(root->fpsCounter, frames);
}

TEST_F(RootUpdateTest, ACanvasAtAnOffsetGetsItsPartOfTheRegions) {
  struct Case {
    XRect region;
    XRect drawn; // in canvas coordinates
  };
  // At offset (10, 10) a 20 x 15 canvas shows the root from (10, 10) to (30, 25). The first region
  // is cut to (10, 10, 25, 20), and less the offset that is (0, 0, 15, 10). The last region begins
  // at x = 30, just where the canvas ends, so nothing is drawn.
  const Case cases[] = {
      {Rect(5, 5, 25, 20), Rect(0, 0, 15, 10)},
      {Rect(12, 14, 16, 18), Rect(2, 4, 6, 8)},
      {Rect(30, 0, 40, 30), Rect(20, 0, 20, 0)}, // beside the canvas
  };
  for (const Case& c : cases) {
    GraphicsCanvas canvas = RedCanvas(20, 15);
    CoreGroup__InvalidateArea(root, c.region);
    // UpdateCanvas neither prepares nor empties the list, so it has to stand between BeginUpdate
    // and EndUpdate.
    ASSERT_EQ(CoreRoot__BeginUpdate(root), 1);
    const XRect drawn = CoreRoot__UpdateCanvas(root, canvas, XPoint{10, 10});
    CoreRoot__EndUpdate(root);
    // The empty result is expected as all zeros, whatever empty rectangle the table holds.
    const XRect expected = VqIsRectEmpty(c.drawn) ? XRect{} : c.drawn;
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(Cleared(canvas), expected);
  }
}

TEST_F(RootUpdateTest, AChangeOfTheRootsLookInvalidatesItAll) {
  struct Case {
    const char* what;
    void (*change)(CoreRoot);
    bool invalidates;
  };
  // The order matters, as each change builds on the state the last one left: the view can be shown
  // because it was hidden, and the second opacity of 100 and the second buffering change nothing
  // because the first ones did.
  const Case cases[] = {
      {"hidden",
       [](CoreRoot r) { CoreView__ChangeViewState(r, 0, CoreViewStateVisible); },
       true},
      {"shown",
       [](CoreRoot r) { CoreView__ChangeViewState(r, CoreViewStateVisible, 0); },
       true},
      {"not blended",
       [](CoreRoot r) {
         CoreView__ChangeViewState(r, 0, CoreViewStateAlphaBlended);
       },
       true},
      {"opacity", [](CoreRoot r) { CoreGroup__OnSetOpacity(r, 100); }, true},
      {"same opacity", [](CoreRoot r) { CoreGroup__OnSetOpacity(r, 100); },
       false},
      {"buffered", [](CoreRoot r) { CoreGroup__OnSetBuffered(r, 1); }, true},
      {"buffered again", [](CoreRoot r) { CoreGroup__OnSetBuffered(r, 1); },
       false},
      {"enabled bit only",
       [](CoreRoot r) { CoreView__ChangeViewState(r, 0, CoreViewStateEnabled); },
       false},
  };
  for (const Case& c : cases) {
    c.change(root);
    const std::vector<XRect> regions(root->regions,
                                     root->regions + root->noOfRegions);
    EXPECT_EQ(regions, c.invalidates ? std::vector<XRect>{Rect(0, 0, 40, 30)}
                                     : std::vector<XRect>{})
        << c.what;
    // Empties the list, so that a region left by one change cannot pass for the result of the
    // next.
    CoreRoot__BeginUpdate(root);
    CoreRoot__EndUpdate(root);
  }
}

// A buffered root collects its buffer's invalid area beside the screen
// regions that show the buffer.
TEST_F(RootUpdateTest, ABufferedRootKeepsItsBuffersInvalidArea) {
  CoreGroup__OnSetBuffered(root, 1);
  ASSERT_NE(root->buffer, nullptr);
  GraphicsCanvas canvas = RedCanvas(40, 30);
  // One full update first, so that the area caused by switching the buffer on is drawn and the
  // root's list is empty. The buffer's own area is then cleared by hand to give a known start.
  CoreRoot__UpdateGE20(root, canvas);
  root->buffer->InvalidArea = XRect{};

  CoreGroup__InvalidateArea(root, Rect(2, 2, 6, 6));
  CoreGroup__InvalidateArea(root, Rect(20, 20, 30, 25));
  // The buffer keeps a single rectangle, so the two areas become their bounding box (2, 2, 30,
  // 25), while the root keeps them as separate regions for the screen.
  EXPECT_EQ(root->buffer->InvalidArea, Rect(2, 2, 30, 25));
  const std::vector<XRect> regions(root->regions,
                                   root->regions + root->noOfRegions);
  EXPECT_EQ(regions,
            (std::vector<XRect>{Rect(2, 2, 6, 6), Rect(20, 20, 30, 25)}));
}

using RootUpdateDeathTest = RootUpdateTest;

TEST_F(RootUpdateDeathTest, InvalidatingWhileDrawingHalts) {
  // The body runs in a child process with its own board, heap and engine. Nothing is locked or
  // freed there because the process ends in the halt. Initialize already leaves the root dirty, so
  // the first update draws the view, and the view then invalidates in the middle of that update.
  EXPECT_DEATH(
      {
        PowerUpForDeath();
        VqBspDisplayInit(nullptr);
        VqInitGraphicsEngine(nullptr);
        CoreRoot other = VqNewObject(CoreRoot, 0);
        CoreRoot__Initialize(other, XPoint{40, 30});
        TestTouchView view = NewTouchView(1, Rect(0, 0, 10, 10));
        view->InvalidatesOnDraw = 1;
        CoreGroup__Add(other, view, 0);
        GraphicsCanvas canvas = VqNewObject(GraphicsCanvas, 0);
        CoreRoot__UpdateGE20(other, canvas);
      },
      HaltPattern("Recursive invalidate during active update cycle."));
}

} // namespace
} // namespace core_test
