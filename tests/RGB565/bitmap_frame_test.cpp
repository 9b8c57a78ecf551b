// Frames through the encoders and back: compressed frames expanded into a
// locked area, raw frames described where they lie, colour tables loaded.
#include <cstring>

#include "bitmap_fixture.h"
#include "vqbmpaccess.h"

namespace resource_test {
namespace {

// Fill value for bytes a load must not touch; a changed one betrays a write outside the frame.
constexpr uint8_t Guard = 0xA5;

// Copies aSize bytes, at most 4, so that aAt needs no alignment. The zeroed value leaves the upper
// bytes clear: on a little-endian machine the bytes 1F 00 read as 0x001F.
uint32_t ReadPixel(const uint8_t* aAt, int aSize) {
  uint32_t value = 0;
  std::memcpy(&value, aAt, aSize);
  return value;
}

const char* FormatName(BitmapFormat aFormat) {
  switch (aFormat) {
  case BitmapFormat::RGBA8888:
    return "RGBA8888";
  case BitmapFormat::RGB565:
    return "RGB565";
  case BitmapFormat::Index8:
    return "Index8";
  case BitmapFormat::Alpha8:
    return "Alpha8";
  }
  // Reached only for a value outside the four formats. Test names may hold only letters, digits
  // and underscores, so a new format needs its own case above.
  return "?";
}

// One bitmap to encode. With gradient set, width * height must exceed the last frame index,
// because MakeSource alters pixel f of frame f.
struct FrameCase {
  BitmapFormat format;
  int width, height, frames;
  bool compressed;
  bool gradient; // else random pixels
};

// Builds names such as RGB565_97x61_2_Compressed_Gradient. They must be unique within a suite, so
// two cases may not agree in all the fields.
std::string CaseName(const testing::TestParamInfo<FrameCase>& aInfo) {
  const FrameCase& c = aInfo.param;
  return std::string(FormatName(c.format)) + "_" + std::to_string(c.width) +
         "x" + std::to_string(c.height) + "_" + std::to_string(c.frames) +
         (c.compressed ? "_Compressed" : "_Raw") +
         (c.gradient ? "_Gradient" : "_Random");
}

// Turns the test parameter into a source bitmap. The two derived classes exist so that compressed
// and raw cases can be instantiated as separate suites.
class FrameRoundTrip : public ResourceTest,
                       public testing::WithParamInterface<FrameCase> {
protected:
  encoders::BitmapSource MakeSource() const {
    const FrameCase& c = GetParam();
    // Seed 7 gives frame f the random seed 7 + f, so the frames differ and each run sees the same
    // pixels.
    encoders::BitmapSource source =
        Source(c.format, c.width, c.height, c.frames, c.compressed, 7);
    if (c.gradient)
      for (int f = 0; f < c.frames; f++) {
        source.Frames[f].Pixels = GradientPixels(c.format, c.width, c.height);
        // The gradient is the same for each frame; flipping the lowest bit of pixel f makes a load
        // of the wrong frame show up.
        source.Frames[f].Pixels[f] ^= 1; // frames differ
      }
    return source;
  }
};

// Every frame, expanded into an area wider than the frame and fenced by
// guard rows, holds exactly the source pixels and leaves the rest alone.
class CompressedFrame : public FrameRoundTrip {};
class RawFrame : public FrameRoundTrip {};

TEST_P(CompressedFrame, LoadsEveryFrameExactly) {
  const FrameCase& c = GetParam();
  encoders::BitmapSource source = MakeSource();
  auto bitmap = encoders::MakeBitmap(source);
  XHandle handle = VqBmpOpen(bitmap->Record());
  // The handle is the address of the record itself, so the bitmap must outlive its use.
  ASSERT_EQ(handle, (XHandle)bitmap->Record());

  int size = encoders::BytesPerPixel(c.format);
  // Three spare pixels end each row: an RGB565 frame 17 wide gets (17 + 3) * 2 = 40 bytes.
  int pitch = (c.width + 3) * size; // rows wider than the frame, aligned
  for (int f = 0; f < c.frames; f++) {
    // Allocated afresh for each frame, so pixels of the previous one cannot pass for a successful
    // load. The two additional rows are the guards above and below.
    std::vector<uint8_t> area((c.height + 2) * pitch, Guard);
    // The surface begins one row into the area, which leaves row -1 as the upper guard.
    XSurfaceMemory memory{
        area.data() + pitch, size, pitch, nullptr, 0, 0, nullptr};
    ASSERT_EQ(VqBmpLoadFrame(handle, f, &memory), 1);
    // Rows -1 and c.height are the guard rows; adding 1 to y turns them into offsets within the
    // area.
    for (int y = -1; y <= c.height; y++)
      for (int i = 0; i < pitch; i++) {
        const uint8_t* at = area.data() + (y + 1) * pitch + i;
        bool inFrame = y >= 0 && y < c.height && i < c.width * size;
        if (!inFrame) {
          ASSERT_EQ(*at, Guard)
              << "frame " << f << " row " << y << " byte " << i;
        } else if (i % size == 0) {
          // A pixel is compared once, at its first byte; the remaining bytes of it are skipped
          // because ReadPixel has already covered them.
          ASSERT_EQ(ReadPixel(at, size),
                    source.Frames[f].Pixels[y * c.width + i / size])
              << "frame " << f << " pixel (" << i / size << ", " << y << ")";
        }
      }
  }
  // A compressed frame cannot be described in place, so the call returns 0, here with a null
  // destination as well.
  EXPECT_EQ(VqBmpGetFrameMemory(handle, 0, nullptr), 0);
  VqBmpClose(handle);
}

// A raw frame is described in place: pixels, pitch with the two extra
// pixels per row, colour table for Index8.
TEST_P(RawFrame, DescribesEveryFrameInPlace) {
  const FrameCase& c = GetParam();
  encoders::BitmapSource source = MakeSource();
  auto bitmap = encoders::MakeBitmap(source);
  XHandle handle = VqBmpOpen(bitmap->Record());

  int size = encoders::BytesPerPixel(c.format);
  for (int f = 0; f < c.frames; f++) {
    XSurfaceMemory memory;
    // The pattern makes sure that the null and zero fields checked below were really written by
    // the call and not left over.
    std::memset(&memory, 0x5A, sizeof(memory));
    ASSERT_EQ(VqBmpGetFrameMemory(handle, f, &memory), 1);
    EXPECT_EQ(memory.Pitch1X, size);
    // An RGB565 frame 17 wide has a pitch of (17 + 2) * 2 = 38 bytes.
    EXPECT_EQ(memory.Pitch1Y, (c.width + 2) * size);
    EXPECT_EQ(memory.Pixel2, nullptr);
    EXPECT_EQ(memory.Pitch2X, 0);
    EXPECT_EQ(memory.Pitch2Y, 0);
    // Walks the pixels by the returned pitches, so a wrong pitch fails here too.
    for (int y = 0; y < c.height; y++)
      for (int x = 0; x < c.width; x++)
        ASSERT_EQ(ReadPixel((const uint8_t*)memory.Pixel1 + y * memory.Pitch1Y +
                                x * memory.Pitch1X,
                            size),
                  source.Frames[f].Pixels[y * c.width + x])
            << "frame " << f << " pixel (" << x << ", " << y << ")";
    if (c.format == BitmapFormat::Index8) {
      ASSERT_NE(memory.Clut, nullptr);
      for (int i = 0; i < 256; i++)
        ASSERT_EQ(memory.Clut[i], source.Clut[i]) << "entry " << i;
    } else {
      EXPECT_EQ(memory.Clut, nullptr);
    }
  }
  XSurfaceMemory memory{};
  // Loading is for compressed frames; a raw one is refused with 0.
  EXPECT_EQ(VqBmpLoadFrame(handle, 0, &memory), 0);
}

// Gives 4 formats times 4 sizes, 16 cases, the same for both suites apart from the compression.
std::vector<FrameCase> FrameCases(bool aCompressed) {
  std::vector<FrameCase> cases;
  for (BitmapFormat format : {BitmapFormat::RGBA8888, BitmapFormat::RGB565,
                              BitmapFormat::Index8, BitmapFormat::Alpha8}) {
    cases.push_back({format, 1, 1, 1, aCompressed, false});
    cases.push_back({format, 3, 2, 3, aCompressed, false}); // odd width
    cases.push_back({format, 17, 5, 2, aCompressed, false});
    cases.push_back({format, 97, 61, 2, aCompressed, true}); // table resets
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Formats, CompressedFrame,
                         testing::ValuesIn(FrameCases(true)), CaseName);
INSTANTIATE_TEST_SUITE_P(Formats, RawFrame,
                         testing::ValuesIn(FrameCases(false)), CaseName);

// A screen-sized picture: many table resets within one frame.
TEST_F(ResourceTest, LoadsAScreenSizedRGB565Frame) {
  encoders::BitmapSource source =
      Source(BitmapFormat::RGB565, 480, 272, 1, true);
  // Replaces the random pixels, which would hardly compress.
  source.Frames[0].Pixels = GradientPixels(BitmapFormat::RGB565, 480, 272);
  auto bitmap = encoders::MakeBitmap(source);
  std::vector<uint16_t> screen(480 * 272);
  // A pitch of 960 is exactly 480 pixels of 2 bytes, so rows follow without gaps and screen[i] is
  // pixel i.
  XSurfaceMemory memory{screen.data(), 2, 960, nullptr, 0, 0, nullptr};
  ASSERT_EQ(VqBmpLoadFrame(VqBmpOpen(bitmap->Record()), 0, &memory), 1);
  for (int i = 0; i < 480 * 272; i++)
    ASSERT_EQ(screen[i], source.Frames[0].Pixels[i]) << "pixel " << i;
}

// Red sits in the low bits of stored pixels and in the high bits of loaded
// ones: a pure red pixel shows the conversion on its own.
TEST_F(ResourceTest, LoadedPixelsHaveTheSurfaceLayout) {
  // For RGBA8888 red moves from bits 0-7 to bits 16-23 while the alpha of 0x80 stays on top; for
  // RGB565 it moves from 0x001F to 0xF800.
  struct Case {
    BitmapFormat format;
    uint32_t loadedRed;
    uint32_t storedRed;
  };
  for (Case c : {Case{BitmapFormat::RGBA8888, 0x80FF0000u, 0x800000FFu},
                 Case{BitmapFormat::RGB565, 0xF800u, 0x001Fu}}) {
    encoders::BitmapSource source = Source(c.format, 2, 1, 1, true);
    source.Frames[0].Pixels = {c.loadedRed, c.loadedRed};
    auto bitmap = encoders::MakeBitmap(source);
    int size = encoders::BytesPerPixel(c.format);
    // Room for the largest case, two pixels of 4 bytes.
    uint8_t stored[8] = {};
    // Expanding the stream directly shows the stored order, before VqBmpLoadFrame converts it.
    ASSERT_EQ(VqDecompress(bitmap->Data().Pixel.data(), stored, 0, 0, 2 * size,
                           VQ_STREAM_SIZE_UNKNOWN),
              2 * size);
    EXPECT_EQ(ReadPixel(stored, size), c.storedRed);
    uint32_t loaded[2] = {};
    XSurfaceMemory memory{loaded, size, 2 * size, nullptr, 0, 0, nullptr};
    ASSERT_EQ(VqBmpLoadFrame(VqBmpOpen(bitmap->Record()), 0, &memory), 1);
    EXPECT_EQ(ReadPixel((uint8_t*)loaded, size), c.loadedRed);
  }
}

// The colour table of a compressed Index8 bitmap: its entries as NATIVE
// words, the rest of the 256 cleared.
TEST_F(ResourceTest, LoadsTheColourTableAndClearsTheRest) {
  // The ends matter: with 0 colours the whole table is cleared, with 256 nothing is left to clear.
  for (int count : {0, 1, 3, 255, 256}) {
    encoders::BitmapSource source = Source(BitmapFormat::Index8, 2, 2, 1, true);
    source.Clut = RandomPixels(BitmapFormat::RGBA8888, count, 40 + count);
    auto bitmap = encoders::MakeBitmap(source);
    std::vector<uint32_t> clut(256 + 2, 0xDEADBEEF);
    // The table starts at the second word, which leaves one guard word on either side. Pixel1 may
    // be null because only the table is loaded.
    XSurfaceMemory memory{nullptr, 1, 2, nullptr, 0, 0, clut.data() + 1};
    ASSERT_EQ(VqBmpLoadClut(VqBmpOpen(bitmap->Record()), &memory), 1);
    for (int i = 0; i < 256; i++)
      ASSERT_EQ(clut[1 + i], i < count ? source.Clut[i] : 0u)
          << count << " colours, entry " << i;
    EXPECT_EQ(clut[0], 0xDEADBEEF);
    EXPECT_EQ(clut[257], 0xDEADBEEF);
  }
}

// A table that claims more than 256 entries fills the 256 and no more.
TEST_F(ResourceTest, ColourTableNeverOverrunsTheSurfaceTable) {
  encoders::BitmapSource source = Source(BitmapFormat::Index8, 2, 2, 1, true);
  auto bitmap = encoders::MakeBitmap(source);
  // The first word holds the number of entries and the colours follow, so 300 entries make 301
  // words.
  std::vector<uint32_t> damaged(bitmap->Data().Clut);
  damaged.resize(1 + 300, 0x01020304);
  damaged[0] = 300;
  // The record now points into damaged, which must stay alive and unresized until the load is
  // done.
  bitmap->MutableRecord().Clut = damaged.data();
  std::vector<uint32_t> clut(256 + 1, 0xDEADBEEF);
  XSurfaceMemory memory{nullptr, 1, 2, nullptr, 0, 0, clut.data()};
  ASSERT_EQ(VqBmpLoadClut(VqBmpOpen(bitmap->Record()), &memory), 1);
  EXPECT_EQ(clut[255], source.Clut[255]);
  // An overrun would put the 257th entry, 0x01020304, here.
  EXPECT_EQ(clut[256], 0xDEADBEEF);
}

// Only compressed Index8 bitmaps carry a table to load.
TEST_F(ResourceTest, ColourTableOnlyForCompressedIndex8) {
  struct Case {
    BitmapFormat format;
    bool compressed;
  };
  // Raw Index8 is refused as well: its table is reached through VqBmpGetFrameMemory.
  for (Case c :
       {Case{BitmapFormat::Index8, false}, Case{BitmapFormat::RGBA8888, true},
        Case{BitmapFormat::RGB565, true}, Case{BitmapFormat::Alpha8, true}}) {
    auto bitmap = encoders::MakeBitmap(Source(c.format, 2, 2, 1, c.compressed));
    std::vector<uint32_t> clut(256, 0xDEADBEEF);
    XSurfaceMemory memory{nullptr, 1, 2, nullptr, 0, 0, clut.data()};
    EXPECT_EQ(VqBmpLoadClut(VqBmpOpen(bitmap->Record()), &memory), 0)
        << FormatName(c.format);
    EXPECT_EQ(clut[0], 0xDEADBEEF);
  }
}

// Frame indices outside 0 .. NoOfFrames - 1 are refused without a message
// and without touching the destination.
TEST_F(ResourceTest, BadFrameIndicesAreRefused) {
  auto compressed =
      encoders::MakeBitmap(Source(BitmapFormat::Alpha8, 4, 4, 3, true));
  auto raw = encoders::MakeBitmap(Source(BitmapFormat::Alpha8, 4, 4, 3, false));
  XHandle c = VqBmpOpen(compressed->Record());
  XHandle r = VqBmpOpen(raw->Record());
  // With three frames, 3 is the first index past the end.
  for (int frame : {-1, 3, 1000}) {
    std::vector<uint8_t> area(16, Guard);
    XSurfaceMemory memory{area.data(), 1, 4, nullptr, 0, 0, nullptr};
    // The -5s show whether a refused call writes its results.
    XInt32 x = -5, y = -5, w = -5, h = -5;
    EXPECT_EQ(VqBmpGetFrameMetrics(c, frame, &x, &y, &w, &h), 0) << frame;
    EXPECT_EQ(x, -5);
    EXPECT_EQ(VqBmpLoadFrame(c, frame, &memory), 0) << frame;
    EXPECT_EQ(VqBmpGetFrameMemory(r, frame, &memory), 0) << frame;
    // The raw bitmap's refusal must leave the descriptor alone, still pointing at area.
    EXPECT_EQ(memory.Pixel1, area.data());
    EXPECT_EQ(area, std::vector<uint8_t>(16, Guard));
  }
  EXPECT_EQ(console.Take(), "");
}

} // namespace
} // namespace resource_test
