// Every error code the firmware can report is a named constant in the error
// header of its subsystem, commented as its row of docs/errors.md says, and
// has that row; no report passes a bare number.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
const fs::path Root = TEMPIX_SOURCE_DIR;

// Paths are relative to Root and use forward slashes, because FirmwareReportsOnlyNamedCodes
// compares them as text with the paths it finds. A header that defines VQ_ERROR_ constants but is
// not listed here fails that test.
const char* const ErrorHeaders[] = {
    "PlatformPackage/RT/RTE/vqrteerrors.h",
    "PlatformPackage/RT/RGB565/core/vqgfxcoreerrors.h",
    "PlatformPackage/RT/RGB565/include/vqgfxerrors.h",
};

// A file that cannot be opened reads as an empty string, not as an error, so the tests check that
// they found enough rows, constants and files.
std::string Read(const fs::path& aPath) {
  std::ifstream in(aPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Line breaks and runs of blanks become one blank. Blanks at either end are not removed, only
// shortened.
std::string Squeeze(const std::string& aText) {
  return std::regex_replace(aText, std::regex("\\s+"), " ");
}

// Who raises a code and what it means, by code: "302, 303" and "233 to 238"
// rows stand for each of their codes.
std::map<int, std::string> DocumentedCodes() {
  std::map<int, std::string> codes;
  // The first cell must start with a digit, which skips the heading and separator rows of a table.
  const std::regex row("\\| ([0-9][0-9, to]*) \\| (.*?) \\| (.*?) \\| .*");
  std::istringstream doc(Read(Root / "docs/errors.md"));
  std::string line;
  bool inTable = false;
  while (std::getline(doc, line)) {
    if (line.rfind("## ", 0) == 0) inTable = true;
    if (line.rfind("Details of error", 0) == 0) inTable = false;
    std::smatch m;
    if (!inTable || !std::regex_match(line, m, row)) continue;
    // Joined as "who: meaning" without backticks, the form the header comments are compared with.
    const std::string what =
        std::regex_replace(m[2].str() + ": " + m[3].str(), std::regex("`"), "");
    std::istringstream numbers(m[1].str());
    std::string part;
    // "302, 303" splits into "302" and " 303"; stoi skips the leading blank. In "233 to 238" stoi
    // stops after 233, and the text 4 characters past the start of " to " gives 238.
    while (std::getline(numbers, part, ',')) {
      const size_t to = part.find(" to ");
      const int first = std::stoi(part);
      const int last =
          to == std::string::npos ? first : std::stoi(part.substr(to + 4));
      for (int code = first; code <= last; code++) codes[code] = what;
    }
  }
  return codes;
}

struct Constant {
  std::string name, comment;
  int code;
};

// Collects the "// " lines directly above each constant. Any other line, even a blank one, drops
// what was collected, so a comment must touch its constant.
std::vector<Constant> HeaderConstants(const char* aHeader) {
  std::vector<Constant> constants;
  std::istringstream text(Read(Root / aHeader));
  std::string line, comment;
  const std::regex constant("constexpr int (VQ_ERROR_\\w+) = (\\d+);");
  while (std::getline(text, line)) {
    std::smatch m;
    if (line.rfind("// ", 0) == 0) {
      comment += line.substr(3) + " ";
    } else if (std::regex_match(line, m, constant)) {
      constants.push_back({m[1], Squeeze(comment), std::stoi(m[2])});
      comment.clear();
    } else {
      comment.clear();
    }
  }
  return constants;
}

TEST(ErrorCodes, EachConstantHasItsRowAndSaysWhatTheRowSays) {
  const std::map<int, std::string> documented = DocumentedCodes();
  ASSERT_GT(documented.size(), 100u);
  // Shared by all headers, so a code may not repeat across subsystems either.
  std::set<int> seen;
  for (const char* header : ErrorHeaders) {
    const std::vector<Constant> constants = HeaderConstants(header);
    EXPECT_FALSE(constants.empty()) << header;
    for (const Constant& c : constants) {
      SCOPED_TRACE(std::string(header) + ": " + c.name);
      EXPECT_TRUE(seen.insert(c.code).second) << "code used twice";
      auto row = documented.find(c.code);
      // Fatal, because the next check dereferences the row.
      ASSERT_NE(row, documented.end()) << "no row in docs/errors.md";
      // Only the start has to match: a comment may go on after the text of its row.
      EXPECT_EQ(c.comment.rfind(Squeeze(row->second), 0), 0u)
          << "comment: " << c.comment << "\nrow: " << row->second;
    }
  }
}

// Reports name their code; only the error headers define codes.
TEST(ErrorCodes, FirmwareReportsOnlyNamedCodes) {
  // Matches a digit as first argument of a VqError call, even on the next line, or a number before
  // an X argument of VqAllocMemory. Excluding ";" keeps that match within one statement.
  const std::regex bare(
      "VqError\\w*\\(\\s*[0-9]|VqAllocMemory\\([^;]*, [0-9]+, X");
  const std::regex defined("constexpr int VQ_ERROR_\\w+ =");
  const std::set<std::string> headers(std::begin(ErrorHeaders),
                                      std::end(ErrorHeaders));
  int files = 0;
  for (const char* folder :
       {"PlatformPackage", "TargetSpecific", "source", "GeneratedCode"}) {
    for (const auto& entry : fs::recursive_directory_iterator(Root / folder)) {
      const std::string ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      files++;
      const std::string relative = fs::relative(entry.path(), Root);
      const std::string text = Read(entry.path());
      EXPECT_FALSE(std::regex_search(text, bare)) << relative;
      // The error headers may define codes, but the check for bare numbers above covers them too.
      if (!headers.count(relative)) {
        EXPECT_FALSE(std::regex_search(text, defined)) << relative;
      }
    }
  }
  // Guards against a pass that comes from having scanned almost nothing.
  EXPECT_GT(files, 50);
}

} // namespace
