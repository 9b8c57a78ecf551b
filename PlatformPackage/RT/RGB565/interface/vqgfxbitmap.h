// Bitmap frames as the drawing operations, paths and text reach them.
// Private to the engine.
#pragma once

#include "vqgfx.h"

// The frame of a virtual frame number, loading its surface when needed;
// null for no such frame (errors 111 to 122, 318 when it cannot be had).
XBitmapFrame* GetBitmapFrame(XBitmap* aBitmap, XInt32 aFrameNo);
