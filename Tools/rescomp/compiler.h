// The whole run: description in, generated sources (and, on request, the
// review pictures) out.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "bitmap_encoder.h"
#include "description.h"
#include "font_encoder.h"

namespace rescomp {

struct OutputFile {
  std::string Name; // within the output folder
  std::string Text;
  Location At; // the line it comes from
};

// Flash a resource takes: its records and arrays, against its pixels (or
// characters) uncompressed.
struct ResourceSize {
  std::string Name;
  size_t Raw = 0, Stored = 0;
};

struct Compiled {
  std::vector<OutputFile> Files;
  std::vector<ResourceSize> Sizes;
  // What went into the records, for the review pictures.
  std::vector<std::pair<const BitmapDef*, encoders::BitmapSource>> Bitmaps;
  std::vector<std::pair<const FontDef*, encoders::FontSource>> Fonts;
};

// The frames a bitmap line stands for: drawn art or a PNG picture.
encoders::BitmapSource BitmapSourceOf(const BitmapDef& aBitmap, const Description& aAll);

// Throws InputError for faults of the input.
Compiled Compile(const Description& aAll);

// The command line: DESCRIPTION --out FOLDER [--review FOLDER]. Writes the
// sources and pictures together (all or none; unchanged files untouched),
// prints the sizes and how many files changed, and names generated files
// in FOLDER the run no longer makes. Returns the exit status; faults give
// one line on aErr and status 1, bad usage 2.
int Run(const std::vector<std::string>& aArgs, std::ostream& aOut, std::ostream& aErr);

} // namespace rescomp
