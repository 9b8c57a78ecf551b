// Bitmaps from resources: frames loaded when first used, edges repeated
// into their borders, frames shown through a mapping, surfaces discarded
// when the cache runs full and reloaded when drawn again, and the errors.
#include <gtest/gtest.h>

#include <memory>

#include "bitmap_fixture.h"
#include "drawing_fixture.h"
#include "vqgfxbitmap.h"
#include "vqgfxconfig.h"

namespace gfx_test {
namespace {

using encoders::BitmapFormat;

// Loads bitmaps from encoded resources under a fixed loading and discarding configuration. The
// settings are globals, so they are saved before each test and put back afterwards; otherwise one
// test's choice would leak into the next.
class BitmapOpsResource : public DrawTest {
protected:
  void SetUp() override {
    DrawTest::SetUp();
    // The order of saved matches the parameters of Configure, which TearDown relies on when it
    // passes them back.
    saved[0] = VqLazyLoadBitmaps;
    saved[1] = VqLazyLoadBitmapsIfAnimatedOnly;
    saved[2] = VqDiscardBitmaps;
    saved[3] = VqDiscardBitmapsIfAnimatedOnly;
    saved[4] = VqDiscardBitmapsIfNotUsedInCurrentUpdate;
    saved[5] = VqDiscardBitmapsIfNotUsedInRecentUpdates;
    // Animations load lazily and may be discarded, as on the device.
    Configure(1, 0, 1, 1, 0, 0);
  }
  void TearDown() override {
    // Bitmaps refer to their resource records, so they are freed here, while the records still
    // exist. The resources go later, when the fixture object itself is destroyed.
    for (XBitmap* bitmap : bitmaps)
      VqFreeBitmap(bitmap);
    bitmaps.clear();
    VqReleaseDecompressBuffers();
    Configure(saved[0], saved[1], saved[2], saved[3], saved[4], saved[5]);
    DrawTest::TearDown();
  }
  // Takes lazy loading, its limit to animations, discarding, its limit to animations, and the
  // protection of surfaces used in the current and in recent updates, in this order.
  static void Configure(int aL, int aLA, int aD, int aDA, int aC, int aR) {
    VqLazyLoadBitmaps = aL;
    VqLazyLoadBitmapsIfAnimatedOnly = aLA;
    VqDiscardBitmaps = aD;
    VqDiscardBitmapsIfAnimatedOnly = aDA;
    VqDiscardBitmapsIfNotUsedInCurrentUpdate = aC;
    VqDiscardBitmapsIfNotUsedInRecentUpdates = aR;
  }
  // A resource kept alive for the test's duration.
  const XBmpRes* Resource(const encoders::BitmapSource& aSource) {
    // The vector holds pointers, so a record already handed out stays where it is when more
    // resources are added.
    resources.push_back(encoders::MakeBitmap(aSource));
    return resources.back()->Record();
  }
  // Keeps the bitmap for TearDown to free, so tests must not free it themselves. A failed load
  // returns null and is not kept.
  XBitmap* Load(const XBmpRes* aResource) {
    XBitmap* bitmap = VqLoadBitmap(aResource);
    if (bitmap)
      bitmaps.push_back(bitmap);
    return bitmap;
  }
  // Makes 16 x 16 frames. The delay decides how the bitmap is treated: above 0 it counts as an
  // animation, with 0 as a still.
  static encoders::BitmapSource Animation(BitmapFormat aFormat, int aFrames,
                                          bool aCompressed, int aDelay) {
    encoders::BitmapSource source = resource_test::Source(
        aFormat, 16, 16, aFrames, aCompressed, 3);
    source.Delay = aDelay;
    return source;
  }
  // Looks at the frame table directly, because GetBitmapFrame would load the very frames that are
  // being counted. A frame counts as loaded once it has a surface.
  static int Loaded(const XBitmap* aBitmap) {
    int count = 0;
    for (int i = 0; i < aBitmap->NoOfFrames; i++)
      count += aBitmap->Frames[i].Surface != nullptr;
    return count;
  }
  // The frame's pixels read through a lock, as loaded.
  void ExpectPixels(XBitmap* aBitmap, int aFrame,
                    const std::vector<uint32_t>& aPixels) {
    const Image image = Read(aBitmap, aFrame);
    // The sizes must agree before the loop indexes both. A failed ASSERT leaves just this helper,
    // and the calling test carries on.
    ASSERT_EQ(image.size(), aPixels.size());
    for (size_t i = 0; i < image.size(); i++)
      ASSERT_EQ(image[i], aPixels[i]) << "frame " << aFrame << " pixel " << i;
  }

  std::vector<std::unique_ptr<encoders::BitmapResource>> resources;
  int saved[6] = {};
};

// 16 x 16 frames share a surface four at a time when the cache is small, so
// that an animation loads and goes piece by piece.
TEST_F(BitmapOpsResource, AnimationsLoadTheirFramesWhenFirstUsed) {
  // This has to be set before the load, as the small cache is what limits a surface to four
  // frames.
  VqMaxSurfaceCacheSize = 0x8000;
  encoders::BitmapSource source =
      Animation(BitmapFormat::RGB565, 10, true, 50);
  source.Frames[7].Opaque = {2, 3, 10, 5};
  XBitmap* bitmap = Load(Resource(source));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(Console(), "");
  EXPECT_EQ(bitmap->Format, VQ_PIXEL_FORMAT_RGB565);
  EXPECT_EQ(bitmap->FrameDelay, 50);
  // Ten frames at four to a surface make groups of 4, 4 and 2.
  EXPECT_EQ(bitmap->NoOfSurfaces, 3);
  EXPECT_EQ(Loaded(bitmap), 0);
  // Opaque areas come as position and size.
  const XRect& opaque = bitmap->Frames[7].OpaqueRect;
  EXPECT_EQ(opaque.Point1.X, 2);
  EXPECT_EQ(opaque.Point1.Y, 3);
  // The corner is position plus size, 2 + 10 = 12 and 3 + 5 = 8, so it lies just outside the
  // opaque area.
  EXPECT_EQ(opaque.Point2.X, 12);
  EXPECT_EQ(opaque.Point2.Y, 8);

  ASSERT_TRUE(GetBitmapFrame(bitmap, 5));
  EXPECT_EQ(Loaded(bitmap), 4) << "frames 4 to 7 come together";
  for (int i = 4; i < 8; i++)
    EXPECT_EQ(bitmap->Frames[i].Surface, bitmap->Frames[5].Surface);
  XSurface* surface = bitmap->Frames[5].Surface;
  // Slots are filled in the order of loading, not by frame number: the second group of frames was
  // wanted first and takes slot 0.
  EXPECT_EQ(bitmap->Surfaces[0], surface);
  // Each frame has a border of its own on both sides, so it takes 16 + 2 = 18 pixels and four take
  // 72. Created bitmaps share one border between neighbours instead. Frame 5 is second in its
  // group and starts at 1 + 18 = 19.
  EXPECT_EQ(surface->Width, 1 + 4 * 18 - 1);
  EXPECT_EQ(surface->Height, 18);
  EXPECT_EQ(bitmap->Frames[5].Origin.X, 1 + 18);
  for (int f = 4; f < 8; f++)
    ExpectPixels(bitmap, f, source.Frames[f].Pixels);
}

// Each frame's border repeats its edge pixels.
TEST_F(BitmapOpsResource, FramesRepeatTheirEdgesIntoTheirBorder) {
  const encoders::BitmapSource source =
      Animation(BitmapFormat::RGB565, 3, true, 50);
  XBitmap* bitmap = Load(Resource(source));
  ASSERT_TRUE(bitmap);
  XBitmapFrame* frame = GetBitmapFrame(bitmap, 1);
  ASSERT_TRUE(frame);
  XSurfaceLockRecord lock;
  // Starts one pixel above and to the left of the frame and spans 18 x 18, so the border all
  // around is locked too.
  ASSERT_TRUE(VqLockSurface(frame->Surface, frame->Origin.X - 1,
                            frame->Origin.Y - 1, 18, 18, 0, 0,
                            VQ_LOCK_PIXEL_READ, &lock));
  // Takes frame coordinates from -1 to 16 and adds one for the border. The row step is done on
  // bytes before the cast, because the pitch is in bytes while pixels are 16 bits wide.
  const auto at = [&](int aX, int aY) {
    return reinterpret_cast<const XUInt16*>(
        static_cast<const XUInt8*>(lock.Memory.Pixel1) +
        (aY + 1) * lock.Memory.Pitch1Y)[aX + 1];
  };
  const auto pixel = [&](int aX, int aY) {
    // Clamps to the frame, which gives the pixel the border must repeat: (-1, 16) takes the value
    // of (0, 15).
    const int x = aX < 0 ? 0 : aX > 15 ? 15 : aX;
    const int y = aY < 0 ? 0 : aY > 15 ? 15 : aY;
    return source.Frames[1].Pixels[y * 16 + x];
  };
  for (int y = -1; y <= 16; y++)
    for (int x = -1; x <= 16; x++)
      ASSERT_EQ(at(x, y), pixel(x, y)) << x << "," << y;
  VqUnlockSurface(frame->Surface, &lock);
}

TEST_F(BitmapOpsResource, DiscardedFramesAreReloadedWhenDrawn) {
  VqMaxSurfaceCacheSize = 0x8000;
  const encoders::BitmapSource source =
      Animation(BitmapFormat::RGB565, 12, true, 50);
  // Twelve frames fill three surfaces of four, so that using frames 0, 4 and 8 loads one surface
  // each.
  XBitmap* bitmap = Load(Resource(source));
  XBitmap* dst = Create(VQ_PIXEL_FORMAT_NATIVE, 16, 16);
  ASSERT_TRUE(bitmap && dst);
  const XRect all = {{0, 0}, {16, 16}};
  const XColor white = {255, 255, 255, 255};
  // Drawing frame 0 loads frames 0 to 3, which makes their surface the oldest when the cache runs
  // short.
  VqCopyBitmap(dst, bitmap, 0, 0, all, all, {0, 0}, white, white, white,
               white, 0);
  const Image first = Read(dst);
  XSurface* surface = bitmap->Frames[0].Surface;
  ASSERT_TRUE(surface);
  const int memSize = surface->MemSize;

  // Room for about two of the surfaces: the third pushes the oldest out.
  VqMaxSurfaceCacheSize = VqSurfaceCacheSize + memSize + memSize / 2;
  // The counters are global and may already be above zero, so the checks compare with the values
  // from before.
  const XInt32 discarded = VqNoOfDiscardedSurfaces;
  const XInt32 discardedMemory = VqDiscardedSurfacesMemory;
  VqUpdateCycle++;
  // The limit leaves room for one and a half surfaces more. Loading frame 4 uses one and discards
  // nothing; loading frame 8 would need a second, so the surface of frames 0 to 3 has to go.
  ASSERT_TRUE(GetBitmapFrame(bitmap, 4));
  EXPECT_EQ(VqNoOfDiscardedSurfaces, discarded);
  ASSERT_TRUE(GetBitmapFrame(bitmap, 8));
  EXPECT_EQ(VqNoOfDiscardedSurfaces, discarded + 1);
  EXPECT_EQ(VqDiscardedSurfacesMemory, discardedMemory + memSize);
  // The whole group loses its surface at once, leaving 12 - 4 = 8 frames loaded.
  for (int i = 0; i < 4; i++)
    EXPECT_EQ(bitmap->Frames[i].Surface, nullptr);
  EXPECT_EQ(Loaded(bitmap), 8);

  // Clears the first result away, so that the match below can come from nothing but the second
  // drawing.
  Clear(dst, 0);
  VqCopyBitmap(dst, bitmap, 0, 0, all, all, {0, 0}, white, white, white,
               white, 0);
  EXPECT_TRUE(bitmap->Frames[0].Surface) << "loaded again";
  EXPECT_EQ(Diff(Read(dst), first, 16), "");
  ExpectPixels(bitmap, 0, source.Frames[0].Pixels);
  EXPECT_EQ(Console(), "");
}

// Who may be discarded, by configuration and by pass.
TEST_F(BitmapOpsResource, OnlyAnimationsOfThisConfigurationAreDiscarded) {
  XBitmap* still = Load(Resource(Animation(BitmapFormat::RGB565, 2, true, 0)));
  XBitmap* animated =
      Load(Resource(Animation(BitmapFormat::RGB565, 2, true, 50)));
  ASSERT_TRUE(still && animated);
  // The surfaces are kept in variables because a discarded frame no longer points to its own.
  XSurface* stillSurface = GetBitmapFrame(still, 0)->Surface;
  XSurface* animatedSurface = GetBitmapFrame(animated, 0)->Surface;
  // Discarding is limited to animations here, and no pass, not even the last, loosens that for a
  // still bitmap.
  for (int pass = 0; pass < 3; pass++)
    EXPECT_FALSE(VqCanDiscardSurface(stillSurface, pass)) << pass;
  // Used in this update, with the current update protected: kept.
  VqDiscardBitmapsIfNotUsedInCurrentUpdate = 1;
  EXPECT_FALSE(VqCanDiscardSurface(animatedSurface, 2));
  // Ends the update in which the surface was used, so from here on the protection of the current
  // update no longer applies to it.
  VqUpdateCycle++;
  // Nothing discards when lazy loading is off.
  Configure(0, 0, 1, 1, 0, 0);
  EXPECT_FALSE(VqCanDiscardSurface(animatedSurface, 2));
  Configure(1, 0, 1, 1, 0, 0);
  // This does more than ask: when it answers true, the bitmap has already dropped the surface from
  // its frames and its surface table. The caller must then dispose of the surface, as nothing else
  // in the bitmap refers to it.
  EXPECT_TRUE(VqCanDiscardSurface(animatedSurface, 0));
  EXPECT_EQ(animated->Frames[0].Surface, nullptr);
  EXPECT_EQ(animated->Surfaces[0], nullptr);
  // The bitmap let go; the cache would destroy the surface now.
  VqFreeSurface(animatedSurface);
}

TEST_F(BitmapOpsResource, StillOrUnlazyBitmapsLoadAtOnce) {
  // The first flag makes loading lazy for stills as well as animations; the second does so just
  // for bitmaps with a delay. With both off, everything loads at once.
  const struct {
    int lazy, lazyIfAnimated, delay;
    bool expectLoaded;
  } cases[] = {{0, 0, 50, true},
               {1, 0, 50, false},
               {1, 0, 0, false},
               {0, 1, 0, true},
               {0, 1, 50, false}};
  for (const auto& c : cases) {
    Configure(c.lazy, c.lazyIfAnimated, 1, 1, 0, 0);
    XBitmap* bitmap =
        Load(Resource(Animation(BitmapFormat::RGBA8888, 3, true, c.delay)));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(Loaded(bitmap), c.expectLoaded ? 3 : 0)
        << c.lazy << c.lazyIfAnimated << " delay " << c.delay;
  }
}

TEST_F(BitmapOpsResource, MappedFramesShowTheirStoredFrame) {
  encoders::BitmapSource source = Animation(BitmapFormat::RGB565, 3, true, 50);
  // Six steps over three stored frames, with repeats: step 3 shows stored frame 1, steps 1 and 2
  // both show frame 0.
  source.Mapping = {2, 0, 0, 1, 2, 1};
  XBitmap* bitmap = Load(Resource(source));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->NoOfFrames, 3);
  EXPECT_EQ(bitmap->NoOfVirtFrames, 6);
  for (int v = 0; v < 6; v++)
    ExpectPixels(bitmap, v, source.Frames[source.Mapping[v]].Pixels);
  // The index is checked against the six steps and not against the three stored frames, so 6 is
  // the first one refused.
  EXPECT_EQ(GetBitmapFrame(bitmap, 6), nullptr);
  EXPECT_EQ(GetBitmapFrame(bitmap, -1), nullptr);
}

TEST_F(BitmapOpsResource, Index8ResourcesBringTheirColours) {
  const encoders::BitmapSource source =
      Animation(BitmapFormat::Index8, 2, true, 0);
  XBitmap* bitmap = Load(Resource(source));
  ASSERT_TRUE(bitmap);
  ExpectPixels(bitmap, 1, source.Frames[1].Pixels);
  XSurface* surface = GetBitmapFrame(bitmap, 0)->Surface;
  XSurfaceLockRecord lock;
  // Locks all 256 colours and no pixels. They are shared by the frames on the surface.
  ASSERT_TRUE(VqLockSurface(surface, 0, 0, 0, 0, 0, 256, VQ_LOCK_CLUT_READ,
                            &lock));
  for (int i = 0; i < 256; i++)
    ASSERT_EQ(lock.Memory.Clut[i], source.Clut[i]) << i;
  VqUnlockSurface(surface, &lock);
  // Colours of a resource stay as they are.
  const XColor red = {255, 0, 0, 255};
  // Index and count are valid, and the same call works on a created Index8 bitmap, so the refusal
  // is due to the resource alone.
  VqModifyBitmapPalette(bitmap, 0, 1, &red);
  EXPECT_NE(Console().find("code: 317"), std::string::npos);
}

// Frames of resources are read only: drawing into them is refused.
TEST_F(BitmapOpsResource, ResourceFramesAreReadOnly) {
  const encoders::BitmapSource source =
      Animation(BitmapFormat::RGBA8888, 1, true, 0);
  XBitmap* bitmap = Load(Resource(source));
  ASSERT_TRUE(bitmap);
  const XRect all = {{0, 0}, {16, 16}};
  const XColor red = {255, 0, 0, 255};
  // Each drawing call reports the refusal with its own code, so the console shows which one was
  // stopped.
  VqFillRectangle(bitmap, 0, all, all, red, red, red, red, 0);
  EXPECT_NE(Console().find("code: 341"), std::string::npos);
  VqDrawLine(bitmap, 0, all, {0, 0}, {9, 9}, red, red, 0);
  EXPECT_NE(Console().find("code: 347"), std::string::npos);
  // The bitmap is refused as the destination; as a source, a resource bitmap is fine, as the tests
  // above draw from one.
  VqCopyBitmap(bitmap, bitmap, 0, 0, all, all, {0, 0}, red, red, red, red, 0);
  EXPECT_NE(Console().find("code: 344"), std::string::npos);
  ExpectPixels(bitmap, 0, source.Frames[0].Pixels);
}

// Uncompressed frames are used in place: their rows are two pixels longer
// than the frame, and each frame follows the one before without a gap.
class UncompressedResource
    : public BitmapOpsResource,
      public testing::WithParamInterface<BitmapFormat> {};

TEST_P(UncompressedResource, FramesShowTheirStoredPixels) {
  const encoders::BitmapSource source = Animation(GetParam(), 3, false, 50);
  XBitmap* bitmap = Load(Resource(source));
  ASSERT_TRUE(bitmap);
  for (int f = 0; f < 3; f++) {
    SCOPED_TRACE("frame " + std::to_string(f));
    ExpectPixels(bitmap, f, source.Frames[f].Pixels);
  }
  EXPECT_EQ(Console(), "");
}

TEST_P(UncompressedResource, DrawsLikeItsCompressedTwin) {
  // The source is encoded when Resource is called, so switching Compressed off afterwards gives a
  // second record with the same pixels and leaves the first one as it was.
  encoders::BitmapSource source = Animation(GetParam(), 2, true, 0);
  XBitmap* compressed = Load(Resource(source));
  source.Compressed = false;
  XBitmap* raw = Load(Resource(source));
  XBitmap* dst = Create(VQ_PIXEL_FORMAT_NATIVE, 16, 16);
  ASSERT_TRUE(compressed && raw && dst);
  const XRect all = {{0, 0}, {16, 16}};
  const XColor white = {255, 255, 255, 255};
  Image expected[2];
  // The compressed bitmap has to come first, because its results are what the raw one is compared
  // with.
  for (XBitmap* bitmap : {compressed, raw})
    for (int f = 0; f < 2; f++) {
      // Without clearing, a drawing that did nothing could pass on the picture left by the one
      // before.
      Clear(dst, 0);
      VqCopyBitmap(dst, bitmap, 0, f, all, all, {0, 0}, white, white, white,
                   white, 1);
      if (bitmap == compressed)
        expected[f] = Read(dst);
      else
        EXPECT_EQ(Diff(Read(dst), expected[f], 16), "") << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, UncompressedResource,
                         testing::Values(BitmapFormat::RGBA8888,
                                         BitmapFormat::RGB565,
                                         BitmapFormat::Index8,
                                         BitmapFormat::Alpha8),
                         [](const auto& aInfo) {
                           // A format added to the list above needs its own case here. It would
                           // otherwise be named Alpha8 too, and GoogleTest rejects duplicate
                           // names.
                           switch (aInfo.param) {
                           case BitmapFormat::RGBA8888:
                             return std::string("RGBA8888");
                           case BitmapFormat::RGB565:
                             return std::string("RGB565");
                           case BitmapFormat::Index8:
                             return std::string("Index8");
                           default:
                             return std::string("Alpha8");
                           }
                         });

// A damaged record halts in the resource layer already; only a missing one
// reaches the bitmap layer.
TEST_F(BitmapOpsResource, AMissingResourceIsRefused) {
  // Load passes null straight on, and since no bitmap comes back there is nothing for TearDown to
  // free.
  EXPECT_EQ(Load(nullptr), nullptr);
  EXPECT_NE(Console().find("code: 132"), std::string::npos);
}

} // namespace
} // namespace gfx_test
