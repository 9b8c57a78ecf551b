// Metrics of bitmap resources: format, frames, animation sequence, size,
// delay and the opaque rectangle of each frame.
#include "bitmap_fixture.h"
#include "vqbmpaccess.h"

namespace resource_test {
namespace {

// Each field starts at -9, a value that none of the tests expects, so an output the call leaves
// unwritten fails its comparison instead of passing by chance.
struct Metrics {
  XInt32 format = -9, frames = -9, virtFrames = -9, width = -9, height = -9,
         delay = -9;
};

// Checks the return value with EXPECT_EQ because GoogleTest's ASSERT macros cannot be used in a
// function that returns a value. After a failed call the test therefore goes on with whatever was
// filled in.
Metrics MetricsOf(XHandle aHandle) {
  Metrics m;
  EXPECT_EQ(VqBmpGetMetrics(aHandle, &m.format, &m.frames, &m.virtFrames,
                            &m.width, &m.height, &m.delay),
            1);
  return m;
}

TEST_F(ResourceTest, ReportsTheSurfaceFormatOfEachStoredFormat) {
  struct Case {
    BitmapFormat stored;
    XInt32 surface;
  };
  for (Case c : {Case{BitmapFormat::RGBA8888, VQ_PIXEL_FORMAT_NATIVE},
                 Case{BitmapFormat::RGB565, VQ_PIXEL_FORMAT_RGB565},
                 Case{BitmapFormat::Index8, VQ_PIXEL_FORMAT_INDEX8},
                 Case{BitmapFormat::Alpha8, VQ_PIXEL_FORMAT_ALPHA8}})
    for (bool compressed : {true, false}) {
      // Width 5, height 3 and delay 40 all differ, so outputs handed back in the wrong order show
      // up.
      encoders::BitmapSource source = Source(c.stored, 5, 3, 2, compressed);
      source.Delay = 40;
      auto bitmap = encoders::MakeBitmap(source);
      // The handle is the address of the record, so bitmap has to stay alive for as long as the
      // handle is used.
      Metrics m = MetricsOf(VqBmpOpen(bitmap->Record()));
      EXPECT_EQ(m.format, c.surface) << (int)c.stored;
      EXPECT_EQ(m.frames, 2);
      EXPECT_EQ(m.virtFrames, 2);
      EXPECT_EQ(m.width, 5);
      EXPECT_EQ(m.height, 3);
      EXPECT_EQ(m.delay, 40);
    }
}

// Without a sequence the stored frames play in order; with one, its length
// counts, whatever the number of stored frames.
TEST_F(ResourceTest, CountsTheFramesOfTheAnimationSequence) {
  struct Case {
    int frames;
    std::vector<uint16_t> mapping;
  };
  // The last case has three stored frames and a sequence of one entry, so frames is 3 and
  // virtFrames 1. The fourth plays two stored frames in seven steps and gives 2 and 7.
  for (const Case& c : {Case{1, {}}, Case{4, {}}, Case{3, {2, 0, 1}},
                        Case{2, {0, 1, 1, 0, 0, 1, 0}}, Case{3, {2}}}) {
    encoders::BitmapSource source =
        Source(BitmapFormat::Alpha8, 2, 2, c.frames, true);
    source.Mapping = c.mapping;
    auto bitmap = encoders::MakeBitmap(source);
    XHandle handle = VqBmpOpen(bitmap->Record());
    Metrics m = MetricsOf(handle);
    EXPECT_EQ(m.frames, c.frames);
    EXPECT_EQ(m.virtFrames,
              c.mapping.empty() ? c.frames : (int)c.mapping.size());

    // Two entries more than the sequence needs, all preset to 0x1234, so a copy that runs one
    // entry too far overwrites a known value. With no sequence the call has to return 0 and leave
    // table[0] alone.
    std::vector<XUInt16> table(c.mapping.size() + 2, 0x1234);
    EXPECT_EQ(VqBmpLoadMappingTable(handle, table.data()),
              (int)c.mapping.size());
    for (size_t i = 0; i < c.mapping.size(); i++)
      EXPECT_EQ(table[i], c.mapping[i]) << "entry " << i;
    EXPECT_EQ(table[c.mapping.size()], 0x1234) << "the end mark is not copied";
  }
}

TEST_F(ResourceTest, ReportsTheOpaqueRectangleOfEachFrame) {
  encoders::BitmapSource source = Source(BitmapFormat::RGBA8888, 6, 4, 3, true);
  // The three frames cover a full rectangle, an empty one and a part of the frame: {1, 2, 3, 1} is
  // 3 wide and 1 high at (1, 2).
  source.Frames[0].Opaque = {0, 0, 6, 4};
  source.Frames[1].Opaque = {};
  source.Frames[2].Opaque = {1, 2, 3, 1};
  auto bitmap = encoders::MakeBitmap(source);
  XHandle handle = VqBmpOpen(bitmap->Record());
  for (int f = 0; f < 3; f++) {
    XInt32 x = -1, y = -1, w = -1, h = -1;
    ASSERT_EQ(VqBmpGetFrameMetrics(handle, f, &x, &y, &w, &h), 1);
    const encoders::OpaqueRect& expected = source.Frames[f].Opaque;
    EXPECT_EQ(x, expected.X) << "frame " << f;
    EXPECT_EQ(y, expected.Y) << "frame " << f;
    EXPECT_EQ(w, expected.Width) << "frame " << f;
    EXPECT_EQ(h, expected.Height) << "frame " << f;
  }
}

} // namespace
} // namespace resource_test
