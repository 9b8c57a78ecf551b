#include "screenshot.h"

#include <stdint.h>

#include "board_sdk.h"
#include "semihosting.h"
#include "soc_elcdif.h"

namespace {

constexpr uint32_t FileHeaderBytes = 14;
constexpr uint32_t InfoHeaderBytes = 40;
constexpr uint32_t MaskBytes = 12;
constexpr uint32_t HeaderBytes = FileHeaderBytes + InfoHeaderBytes + MaskBytes;
constexpr uint32_t BitFields = 3;
constexpr uint32_t PixelsPerMetre = 2835; // 72 dpi

void Put16(uint8_t*& aAt, uint32_t aValue) {
  *aAt++ = static_cast<uint8_t>(aValue);
  *aAt++ = static_cast<uint8_t>(aValue >> 8);
}

void Put32(uint8_t*& aAt, uint32_t aValue) {
  Put16(aAt, aValue);
  Put16(aAt, aValue >> 16);
}

// Rows of 16-bit pixels need no padding when the width is even, as the
// panel's is.
void FillHeader(uint8_t* aHeader, uint32_t aWidth, uint32_t aHeight) {
  const uint32_t pixelBytes = aWidth * aHeight * 2;
  uint8_t* at = aHeader;
  Put16(at, 'B' | 'M' << 8);
  Put32(at, HeaderBytes + pixelBytes);
  Put32(at, 0);
  Put32(at, HeaderBytes);

  Put32(at, InfoHeaderBytes);
  Put32(at, aWidth);
  Put32(at, 0u - aHeight); // negative: the first row is the top one
  Put16(at, 1);            // planes
  Put16(at, 16);           // bits per pixel
  Put32(at, BitFields);
  Put32(at, pixelBytes);
  Put32(at, PixelsPerMetre);
  Put32(at, PixelsPerMetre);
  Put32(at, 0); // colours in a palette
  Put32(at, 0); // important colours

  Put32(at, 0xF800); // red
  Put32(at, 0x07E0); // green
  Put32(at, 0x001F); // blue
}

} // namespace

namespace mps2 {

bool WriteScreenshot(const char* aFile) {
  const uint32_t address = soc::ElcdifScanOutAddress();
  const uint32_t width = LCDIF->config.panelWidth;
  const uint32_t height = LCDIF->config.panelHeight;
  if (!address || width % 2) return false;

  uint8_t header[HeaderBytes];
  FillHeader(header, width, height);
  const int file = HostCreateFile(aFile);
  if (file < 0) return false;
  const bool written =
      HostWriteFile(file, header, sizeof header) &&
      HostWriteFile(file, reinterpret_cast<const void*>(address),
                    width * height * 2);
  return HostCloseFile(file) && written;
}

} // namespace mps2
