// Bitmaps from PNG pictures: frames stacked from top to bottom, each the
// bitmap's size.
#pragma once

#include <vector>

#include "bitmap_encoder.h"
#include "description.h"

namespace rescomp {

// RGB565 takes the colours (rounded to the nearest 565 value), ALPHA8 the
// alpha channel (the grey value of a picture without one), RGBA8888 both.
// Throws InputError naming the line for an unreadable picture or one whose
// size does not fit the frames.
std::vector<encoders::BitmapFrame> ReadPictureFrames(const BitmapDef& aBitmap);

} // namespace rescomp
