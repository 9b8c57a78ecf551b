// Bitmaps the tool draws itself from the parameters of their description
// line: solid masks, desk-clock backgrounds and their previews, icons. Only
// exact arithmetic (+, -, *, /, sqrt) and integer hashing go into a pixel,
// so every host draws the very same bytes.
#pragma once

#include <vector>

#include "bitmap_encoder.h"
#include "description.h"

namespace rescomp {

// The frames of a bitmap with art=..., pixels in the encoders' loaded
// layout. Throws InputError naming the line for bad parameters.
std::vector<encoders::BitmapFrame> DrawArt(const BitmapDef& aBitmap,
                                           const Description& aAll);

// Colour channels 0..255 before quantisation.
struct Rgb {
  double R = 0, G = 0, B = 0;
};

// RGB565 (red in the top bits) of a colour, ordered-dithered at (x, y).
uint32_t DitherRgb565(const Rgb& aColor, int aX, int aY);

} // namespace rescomp
