// Host side of bitmap resources: frames in the firmware's loaded pixel
// layouts become the stored data of a bitmap resource, compressed with the
// LZW code or raw with byte-order marks and bordered rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace encoders {

// Stored pixel format codes.
enum class BitmapFormat : int32_t {
  RGBA8888 = 1,
  RGB565 = 7,
  Index8 = 11,
  Alpha8 = 12,
};

constexpr uint32_t BitmapMagicNo = 0x626D7064;
constexpr uint32_t ByteOrderMark32 = 0x00600210;
constexpr uint16_t ByteOrderMark16 = 0x005B;
constexpr uint16_t MappingEnd = 0xFFFF;

int BytesPerPixel(BitmapFormat aFormat);

struct OpaqueRect {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// One frame, one value per pixel, rows Width apart, in the layout the
// firmware loads it into: RGBA8888 as 0xAARRGGBB words, RGB565 with blue in
// bits 0..4, Index8 and Alpha8 as bytes.
struct BitmapFrame {
  std::vector<uint32_t> Pixels;
  OpaqueRect Opaque;
};

struct BitmapSource {
  BitmapFormat Format = BitmapFormat::RGBA8888;
  int32_t Width = 0, Height = 0;
  int32_t Delay = 0;
  std::vector<BitmapFrame> Frames;
  // Animation sequence of stored-frame indices; empty: the frames in order.
  std::vector<uint16_t> Mapping;
  // Index8 only: up to 256 colours as 0xAARRGGBB words.
  std::vector<uint32_t> Clut;
  bool Compressed = true;
  std::string Name = "Bitmap";
  uint32_t MagicNo = BitmapMagicNo;
};

struct BitmapFrameRecord {
  OpaqueRect Opaque;
  uint32_t Pixel1 = 0; // byte offset of the frame's data in Pixel
  uint32_t Pixel2 = 0;
};

// The contents of a bitmap resource record and the arrays it points to.
struct BitmapData {
  uint32_t MagicNo = BitmapMagicNo;
  int32_t Format = 0;
  int32_t FrameWidth = 0, FrameHeight = 0, FrameDelay = 0, NoOfFrames = 0;
  std::vector<uint16_t> Mapping; // with its end mark
  std::vector<BitmapFrameRecord> Frames;
  std::vector<uint32_t> Pixel;   // the bytes, padded to whole words
  std::vector<uint32_t> Clut;
  int32_t Compressed = 0;
  std::string Name;
};

// Throws std::invalid_argument when frames and sizes disagree.
BitmapData EncodeBitmap(const BitmapSource& aSource);

// The whole frame when every pixel is opaque (RGB565 always is), else none.
OpaqueRect FullyOpaqueRect(BitmapFormat aFormat, int32_t aWidth,
                           int32_t aHeight, const std::vector<uint32_t>& aPixels);

} // namespace encoders
