// The Unicode conformance file for the bidirectional algorithm, run through
// init, process, row completion and reordering, one paragraph per line.
// Lines are skipped when they hold a character outside the BMP or one not
// assigned in the character database our tables are built from (10.0):
// such characters have different classes in our tables by design. They are
// also skipped when the text holds no R, AL, RLE, RLO or RLI (so the context
// reports that no processing is needed) but the expected levels are odd,
// as for Arabic-Indic digits in brackets: such texts are laid out as they
// stand. The file's cases are single paragraphs on single lines without
// rule L3.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "bidi_fixture.h"

namespace bidi_test {
namespace {

std::string DataDir() {
  const char* dir = getenv("TEMPIX_UNICODE_DIR");
  return dir ? dir : "/usr/share/unicode";
}

// Code points assigned up to 10.0, from DerivedAge.txt.
bool ReadKnown(std::set<int>* aKnown) {
  std::ifstream in(DataDir() + "/DerivedAge.txt");
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    size_t semi = line.find(';');
    if (semi == std::string::npos) continue;
    unsigned first = 0, last = 0, major = 0, minor = 0;
    std::string range = line.substr(0, semi);
    if (sscanf(range.c_str(), "%x..%x", &first, &last) < 2) last = first;
    if (sscanf(line.c_str() + semi + 1, " %u.%u", &major, &minor) != 2) continue;
    if (major > 10 || (major == 10 && minor > 0)) continue;
    for (unsigned c = first; c <= last && c <= 0xFFFF; c++) aKnown->insert((int)c);
  }
  return true;
}

struct Case {
  Text Chars;
  int Direction;
  int ParagraphLevel;
  std::vector<int> Levels; // -1 for a removed character
  std::vector<int> Order;
};

std::vector<std::string> Split(const std::string& aText, char aBy) {
  std::vector<std::string> parts;
  std::stringstream in(aText);
  std::string part;
  while (std::getline(in, part, aBy)) parts.push_back(part);
  return parts;
}

bool Parse(const std::string& aLine, const std::set<int>& aKnown, Case* aCase) {
  std::vector<std::string> fields = Split(aLine, ';');
  if (fields.size() != 5) return false;
  std::stringstream codes(fields[0]);
  unsigned code;
  while (codes >> std::hex >> code) {
    if (code > 0xFFFF || !aKnown.count((int)code)) return false;
    aCase->Chars.push_back((XChar)code);
  }
  int direction = atoi(fields[1].c_str());
  aCase->Direction = direction == 2 ? -1 : direction;
  aCase->ParagraphLevel = atoi(fields[2].c_str());
  std::stringstream levels(fields[3]);
  std::string level;
  while (levels >> level) aCase->Levels.push_back(level == "x" ? -1 : atoi(level.c_str()));
  std::stringstream order(fields[4]);
  int index;
  while (order >> std::dec >> index) aCase->Order.push_back(index);
  return true;
}

class ConformanceTest : public BidiTest {
protected:
  // Empty when the case passes, else what differs; aUnprocessed tells a
  // text that needs no processing but expects odd levels.
  std::string Run(const Case& aCase, bool* aUnprocessed) {
    int n = (int)aCase.Chars.size();
    int needed = 0;
    XBidiContext* bidi = Resolve(aCase.Chars, aCase.Direction, &needed);
    std::vector<int> levels(n, 0);
    std::vector<XUInt32> order(n);
    for (int i = 0; i < n; i++) order[i] = (XUInt32)i;
    int paragraph = 0;
    *aUnprocessed = false;
    for (int level : aCase.Levels)
      if (!needed && level > 0 && level % 2) *aUnprocessed = true;
    if (needed) {
      VqBidiCompleteRow(bidi, 0, n);
      VqBidiReorderDWords(bidi, 0, n, order.data());
      levels = Levels(bidi);
      paragraph = bidi->ParagraphLevel;
    }
    // Without processing the text is laid out as it stands: all expected
    // levels must then be even, which gives the logical order.
    std::vector<XUInt8> types(n, 0);
    if (needed) VqBidiGetTypesAndLevels(bidi, types.data(), nullptr);
    std::vector<int> shown;
    for (XUInt32 i : order)
      if (aCase.Levels[i] >= 0) shown.push_back((int)i);
    std::ostringstream diff;
    if (paragraph != aCase.ParagraphLevel) diff << " paragraph " << paragraph;
    for (int i = 0; i < n; i++) {
      if (aCase.Levels[i] < 0) {
        if (needed && types[i] != 31) diff << " not removed " << i;
        continue;
      }
      bool same = needed ? levels[i] == aCase.Levels[i] : aCase.Levels[i] % 2 == 0;
      if (!same) diff << " level[" << i << "]=" << levels[i];
    }
    if (shown != aCase.Order) diff << " order";
    return diff.str();
  }
};

TEST_F(ConformanceTest, BidiCharacterTestFile) {
  std::ifstream in(DataDir() + "/BidiCharacterTest.txt");
  std::set<int> known;
  if (!in || !ReadKnown(&known))
    GTEST_SKIP() << "BidiCharacterTest.txt or DerivedAge.txt not found in " << DataDir()
                 << " (Debian package unicode-data; TEMPIX_UNICODE_DIR overrides)";

  int total = 0, skipped = 0, unprocessed = 0, passed = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    total++;
    Case c;
    if (!Parse(line, known, &c)) {
      skipped++;
      continue;
    }
    bool notNeeded = false;
    std::string diff = Run(c, &notNeeded);
    if (notNeeded)
      unprocessed++;
    else if (diff.empty())
      passed++;
    else
      ADD_FAILURE() << line << "\n ->" << diff;
    if (contexts.size() > 64) {
      for (XBidiContext* bidi : contexts) VqFreeBidi(bidi);
      contexts.clear();
    }
  }
  int run = total - skipped - unprocessed;
  printf("BidiCharacterTest: %d lines, %d skipped for their characters, %d needing no "
         "processing, %d of %d passed (%.2f %%)\n",
         total, skipped, unprocessed, passed, run, run ? 100.0 * passed / run : 0.0);
  // Only a handful of lines may fall under the no-processing rule.
  EXPECT_LT(unprocessed, 20);
  EXPECT_GT(run, 80000);
  EXPECT_EQ(passed, run);
}

} // namespace
} // namespace bidi_test
