// Numbered error reports, module reports and the halting ones.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console_capture.h"
#include "death_test.h"
#include "vqdebug.h"

namespace {

// Captures the console and checks the wording of the reports. The numbered reports run from a
// table and must give two lines each, the error and the documentation address. Reports that halt
// do not return, so they run in the child process of a death test, which sets up its own console
// on stderr and is judged by exit code and text.
constexpr const char* DetailsPrefix = "For details please visit ";

// Splits the console text into lines (each with its line feed).
std::vector<std::string> Lines(const std::string& aText) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < aText.size()) {
    size_t end = aText.find('\n', start);
    // Moving past the line feed keeps it in the line; without one, the rest of the text is the
    // last line. "a\nb" gives "a\n" and "b".
    end = end == std::string::npos ? aText.size() : end + 1;
    lines.push_back(aText.substr(start, end - start));
    start = end;
  }
  return lines;
}

struct ErrorCase {
  const char* name;
  void (*report)();
  std::string firstLine;
};

// GoogleTest finds this by argument type and shows the case name in messages instead of the raw
// bytes of the struct.
void PrintTo(const ErrorCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class ErrorReport : public ::testing::TestWithParam<ErrorCase> {
protected:
  ConsoleCapture console;
};

// The error line, then the line with the address of the documentation.
TEST_P(ErrorReport, PrintsErrorLineAndDetailsLine) {
  GetParam().report();
  std::vector<std::string> lines = Lines(console.Take());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], GetParam().firstLine);
  const std::string& details = lines[1];
  // rfind with position 0 can match only at the start, so this is a "starts with" test.
  ASSERT_EQ(details.rfind(DetailsPrefix, 0), 0u) << details;
  std::string address = details.substr(std::string(DetailsPrefix).size());
  // The line feed counts as one character, so more than 1 means that the address is not empty.
  EXPECT_GT(address.size(), 1u);
  EXPECT_EQ(address.find_first_of(" \t"), std::string::npos) << address;
  EXPECT_EQ(address.back(), '\n');
}

// Texts holding "%d" must come out unchanged, which shows that the info is not used as a format.
// Pointers print as eight hexadecimal digits without a prefix.
const ErrorCase Cases[] = {
    {"Code", [] { VqError(1); }, "VEQA ERROR: code: 1\n"},
    {"CodeNegative", [] { VqError(-7); }, "VEQA ERROR: code: -7\n"},
    {"Info", [] { VqErrorS(8, "Resources::Bitmap"); },
     "VEQA ERROR: code: 8, info: \"Resources::Bitmap\"\n"},
    {"InfoWithPercent", [] { VqErrorS(9, "100%d"); },
     "VEQA ERROR: code: 9, info: \"100%d\"\n"},
    {"PointerAndNumber", [] { VqErrorPD(324, (void*)0x81000040, 7); },
     "VEQA ERROR: code: 324, info1: 81000040, info2: 7\n"},
    {"NullPointer", [] { VqErrorPD(311, nullptr, 0); },
     "VEQA ERROR: code: 311, info1: 00000000, info2: 0\n"},
    {"TwoNumbers", [] { VqErrorDD(335, -1, 24); },
     "VEQA ERROR: code: 335, info1: -1, info2: 24\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ErrorReport, ::testing::ValuesIn(Cases),
                         [](const auto& aInfo) { return aInfo.param.name; });

TEST(ErrorReportAddress, IsTheSameForEveryReport) {
  ConsoleCapture console;
  VqError(1);
  VqErrorS(2, "x");
  VqErrorPD(3, nullptr, 4);
  VqErrorDD(5, 6, 7);
  std::vector<std::string> lines = Lines(console.Take());
  ASSERT_EQ(lines.size(), 8u);
  // Four reports give eight lines with the addresses at odd indexes, so 3, 5 and 7 are compared
  // with 1.
  for (size_t i = 3; i < lines.size(); i += 2)
    EXPECT_EQ(lines[i], lines[1]);
}

TEST(ErrorReportConsole, EndsLinesWithCarriageReturnAndLineFeed) {
  ConsoleCapture console;
  VqError(12);
  // The raw text keeps the carriage returns, which the expectations on Take() do not contain.
  std::string raw = console.TakeRaw();
  EXPECT_EQ(raw.rfind("VEQA ERROR: code: 12\r\nFor details please visit ", 0),
            0u);
  EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n");
}

TEST(ModuleReport, ErrorAndWarningGoOn) {
  ConsoleCapture console;
  VqReportError("vqgfx", 123, "no surface");
  VqReportWarning("Core", 7, "odd value 50%");
  EXPECT_EQ(console.Take(), "[ERROR in vqgfx:123] no surface\n"
                            "[WARNING in Core:7] odd value 50%\n");
}

TEST(HaltingReportDeathTest, FatalErrorPrintsAndHalts) {
  EXPECT_EXIT(
      {
        PowerUpWithConsoleOnStderr();
        VqFatalError("Tempix", 42, "no digit");
      },
      ::testing::ExitedWithCode(3),
      Literally("[FATAL ERROR in Tempix:42] no digit\r\n\r\n"
                "PANIC: System halted\r\n"));
}

TEST(HaltingReportDeathTest, ThrowPrintsMessageAndHalts) {
  // 0x263A is outside ASCII and is expected as the escape \x263A.
  static const XChar message[] = {'B', 'a', 'd', ' ', 0x263A, 0};
  EXPECT_EXIT(
      {
        PowerUpWithConsoleOnStderr();
        VqThrow((XString)message);
      },
      ::testing::ExitedWithCode(3),
      Literally("Bad \\x263A\r\n\r\nPANIC: System halted\r\n"));
}

} // namespace
