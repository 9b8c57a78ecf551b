/*
 * Turns the text of a description into checked records of strings, fonts and bitmaps.
 * ReadDescription loads the file and ParseDescription runs one Parser over it: each line is split
 * into words, the first word selects the handler, and the handler appends a record to the result.
 * The handlers share the current unit and the result, so order counts: a unit line must come
 * before its resources. Previews are the exception and are checked after the last line. Faults
 * throw InputError at once, so a caller gets a whole description or none.
 */
#include "description.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace rescomp {
namespace {

struct Line {
  Location At;
  std::vector<std::string> Words; // quoted words keep their quotes
};

// Splits at blanks; "..." is one word (with \" and \\); a word starting
// with # starts a comment.
std::vector<std::string> SplitWords(const std::string& aText,
                                    const Location& aAt) {
  // A quoted word keeps its opening quote as a mark and loses the closing one. The mark lets
  // ParseString tell text from a bare word, and makes IsName refuse a quoted name.
  std::vector<std::string> words;
  size_t i = 0;
  while (i < aText.size()) {
    char c = aText[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      i++;
    } else if (c == '#') {
      // Only a # at the start of a word gets here: in top=#102030 it belongs to the bare word,
      // which runs on to the next blank.
      break;
    } else if (c == '"') {
      std::string word = "\"";
      for (i++;; i++) {
        if (i >= aText.size())
          throw InputError(aAt, "unterminated text");
        // A backslash makes the next character literal, whatever it is, so \n gives a plain n and
        // not a line break.
        if (aText[i] == '\\' && i + 1 < aText.size()) {
          word += aText[++i];
        } else if (aText[i] == '"') {
          // The closing quote ends the word even when no blank follows it.
          i++;
          break;
        } else {
          word += aText[i];
        }
      }
      words.push_back(word);
    } else {
      size_t end = aText.find_first_of(" \t\r", i);
      if (end == std::string::npos)
        end = aText.size();
      words.push_back(aText.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

// Takes UTF-8 of one to three bytes, which covers the 16-bit characters without surrogate pairs.
// The lead byte gives the length and the top bits, and each further byte adds six bits: E2 82 AC
// goes from 2 through 82 to 20AC, the euro sign.
std::u16string Utf16(const std::string& aText, const Location& aAt) {
  std::u16string out;
  for (size_t i = 0; i < aText.size();) {
    unsigned char b = aText[i];
    uint32_t code;
    int length;
    if (b < 0x80) {
      code = b, length = 1;
    } else if ((b & 0xE0) == 0xC0) {
      code = b & 0x1F, length = 2;
    } else if ((b & 0xF0) == 0xE0) {
      code = b & 0x0F, length = 3;
    } else {
      // Four-byte sequences end here, and so do stray continuation bytes.
      throw InputError(aAt, "text outside the 16-bit characters");
    }
    // Tested before the loop below, so that a sequence cut off at the end is not read past the
    // text.
    if (i + length > aText.size())
      throw InputError(aAt, "text is not UTF-8");
    for (int k = 1; k < length; k++) {
      unsigned char next = aText[i + k];
      if ((next & 0xC0) != 0x80)
        throw InputError(aAt, "text is not UTF-8");
      code = code << 6 | (next & 0x3F);
    }
    // Indexed by length: the least code that needs so many bytes. C1 81 would spell 41 in two
    // bytes and is refused, as are the surrogates D800..DFFF.
    static const uint32_t smallest[] = {0, 0, 0x80, 0x800};
    if (code < smallest[length] || (code >= 0xD800 && code < 0xE000))
      throw InputError(aAt, "text is not UTF-8");
    if (code == 0)
      throw InputError(aAt, "text holds a zero character");
    out += (char16_t)code;
    i += length;
  }
  return out;
}

// The casts to unsigned char are needed, as the character tests are undefined for negative values,
// which a char above 7F can have.
bool IsName(const std::string& aWord) {
  if (aWord.empty() || !(std::isalpha((unsigned char)aWord[0]) || aWord[0] == '_'))
    return false;
  for (char c : aWord)
    if (!std::isalnum((unsigned char)c) && c != '_')
      return false;
  return true;
}

bool YesOrNo(const std::string& aText, const Location& aAt, const std::string& aWhat) {
  if (aText != "yes" && aText != "no")
    throw InputError(aAt, "bad " + aWhat + " '" + aText + "' (yes or no)");
  return aText == "yes";
}

// WxH, both 1..aMax.
void Size(const std::string& aText, const Location& aAt, int aMax, int* aWidth,
          int* aHeight) {
  // The first x parts the two numbers; a second one fails the digit test below.
  size_t x = aText.find('x');
  auto bad = [&] { return InputError(aAt, "bad size '" + aText + "'"); };
  if (x == std::string::npos || x == 0 || x + 1 == aText.size())
    throw bad();
  for (size_t i = 0; i < aText.size(); i++)
    if (i != x && !std::isdigit((unsigned char)aText[i]))
      throw bad();
  // Five digits at most keep stoi from overflowing, so larger numbers are left to the range test
  // that follows.
  if (x > 5 || aText.size() - x - 1 > 5)
    throw bad();
  *aWidth = std::stoi(aText.substr(0, x));
  *aHeight = std::stoi(aText.substr(x + 1));
  if (*aWidth < 1 || *aHeight < 1 || *aWidth > aMax || *aHeight > aMax)
    throw InputError(aAt, "bad size '" + aText + "' (1 to " +
                              std::to_string(aMax) + " each)");
}

// Parses one description. Construct it with the file name, call Parse once, then Result once,
// since Result moves the records out. The folder of the file name is where relative paths start.
class Parser {
public:
  Parser(const std::string& aFile) : folder(std::filesystem::path(aFile).parent_path()) {
    result.File = aFile;
  }

  void Parse(const std::string& aText) {
    std::istringstream in(aText);
    std::string text;
    Location at{result.File, 0};
    while (std::getline(in, text)) {
      at.Line++;
      std::vector<std::string> words = SplitWords(text, at);
      if (!words.empty())
        ParseLine(words, at);
    }
    // Only now are all bitmaps known, so a preview may name a background that is described further
    // down.
    for (const BitmapDef& b : result.Bitmaps)
      if (b.Art == "preview")
        CheckPreview(b);
  }

  Description Result() { return std::move(result); }

private:
  void ParseLine(const std::vector<std::string>& aWords, const Location& aAt) {
    const std::string& keyword = aWords[0];
    if (keyword == "unit") {
      if (aWords.size() != 2 || !IsName(aWords[1]))
        throw InputError(aAt, "expected: unit NAME");
      unit = aWords[1];
      for (const std::string& u : result.Units)
        if (u == unit)
          throw InputError(aAt, "unit " + unit + " appears twice");
      result.Units.push_back(unit);
      result.UnitAt.push_back(aAt);
      return;
    }
    if (keyword != "string" && keyword != "font" && keyword != "bitmap")
      throw InputError(aAt, "unknown keyword '" + keyword + "'");
    // unit is empty only until the first unit line, as IsName refuses an empty name.
    if (unit.empty())
      throw InputError(aAt, "a resource before the first unit line");
    if (aWords.size() < 3 || !IsName(aWords[1]))
      throw InputError(aAt, "expected: " + keyword + " NAME ...");
    // One set serves strings, fonts and bitmaps of all units, so a name is unique in the whole
    // description and FindBitmap needs no unit to look one up.
    if (!names.insert(aWords[1]).second)
      throw InputError(aAt, "the name " + aWords[1] + " is used twice");
    if (keyword == "string")
      ParseString(aWords, aAt);
    else if (keyword == "font")
      ParseFont(aWords, aAt);
    else
      ParseBitmap(aWords, aAt);
  }

  void ParseString(const std::vector<std::string>& aWords, const Location& aAt) {
    if (aWords.size() != 3 || aWords[2][0] != '"')
      throw InputError(aAt, "expected: string NAME \"text\"");
    // Only the opening quote is there, so the text between the quotes was empty.
    if (aWords[2].size() == 1)
      throw InputError(aAt, "an empty string constant is the null string");
    result.Strings.push_back({aWords[1], unit, Utf16(aWords[2].substr(1), aAt), aAt});
  }

  // key=value options from aFirst on; each key must be one of aKeys.
  std::map<std::string, std::string> Options(const std::vector<std::string>& aWords,
                                             size_t aFirst, const Location& aAt,
                                             const std::set<std::string>& aKeys) {
    // With aKeys empty any key passes. ParseBitmap asks for that because the allowed keys depend
    // on the kind of art, which CheckArt then tests. The split is at the first =, so a value may
    // hold further ones, or be empty.
    std::map<std::string, std::string> options;
    for (size_t i = aFirst; i < aWords.size(); i++) {
      size_t eq = aWords[i].find('=');
      if (eq == std::string::npos || eq == 0)
        throw InputError(aAt, "expected key=value, not '" + aWords[i] + "'");
      std::string key = aWords[i].substr(0, eq);
      if (!aKeys.empty() && !aKeys.count(key))
        throw InputError(aAt, "unknown option '" + key + "'");
      if (!options.emplace(key, aWords[i].substr(eq + 1)).second)
        throw InputError(aAt, "option '" + key + "' given twice");
    }
    return options;
  }

  // The reference points into aOptions, so the map must outlive its use.
  static const std::string& Required(const std::map<std::string, std::string>& aOptions,
                                     const std::string& aKey, const Location& aAt) {
    auto it = aOptions.find(aKey);
    if (it == aOptions.end())
      throw InputError(aAt, "missing option '" + aKey + "'");
    return it->second;
  }

  std::string ExistingFile(const std::string& aPath, const Location& aAt) {
    std::filesystem::path path(aPath);
    if (path.is_relative())
      path = folder / path;
    if (!std::filesystem::is_regular_file(path))
      throw InputError(aAt, "no file '" + path.string() + "'");
    return path.string();
  }

  void ParseFont(const std::vector<std::string>& aWords, const Location& aAt) {
    FontDef font;
    font.Name = aWords[1];
    font.Unit = unit;
    font.At = aAt;
    font.File = ExistingFile(aWords[2], aAt);
    auto options = Options(aWords, 3, aAt,
                           {"pixels", "ascent", "descent", "leading", "colors",
                            "default", "chars", "digits", "kerning"});
    Size(Required(options, "pixels", aAt), aAt, 512, &font.PixelWidth,
         &font.PixelHeight);
    font.Ascent = ParseNumber(Required(options, "ascent", aAt), aAt, "ascent", 0, 512);
    font.Descent = ParseNumber(Required(options, "descent", aAt), aAt, "descent", 0, 512);
    font.Leading = ParseNumber(Required(options, "leading", aAt), aAt, "leading", -512, 512);
    font.Colors = ParseNumber(Required(options, "colors", aAt), aAt, "colors", 2, 16);
    // ParseNumber can only hold a range, so 3 or 8 would get this far.
    if (font.Colors != 2 && font.Colors != 4 && font.Colors != 16)
      throw InputError(aAt, "colors must be 2, 4 or 16");
    font.DefChar = (uint16_t)ParseNumber(Required(options, "default", aAt), aAt,
                                    "default character", 1, 0xFFFF);
    // The set sorts the characters and drops duplicates, so ranges may overlap and come in any
    // order.
    std::set<uint16_t> chars;
    std::stringstream list(Required(options, "chars", aAt));
    std::string range;
    while (std::getline(list, range, ',')) {
      // The search starts at 1, so a leading minus is left to ParseNumber, which refuses the
      // number as below 1. 0x20-0x7E splits into 32 and 126 and adds 95 characters.
      size_t dash = range.find('-', 1);
      int first = ParseNumber(range.substr(0, dash), aAt, "character", 1, 0xFFFF);
      int last = dash == std::string::npos
                     ? first
                     : ParseNumber(range.substr(dash + 1), aAt, "character", 1, 0xFFFF);
      if (last < first)
        throw InputError(aAt, "empty character range '" + range + "'");
      // The counter is an int because a 16-bit one would wrap at 0xFFFF and never pass last.
      for (int c = first; c <= last; c++)
        chars.insert((uint16_t)c);
    }
    // RenderFont draws the default character by itself, ahead of the others; left in here, it
    // would appear twice.
    chars.erase(font.DefChar);
    font.Chars.assign(chars.begin(), chars.end());
    if (options.count("digits"))
      font.DigitAdvance = ParseNumber(options["digits"], aAt, "digit advance", 1, 512);
    if (options.count("kerning"))
      font.Kerning = YesOrNo(options["kerning"], aAt, "kerning");
    result.Fonts.push_back(std::move(font));
  }

  void ParseBitmap(const std::vector<std::string>& aWords, const Location& aAt) {
    BitmapDef bitmap;
    bitmap.Name = aWords[1];
    bitmap.Unit = unit;
    bitmap.At = aAt;
    const std::string& format = aWords[2];
    if (format == "RGB565")
      bitmap.PixelFormat = Format::RGB565;
    else if (format == "ALPHA8")
      bitmap.PixelFormat = Format::Alpha8;
    else if (format == "RGBA8888")
      bitmap.PixelFormat = Format::RGBA8888;
    else
      throw InputError(aAt, "unknown format '" + format +
                                "' (RGB565, ALPHA8 or RGBA8888)");
    if (aWords.size() < 4)
      throw InputError(aAt, "expected: bitmap NAME FORMAT WxH ...");
    Size(aWords[3], aAt, 4096, &bitmap.Width, &bitmap.Height);
    bitmap.Params = Options(aWords, 4, aAt, {});
    auto art = bitmap.Params.find("art");
    auto png = bitmap.Params.find("png");
    // The two sides are equal when the options name neither art nor png, or both.
    if ((art == bitmap.Params.end()) == (png == bitmap.Params.end()))
      throw InputError(aAt, "a bitmap needs either art=KIND or png=FILE");
    if (png != bitmap.Params.end()) {
      bitmap.Png = ExistingFile(png->second, aAt);
      bitmap.Frames = 0; // from the picture's height
    } else {
      bitmap.Art = art->second;
      CheckArt(bitmap);
    }
    // Only a PNG can still have this option, as none of the key lists in CheckArt holds frames.
    if (bitmap.Params.count("frames"))
      bitmap.Frames = ParseNumber(bitmap.Params["frames"], aAt, "frames", 1, MaxFrames);
    // With 0 frames the count is not known yet, so the total cannot be tested here.
    if (bitmap.Frames)
      CheckBitmapSize(bitmap, bitmap.Frames);
    result.Bitmaps.push_back(std::move(bitmap));
  }

  // Holds the rules for each kind of art: the one format it draws and the options it accepts.
  // Apart from the name lists below, a missing option is not noticed here but when the drawing
  // code asks for it through Param. For icons and previews, this also sets Frames.
  static void CheckArt(BitmapDef& aBitmap) {
    static const std::map<std::string, std::pair<Format, std::set<std::string>>> arts = {
        {"white", {Format::Alpha8, {"art"}}},
        {"background", {Format::RGB565, {"art", "top", "bottom", "glow", "glowat",
                                         "glowsize", "texture", "seed"}}},
        {"preview", {Format::RGB565, {"art", "of"}}},
        {"icons", {Format::Alpha8, {"art", "icons"}}},
    };
    auto it = arts.find(aBitmap.Art);
    if (it == arts.end())
      throw InputError(aBitmap.At, "unknown art '" + aBitmap.Art +
                                       "' (white, background, preview, icons)");
    if (it->second.first != aBitmap.PixelFormat)
      throw InputError(aBitmap.At, "art '" + aBitmap.Art + "' draws " +
                                       (it->second.first == Format::RGB565 ? "RGB565" : "ALPHA8"));
    for (const auto& [key, value] : aBitmap.Params)
      if (!it->second.second.count(key))
        throw InputError(aBitmap.At, "unknown option '" + key + "'");
    if (aBitmap.Art == "icons" || aBitmap.Art == "preview") {
      const std::string key = aBitmap.Art == "icons" ? "icons" : "of";
      const std::string& list = aBitmap.Param(key);
      // Empty names are refused so that the commas give the count: of=A,B,C has two of them and
      // makes three frames.
      if (list.empty() || list.front() == ',' || list.back() == ',' ||
          list.find(",,") != std::string::npos)
        throw InputError(aBitmap.At, "empty name in " + key + "='" + list + "'");
      const size_t frames = 1 + std::count(list.begin(), list.end(), ',');
      if (frames > size_t(MaxFrames))
        throw InputError(aBitmap.At, std::to_string(frames) + " frames in " + key +
                                         "=, more than " + std::to_string(MaxFrames));
      aBitmap.Frames = (int)frames;
    }
  }

  void CheckPreview(const BitmapDef& aPreview) {
    std::stringstream list(aPreview.Param("of"));
    std::string name;
    while (std::getline(list, name, ',')) {
      // DrawArt looks the same names up again and relies on this test to find them.
      const BitmapDef* of = result.FindBitmap(name);
      if (!of || of->Art != "background")
        throw InputError(aPreview.At, "'" + name + "' is not a background bitmap");
    }
  }

  std::filesystem::path folder;
  std::string unit;
  std::set<std::string> names;
  Description result;
};

} // namespace

const std::string& BitmapDef::Param(const std::string& aKey) const {
  auto it = Params.find(aKey);
  if (it == Params.end())
    throw InputError(At, "missing option '" + aKey + "'");
  return it->second;
}

// Returns a pointer into Bitmaps, good until the vector changes, or null when no bitmap has the
// name.
const BitmapDef* Description::FindBitmap(const std::string& aName) const {
  for (const BitmapDef& b : Bitmaps)
    if (b.Name == aName)
      return &b;
  return nullptr;
}

Description ParseDescription(const std::string& aText, const std::string& aFile) {
  Parser parser(aFile);
  parser.Parse(aText);
  Description all = parser.Result();
  // An empty description would compile to nothing: surely a wrong file.
  if (all.Strings.empty() && all.Fonts.empty() && all.Bitmaps.empty())
    throw InputError({aFile, 0}, "describes no resources");
  return all;
}

int ParseNumber(const std::string& aText, const Location& aAt, const std::string& aWhat,
                int aMin, int aMax) {
  // Decimal, or hexadecimal after 0x; no sign but a minus, no leading zero.
  const bool hex = aText.rfind("0x", 0) == 0 || aText.rfind("0X", 0) == 0;
  const size_t first = hex ? 2 : aText.rfind('-', 0) == 0 ? 1 : 0;
  // Nine decimal digits fit into 32 bits, so stol has room for them. A lone minus or 0x has no
  // digits and fails. 0 passes and 007 does not, but hexadecimal may have leading zeros, as in
  // 0x0041.
  bool wellFormed = aText.size() > first && aText.size() - first <= 9 &&
                    (hex || aText[first] != '0' || aText.size() == first + 1);
  for (size_t i = first; wellFormed && i < aText.size(); i++)
    wellFormed = hex ? std::isxdigit((unsigned char)aText[i]) != 0
                     : std::isdigit((unsigned char)aText[i]) != 0;
  // -0 gets through the test above, being a single zero after the minus, and is refused here.
  if (!wellFormed || (first == 1 && aText == "-0"))
    throw InputError(aAt, "bad " + aWhat + " '" + aText + "'");
  const long value = std::stol(aText, nullptr, hex ? 16 : 10);
  if (value < aMin || value > aMax)
    throw InputError(aAt, aWhat + " " + aText + " outside " + std::to_string(aMin) + ".." +
                              std::to_string(aMax));
  return (int)value;
}

// A frame of 480 x 272 in RGB565 takes 261120 bytes, so 64 of them fit into the 16 MiB and 65 do
// not.
void CheckBitmapSize(const BitmapDef& aBitmap, int aFrames) {
  const size_t bytesPerPixel = aBitmap.PixelFormat == Format::Alpha8   ? 1
                               : aBitmap.PixelFormat == Format::RGB565 ? 2
                                                                        : 4;
  const size_t bytes = size_t(aBitmap.Width) * size_t(aBitmap.Height) * bytesPerPixel;
  if (aFrames > MaxFrames || bytes * size_t(aFrames) > MaxBitmapBytes)
    throw InputError(aBitmap.At, std::to_string(aFrames) + " frames of " +
                                     std::to_string(aBitmap.Width) + "x" +
                                     std::to_string(aBitmap.Height) + " are more than " +
                                     std::to_string(MaxBitmapBytes >> 20) +
                                     " MiB of pixels, more than the board holds");
}

Description ReadDescription(const std::string& aPath) {
  // Tested first, because some systems open a folder as a stream without complaint.
  if (std::filesystem::is_directory(aPath))
    throw InputError({aPath, 0}, "is a folder, not a description");
  std::ifstream in(aPath, std::ios::binary);
  if (!in)
    throw InputError({aPath, 0}, "cannot read the description");
  // Asks for one byte more than allowed: if it arrives, the file is too large, and a huge file is
  // never read whole.
  std::string text(MaxDescriptionBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  if (text.size() > MaxDescriptionBytes)
    throw InputError({aPath, 0}, "larger than 1 MiB; not a description");
  return ParseDescription(text, aPath);
}

} // namespace rescomp
