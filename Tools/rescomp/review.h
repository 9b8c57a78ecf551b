// Pictures for reviewing the resources: a contact sheet of every bitmap
// frame and a specimen of every font, drawn from what went into the
// records (glyphs at the font's coverage levels).
#pragma once

#include <string>

#include "compiler.h"
#include "output.h"

namespace rescomp {

// contact_sheet.png and one <font>.png in aFolder, as PNG bytes; aSheetAt
// names the contact sheet in messages.
std::vector<StagedFile> ReviewPictures(const Compiled& aCompiled, const std::string& aFolder,
                                       const Location& aSheetAt);

} // namespace rescomp
