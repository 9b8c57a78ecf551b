/*
 * Decodes a PNG with libpng's simplified interface and cuts it into frames of the bitmap's pixel
 * format. The header alone settles the size and the frame count, and the pixels are decoded once
 * these fit the description. Everything is read as 8-bit RGBA and then packed pixel by pixel,
 * after which each frame gets its opaque rectangle.
 */
#include "png_input.h"

#include <png.h>

#include <cstring>

namespace rescomp {

std::vector<encoders::BitmapFrame> ReadPictureFrames(const BitmapDef& aBitmap) {
  // The decoder's state is freed on every way out.
  struct Picture {
    png_image image;
    Picture() {
      std::memset(&image, 0, sizeof image);
      image.version = PNG_IMAGE_VERSION;
    }
    ~Picture() { png_image_free(&image); }
  } picture;
  png_image& image = picture.image;
  if (!png_image_begin_read_from_file(&image, aBitmap.Png.c_str()))
    throw InputError(aBitmap.At, "'" + aBitmap.Png + "' is not a PNG picture");
  // The size the header declares is checked before anything is decoded.
  const int width = (int)image.width, height = (int)image.height;
  // The width must match exactly and the height be a multiple of the frame's: a 20x30 picture for
  // a 20x10 bitmap gives three frames.
  if (image.width != (png_uint_32)aBitmap.Width || image.height % aBitmap.Height != 0)
    throw InputError(aBitmap.At, "'" + aBitmap.Png + "' is " + std::to_string(image.width) +
                                     "x" + std::to_string(image.height) + ", not frames of " +
                                     std::to_string(aBitmap.Width) + "x" +
                                     std::to_string(aBitmap.Height));
  const int count = height / aBitmap.Height;
  // The count is compared only when the description states one; otherwise the picture decides.
  if (aBitmap.Params.count("frames") && count != aBitmap.Frames)
    throw InputError(aBitmap.At, "'" + aBitmap.Png + "' holds " + std::to_string(count) +
                                     " frames, not " + std::to_string(aBitmap.Frames));
  CheckBitmapSize(aBitmap, count);
  // Read before the next line replaces the format with one that always has the alpha flag.
  const bool hasAlpha = image.format & PNG_FORMAT_FLAG_ALPHA;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
    throw InputError(aBitmap.At, "cannot read '" + aBitmap.Png + "'");
  encoders::BitmapFormat format =
      aBitmap.PixelFormat == Format::RGB565   ? encoders::BitmapFormat::RGB565
      : aBitmap.PixelFormat == Format::Alpha8 ? encoders::BitmapFormat::Alpha8
                                              : encoders::BitmapFormat::RGBA8888;
  std::vector<encoders::BitmapFrame> frames(count);
  for (int f = 0; f < count; f++) {
    std::vector<uint32_t>& pixels = frames[f].Pixels;
    for (int i = 0; i < width * aBitmap.Height; i++) {
      // Frames follow one another in memory because they are stacked and each is as wide as the
      // picture.
      const uint8_t* p = rgba.data() + ((size_t)f * width * aBitmap.Height + i) * 4;
      uint32_t r = p[0], g = p[1], b = p[2], a = p[3];
      // Adding 127 before dividing by 255 rounds to nearest: red 128 gives 4095 / 255 = 16 of 31.
      if (format == encoders::BitmapFormat::RGB565)
        pixels.push_back((r * 31 + 127) / 255 << 11 | (g * 63 + 127) / 255 << 5 |
                         (b * 31 + 127) / 255);
      else if (format == encoders::BitmapFormat::Alpha8)
        pixels.push_back(hasAlpha ? a : (r * 77 + g * 150 + b * 29 + 128) >> 8);
      else
        pixels.push_back(a << 24 | r << 16 | g << 8 | b);
    }
    frames[f].Opaque =
        encoders::FullyOpaqueRect(format, aBitmap.Width, aBitmap.Height, pixels);
  }
  return frames;
}

} // namespace rescomp
