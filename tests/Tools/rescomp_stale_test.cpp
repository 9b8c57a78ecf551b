// The committed generated sources are what their committed descriptions
// compile to, byte for byte; after a change, `make resources`.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "generated_resources.h"

namespace {

// The paths come from macros set by the build; the name becomes the suffix of the test's name.
struct GeneratedFolder {
  const char* name;
  const char* description;
  const char* folder;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it, a failure would show the raw bytes of the struct.
void PrintTo(const GeneratedFolder& aCase, std::ostream* aOut) { *aOut << aCase.name; }

const GeneratedFolder Folders[] = {
    {"Firmware", TEMPIX_RESOURCES_DESCRIPTION, TEMPIX_GENERATED_ASSETS},
    {"TestFonts", TEMPIX_TEST_FONTS_DESCRIPTION, TEMPIX_GENERATED_TEST_FONTS},
};

// Binary mode keeps line ends as they are, which the byte comparison needs. A file that cannot be
// opened yields an empty text.
std::string Read(const std::filesystem::path& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class GeneratedSources : public testing::TestWithParam<GeneratedFolder> {
protected:
  // Parses the description anew on each call, so AreReproducible covers reading as well as
  // compiling.
  static rescomp::Compiled Compile() {
    return rescomp::Compile(rescomp::ReadDescription(GetParam().description));
  }
};

TEST_P(GeneratedSources, MatchTheDescription) {
  rescomp::Compiled compiled = Compile();
  std::filesystem::path folder = GetParam().folder;
  std::set<std::string> produced;
  for (const rescomp::OutputFile& file : compiled.Files) {
    produced.insert(file.Name);
    std::filesystem::path path = folder / file.Name;
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing: run make resources";
    std::string committed = Read(path);
    if (committed != file.Text) {
      // Finds the first difference; if one text is the beginning of the other, that is the length
      // of the shorter.
      size_t at = 0;
      while (at < committed.size() && at < file.Text.size() && committed[at] == file.Text[at])
        at++;
      // Does not end the test, so every stale file gets reported.
      ADD_FAILURE() << path << " is stale from byte " << at << ": run make resources";
    }
  }
  // No generated file is left over from a resource that no longer exists.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    std::string ext = entry.path().extension().string();
    // Other file types may lie in the folder, but any source or header must be a product of the
    // description, even one written by hand.
    if (ext == ".cpp" || ext == ".h") {
      EXPECT_TRUE(produced.count(name)) << name << " is not generated any more";
    }
  }
}

// Two runs give the very same bytes.
TEST_P(GeneratedSources, AreReproducible) {
  rescomp::Compiled a = Compile();
  rescomp::Compiled b = Compile();
  // An ASSERT, since the loop indexes both lists by the size of the first.
  ASSERT_EQ(a.Files.size(), b.Files.size());
  for (size_t i = 0; i < a.Files.size(); i++)
    EXPECT_TRUE(a.Files[i].Text == b.Files[i].Text) << a.Files[i].Name;
}

INSTANTIATE_TEST_SUITE_P(Descriptions, GeneratedSources, testing::ValuesIn(Folders),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace
