// The canvas's bitmap: made on demand at the frame size, drawn by its owner
// through OnDraw, lent with AttachBitmap and given back with DetachBitmap,
// and the misuses that stop the system.
#include <gtest/gtest.h>

#include "GraphicsCanvas.h"
#include "class_fixture.h"
#include "death_test.h"
#include "vqgfxbitmap.h"

namespace class_test {
namespace {

// Each test gets a new canvas whose OnDraw slot leads to a SlotProbe, so the probe's call count
// tells how often the canvas asked its owner to draw. The tests set a size, call Update and then
// read the canvas's fields directly.
class CanvasBitmap : public ClassTest {
protected:
  void SetUp() override {
    ClassTest::SetUp();
    canvas = VqNewObject(GraphicsCanvas, 0);
    probe = VqNewObject(SlotProbe, 0);
    canvas->OnDraw = SlotOf(probe);
  }

  // Views the canvas's integer handle as the engine's structure. It gives null while the handle is
  // 0, and a result must not be kept across a call that frees the bitmap.
  XBitmap* Own() { return reinterpret_cast<XBitmap*>(canvas->bitmap); }

  GraphicsCanvas canvas = nullptr;
  SlotProbe probe = nullptr;
};

TEST_F(CanvasBitmap, StartsMutableEmptyAndDetached) {
  GraphicsCanvas fresh = VqNewObject(GraphicsCanvas, 0);
  EXPECT_TRUE(fresh->Mutable);
  EXPECT_EQ(fresh->bitmap, 0u);
  EXPECT_EQ(fresh->FrameSize.X, 0);
  EXPECT_EQ(fresh->FrameSize.Y, 0);
  EXPECT_EQ(fresh->NoOfFrames, 1);
  EXPECT_EQ(fresh->FrameDelay, 0);
  EXPECT_EQ(fresh->DstFrameNr, 0);
  EXPECT_FALSE(fresh->attached);
  EXPECT_FALSE(fresh->Animated);
  EXPECT_STREQ(VqClassOf(fresh)->_Name, "Graphics::Canvas");
  EXPECT_EQ(VqCastObjectTo(fresh, ResourcesBitmap),
            static_cast<ResourcesBitmap>(fresh));
}

TEST_F(CanvasBitmap, UpdateMakesTheBitmapAndLetsTheOwnerDrawOnce) {
  ResourcesBitmap__OnSetFrameSize(canvas, XPoint{30, 20});
  EXPECT_EQ(canvas->bitmap, 0u); // only on demand
  ResourcesBitmap__Update(canvas);
  // An ASSERT, since the lines below read through the pointer.
  ASSERT_NE(Own(), nullptr);
  EXPECT_EQ(Own()->FrameSize.X, 30);
  EXPECT_EQ(Own()->FrameSize.Y, 20);
  EXPECT_EQ(Own()->Format, VQ_PIXEL_FORMAT_NATIVE);
  EXPECT_EQ(probe->Calls, 1);
  EXPECT_EQ(probe->Sender, static_cast<XObject>(canvas));
  // Equal X of both corners means an empty area: the Update that drew also cleared it, which is
  // why the next one draws nothing.
  EXPECT_EQ(canvas->InvalidArea.Point2.X, canvas->InvalidArea.Point1.X);

  // Nothing invalid: no drawing.
  ResourcesBitmap__Update(canvas);
  EXPECT_EQ(probe->Calls, 1);
  // An invalid area is drawn once and cleared.
  canvas->InvalidArea = XRect{{2, 2}, {5, 5}};
  ResourcesBitmap__Update(canvas);
  EXPECT_EQ(probe->Calls, 2);
  ResourcesBitmap__Update(canvas);
  EXPECT_EQ(probe->Calls, 2);
}

TEST_F(CanvasBitmap, FrameSizeChangesFreeTheBitmap) {
  struct Case {
    // Value is the size asked for and Stored what FrameSize then holds. A size with one side of
    // zero or less is stored as {0, 0}, so {-5, 10} does not keep its 10.
    XPoint Value, Stored;
  };
  const Case cases[] = {{{-5, 10}, {0, 0}},
                        {{10, 0}, {0, 0}},
                        {{12, 7}, {12, 7}},
                        {{1, 1}, {1, 1}}};
  for (const Case& c : cases) {
    // Each row starts again from a 40 by 40 canvas with a bitmap, as the row before left it
    // without one.
    ResourcesBitmap__OnSetFrameSize(canvas, XPoint{40, 40});
    ResourcesBitmap__Update(canvas);
    // Without a bitmap here, the check for 0 at the end of the row would pass even if the size
    // change freed nothing.
    ASSERT_NE(canvas->bitmap, 0u);
    ResourcesBitmap__OnSetFrameSize(canvas, c.Value);
    EXPECT_EQ(canvas->FrameSize.X, c.Stored.X) << c.Value.X << "," << c.Value.Y;
    EXPECT_EQ(canvas->FrameSize.Y, c.Stored.Y) << c.Value.X << "," << c.Value.Y;
    EXPECT_EQ(canvas->bitmap, 0u);
  }
  // An unchanged size keeps the bitmap.
  ResourcesBitmap__Update(canvas);
  // The table's last row left the size at 1 by 1, so the Update above made a bitmap of that size.
  // The {1, 1} set below is no change only as long as that row stays last.
  const XHandle kept = canvas->bitmap;
  ASSERT_NE(kept, 0u);
  ResourcesBitmap__OnSetFrameSize(canvas, XPoint{1, 1});
  EXPECT_EQ(canvas->bitmap, kept);
  // Without a size nothing is made and nothing drawn.
  ResourcesBitmap__OnSetFrameSize(canvas, XPoint{0, 0});
  // Read here because the total depends on how many rows the table has.
  const XInt32 calls = probe->Calls;
  ResourcesBitmap__Update(canvas);
  EXPECT_EQ(canvas->bitmap, 0u);
  EXPECT_EQ(probe->Calls, calls);
}

TEST_F(CanvasBitmap, AnimatedFramesNeedASizeADelayAndFrames) {
  struct Case {
    XInt32 Delay, Frames;
    XPoint Size;
    XBool Animated;
  };
  // The first row meets all conditions and each later one breaks a single one: no delay, one
  // frame, a negative width.
  const Case cases[] = {{100, 3, {8, 8}, 1},
                        {0, 3, {8, 8}, 0},
                        {100, 1, {8, 8}, 0},
                        {100, 3, {-1, 8}, 0}};
  for (const Case& c : cases) {
    GraphicsCanvas animated = VqNewObject(GraphicsCanvas, 0);
    // Delay and frame count are set before the size, because Animated is read straight after
    // OnSetFrameSize, with no Update between.
    animated->FrameDelay = c.Delay;
    animated->NoOfFrames = c.Frames;
    ResourcesBitmap__OnSetFrameSize(animated, c.Size);
    EXPECT_EQ(animated->Animated, c.Animated)
        << c.Delay << " ms, " << c.Frames << " frames";
    ResourcesBitmap__Update(animated);
    // The row with width -1 gets no bitmap to look at. The others hand delay and count to the
    // engine as they are, even when not animated, such as 0 ms with 3 frames.
    if (c.Size.X > 0) {
      ASSERT_NE(animated->bitmap, 0u);
      const XBitmap* bitmap = reinterpret_cast<XBitmap*>(animated->bitmap);
      EXPECT_EQ(bitmap->NoOfFrames, c.Frames);
      EXPECT_EQ(bitmap->FrameDelay, c.Delay);
    }
  }
}

TEST_F(CanvasBitmap, ABitmapThatCannotBeMadeLeavesAnEmptyCanvas) {
  canvas->FrameDelay = 50;
  canvas->NoOfFrames = 4;
  // 3000 x 3000 pixels x 4 bytes x 4 frames gives the 144 MB. Setting the size still succeeds; the
  // failure comes in Update, which then puts the canvas back to the values of a new one.
  ResourcesBitmap__OnSetFrameSize(canvas, XPoint{3000, 3000}); // 144 MB
  EXPECT_TRUE(canvas->Animated);
  ResourcesBitmap__Update(canvas);
  EXPECT_EQ(canvas->bitmap, 0u);
  EXPECT_EQ(canvas->FrameSize.X, 0);
  EXPECT_EQ(canvas->FrameSize.Y, 0);
  EXPECT_EQ(canvas->FrameDelay, 0);
  EXPECT_EQ(canvas->NoOfFrames, 1);
  EXPECT_FALSE(canvas->Animated);
  EXPECT_EQ(probe->Calls, 0);
  Console(); // the engine's report
}

TEST_F(CanvasBitmap, AnAttachedBitmapIsLentNotOwned) {
  XBitmap* screen = VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {24, 16}, 40, 3);
  ASSERT_NE(screen, nullptr);
  // Handed to the fixture for freeing, as neither DetachBitmap nor the collector frees a lent
  // bitmap.
  bitmaps.push_back(screen);

  EXPECT_EQ(GraphicsCanvas__AttachBitmap(canvas, (XHandle)screen), canvas);
  EXPECT_EQ(Own(), screen);
  EXPECT_TRUE(canvas->attached);
  // Size, delay and frame count are taken over from the bitmap, and 40 ms with 3 frames also makes
  // the canvas Animated.
  EXPECT_EQ(canvas->FrameSize.X, 24);
  EXPECT_EQ(canvas->FrameSize.Y, 16);
  EXPECT_EQ(canvas->FrameDelay, 40);
  EXPECT_EQ(canvas->NoOfFrames, 3);
  EXPECT_TRUE(canvas->Animated);
  // Drawing needs no Update: the bitmap is there.
  ResourcesBitmap__Update(canvas);
  EXPECT_EQ(probe->Calls, 0);

  EXPECT_EQ(GraphicsCanvas__DetachBitmap(canvas), canvas);
  EXPECT_EQ(canvas->bitmap, 0u);
  EXPECT_FALSE(canvas->attached);
  EXPECT_EQ(canvas->FrameSize.X, 0);
  EXPECT_EQ(canvas->FrameSize.Y, 0);
  EXPECT_EQ(canvas->FrameDelay, 0);
  EXPECT_EQ(canvas->NoOfFrames, 1);
  EXPECT_FALSE(canvas->Animated);

  // A canvas collected while attached leaves the bitmap alone: the fixture
  // frees it and checks the heap.
  GraphicsCanvas collected = VqNewObject(GraphicsCanvas, 0);
  GraphicsCanvas__AttachBitmap(collected, (XHandle)screen);
  VqReclaimMemory();
  // Frame 2 is the last of the three; its surface is still set after the collection.
  EXPECT_EQ(GetBitmapFrame(screen, 2)->Surface != nullptr, true);
}

TEST_F(CanvasBitmap, AttachingNullAdoptsNothing) {
  EXPECT_EQ(GraphicsCanvas__AttachBitmap(canvas, 0), canvas);
  EXPECT_FALSE(canvas->attached);
  EXPECT_EQ(canvas->bitmap, 0u);
}

TEST_F(CanvasBitmap, TheCollectorFreesAnOwnBitmap) {
  // What a freed bitmap of that size leaves in the surface cache.
  VqFreeBitmap(VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {64, 64}, 0, 1));
  // The baseline is taken after one bitmap of the same size was made and freed, so what the cache
  // keeps is already counted and the last check can ask for equality.
  const XInt32 afterFree = VqResourcesMemory;
  ResourcesBitmap__OnSetFrameSize(canvas, XPoint{64, 64});
  ResourcesBitmap__Update(canvas);
  ASSERT_NE(canvas->bitmap, 0u);
  // Shows that the canvas's bitmap is counted at all; otherwise the final comparison would prove
  // nothing.
  EXPECT_GT(VqResourcesMemory, afterFree);
  VqReclaimMemory();
  EXPECT_EQ(VqResourcesMemory, afterFree);
}

// Each misuse runs in a child of its own, whose console goes to stderr.
void WithCanvas(void (*aMisuse)(GraphicsCanvas, XBitmap*)) {
  // The order matters: the console first, so that the halt message reaches the stderr the test
  // matches, then the heap before the objects, and the engine before the bitmap.
  PowerUpWithConsoleOnStderr();
  StartHeapForDeath<4 << 20>();
  VqBspDisplayInit(nullptr);
  VqInitGraphicsEngine(nullptr);
  GraphicsCanvas canvas = VqNewObject(GraphicsCanvas, 0);
  XBitmap* bitmap = VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, {8, 8}, 0, 1);
  // If the misuse does not halt, this returns and the death test fails, because the child did not
  // exit by itself.
  aMisuse(canvas, bitmap);
}

TEST(CanvasBitmapDeathTest, MisusesOfAttachAndDetachStopTheSystem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*Misuse)(GraphicsCanvas, XBitmap*);
    const char* Message;
  };
  const Case cases[] = {
      {[](GraphicsCanvas aCanvas, XBitmap*) {
         GraphicsCanvas__DetachBitmap(aCanvas);
       },
       "No graphics engine bitmap attached to this canvas"},
      {[](GraphicsCanvas aCanvas, XBitmap* aBitmap) {
         GraphicsCanvas__AttachBitmap(aCanvas, (XHandle)aBitmap);
         // This first detach is valid; only the second one finds nothing attached.
         GraphicsCanvas__DetachBitmap(aCanvas);
         GraphicsCanvas__DetachBitmap(aCanvas);
       },
       "No graphics engine bitmap attached to this canvas"},
      {[](GraphicsCanvas aCanvas, XBitmap* aBitmap) {
         GraphicsCanvas__AttachBitmap(aCanvas, (XHandle)aBitmap);
         GraphicsCanvas__AttachBitmap(aCanvas, (XHandle)aBitmap);
       },
       "The canvas is already initialized with a graphics engine bitmap"},
      // A canvas with a bitmap of its own cannot be lent another.
      {[](GraphicsCanvas aCanvas, XBitmap* aBitmap) {
         ResourcesBitmap__OnSetFrameSize(aCanvas, XPoint{4, 4});
         // Update is what makes the canvas's own bitmap; after OnSetFrameSize alone the handle
         // would still be 0.
         ResourcesBitmap__Update(aCanvas);
         GraphicsCanvas__AttachBitmap(aCanvas, (XHandle)aBitmap);
       },
       "The canvas is already initialized with a graphics engine bitmap"},
      {[](GraphicsCanvas aCanvas, XBitmap* aBitmap) {
         GraphicsCanvas__AttachBitmap(aCanvas, (XHandle)aBitmap);
         // 4 by 4 differs from the lent 8 by 8 bitmap; asking for the same size would not halt.
         ResourcesBitmap__OnSetFrameSize(aCanvas, XPoint{4, 4});
       },
       "Can not resize explicitly attached graphics engine bitmaps"},
  };
  for (const Case& c : cases)
    EXPECT_EXIT(WithCanvas(c.Misuse), testing::ExitedWithCode(3),
                HaltPattern(c.Message))
        << c.Message;
}

TEST(CanvasBitmapDeathTest, ResizingAnAttachedCanvasToItsOwnSizeIsNoChange) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(WithCanvas([](GraphicsCanvas aCanvas, XBitmap* aBitmap) {
                GraphicsCanvas__AttachBitmap(aCanvas, (XHandle)aBitmap);
                ResourcesBitmap__OnSetFrameSize(aCanvas, XPoint{8, 8});
                // The child must end by itself for EXPECT_EXIT, and code 0 tells this end from the
                // 3 of a halt.
                exit(0);
              }),
              testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace class_test
