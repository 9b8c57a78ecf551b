// Bitmap resource access: validates the constant bitmap records of the
// generated code, reports their metrics, and either hands out the address of
// raw frame pixels or expands a compressed frame into a locked surface area.
// A handle is the resource record's address.
#pragma once

#include <stddef.h>

#include "vqtypes.h"

struct XSurfaceMemory;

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

int VqBmpInit();
void VqBmpDone();

// Stops the system (errors 233 to 238, with the resource's name) for a
// record that is not a bitmap, has an unknown format, is pre-rotated or
// lacks its byte-order mark. A null resource gives 0.
XHandle VqBmpOpen(const XBmpRes* aResource);
void VqBmpClose(XHandle aHandle);

// The format as a surface format (VQ_PIXEL_FORMAT_*), the stored frames,
// the frames of the animation sequence, the frame size and delay.
int VqBmpGetMetrics(XHandle aHandle, XInt32* aFormat, XInt32* aNoOfFrames,
                    XInt32* aNoOfVirtFrames, XInt32* aFrameWidth,
                    XInt32* aFrameHeight, XInt32* aFrameDelay);
// 0 for a bad frame index.
int VqBmpGetFrameMetrics(XHandle aHandle, XInt32 aFrameNo, XInt32* aOpqX,
                         XInt32* aOpqY, XInt32* aOpqWidth, XInt32* aOpqHeight);

// Describes a raw frame where it lies, for a constant surface. 0 for a bad
// index or a compressed bitmap.
int VqBmpGetFrameMemory(XHandle aHandle, XInt32 aFrameNo,
                        XSurfaceMemory* aMemory);
// Expands a compressed frame into a locked area of at least the frame's
// size. 0 for a bad index or a raw bitmap.
int VqBmpLoadFrame(XHandle aHandle, XInt32 aFrameNo, XSurfaceMemory* aMemory);
// Fills the 256 entries at aMemory->Clut. 0 unless a compressed Index8
// bitmap.
int VqBmpLoadClut(XHandle aHandle, XSurfaceMemory* aMemory);
// Copies the animation sequence without its end mark; returns its length.
int VqBmpLoadMappingTable(XHandle aHandle, XUInt16* aTable);
