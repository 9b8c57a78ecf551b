/*
 * Carries test pictures between raw pixel memory, PNG files and gtest results, with an Image of
 * tightly packed 8-bit channels as the common form. FromPixels and ToPixels convert from and to
 * the pixel formats, while WritePng and ReadPng store and load an Image and put the reason for a
 * failure in the caller's string. MatchesGolden joins the parts: it loads the stored picture and
 * leaves the verdict to ImagesEqual, or writes the actual picture when an update is asked for.
 */
#include "png_image.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace pngimage {

int BytesPerPixel(PixelFormat aFormat) {
  switch (aFormat) {
  case PixelFormat::RGB565:
    return 2;
  case PixelFormat::Native:
    return 4;
  case PixelFormat::Alpha8:
    return 1;
  }
  return 0;
}

// RGB565 has three channels here although a pixel takes two bytes, because each colour is widened
// to a byte of its own.
int ChannelsOf(PixelFormat aFormat) {
  switch (aFormat) {
  case PixelFormat::RGB565:
    return 3;
  case PixelFormat::Native:
    return 4;
  case PixelFormat::Alpha8:
    return 1;
  }
  return 0;
}

// The top bits are repeated at the bottom so that the range is filled: 0 stays 0, 16 becomes 128 +
// 4 = 132 and 31 becomes 255.
static uint8_t Widen5(uint32_t aValue) {
  return (uint8_t)(aValue << 3 | aValue >> 2);
}

// As Widen5, for six bits: 32 becomes 128 + 2 = 130 and 63 becomes 255.
static uint8_t Widen6(uint32_t aValue) {
  return (uint8_t)(aValue << 2 | aValue >> 4);
}

// aPitch is the distance between rows in bytes, not pixels, so padding at the end of a row is
// skipped. The result has no padding.
Image FromPixels(const void* aPixels, int aPitch, int aWidth, int aHeight,
                 PixelFormat aFormat) {
  Image image{aWidth, aHeight, ChannelsOf(aFormat), {}};
  image.Data.reserve((size_t)aWidth * aHeight * image.Channels);
  for (int y = 0; y < aHeight; y++) {
    const uint8_t* row = (const uint8_t*)aPixels + (ptrdiff_t)y * aPitch;
    for (int x = 0; x < aWidth; x++) {
      if (aFormat == PixelFormat::Alpha8) {
        image.Data.push_back(row[x]);
      } else if (aFormat == PixelFormat::RGB565) {
        uint16_t p;
        // Copied rather than read through a cast pointer, since nothing here ensures that a row is
        // aligned for the pixel's type.
        std::memcpy(&p, row + 2 * x, 2);
        image.Data.push_back(Widen5(p >> 11));
        image.Data.push_back(Widen6(p >> 5 & 63));
        image.Data.push_back(Widen5(p & 31));
      } else {
        uint32_t p;
        std::memcpy(&p, row + 4 * x, 4);
        // The word holds alpha in its top byte, then red, green and blue; the image wants red
        // first and alpha last. 0x80FF0000 becomes FF 00 00 80.
        image.Data.push_back((uint8_t)(p >> 16)); // red
        image.Data.push_back((uint8_t)(p >> 8));
        image.Data.push_back((uint8_t)p);
        image.Data.push_back((uint8_t)(p >> 24));
      }
    }
  }
  return image;
}

// The pixels come out without padding between rows, low byte first. An image whose channel count
// does not fit the format gives an empty vector.
std::vector<uint8_t> ToPixels(const Image& aImage, PixelFormat aFormat) {
  std::vector<uint8_t> pixels;
  if (aImage.Channels != ChannelsOf(aFormat))
    return pixels;
  for (size_t i = 0; i < aImage.Data.size(); i += aImage.Channels) {
    const uint8_t* c = aImage.Data.data() + i;
    if (aFormat == PixelFormat::Alpha8) {
      pixels.push_back(c[0]);
    } else if (aFormat == PixelFormat::RGB565) {
      // Dropping the low bits undoes the widening exactly: the 132 made from 16 gives 132 >> 3 =
      // 16 again.
      uint16_t p = (uint16_t)((c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3);
      pixels.push_back((uint8_t)p);
      pixels.push_back((uint8_t)(p >> 8));
    } else {
      uint32_t p = (uint32_t)c[3] << 24 | (uint32_t)c[0] << 16 |
                   (uint32_t)c[1] << 8 | c[2];
      for (int k = 0; k < 4; k++)
        pixels.push_back((uint8_t)(p >> (8 * k)));
    }
  }
  return pixels;
}

// Returns false in every case, so that callers can report and leave in one statement; aError may
// be null.
static bool Fail(std::string* aError, const std::string& aMessage) {
  if (aError)
    *aError = aMessage;
  return false;
}

struct FileCloser {
  void operator()(FILE* aFile) const { std::fclose(aFile); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// A count with no colour type here, such as two, gives -1, which WritePng refuses.
static int ColorTypeOf(int aChannels) {
  switch (aChannels) {
  case 1:
    return PNG_COLOR_TYPE_GRAY;
  case 3:
    return PNG_COLOR_TYPE_RGB;
  case 4:
    return PNG_COLOR_TYPE_RGBA;
  }
  return -1;
}

bool WritePng(const std::string& aPath, const Image& aImage,
              std::string* aError) {
  int colorType = ColorTypeOf(aImage.Channels);
  // The size must match exactly, because the rows are later handed to libpng as bare pointers with
  // no length.
  if (colorType < 0 || aImage.Width <= 0 || aImage.Height <= 0 ||
      aImage.Data.size() !=
          (size_t)aImage.Width * aImage.Height * aImage.Channels)
    return Fail(aError, "cannot write an empty or inconsistent image");
  File file(std::fopen(aPath.c_str(), "wb"));
  if (!file)
    return Fail(aError, "cannot create " + aPath);
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info stands for either creation having failed, so one check covers both.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return Fail(aError, "out of memory for " + aPath);
  }
  // libpng reports an error by jumping back here, where setjmp then returns nonzero. It must be
  // set before the calls below, which can fail.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Fail(aError, "cannot write " + aPath);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, aImage.Width, aImage.Height, 8, colorType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < aImage.Height; y++)
    png_write_row(png, aImage.At(0, y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// aImage is assigned only after the whole file has been read, so a failure leaves the caller's
// image as it was.
bool ReadPng(const std::string& aPath, Image* aImage, std::string* aError) {
  File file(std::fopen(aPath.c_str(), "rb"));
  if (!file)
    return Fail(aError, "cannot open " + aPath);
  uint8_t signature[8];
  if (std::fread(signature, 1, 8, file.get()) != 8 ||
      png_sig_cmp(signature, 0, 8))
    return Fail(aError, aPath + " is not a PNG file");
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Fail(aError, "out of memory for " + aPath);
  }
  Image image;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fail(aError, "cannot read " + aPath);
  }
  png_init_io(png, file.get());
  // The signature check has already consumed these eight bytes; libpng must be told, or it would
  // look for them again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  // Palettes and gray of fewer than eight bits are expanded, transparency becomes an alpha
  // channel, and 16-bit samples are cut to eight.
  png_set_expand(png);
  png_set_strip_16(png);
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  // From here on libpng describes the converted rows, so the channel count below is that of the
  // output and not of the file.
  png_read_update_info(png, info);
  image.Width = (int)png_get_image_width(png, info);
  image.Height = (int)png_get_image_height(png, info);
  image.Channels = png_get_channels(png, info);
  image.Data.resize((size_t)image.Width * image.Height * image.Channels);
  // The row pointers lead into Data, which therefore has its full size already and must not be
  // resized until the read is done.
  std::vector<png_bytep> rows(image.Height);
  for (int y = 0; y < image.Height; y++)
    rows[y] = image.Data.data() + (size_t)y * image.Width * image.Channels;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  *aImage = std::move(image);
  return true;
}

// Gives for example "(r=255 g=0 b=0)", or "(v=128)" for one channel. The cast to int makes the
// stream print numbers instead of characters.
static std::string PixelText(const Image& aImage, int aX, int aY) {
  static const char* const names[] = {"r", "g", "b", "a"};
  std::ostringstream text;
  const uint8_t* p = aImage.At(aX, aY);
  text << "(";
  for (int c = 0; c < aImage.Channels; c++)
    text << (c ? " " : "") << (aImage.Channels == 1 ? "v" : names[c]) << "="
         << (int)p[c];
  text << ")";
  return text.str();
}

// Compares exactly, without tolerance. Sizes and channels are checked first, so that one position
// is valid in both images.
testing::AssertionResult ImagesEqual(const Image& aExpected,
                                     const Image& aActual) {
  if (aExpected.Width != aActual.Width || aExpected.Height != aActual.Height ||
      aExpected.Channels != aActual.Channels)
    return testing::AssertionFailure()
           << "expected " << aExpected.Width << " x " << aExpected.Height
           << " with " << aExpected.Channels << " channels, got "
           << aActual.Width << " x " << aActual.Height << " with "
           << aActual.Channels;
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < aActual.Height; y++)
    for (int x = 0; x < aActual.Width; x++)
      if (std::memcmp(aExpected.At(x, y), aActual.At(x, y),
                      aActual.Channels) != 0) {
        // The old count is zero only at the first difference, so the position kept is the topmost
        // one, and the leftmost in its row.
        if (!differing++)
          firstX = x, firstY = y;
      }
  if (!differing)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << differing << " of " << (long)aActual.Width * aActual.Height
         << " pixels differ; the first at (" << firstX << ", " << firstY
         << "): expected " << PixelText(aExpected, firstX, firstY) << ", got "
         << PixelText(aActual, firstX, firstY);
}

testing::AssertionResult MatchesGolden(const Image& aActual,
                                       const std::string& aPath) {
  std::string error;
  // Only the variable's presence counts, so even an empty value or "0" overwrites the golden
  // picture, and the check then succeeds without comparing.
  if (std::getenv("TEMPIX_UPDATE_GOLDEN")) {
    if (!WritePng(aPath, aActual, &error))
      return testing::AssertionFailure() << error;
    return testing::AssertionSuccess();
  }
  Image golden;
  if (!ReadPng(aPath, &golden, &error))
    return testing::AssertionFailure()
           << error << " (make golden regenerates it)";
  testing::AssertionResult equal = ImagesEqual(golden, aActual);
  if (!equal)
    return testing::AssertionFailure()
           << aPath << ": " << equal.message() << " (make golden regenerates it)";
  return equal;
}

} // namespace pngimage
