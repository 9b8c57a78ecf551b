// Pixel formats, packed colours and the memory descriptor of a locked area:
// what the engine's records and its callers share with the pixel driver.
#pragma once

#include "vqtypes.h"

// Surface formats; the screen is RGB565, NATIVE 32-bit with alpha in the top
// byte, not premultiplied.
#define VQ_PIXEL_FORMAT_SCREEN -1
#define VQ_PIXEL_FORMAT_NATIVE 0
#define VQ_PIXEL_FORMAT_INDEX8 1
#define VQ_PIXEL_FORMAT_ALPHA8 2
#define VQ_PIXEL_FORMAT_RGB565 3

// A locked area. Pixel1 points at the first pixel; the second plane is
// unused by this driver (null and 0). Clut only for INDEX8.
struct XSurfaceMemory {
  void* Pixel1;
  XInt32 Pitch1X;
  XInt32 Pitch1Y;
  void* Pixel2;
  XInt32 Pitch2X;
  XInt32 Pitch2Y;
  XUInt32* Clut;
};
static_assert(sizeof(XSurfaceMemory) == 28);

// Packed colour of drawing: red bits 0..7, green 8..15, blue 16..23, alpha
// 24..31.
inline constexpr XUInt32 VqPackColor(XUInt32 aRed, XUInt32 aGreen,
                                     XUInt32 aBlue, XUInt32 aAlpha) {
  return aRed | aGreen << 8 | aBlue << 16 | aAlpha << 24;
}

// A NATIVE word 0xAARRGGBB, as stored in a CLUT.
inline constexpr XUInt32 VqPackClutEntry(XUInt32 aRed, XUInt32 aGreen,
                                         XUInt32 aBlue, XUInt32 aAlpha) {
  return aBlue | aGreen << 8 | aRed << 16 | aAlpha << 24;
}
