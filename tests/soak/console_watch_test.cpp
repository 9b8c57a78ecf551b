// The console as the soak reads it: start-up text is fine unless it reports
// an error or a failure; once running, any line is a fault.
#include <gtest/gtest.h>

#include "console_watch.h"

namespace {

const std::string Rule = std::string(45, '-') + "\r\n";
// The tests expect Started() to hold once this text, with its dashed line on both sides of the
// target's name, has been read.
const std::string StartUp = "Initialize Display...    [OK]\r\n" + Rule +
                            "Target system      IMXRT1050-EVKB\r\n" + Rule;

// Faulty lines, in order.
std::vector<std::string> Read(ConsoleWatch& aWatch, const std::string& aText) {
  std::vector<std::string> faults;
  // Take gets one character at a time; when it returns true, the newest fault is expected at the
  // back of FirstFaults.
  for (char c : aText)
    if (aWatch.Take(c))
      faults.push_back(aWatch.FirstFaults().back());
  return faults;
}

TEST(ConsoleWatch, AHealthyStartUpIsNoFault) {
  ConsoleWatch watch;
  EXPECT_TRUE(Read(watch, StartUp).empty());
  EXPECT_TRUE(watch.Started());
  EXPECT_EQ(watch.Faults(), 0u);
}

TEST(ConsoleWatch, ErrorsAndFailuresDuringStartUpAreFaults) {
  for (const std::string line :
       {"Create Vequa Root Object...   [failed]",
        "VEQA ERROR: code: 10", "VqBspTouchGetEvents: error reading touch controller"}) {
    ConsoleWatch watch;
    // The start-up text follows the bad line, so a list of exactly one also shows that healthy
    // lines after an error are still accepted.
    EXPECT_EQ(Read(watch, line + "\r\n" + StartUp),
              std::vector<std::string>{line});
  }
}

TEST(ConsoleWatch, EveryLineOnceRunningIsAFault) {
  ConsoleWatch watch;
  const auto faults = Read(
      watch, StartUp + "\r\nVEQA ERROR: code: 335, info1: 0x81000000, "
                       "info2: 3\r\nFor details please visit x\r\n");
  // Three line ends follow the start-up text, but the first closes an empty line, which does not
  // count.
  EXPECT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults.front(), "VEQA ERROR: code: 335, info1: 0x81000000, info2: 3");
  EXPECT_FALSE(watch.Halted());
}

TEST(ConsoleWatch, ThePanicMessageMeansTheFirmwareHalted) {
  ConsoleWatch watch;
  Read(watch, StartUp + "\r\nPANIC: System halted\r\n");
  EXPECT_TRUE(watch.Halted());
  EXPECT_EQ(watch.Faults(), 1u);
}

} // namespace
