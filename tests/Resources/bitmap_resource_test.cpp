// Bitmap resource objects: the built-in resources as the registry hands
// them out, what they show, the animation flag, empty objects, their end
// with the collection and the read-only frame size.
#include <gtest/gtest.h>

#include "../Graphics/class_fixture.h"
#include "ResourcesBitmap.h"
#include "ResourcesRes.h"
#include "vqgfxbitmap.h"
#include "death_test.h"

namespace class_test {
namespace {

class BitmapResource : public ClassTest {
protected:
  static ResourcesBitmap Load(const XVariant& aResource) {
    return VqLoadResourceOf(&aResource, ResourcesBitmap);
  }
};

TEST_F(BitmapResource, BuiltInResourcesHaveTheirSizesAndFrames) {
  struct Case {
    const XVariant& Resource;
    XPoint FrameSize;
    XInt32 NoOfFrames;
  };
  const Case cases[] = {{ResourcesWhiteBitmap, {254, 254}, 1},
                        {ResourcesWhiteBitmapStripe, {256, 4}, 1},
                        {ResourcesNavigationIconsMedium, {36, 36}, 20}};
  for (const Case& c : cases) {
    ResourcesBitmap bitmap = Load(c.Resource);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_NE(bitmap->bitmap, 0u);
    EXPECT_EQ(bitmap->FrameSize.X, c.FrameSize.X);
    EXPECT_EQ(bitmap->FrameSize.Y, c.FrameSize.Y);
    EXPECT_EQ(bitmap->NoOfFrames, c.NoOfFrames);
    EXPECT_EQ(bitmap->FrameDelay, 0);
    EXPECT_FALSE(bitmap->Animated);
    EXPECT_FALSE(bitmap->Mutable);
    EXPECT_EQ(reinterpret_cast<XBitmap*>(bitmap->bitmap)->Format,
              VQ_PIXEL_FORMAT_ALPHA8);
    // One object per resource while it lives.
    EXPECT_EQ(Load(c.Resource), bitmap);
  }
}

TEST_F(BitmapResource, WhiteBitmapsAreSolidAndOpaqueAllOver) {
  for (const XVariant* resource :
       {&ResourcesWhiteBitmap, &ResourcesWhiteBitmapStripe}) {
    XBitmap* bitmap = reinterpret_cast<XBitmap*>(Load(*resource)->bitmap);
    const Image pixels = Read(bitmap);
    EXPECT_EQ(CountDiffering(pixels, 255), 0);
    XBitmapFrame* frame = GetBitmapFrame(bitmap, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->OpaqueRect.Point1.X, 0);
    EXPECT_EQ(frame->OpaqueRect.Point1.Y, 0);
    EXPECT_EQ(frame->OpaqueRect.Point2.X, bitmap->FrameSize.X);
    EXPECT_EQ(frame->OpaqueRect.Point2.Y, bitmap->FrameSize.Y);
  }
}

// Where a chevron's ink lies: it points towards the side where its ink
// gathers near the middle line, and spreads out on the opposite side.
struct Spread {
  double Near, Far; // mean distance from the middle line, per half
};

Spread InkSpread(const Image& aPixels, int aSize, bool aAlongX,
                 bool aPointsToLow) {
  double sum[2] = {}, weight[2] = {};
  const double middle = (aSize - 1) / 2.0;
  for (int y = 0; y < aSize; y++)
    for (int x = 0; x < aSize; x++) {
      const double ink = aPixels[y * aSize + x];
      const int along = aAlongX ? x : y, across = aAlongX ? y : x;
      const int half = (along < middle) == aPointsToLow ? 0 : 1;
      sum[half] += ink * (across > middle ? across - middle : middle - across);
      weight[half] += ink;
    }
  return {sum[0] / weight[0], sum[1] / weight[1]};
}

TEST_F(BitmapResource, NavigationIconsPointUpDownLeftAndRight) {
  XBitmap* icons =
      reinterpret_cast<XBitmap*>(Load(ResourcesNavigationIconsMedium)->bitmap);
  struct Case {
    int Frame;
    bool AlongX;      // the direction it points in lies along x
    bool PointsToLow; // towards smaller coordinates
  };
  const Case cases[] = {
      {0, false, true}, {1, false, false}, {2, true, true}, {3, true, false}};
  for (const Case& c : cases) {
    const Image pixels = Read(icons, c.Frame);
    ASSERT_GT(CountDiffering(pixels, 0), 36) << "frame " << c.Frame;
    const Spread spread = InkSpread(pixels, 36, c.AlongX, c.PointsToLow);
    EXPECT_LT(spread.Near * 1.5, spread.Far) << "frame " << c.Frame;
    // Anti-aliased: some pixels lie between no ink and full ink.
    int partial = 0;
    for (XUInt32 pixel : pixels)
      partial += pixel > 0 && pixel < 255;
    EXPECT_GT(partial, 0) << "frame " << c.Frame;
  }
}

// A record made from the stripe's with other frame counts and delays.
struct Variation {
  XBmpFrameRes Frames[2];
  XBmpRes Record;
  XResource Entry;
  XVariant Resource;

  Variation(XInt32 aNoOfFrames, XInt32 aDelay)
      : Frames{ResourcesWhiteBitmapStripeRes.Frames[0],
               ResourcesWhiteBitmapStripeRes.Frames[0]},
        Record(ResourcesWhiteBitmapStripeRes), Entry{0, &Record}, Resource{
                                                                      &Entry, 1,
                                                                      nullptr} {
    Record.NoOfFrames = aNoOfFrames;
    Record.FrameDelay = aDelay;
    Record.Frames = Frames;
  }
};

TEST_F(BitmapResource, AnimatedNeedsMoreThanOneFrameAndADelay) {
  struct Case {
    XInt32 NoOfFrames, Delay;
    XBool Animated;
  };
  const Case cases[] = {{2, 0, 0}, {1, 100, 0}, {2, 100, 1}};
  for (const Case& c : cases) {
    Variation variation(c.NoOfFrames, c.Delay);
    ResourcesBitmap bitmap = Load(variation.Resource);
    EXPECT_EQ(bitmap->NoOfFrames, c.NoOfFrames);
    EXPECT_EQ(bitmap->FrameDelay, c.Delay);
    EXPECT_EQ(bitmap->Animated, c.Animated)
        << c.NoOfFrames << " frames, delay " << c.Delay;
    VqReclaimMemory(); // before the record goes
  }
}

TEST_F(BitmapResource, TheFramesAreThoseOfTheAnimationSequence) {
  // Two stored frames shown as 0, 1, 1, 0, 1.
  static const XUInt16 sequence[] = {0, 1, 1, 0, 1, VQ_BMP_MAPPING_END};
  Variation variation(2, 80);
  variation.Record.Mapping = sequence;
  ResourcesBitmap bitmap = Load(variation.Resource);
  ASSERT_NE(bitmap->bitmap, 0u);
  EXPECT_EQ(bitmap->NoOfFrames, 5);
  EXPECT_TRUE(bitmap->Animated);
  VqReclaimMemory();
}

TEST_F(BitmapResource, ABitmapThatCannotBeLoadedLeavesAnEmptyObject) {
  Variation variation(1, 0);
  variation.Record.FrameWidth = 4000; // 16 MB of pixels
  variation.Record.FrameHeight = 4000;
  variation.Frames[0] = {0, 0, 4000, 4000, 0, 0};
  ResourcesBitmap bitmap = Load(variation.Resource);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->bitmap, 0u);
  EXPECT_EQ(bitmap->NoOfFrames, 1);
  EXPECT_EQ(bitmap->FrameSize.X, 0);
  EXPECT_EQ(bitmap->FrameSize.Y, 0);
  EXPECT_FALSE(bitmap->Animated);
  EXPECT_NE(Console().find("VEQA ERROR"), std::string::npos);
  VqReclaimMemory();
}

TEST_F(BitmapResource, AnObjectWithoutResourceIsEmpty) {
  ResourcesBitmap bitmap = VqNewObject(ResourcesBitmap, 0);
  EXPECT_EQ(bitmap->bitmap, 0u);
  EXPECT_EQ(bitmap->resource, 0u);
  EXPECT_EQ(bitmap->NoOfFrames, 1);
  EXPECT_EQ(bitmap->FrameSize.X, 0);
  EXPECT_EQ(bitmap->FrameSize.Y, 0);
  EXPECT_FALSE(bitmap->Animated);
  ResourcesBitmap__Update(bitmap); // does nothing
  EXPECT_EQ(bitmap->bitmap, 0u);
  EXPECT_STREQ(VqClassOf(bitmap)->_Name, "Resources::Bitmap");
}

TEST_F(BitmapResource, CollectionFreesTheBitmapAndTheRegistryForgetsIt) {
  // What the engine leaves after loading and freeing the same bitmap (its
  // frames stay in the surface cache); the collection below releases the
  // decoder's buffer.
  VqFreeBitmap(VqLoadBitmap(&ResourcesNavigationIconsMediumRes));
  VqReleaseDecompressBuffers();
  const XInt32 afterFree = VqResourcesMemory;
  const XInt32 objectsBefore = VqNoOfObjects;

  ResourcesBitmap first = Load(ResourcesNavigationIconsMedium);
  ASSERT_NE(first->bitmap, 0u);
  EXPECT_GT(VqResourcesMemory, afterFree);

  VqLockObject(first);
  EXPECT_EQ(VqReclaimMemory(), 0);
  EXPECT_EQ(Load(ResourcesNavigationIconsMedium), first);
  VqUnlockObject(first);

  EXPECT_EQ(VqReclaimMemory(), 1);
  EXPECT_EQ(VqResourcesMemory, afterFree);
  EXPECT_EQ(VqNoOfObjects, objectsBefore);
  // A fresh object, loaded anew.
  ResourcesBitmap second = Load(ResourcesNavigationIconsMedium);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->bitmap, 0u);
  EXPECT_EQ(second->NoOfFrames, 20);
}

TEST(BitmapResourceDeathTest, WritingTheFrameSizeStopsTheSystem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        PowerUpWithConsoleOnStderr();
        StartHeapForDeath<1 << 20>();
        ResourcesBitmap bitmap = VqNewObject(ResourcesBitmap, 0);
        ResourcesBitmap__OnSetFrameSize(bitmap, XPoint{10, 10});
      },
      testing::ExitedWithCode(3),
      HaltPattern("The property 'FrameSize' is READ ONLY."));
}

} // namespace
} // namespace class_test
