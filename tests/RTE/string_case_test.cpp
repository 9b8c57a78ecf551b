// Case mapping: known pairs, the exceptions, and every character against
// the generator's own listing when the character database is installed.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "vqstring.h"

namespace {

// Checks VqGetCharUpper and VqGetCharLower in two ways. Tables of from and to pairs feed the
// parameterised suites, which hold the known mappings, the exceptions and the unmapped ranges.
// CaseTables then runs the generator script, reads its listing and compares both functions over
// all 65536 character values. The tables need nothing installed, while the CaseTables tests are
// skipped without the character database.
struct CasePair {
  XChar from, to;
};

// GoogleTest finds this function through the type's namespace and uses it in failure messages,
// which then show code points instead of raw bytes.
void PrintTo(const CasePair& aPair, std::ostream* aOut) {
  char text[32];
  std::snprintf(text, sizeof(text), "U+%04X -> U+%04X", aPair.from, aPair.to);
  *aOut << text;
}

// Only the source character goes into the test name, so it must not occur twice within one
// instantiation. The name holds just letters and digits, as GoogleTest requires.
std::string PairName(const ::testing::TestParamInfo<CasePair>& aInfo) {
  char text[16];
  std::snprintf(text, sizeof(text), "U%04X", aInfo.param.from);
  return text;
}

class UpperCase : public ::testing::TestWithParam<CasePair> {};
class LowerCase : public ::testing::TestWithParam<CasePair> {};

TEST_P(UpperCase, MapsTheCharacter) {
  EXPECT_EQ(VqGetCharUpper(GetParam().from), GetParam().to);
}

TEST_P(LowerCase, MapsTheCharacter) {
  EXPECT_EQ(VqGetCharLower(GetParam().from), GetParam().to);
}

// Several sources may share a capital: 0x3C2 and 0x3C3 both give 0x3A3, and the titlecase 0x1C5
// goes to 0x1C4 like 0x1C6. The division sign 0xF7 lies among letters that move by 0x20 but must
// stay as it is.
INSTANTIATE_TEST_SUITE_P(
    Known, UpperCase,
    ::testing::Values(
        CasePair{'a', 'A'}, CasePair{'z', 'Z'}, CasePair{'A', 'A'},
        CasePair{'0', '0'}, CasePair{0, 0}, CasePair{0xE0, 0xC0},
        CasePair{0xF7, 0xF7}, CasePair{0xFF, 0x178}, CasePair{0xB5, 0x39C},
        CasePair{0x101, 0x100}, CasePair{0x131, 'I'}, CasePair{0x17F, 'S'},
        CasePair{0x180, 0x243}, CasePair{0x1C5, 0x1C4}, CasePair{0x1C6, 0x1C4},
        CasePair{0x1F3, 0x1F1}, CasePair{0x250, 0x2C6F}, CasePair{0x345, 0x399},
        CasePair{0x3C2, 0x3A3}, CasePair{0x3C3, 0x3A3}, CasePair{0x3F3, 0x37F},
        CasePair{0x430, 0x410}, CasePair{0x450, 0x400}, CasePair{0x4CF, 0x4C0},
        CasePair{0x52F, 0x52E},
        // Targets beyond the mapped range are produced.
        CasePair{0x23F, 0x2C7E}, CasePair{0x240, 0x2C7F},
        CasePair{0x271, 0x2C6E}),
    PairName);

// Small letters whose capitals exist only in Latin Extended-D keep their
// form, as do letters without a one-to-one capital.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, UpperCase,
    ::testing::Values(
        CasePair{0x19B, 0x19B}, CasePair{0x25C, 0x25C}, CasePair{0x261, 0x261},
        CasePair{0x264, 0x264}, CasePair{0x265, 0x265}, CasePair{0x266, 0x266},
        CasePair{0x26A, 0x26A}, CasePair{0x26C, 0x26C}, CasePair{0x282, 0x282},
        CasePair{0x287, 0x287}, CasePair{0x29D, 0x29D}, CasePair{0x29E, 0x29E},
        CasePair{0xDF, 0xDF}, CasePair{0x149, 0x149}, CasePair{0x1F0, 0x1F0},
        CasePair{0x390, 0x390}, CasePair{0x3B0, 0x3B0}),
    PairName);

// From Armenian on nothing is mapped.
INSTANTIATE_TEST_SUITE_P(Unmapped, UpperCase,
                         ::testing::Values(CasePair{0x561, 0x561},
                                           CasePair{0x1E01, 0x1E01},
                                           CasePair{0x1F00, 0x1F00},
                                           CasePair{0xFF41, 0xFF41},
                                           CasePair{0xFFFF, 0xFFFF}),
                         PairName);

// Not the reverse of the upper case list: 0x3A3 gives only 0x3C3, never the final sigma 0x3C2, and
// 0x130 gives a plain 'i'. '@' is the neighbour just below 'A', and the multiplication sign 0xD7
// lies among mapped letters; both stay unchanged.
INSTANTIATE_TEST_SUITE_P(
    Known, LowerCase,
    ::testing::Values(
        CasePair{'A', 'a'}, CasePair{'Z', 'z'}, CasePair{'a', 'a'},
        CasePair{'@', '@'}, CasePair{0xC0, 0xE0}, CasePair{0xD7, 0xD7},
        CasePair{0x178, 0xFF}, CasePair{0x100, 0x101}, CasePair{0x130, 'i'},
        CasePair{0x1C4, 0x1C6}, CasePair{0x1C5, 0x1C6}, CasePair{0x3A3, 0x3C3},
        CasePair{0x37F, 0x3F3}, CasePair{0x3F4, 0x3B8}, CasePair{0x400, 0x450},
        CasePair{0x410, 0x430}, CasePair{0x4C0, 0x4CF}, CasePair{0x52E, 0x52F},
        CasePair{0x23A, 0x2C65}, CasePair{0x23E, 0x2C66}),
    PairName);

// 0x531 is an Armenian capital and keeps its form, while the other three are small letters
// already.
INSTANTIATE_TEST_SUITE_P(Exceptions, LowerCase,
                         ::testing::Values(CasePair{0x531, 0x531},
                                           CasePair{0xDF, 0xDF},
                                           CasePair{0x149, 0x149},
                                           CasePair{0x390, 0x390}),
                         PairName);

// 0x2C7E is the capital that 0x23F produces, yet it does not map back. Upper and then lower case
// therefore need not return the character one began with.
INSTANTIATE_TEST_SUITE_P(Unmapped, LowerCase,
                         ::testing::Values(CasePair{0x532, 0x532},
                                           CasePair{0x1E00, 0x1E00},
                                           CasePair{0x2C7E, 0x2C7E},
                                           CasePair{0xFF21, 0xFF21},
                                           CasePair{0xFFFF, 0xFFFF}),
                         PairName);

// The generator and the character database, where they are installed.
class CaseTables : public ::testing::Test {
protected:
  // A skip in SetUp also keeps the test body from running, so the script is not started without
  // its data.
  void SetUp() override {
    if (!std::filesystem::exists("/usr/share/unicode/UnicodeData.txt"))
      GTEST_SKIP() << "unicode-data is not installed";
  }

  static std::string Script() {
    // Three steps up lead from the source file through RTE and tests to the project root. Moving
    // this source to another depth breaks the path.
    std::filesystem::path root = std::filesystem::path(__FILE__)
                                     .parent_path()
                                     .parent_path()
                                     .parent_path();
    return (root / "Tools" / "unicode" / "gen_case_tables.py").string();
  }
};

TEST_F(CaseTables, CommittedTablesAreCurrent) {
  // The script reports through its exit status; 0 means that the tables match.
  EXPECT_EQ(std::system(("python3 " + Script() + " --check").c_str()), 0);
}

// The listing comes straight from the database, not from the runs.
TEST_F(CaseTables, EveryCharacterMapsAsTheDatabaseSays) {
  FILE* dump = popen(("python3 " + Script() + " --dump").c_str(), "r");
  ASSERT_NE(dump, nullptr);
  std::map<unsigned, std::pair<unsigned, unsigned>> listed;
  unsigned code, upper, lower;
  // Reading ends at the first line that does not hold three hex numbers, so the two checks below
  // are needed to notice a listing that broke off.
  while (std::fscanf(dump, "%x %x %x", &code, &upper, &lower) == 3)
    listed[code] = {upper, lower};
  ASSERT_EQ(pclose(dump), 0);
  // An empty or short listing would make the loop expect most characters to map to themselves and
  // blame the functions; this stops the test earlier with a clearer cause.
  ASSERT_GT(listed.size(), 800u);
  // The counter is wider than XChar on purpose: a 16-bit one would wrap after 0xFFFF and the loop
  // would not end.
  for (unsigned c = 0; c <= 0xFFFF; c++) {
    auto found = listed.find(c);
    // A character missing from the listing has no case partner and must come back unchanged.
    unsigned expectedUpper = found == listed.end() ? c : found->second.first;
    unsigned expectedLower = found == listed.end() ? c : found->second.second;
    ASSERT_EQ(VqGetCharUpper((XChar)c), expectedUpper) << "U+" << std::hex << c;
    ASSERT_EQ(VqGetCharLower((XChar)c), expectedLower) << "U+" << std::hex << c;
  }
}

} // namespace
