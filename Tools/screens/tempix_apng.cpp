// Joins PNG pictures of one size into an animated PNG:
//   tempix_apng OUT.png FRAME.png:MS [FRAME.png:MS ...]
// each frame shown for MS milliseconds. A fault names the file and ends
// with status 1 (2 for a bad command line); OUT is then not written.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "apng.h"

namespace {

// Rgb holds three bytes a pixel with no padding between rows, so a 2 x 2 picture takes 12.
struct Picture {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;
};

bool ReadPicture(const std::string& aFile, Picture* aPicture) {
  // The decoder's state is freed on every way out.
  struct Decoder {
    png_image image;
    Decoder() {
      // libpng wants the struct zeroed and its version set before the read begins; zeroed, it can
      // also be freed when opening fails.
      std::memset(&image, 0, sizeof image);
      image.version = PNG_IMAGE_VERSION;
    }
    ~Decoder() { png_image_free(&image); }
  } decoder;
  png_image& image = decoder.image;
  if (!png_image_begin_read_from_file(&image, aFile.c_str())) return false;
  // Has libpng convert palette, grey or 16-bit files to 8-bit RGB. Set before the resize, since
  // PNG_IMAGE_SIZE depends on it.
  image.format = PNG_FORMAT_RGB;
  aPicture->Width = int(image.width);
  aPicture->Height = int(image.height);
  aPicture->Rgb.resize(PNG_IMAGE_SIZE(image));
  // Without a background colour, transparent pixels are blended onto the buffer, which resize
  // filled with zeros: black. Stride 0 means packed rows.
  return png_image_finish_read(&image, nullptr, aPicture->Rgb.data(), 0,
                               nullptr) != 0;
}

int Fail(const std::string& aMessage, int aStatus) {
  std::fprintf(stderr, "tempix_apng: %s\n", aMessage.c_str());
  return aStatus;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3)
    return Fail("usage: tempix_apng OUT.png FRAME.png:MS [FRAME.png:MS ...]",
                2);
  std::vector<screens::ApngFrame> frames;
  int width = 0, height = 0;
  for (int i = 2; i < argc; i++) {
    const std::string argument = argv[i];
    // The last colon splits, so "a:b.png:40" gives the file "a:b.png" and 40 ms.
    const size_t colon = argument.rfind(':');
    const std::string delay =
        colon == std::string::npos ? "" : argument.substr(colon + 1);
    // At most five digits keep stoul from throwing and the value, up to 99999, within 32 bits;
    // WriteApng turns down those above 65535. A missing colon also ends here, as an empty delay.
    if (delay.empty() || delay.size() > 5 ||
        delay.find_first_not_of("0123456789") != std::string::npos)
      return Fail("expected FRAME.png:MS, got '" + argument + "'", 2);
    const std::string file = argument.substr(0, colon);
    Picture picture;
    if (!ReadPicture(file, &picture))
      return Fail("'" + file + "' is not a PNG picture", 1);
    if (frames.empty())
      width = picture.Width, height = picture.Height;
    else if (picture.Width != width || picture.Height != height)
      return Fail("'" + file + "' is " + std::to_string(picture.Width) + "x" +
                      std::to_string(picture.Height) + ", the first frame " +
                      std::to_string(width) + "x" + std::to_string(height),
                  1);
    frames.push_back({std::move(picture.Rgb), uint32_t(std::stoul(delay))});
  }
  std::string error;
  const std::vector<uint8_t> bytes =
      screens::WriteApng(width, height, frames, &error);
  // Checked before OUT is opened, as opening would empty an existing file.
  if (bytes.empty()) return Fail(error, 1);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            std::streamsize(bytes.size()));
  // Closing flushes the buffered bytes, so a late write error still shows in the check below.
  out.close();
  if (!out) return Fail(std::string("cannot write '") + argv[1] + "'", 1);
  return 0;
}
