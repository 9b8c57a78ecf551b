/*
 * Turns the frames of a bitmap into the pixel words, frame offsets and colour table of a
 * BitmapData. EncodeBitmap checks the source first, so the later steps can index frames and pixels
 * without tests of their own, then fills the plain fields and chooses one of two layouts: a
 * compressed stream per frame, or raw rows with padding. Both layouts put the frames one after
 * another into Pixel and note in Pixel1 the byte offset at which each starts. FullyOpaqueRect
 * stands apart: EncodeBitmap takes each frame's Opaque from the source as given.
 */
#include "bitmap_encoder.h"

#include <cstring>
#include <stdexcept>

#include "lzw.h"

namespace encoders {

int BytesPerPixel(BitmapFormat aFormat) {
  switch (aFormat) {
  case BitmapFormat::RGBA8888:
    return 4;
  case BitmapFormat::RGB565:
    return 2;
  case BitmapFormat::Index8:
  case BitmapFormat::Alpha8:
    return 1;
  }
  throw std::invalid_argument("unknown bitmap format");
}

// Compressed streams hold red in the lowest bits: the firmware swaps the
// red and blue fields back while loading.
static uint32_t SwapRedBlue32(uint32_t aPixel) {
  // Alpha and green stay in place: 0xAA112233 becomes 0xAA332211.
  return (aPixel & 0xFF00FF00u) | (aPixel >> 16 & 0xFFu) |
         (aPixel & 0xFFu) << 16;
}

static uint32_t SwapRedBlue565(uint32_t aPixel) {
  // Full red 0xF800 becomes 0x001F; the six green bits stay.
  return (aPixel & 0x07E0u) | (aPixel >> 11 & 0x1Fu) | (aPixel & 0x1Fu) << 11;
}

static void PutPixel(std::vector<uint8_t>& aBytes, uint32_t aValue,
                     int aSize) {
  // Lowest byte first: 0x1234 with size 2 gives 0x34, 0x12. Bits above aSize bytes are dropped.
  for (int i = 0; i < aSize; i++)
    aBytes.push_back((uint8_t)(aValue >> (8 * i)));
}

static std::vector<uint32_t> AsWords(const std::vector<uint8_t>& aBytes) {
  // Rounded up, with zeros filling the last word: 5 bytes take 2 words.
  std::vector<uint32_t> words((aBytes.size() + 3) / 4, 0);
  if (!aBytes.empty())
    std::memcpy(words.data(), aBytes.data(), aBytes.size());
  return words;
}

static void CheckSource(const BitmapSource& aSource) {
  // Called only for its exception on an unknown format.
  BytesPerPixel(aSource.Format);
  if (aSource.Width <= 0 || aSource.Height <= 0)
    throw std::invalid_argument("a bitmap needs a size");
  if (aSource.Frames.empty())
    throw std::invalid_argument("a bitmap needs a frame");
  // The cast comes before the multiplication, so the product is formed in size_t and not in int.
  for (const BitmapFrame& frame : aSource.Frames)
    if (frame.Pixels.size() != (size_t)aSource.Width * aSource.Height)
      throw std::invalid_argument("frame size differs from the bitmap size");
  for (uint16_t index : aSource.Mapping)
    if (index >= aSource.Frames.size())
      throw std::invalid_argument("mapping refers to a missing frame");
  // Also keeps the colours within the 257 words of the raw table.
  if (aSource.Clut.size() > 256)
    throw std::invalid_argument("more than 256 colours");
}

static void EncodeCompressedFrames(const BitmapSource& aSource,
                                   BitmapData& aData) {
  int size = BytesPerPixel(aSource.Format);
  for (size_t f = 0; f < aSource.Frames.size(); f++) {
    std::vector<uint8_t> bytes;
    for (uint32_t pixel : aSource.Frames[f].Pixels) {
      if (aSource.Format == BitmapFormat::RGBA8888)
        pixel = SwapRedBlue32(pixel);
      else if (aSource.Format == BitmapFormat::RGB565)
        pixel = SwapRedBlue565(pixel);
      PutPixel(bytes, pixel, size);
    }
    std::vector<uint32_t> stream = lzw_compress(bytes.data(), bytes.size());
    // Taken before the stream is appended, in bytes: if 10 words are already stored, this frame
    // starts at 40.
    aData.Frames[f].Pixel1 = (uint32_t)(4 * aData.Pixel.size());
    aData.Pixel.insert(aData.Pixel.end(), stream.begin(), stream.end());
  }
  if (aSource.Format == BitmapFormat::Index8) {
    // The colour count comes first, so 3 colours make 4 words; formats without a table store a
    // count of 0.
    aData.Clut.push_back((uint32_t)aSource.Clut.size());
    for (uint32_t color : aSource.Clut)
      aData.Clut.push_back(SwapRedBlue32(color));
  } else {
    aData.Clut.push_back(0);
  }
}

// Raw frames follow one byte-order mark (RGBA8888, RGB565). Each row holds
// two more pixels: a copy of its last pixel and one of the next row's first
// pixel, so that a reader sampling one pixel beyond the row finds an edge
// pixel.
static void EncodeRawFrames(const BitmapSource& aSource, BitmapData& aData) {
  int size = BytesPerPixel(aSource.Format);
  int width = aSource.Width, height = aSource.Height;
  std::vector<uint8_t> bytes;
  if (aSource.Format == BitmapFormat::RGBA8888)
    PutPixel(bytes, ByteOrderMark32, 4);
  else if (aSource.Format == BitmapFormat::RGB565)
    PutPixel(bytes, ByteOrderMark16, 2);
  size_t markSize = bytes.size();
  for (size_t f = 0; f < aSource.Frames.size(); f++) {
    const std::vector<uint32_t>& pixels = aSource.Frames[f].Pixels;
    // The mark is not counted, so the first frame is at 0. A raw frame takes height x (width + 2)
    // x size bytes: with 10 x 4 pixels in RGB565 that is 96, where the second frame starts.
    aData.Frames[f].Pixel1 = (uint32_t)(bytes.size() - markSize);
    for (int y = 0; y < height; y++) {
      const uint32_t* row = pixels.data() + (size_t)y * width;
      for (int x = 0; x < width; x++)
        PutPixel(bytes, row[x], size);
      PutPixel(bytes, row[width - 1], size);
      // Rows adjoin in the source, so row[width] is the next row's first pixel. The last row has
      // no next one and repeats its own last pixel a second time.
      PutPixel(bytes, y + 1 < height ? row[width] : row[width - 1], size);
    }
  }
  // Frames are packed by bytes; only the end of the last one is filled up to a word.
  aData.Pixel = AsWords(bytes);
  if (aSource.Format == BitmapFormat::Index8) {
    // The raw table has a fixed size, the mark and 256 colours; entries without a source colour
    // stay 0.
    aData.Clut.assign(257, 0);
    aData.Clut[0] = ByteOrderMark32;
    for (size_t i = 0; i < aSource.Clut.size(); i++)
      aData.Clut[1 + i] = aSource.Clut[i];
  } else {
    aData.Clut.push_back(0);
  }
}

BitmapData EncodeBitmap(const BitmapSource& aSource) {
  CheckSource(aSource);
  BitmapData data;
  data.MagicNo = aSource.MagicNo;
  data.Format = (int32_t)aSource.Format;
  data.FrameWidth = aSource.Width;
  data.FrameHeight = aSource.Height;
  data.FrameDelay = aSource.Delay;
  data.NoOfFrames = (int32_t)aSource.Frames.size();
  data.Mapping = aSource.Mapping;
  data.Mapping.push_back(MappingEnd);
  // Sized before encoding, because both encoders write Pixel1 by frame index.
  data.Frames.resize(aSource.Frames.size());
  for (size_t f = 0; f < aSource.Frames.size(); f++)
    data.Frames[f].Opaque = aSource.Frames[f].Opaque;
  data.Compressed = aSource.Compressed ? 1 : 0;
  data.Name = aSource.Name;
  if (aSource.Compressed)
    EncodeCompressedFrames(aSource, data);
  else
    EncodeRawFrames(aSource, data);
  return data;
}

// Gives the whole bitmap or a default rectangle: a single pixel that is not fully opaque decides,
// and no smaller opaque area is searched for.
OpaqueRect FullyOpaqueRect(BitmapFormat aFormat, int32_t aWidth,
                           int32_t aHeight,
                           const std::vector<uint32_t>& aPixels) {
  OpaqueRect whole{0, 0, aWidth, aHeight};
  switch (aFormat) {
  case BitmapFormat::RGB565:
    return whole;
  case BitmapFormat::RGBA8888:
    for (uint32_t pixel : aPixels)
      if (pixel >> 24 != 0xFF)
        return {};
    return whole;
  case BitmapFormat::Alpha8:
    for (uint32_t pixel : aPixels)
      if ((pixel & 0xFF) != 0xFF)
        return {};
    return whole;
  case BitmapFormat::Index8:
    return {}; // depends on the colour table
  }
  return {};
}

} // namespace encoders
