// Bitmap resources as the generated code writes them: constant records of
// frames, pixels and colour tables, read by the engine's resource access.
#pragma once

#include <stddef.h>

#include "vqtypes.h"

#define VQ_MAGIC_NO_BITMAP 0x626D7064u
#define VQ_MAGIC_NO_BITMAP_R90 0x626D7065u
#define VQ_MAGIC_NO_BITMAP_R180 0x626D7066u
#define VQ_MAGIC_NO_BITMAP_R270 0x626D7067u

// Byte-order marks at the start of raw pixel data and raw colour tables.
#define VQ_BMP_BYTE_ORDER_MARK32 0x00600210u
#define VQ_BMP_BYTE_ORDER_MARK16 0x005Bu
#define VQ_BMP_MAPPING_END 0xFFFFu

struct XBmpFrameRes {
  XInt32 OpqX; // the frame's fully opaque rectangle, all 0 when none
  XInt32 OpqY;
  XInt32 OpqWidth;
  XInt32 OpqHeight;
  XUInt32 Pixel1; // byte offset of the frame's data from XBmpRes.Pixel1
  XUInt32 Pixel2;
};

struct XBmpRes {
  XUInt32 MagicNo;
  XInt32 Format; // stored format: 1 RGBA8888, 7 RGB565, 11 Index8, 12 Alpha8
  XInt32 FrameWidth;
  XInt32 FrameHeight;
  XInt32 FrameDelay; // 0 unless animated
  XInt32 NoOfFrames;
  const XUInt16* Mapping; // frame sequence ended by 0xFFFF; 0xFFFF alone: in order
  const XBmpFrameRes* Frames;
  const void* Pixel1; // compressed streams or raw pixels
  const void* Pixel2; // equal to Pixel1 or null
  const XUInt32* Clut; // colour table, or a single 0 word
  XInt32 Compressed;
  const char* Name;
};

static_assert(sizeof(XBmpFrameRes) == 24 && offsetof(XBmpFrameRes, Pixel1) == 16);
static_assert(sizeof(XBmpRes) == 52);
static_assert(offsetof(XBmpRes, Mapping) == 24 && offsetof(XBmpRes, Pixel1) == 32 &&
              offsetof(XBmpRes, Clut) == 40 && offsetof(XBmpRes, Name) == 48);
