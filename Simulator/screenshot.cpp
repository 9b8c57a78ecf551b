/*
 * Takes the frame the simulated LCD is scanning out, widens it to 8-bit RGB and encodes it as a
 * PNG through libpng. A failed write comes back as false with a finished message, and it is left
 * to the caller to print it. The two path helpers serve recording, the window's saved pictures and
 * the check of output files before a run.
 */
#include "screenshot.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "shown.h"
#include "sim_soc.h"

// Full scale maps to full scale: a 5-bit 31 becomes 248 | 7 = 255 and a 6-bit 63 becomes 252 | 3 =
// 255. A middle value such as red 16 becomes 128 | 4 = 132.
std::vector<uint8_t> PanelToRgb(const uint16_t* aPixels, int aWidth,
                                int aHeight) {
  std::vector<uint8_t> rgb;
  rgb.reserve(size_t(aWidth) * aHeight * 3);
  for (int i = 0; i < aWidth * aHeight; i++) {
    const uint32_t p = aPixels[i];
    const uint32_t r = p >> 11, g = p >> 5 & 63, b = p & 31;
    rgb.push_back(uint8_t(r << 3 | r >> 2));
    rgb.push_back(uint8_t(g << 2 | g >> 4));
    rgb.push_back(uint8_t(b << 3 | b >> 2));
  }
  return rgb;
}

// The caller names the file and the reason (errno); libpng's own message
// would only repeat it.
static void QuietError(png_structp aPng, png_const_charp) {
  // libpng requires that an error handler does not return; this jumps back to the setjmp in
  // WritePng.
  png_longjmp(aPng, 1);
}

static bool WritePng(const std::string& aFile, const std::vector<uint8_t>& aRgb,
                     int aWidth, int aHeight) {
  struct Closer {
    void operator()(FILE* aFile) const { std::fclose(aFile); }
  };
  // Declared ahead of the setjmp, so the jump does not skip its destructor and the file is closed
  // on each return.
  std::unique_ptr<FILE, Closer> file(std::fopen(aFile.c_str(), "wb"));
  if (!file)
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                            QuietError, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failures, as a null png leaves info null too.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, aWidth, aHeight, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < aHeight; y++)
    png_write_row(png, aRgb.data() + size_t(y) * aWidth * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Rows may still sit in the stdio buffer; flushing here lets a full disk count as a failure.
  return std::fflush(file.get()) == 0;
}

bool WriteScreenshot(const std::string& aFile, std::string* aError) {
  std::vector<uint16_t> pixels(sim::LcdWidth * sim::LcdHeight);
  sim::LcdFrame(pixels.data());
  const std::vector<uint8_t> rgb =
      PanelToRgb(pixels.data(), sim::LcdWidth, sim::LcdHeight);
  // Cleared so that a failure that sets no errno is not explained by an older one.
  errno = 0;
  if (WritePng(aFile, rgb, sim::LcdWidth, sim::LcdHeight))
    return true;
  const int error = errno;
  if (aError)
    *aError = Shown(aFile) + ": cannot write the screenshot" +
              (error ? std::string(" (") + std::strerror(error) + ")" : "");
  return false;
}

std::string FrameFileName(const std::string& aPattern, int aNumber) {
  // The first call only measures. "f%03d.png" with 7 needs 8 characters, so 9 bytes are reserved
  // for the final NUL and the name is then trimmed to 8.
  const int size = std::snprintf(nullptr, 0, aPattern.c_str(), aNumber);
  std::string name(size_t(size) + 1, '\0');
  std::snprintf(name.data(), name.size(), aPattern.c_str(), aNumber);
  name.resize(size_t(size));
  return name;
}

bool FolderExists(const std::string& aFile) {
  const size_t slash = aFile.rfind('/');
  // "a.png" gives ".", "out/a.png" gives "out", and "/a.png" gives "/" rather than an empty name.
  const std::string folder =
      slash == std::string::npos ? "." : aFile.substr(0, slash ? slash : 1);
  struct stat info;
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
