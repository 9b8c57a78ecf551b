// The C++ text of the generated resources: constant records only, in the
// layouts the firmware reads, each with a default-language variant.
#pragma once

#include <string>

#include "bitmap_encoder.h"
#include "description.h"
#include "font_encoder.h"
#include "string_table.h"

namespace rescomp {

// File names: one header per unit, one source per bitmap and font, one
// string table per unit.
std::string HeaderName(const std::string& aUnit);
std::string StringsName(const std::string& aUnit);

std::string EmitHeader(const Description& aAll, const std::string& aUnit);
std::string EmitBitmap(const Description& aAll, const BitmapDef& aBitmap,
                       const encoders::BitmapData& aData);
std::string EmitFont(const Description& aAll, const FontDef& aFont,
                     const encoders::FontData& aData);
std::string EmitStrings(const Description& aAll, const std::string& aUnit,
                        const StringTable& aTable);

} // namespace rescomp
