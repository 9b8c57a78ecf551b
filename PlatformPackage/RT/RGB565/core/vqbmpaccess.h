// Bitmap resource access, private to the engine: validates the constant
// bitmap records, reports their metrics, and either hands out the address of
// raw frame pixels or expands a compressed frame into a locked surface area.
// A handle is the resource record's address.
#pragma once

#include "vqextbmp_RGB565.h"
#include "vqgfxpixel.h"
#include "vqtypes.h"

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
