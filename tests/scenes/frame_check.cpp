// tempix_frame_check FRAME.bmp GOLDEN.png
//
// Compares a frame that an image on the emulated board wrote (the panel's
// RGB565 pixels behind a bit-field BMP header, rows top-down) with a golden
// picture, pixel for pixel. Exit status 0 when they are equal, 1 when they
// differ (the first difference is named), 2 when a file cannot be read.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png_image.h"

namespace {

constexpr size_t HeaderBytes = 66;

uint32_t Word(const std::vector<uint8_t>& aBytes, size_t aAt) {
  return aBytes[aAt] | aBytes[aAt + 1] << 8 | aBytes[aAt + 2] << 16 |
         uint32_t(aBytes[aAt + 3]) << 24;
}

uint16_t Half(const std::vector<uint8_t>& aBytes, size_t aAt) {
  return uint16_t(aBytes[aAt] | aBytes[aAt + 1] << 8);
}

// Only the layout the board writes: 16 bits with the RGB565 masks, rows
// top-down and packed.
bool ReadFrame(const std::string& aPath, pngimage::Image* aImage,
               std::string* aError) {
  std::ifstream file(aPath, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                   std::istreambuf_iterator<char>()};
  if (!file.eof() && !file) {
    *aError = aPath + ": cannot be read";
    return false;
  }
  if (bytes.size() < HeaderBytes || bytes[0] != 'B' || bytes[1] != 'M' ||
      Word(bytes, 10) != HeaderBytes || Half(bytes, 28) != 16 ||
      Word(bytes, 30) != 3 || Word(bytes, 54) != 0xF800 ||
      Word(bytes, 58) != 0x07E0 || Word(bytes, 62) != 0x001F) {
    *aError = aPath + ": not an RGB565 frame";
    return false;
  }
  const int width = int(Word(bytes, 18));
  const int height = -int(Word(bytes, 22));
  if (width <= 0 || height <= 0 ||
      bytes.size() != HeaderBytes + size_t(width) * height * 2) {
    *aError = aPath + ": its size does not match its header";
    return false;
  }
  *aImage = pngimage::FromPixels(bytes.data() + HeaderBytes, width * 2, width,
                                 height, pngimage::PixelFormat::RGB565);
  return true;
}

} // namespace

int main(int aArgc, char** aArgv) {
  if (aArgc != 3) {
    std::fprintf(stderr, "usage: %s FRAME.bmp GOLDEN.png\n", aArgv[0]);
    return 2;
  }
  pngimage::Image frame, golden;
  std::string error;
  if (!ReadFrame(aArgv[1], &frame, &error) ||
      !pngimage::ReadPng(aArgv[2], &golden, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  const testing::AssertionResult equal = pngimage::ImagesEqual(golden, frame);
  if (equal) return 0;
  std::printf("%s differs from %s: %s\n", aArgv[1], aArgv[2], equal.message());
  return 1;
}
