// Glyphs of a font description drawn from a TrueType file: hinted outlines
// rasterised to 8-bit coverage, which the font encoder quantises.
#pragma once

#include "description.h"
#include "font_encoder.h"

namespace rescomp {

// Every glyph of the font with its unquantised coverage, and its kerning
// pairs when the line asks for them; the default character takes the
// font's missing-glyph shape. Throws InputError naming the font's line for
// an unreadable file, a missing character or kerning beyond a byte.
encoders::FontSource RenderFont(const FontDef& aFont);

} // namespace rescomp
