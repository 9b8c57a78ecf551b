// Pixel buffers as PNG files for tests: write a locked area or any buffer
// of RGB565, NATIVE (0xAARRGGBB) or Alpha8 pixels, read a PNG back, compare
// two images exactly and keep golden images up to date.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pngimage {

enum class PixelFormat { RGB565, Native, Alpha8 };

// 8 bits per channel, rows packed: 1 channel (grey, for Alpha8), 3 (RGB, for
// RGB565) or 4 (RGBA, for NATIVE).
struct Image {
  int Width = 0;
  int Height = 0;
  int Channels = 0;
  std::vector<uint8_t> Data;

  const uint8_t* At(int aX, int aY) const {
    return Data.data() + ((size_t)aY * Width + aX) * Channels;
  }
};

int BytesPerPixel(PixelFormat aFormat);
int ChannelsOf(PixelFormat aFormat);

// RGB565 channels widen by repeating their high bits, so that narrowing
// again (keeping the high bits) gives back the very same pixel.
Image FromPixels(const void* aPixels, int aPitch, int aWidth, int aHeight,
                 PixelFormat aFormat);
// The pixels, rows packed; the image must have the format's channels.
std::vector<uint8_t> ToPixels(const Image& aImage, PixelFormat aFormat);

// Both return false and describe the problem in aError.
bool WritePng(const std::string& aPath, const Image& aImage,
              std::string* aError = nullptr);
// Palette, 16-bit and grey-alpha files are converted to 8-bit grey, RGB or
// RGBA.
bool ReadPng(const std::string& aPath, Image* aImage,
             std::string* aError = nullptr);

// Equal size, channels and bytes; otherwise names the first differing pixel
// with both values and counts the differing pixels.
testing::AssertionResult ImagesEqual(const Image& aExpected,
                                     const Image& aActual);

// With TEMPIX_UPDATE_GOLDEN set writes aActual to aPath; otherwise compares
// it with the PNG there.
testing::AssertionResult MatchesGolden(const Image& aActual,
                                       const std::string& aPath);

} // namespace pngimage
