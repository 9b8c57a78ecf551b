// What the panel shows: the buffer the LCD controller scans out.
#include <string.h>

#include "sim_internal.h"
#include "soc_elcdif.h"

namespace sim {

uint32_t LcdScanOutAddress() {
  return soc::ElcdifScanOutAddress();
}

bool LcdFrame(uint16_t* aPixels) {
  const uint32_t bytes = LcdWidth * LcdHeight * 2;
  const uint32_t address = soc::ElcdifScanOutAddress();
  if (!address || !internal::InSdram(address, bytes)) {
    memset(aPixels, 0, bytes);
    return false;
  }
  memcpy(aPixels, reinterpret_cast<const void*>(uintptr_t(address)), bytes);
  return true;
}

uint64_t LcdFrameCount() {
  return soc::ElcdifFrameCount();
}

} // namespace sim
