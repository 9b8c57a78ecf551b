// The description of all compiled-in resources: one resource a line,
// grouped into units (one header and one string table per unit). Every
// mistake is reported as "file:line: what is wrong".
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace rescomp {

struct Location {
  std::string File;
  int Line = 0;
  std::string Text() const {
    return Line ? File + ":" + std::to_string(Line) : File;
  }
};

// A fault of the input, with the place it comes from.
class InputError : public std::runtime_error {
public:
  InputError(const Location& aAt, const std::string& aWhat)
      : std::runtime_error(aAt.Text() + ": " + aWhat) {}
};

struct StringDef {
  std::string Name, Unit;
  std::u16string Text;
  Location At;
};

struct FontDef {
  std::string Name, Unit;
  std::string File; // as resolved
  int PixelWidth = 0, PixelHeight = 0; // the em square in pixels
  int Ascent = 0, Descent = 0, Leading = 0;
  int Colors = 16;
  uint16_t DefChar = 0; // drawn from the font's missing-glyph shape
  std::vector<uint16_t> Chars; // ascending, without DefChar
  int DigitAdvance = 0; // 0: the font's own advances
  bool Kerning = false; // the font's kerning pairs among Chars
  Location At;
};

enum class Format { RGB565, Alpha8, RGBA8888 };

struct BitmapDef {
  std::string Name, Unit;
  Format PixelFormat = Format::RGB565;
  int Width = 0, Height = 0;
  std::string Art;  // white, background, preview, icons; empty for a PNG
  std::string Png;  // as resolved
  std::map<std::string, std::string> Params; // the art's parameters
  int Frames = 1;
  Location At;

  // A parameter of the art; throws InputError naming the line when absent.
  const std::string& Param(const std::string& aKey) const;
};

struct Description {
  std::string File;
  std::vector<std::string> Units; // in order of appearance
  std::vector<Location> UnitAt;   // the line of each
  std::vector<StringDef> Strings;
  std::vector<FontDef> Fonts;
  std::vector<BitmapDef> Bitmaps;

  const BitmapDef* FindBitmap(const std::string& aName) const;
};

// What one bitmap may take, uncompressed: far more than any screen of the
// board shows, far less than would take the tool minutes and gigabytes.
constexpr size_t MaxBitmapBytes = size_t(16) << 20;
constexpr int MaxFrames = 1024;
constexpr size_t MaxDescriptionBytes = size_t(1) << 20;

// A whole number: decimal (a minus allowed, no leading zero) or 0x and
// hexadecimal digits, from aMin to aMax; throws InputError naming aWhat.
int ParseNumber(const std::string& aText, const Location& aAt, const std::string& aWhat,
                int aMin, int aMax);

// Throws InputError when aFrames frames of the bitmap's size and format are
// more than MaxBitmapBytes or MaxFrames.
void CheckBitmapSize(const BitmapDef& aBitmap, int aFrames);

// Reads and checks a description (at most 1 MiB, with at least one
// resource); paths in it are relative to its folder.
Description ReadDescription(const std::string& aPath);
// The same from text, for tests; aFile names it in messages and anchors
// relative paths.
Description ParseDescription(const std::string& aText, const std::string& aFile);

} // namespace rescomp
