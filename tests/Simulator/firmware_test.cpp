// The whole firmware, run by the simulator as a user would run it.
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "simulator_run.h"
#include "touch_trace.h"

// The build stamp is the one line that differs from build to build.
static std::string WithoutBuildStamp(const std::string& aText) {
  static const std::regex stamp("(Build date and time +)[^\n]*");
  return std::regex_replace(aText, stamp, "$1<build stamp>");
}

static void ExpectGolden(const std::string& aName, const std::string& aText) {
  const std::string file = std::string(TEMPIX_GOLDEN_DIR) + "/" + aName;
  const std::string text = WithoutBuildStamp(aText);
  if (std::getenv("TEMPIX_UPDATE_GOLDEN")) {
    std::ofstream(file, std::ios::binary) << text;
    return;
  }
  EXPECT_EQ(text, Slurp(file)) << "differs from " << file
                               << " (make golden regenerates it)";
}

TEST(Firmware, BootTranscript) {
  const RunResult run =
      RunSimulator("--headless --time '2024-02-29 12:24:56' --duration 3");
  EXPECT_EQ(run.status, 0) << run.errors;
  ExpectGolden("boot.txt", run.console);
}

TEST(Firmware, ProgressLinesAndTheInformationTable) {
  const RunResult run = RunSimulator("--headless --duration 1");
  std::istringstream lines(run.console);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);)
    all.push_back(line);

  const std::string rule(45, '-');
  ASSERT_EQ(all.size(), 6u + 27u);
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(all[i].size(), 45u + 4u) << all[i];
    EXPECT_EQ(all[i].substr(45), "[OK]");
  }
  EXPECT_EQ(all[6], rule);
  EXPECT_EQ(all[32], rule);
  EXPECT_EQ(all[14], std::string("VqScreeenSize") + std::string(32, ' ') +
                         "480 x 272 ");
}

TEST(Firmware, AnHourOfBoardTimeRunsToItsEnd) {
  // BootTranscript may be rewriting the golden file beside it.
  if (std::getenv("TEMPIX_UPDATE_GOLDEN"))
    GTEST_SKIP() << "compares with boot.txt, which make golden rewrites";
  const RunResult hour =
      RunSimulator("--headless --time '2024-02-29 12:24:56' --duration 3600");
  EXPECT_EQ(hour.status, 0) << hour.errors;
  EXPECT_EQ(WithoutBuildStamp(hour.console),
            Slurp(std::string(TEMPIX_GOLDEN_DIR) + "/boot.txt"));
}

TEST(Firmware, AClockBatteryThatRanOutStartsAsAnyOther) {
  if (std::getenv("TEMPIX_UPDATE_GOLDEN"))
    GTEST_SKIP() << "compares with boot.txt, which make golden rewrites";
  const RunResult run =
      RunSimulator("--headless --time '1970-01-01 00:00:00' --duration 3");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(WithoutBuildStamp(run.console),
            Slurp(std::string(TEMPIX_GOLDEN_DIR) + "/boot.txt"));
}

// The lines after the information table.
static std::string AfterTable(const std::string& aConsole) {
  const std::string rule = std::string(45, '-') + "\n";
  const size_t second = aConsole.find(rule, aConsole.find(rule) + 1);
  return second == std::string::npos ? aConsole
                                     : aConsole.substr(second + rule.size());
}

// A touch event the trace should show, the moment its input came, and the
// outage of the controller that follows it.
struct EventThenOutage {
  unsigned inputMs;
  std::string event;
  unsigned outageMs;
};

// An outage of that many milliseconds spans at least this many reads.
static unsigned FewestReads(unsigned aOutageMs) {
  return aOutageMs / LongestPassMs;
}
// And at most this many: no two reads come closer than the idle wait of
// 10 ms.
static unsigned MostReads(unsigned aOutageMs) { return aOutageMs / 10 + 1; }

// Each event read by the first pass after its input, then one error line
// for each read within the outage after it, and nothing else.
static void ExpectEventsAndOutages(const std::string& aConsole,
                                   const std::vector<EventThenOutage>& aSteps) {
  const std::string error =
      "VqBspTouchGetEvents: error reading touch controller";
  std::istringstream lines(aConsole);
  std::string line;
  std::getline(lines, line);
  for (const EventThenOutage& step : aSteps) {
    TouchTraceLine traced;
    ASSERT_TRUE(ReadTouchTrace(line, traced))
        << "instead of \"" << step.event << "\": " << line;
    EXPECT_EQ(traced.event, step.event);
    EXPECT_GE(traced.atMs, step.inputMs) << line;
    EXPECT_LE(traced.atMs, step.inputMs + LongestPassMs) << line;

    unsigned errors = 0;
    while (std::getline(lines, line) && line == error)
      errors++;
    EXPECT_GE(errors, FewestReads(step.outageMs)) << "after " << step.event;
    EXPECT_LE(errors, MostReads(step.outageMs)) << "after " << step.event;
  }
  EXPECT_TRUE(lines.eof()) << "more than expected: " << line;
}

TEST(Firmware, ATouchControllerThatStopsAnsweringComesBack) {
  const std::string script = TestFile("script.txt");
  std::ofstream(script) << "0.5 down 2 100 100\n"
                           "0.6 nak 0.03   # a finger moves meanwhile\n"
                           "0.61 move 2 120 100\n"
                           "0.7 nak 0.02   # and lifts\n"
                           "0.705 up 2\n"
                           "0.8 nak 0.05   # a tap no read sees\n"
                           "0.81 down 3 300 200\n"
                           "0.82 up 3\n";
  const RunResult run = RunSimulator("--headless --duration 1 --trace-input "
                                     "--time '2024-02-29 12:00:00' --script " +
                                     script);
  EXPECT_EQ(run.status, 0) << run.errors;
  // The first read after an outage sees the contacts as they are then.
  ExpectEventsAndOutages(AfterTable(run.console),
                         {{500, "touch down finger 0 at 100, 100", 30},
                          {630, "touch move finger 0 at 120, 100", 20},
                          {720, "touch up finger 0 at 120, 100", 50}});
}

TEST(Firmware, BadInvocationsRunNothing) {
  const std::string script = testing::TempDir() + "tempix_bad_script.txt";
  std::ofstream(script) << "0.5 down 0 10 10\n0.7 lift 0\n";

  struct Case {
    std::string args;
    std::string error;
  };
  const Case cases[] = {
      {"--bogus", "tempix_sim: unknown option \"--bogus\" (see --help)\n"},
      {"--duration -3",
       "tempix_sim: --duration: expected a positive number of seconds, got "
       "\"-3\"\n"},
      {"--time 2024-02-30T00:00", "tempix_sim: --time: expected "
                                  "\"YYYY-MM-DD HH:MM:SS\" from 1970-01-01 "
                                  "00:00:00 to 2106-02-07 06:28:15, got "
                                  "\"2024-02-30T00:00\"\n"},
      {"--script " + script,
       "tempix_sim: " + script + ":2: unknown command \"lift\"\n"},
      {"--scale 9",
       "tempix_sim: --scale: expected a whole number from 1 to 8, got "
       "\"9\"\n"},
      {"--screenshot 1:/nonexistent/a.png",
       "tempix_sim: /nonexistent/a.png: its folder does not exist\n"},
  };
  for (const Case& c : cases) {
    const RunResult run = RunSimulator(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.errors, c.error);
    EXPECT_EQ(run.console, "") << c.args;
  }
}
