// The generated bitmaps: each opens with the format, frames and size the
// screens expect, and every frame expands to exactly what the compiler drew.
#include <algorithm>
#include <cstring>

#include "ResourcesRes.h"
#include "TempixRes.h"
#include "bitmap_fixture.h"
#include "generated_resources.h"
#include "vqbmpaccess.h"
#include "vqextpxl_RGB565.h"

namespace {

using resource_test::ResourceTest;

// One bitmap with the values its record must report. name is also the key by which the bitmap's
// line is looked up in the description, so it has to match that line as well as serve as the
// test's name.
struct BitmapCase {
  const char* name;
  const XVariant* variant;
  const XBmpRes* record;
  XInt32 format; // as a surface format
  XInt32 frames, width, height;
  bool opaque; // every frame wholly opaque
};

const BitmapCase Bitmaps[] = {
    {"TempixDark", &TempixDark, &TempixDarkRes, VQ_PIXEL_FORMAT_RGB565, 1, 510, 272, true},
    {"TempixOrange", &TempixOrange, &TempixOrangeRes, VQ_PIXEL_FORMAT_RGB565, 1, 510, 272, true},
    {"TempixBlue", &TempixBlue, &TempixBlueRes, VQ_PIXEL_FORMAT_RGB565, 1, 510, 272, true},
    {"TempixBackgroundPreview", &TempixBackgroundPreview, &TempixBackgroundPreviewRes,
     VQ_PIXEL_FORMAT_RGB565, 3, 120, 60, true},
    {"ResourcesWhiteBitmap", &ResourcesWhiteBitmap, &ResourcesWhiteBitmapRes,
     VQ_PIXEL_FORMAT_ALPHA8, 1, 254, 254, true},
    {"ResourcesWhiteBitmapStripe", &ResourcesWhiteBitmapStripe, &ResourcesWhiteBitmapStripeRes,
     VQ_PIXEL_FORMAT_ALPHA8, 1, 256, 4, true},
    {"ResourcesNavigationIconsMedium", &ResourcesNavigationIconsMedium,
     &ResourcesNavigationIconsMediumRes, VQ_PIXEL_FORMAT_ALPHA8, 20, 36, 36, false},
};

// Runs each test once per row of Bitmaps. LoadFrame gives pixels as 32-bit values whatever the
// format, so they compare directly with the compiler's frames.
class GeneratedBitmap : public ResourceTest, public testing::WithParamInterface<BitmapCase> {
protected:
  // Frame f expanded into a buffer with a wider pitch and guard bytes.
  std::vector<uint32_t> LoadFrame(int aFrame) {
    const BitmapCase& c = GetParam();
    int size = c.format == VQ_PIXEL_FORMAT_RGB565 ? 2 : 1;
    // Three spare pixels end each row. A 510-pixel RGB565 row uses 1020 of 1026 bytes, and the
    // last 6 must still hold Guard after loading.
    int pitch = (c.width + 3) * size;
    std::vector<uint8_t> area((size_t)pitch * c.height + 16, Guard);
    XSurfaceMemory memory{area.data(), size, pitch, nullptr, 0, 0, nullptr};
    // The record's address serves as the handle, which OpensWithItsMetrics asserts. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(VqBmpLoadFrame((XHandle)c.record, aFrame, &memory), 1);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < c.height; y++) {
      for (int x = 0; x < c.width; x++) {
        uint32_t value = 0;
        // Copies one or two bytes into a zeroed value, which on a little-endian machine are its
        // low bytes, as the comparison with the compiler's pixels needs.
        std::memcpy(&value, &area[(size_t)y * pitch + x * size], size);
        pixels.push_back(value);
      }
      // x counts bytes here, not pixels, from the end of the row's pixels to the next row.
      for (int x = c.width * size; x < pitch; x++)
        EXPECT_EQ(area[(size_t)y * pitch + x], Guard) << "row " << y << " overruns";
    }
    return pixels;
  }

  static constexpr uint8_t Guard = 0xA5;
};

TEST_P(GeneratedBitmap, OpensWithItsMetrics) {
  const BitmapCase& c = GetParam();
  XHandle handle = VqBmpOpen(c.record);
  ASSERT_EQ(handle, (XHandle)c.record);
  XInt32 format, frames, virtFrames, width, height, delay;
  ASSERT_EQ(VqBmpGetMetrics(handle, &format, &frames, &virtFrames, &width, &height, &delay), 1);
  EXPECT_EQ(format, c.format);
  EXPECT_EQ(frames, c.frames);
  EXPECT_EQ(virtFrames, c.frames);
  EXPECT_EQ(width, c.width);
  EXPECT_EQ(height, c.height);
  EXPECT_EQ(delay, 0); // none is animated
  // A compressed record means that the frame tests below also exercise the expansion.
  EXPECT_NE(c.record->Compressed, 0);
  for (int f = 0; f < c.frames; f++) {
    XInt32 x, y, w, h;
    ASSERT_EQ(VqBmpGetFrameMetrics(handle, f, &x, &y, &w, &h), 1);
    // The rectangle is the frame's opaque part: {0, 0, 120, 60} for the preview, and empty for the
    // icons, which are not wholly opaque.
    if (c.opaque)
      EXPECT_EQ(std::vector<XInt32>({x, y, w, h}), std::vector<XInt32>({0, 0, c.width, c.height}));
    else
      EXPECT_EQ(std::vector<XInt32>({x, y, w, h}), std::vector<XInt32>({0, 0, 0, 0}));
  }
  // Frames count from 0, so c.frames is the first index past the end and must be refused.
  EXPECT_EQ(VqBmpGetFrameMetrics(handle, c.frames, nullptr, nullptr, nullptr, nullptr), 0);
  VqBmpClose(handle);
}

// One default-language entry: every language falls back to it.
TEST_P(GeneratedBitmap, VariantSelectsTheRecordInEveryLanguage) {
  const BitmapCase& c = GetParam();
  EXPECT_EQ(c.variant->NoOfLanguages, 1);
  EXPECT_EQ(generated::SelectedResource(c.variant), c.record);
  XInt32 language = VqLangId;
  // VqLangId is global and has to be put back, or later tests would run in language 7. The check
  // in between is an EXPECT so that a failure does not skip the restoring line.
  VqLangId = 7;
  EXPECT_EQ(generated::SelectedResource(c.variant), c.record);
  VqLangId = language;
}

TEST_P(GeneratedBitmap, FramesExpandToTheCompilersDrawing) {
  const BitmapCase& c = GetParam();
  // Draws the bitmap afresh from the committed description, so a record that no longer matches its
  // description fails.
  encoders::BitmapSource drawn = rescomp::BitmapSourceOf(
      generated::BitmapLine(c.name), generated::CommittedDescription());
  // Has to stop the test on a mismatch, because the loop indexes drawn.Frames up to c.frames.
  ASSERT_EQ((int)drawn.Frames.size(), c.frames);
  VqBmpOpen(c.record);
  for (int f = 0; f < c.frames; f++)
    ASSERT_EQ(LoadFrame(f), drawn.Frames[f].Pixels) << "frame " << f;
}

INSTANTIATE_TEST_SUITE_P(All, GeneratedBitmap, testing::ValuesIn(Bitmaps),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// The masks and icons judged on the expanded pixels themselves.
class GeneratedMask : public ResourceTest {
protected:
  // For one-byte formats only: the pitch equals the frame width with no padding, so pixel (x, y)
  // is at y * width + x.
  std::vector<uint8_t> Load(const XBmpRes* aRecord, int aFrame) {
    std::vector<uint8_t> pixels((size_t)aRecord->FrameWidth * aRecord->FrameHeight);
    XSurfaceMemory memory{pixels.data(), 1, aRecord->FrameWidth, nullptr, 0, 0, nullptr};
    EXPECT_EQ(VqBmpLoadFrame((XHandle)VqBmpOpen(aRecord), aFrame, &memory), 1);
    return pixels;
  }
};

TEST_F(GeneratedMask, WhiteBitmapsAreWhiteEverywhere) {
  for (const XBmpRes* record : {&ResourcesWhiteBitmapRes, &ResourcesWhiteBitmapStripeRes}) {
    std::vector<uint8_t> pixels = Load(record, 0);
    EXPECT_EQ(pixels, std::vector<uint8_t>(pixels.size(), 255)) << record->Name;
  }
}

// The inked pixels (coverage above half) of one line of a frame.
struct Span {
  // first starts above and last below every index of a 36-pixel line, so the first inked pixel
  // sets both.
  int first = 99, last = -1;
  bool middleClear = true; // columns or rows 17 and 18 unlinked
  // Counts from the first to the last inked pixel, gaps included: ink at 10 to 12 and 23 to 25
  // gives 16.
  int Length() const { return last - first + 1; }
};

// The four bounds and the spans count only pixels above 127, while antialiased looks at every
// pixel.
struct Ink {
  int left = 99, top = 99, right = -1, bottom = -1;
  bool antialiased = false;
  Span topRow, bottomRow, leftColumn, rightColumn;
};

// Walks row aAt when aRow is set, else column aAt; only the index formula differs. For a size of
// 36 the two middle positions are 17 and 18, and ink on either clears middleClear.
Span SpanOf(const std::vector<uint8_t>& aPixels, int aSize, bool aRow, int aAt) {
  Span span;
  for (int i = 0; i < aSize; i++)
    if (aPixels[aRow ? aAt * aSize + i : i * aSize + aAt] > 127) {
      span.first = std::min(span.first, i), span.last = std::max(span.last, i);
      if (i == aSize / 2 - 1 || i == aSize / 2)
        span.middleClear = false;
    }
  return span;
}

Ink InkOf(const std::vector<uint8_t>& aPixels, int aSize) {
  Ink ink;
  for (int y = 0; y < aSize; y++)
    for (int x = 0; x < aSize; x++) {
      uint8_t v = aPixels[y * aSize + x];
      if (v > 127) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
      // Any value strictly between 0 and 255 is a partly covered edge pixel; a shape drawn without
      // smoothing has none.
      ink.antialiased |= v > 0 && v < 255;
    }
  // The spans are taken after the loop because only then are the bounds final. They describe the
  // outermost inked line on each side.
  ink.topRow = SpanOf(aPixels, aSize, true, ink.top);
  ink.bottomRow = SpanOf(aPixels, aSize, true, ink.bottom);
  ink.leftColumn = SpanOf(aPixels, aSize, false, ink.left);
  ink.rightColumn = SpanOf(aPixels, aSize, false, ink.right);
  return ink;
}

// A chevron's tip: a short run of ink across the middle; its open end: ink
// far apart on both sides with the middle clear.
void ExpectTip(const Span& aSpan) {
  // Ink from 16 to 19 has length 4 and covers the middle, so it passes as a tip.
  EXPECT_LE(aSpan.Length(), 6);
  EXPECT_FALSE(aSpan.middleClear);
}

void ExpectOpenEnd(const Span& aSpan) {
  // The length includes the gap between the two arms, so a wide span with a clear middle means two
  // separate ends.
  EXPECT_GE(aSpan.Length(), 14);
  EXPECT_TRUE(aSpan.middleClear);
}

// The chevrons point the right way and lie within the middle 20 rows and
// columns, which is all of them that the screens' 20-pixel strips show.
TEST_F(GeneratedMask, ChevronsPointUpDownLeftRight) {
  for (int f = 0; f < 4; f++) {
    SCOPED_TRACE("frame " + std::to_string(f));
    Ink ink = InkOf(Load(&ResourcesNavigationIconsMediumRes, f), 36);
    EXPECT_TRUE(ink.antialiased);
    // The middle 20 of 36 positions leave 8 on each side, so ink may lie from 8 to 27.
    EXPECT_GE(std::min(ink.left, ink.top), 8);
    EXPECT_LE(std::max(ink.right, ink.bottom), 27);
    // An upright chevron is judged by its top and bottom rows, a sideways one by its left and
    // right columns; the tip lies on the side it points to.
    switch (f) {
    case 0: // up
      ExpectTip(ink.topRow);
      ExpectOpenEnd(ink.bottomRow);
      break;
    case 1: // down
      ExpectTip(ink.bottomRow);
      ExpectOpenEnd(ink.topRow);
      break;
    case 2: // left
      ExpectTip(ink.leftColumn);
      ExpectOpenEnd(ink.rightColumn);
      break;
    case 3: // right
      ExpectTip(ink.rightColumn);
      ExpectOpenEnd(ink.leftColumn);
      break;
    }
  }
}

// Goes through the 20 frames the case table gives for this bitmap, the four chevrons included, and
// asks only for ink, not for a shape.
TEST_F(GeneratedMask, EveryIconFrameHasInk) {
  for (int f = 0; f < 20; f++) {
    Ink ink = InkOf(Load(&ResourcesNavigationIconsMediumRes, f), 36);
    EXPECT_LE(ink.left, ink.right) << "frame " << f << " is blank";
  }
}

} // namespace
