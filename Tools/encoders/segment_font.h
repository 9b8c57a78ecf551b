// A font the tools draw themselves: digits, colon and minus of rounded
// seven-segment strokes, anti-aliased by supersampling. Tests and benchmarks
// use it where a real typeface would only add a dependency.
#pragma once

#include "font_encoder.h"

namespace encoders {

// Glyphs for '0'..'9', ':', '-' and an empty ' ', aHeight pixels tall
// (the advance is about three quarters of it).
FontSource SegmentFont(int aNoOfColors, int aHeight);

} // namespace encoders
