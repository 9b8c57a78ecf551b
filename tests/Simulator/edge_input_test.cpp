// Input no board should see, fed to the whole firmware started through its
// own entry: touch reports beyond the panel, more contacts than the
// controller has records, contact ids that come back without a release, and
// real-time clocks at the ends of their range. The firmware's touch trace
// shows what reached the main loop; nothing may halt or report an error.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DeviceDriver.h"
#include "board_config.h"
#include "sim_probe.h"
#include "sim_soc.h"
#include "touch_trace.h"
#include "vq_bsp_clock.h"
#include "vq_bsp_trace.h"
#include "vqmain.h"

int VqFirmwareMain();

namespace {

struct Input {
  uint64_t atMs;
  std::function<void()> act;
};

struct FirmwareRun {
  // What the firmware printed after its information table and before it
  // was shut down.
  std::string console;
  uint32_t clockAtEnd;
  // The run ends at the firmware's first idle wait after its duration,
  // which drawing may put off.
  uint64_t endNs;

  uint32_t WholeSecondsSince(uint64_t aNs) const {
    return uint32_t((endNs - aNs) / 1000000000u);
  }
};

// A touch event the trace should show, and the moment its input came.
struct Traced {
  uint64_t inputMs;
  std::string event;
};

std::string Console;

void Collect(char aChar, void*) {
  if (aChar != '\r') Console += aChar;
}

void Act(void* aInput) {
  static_cast<Input*>(aInput)->act();
}

std::string BetweenTableAndShutDown(const std::string& aText) {
  const std::string rule = std::string(45, '-') + "\n";
  const size_t first = aText.find(rule);
  const size_t second = aText.find(rule, first + rule.size());
  if (first == std::string::npos || second == std::string::npos)
    return "no information table in:\n" + aText;
  const size_t begin = second + rule.size();
  return aText.substr(begin, aText.find("Shutting down") - begin);
}

// Powers the board up with its clock at aClock, runs the firmware for aMs
// with the touch trace on and the inputs at their moments, and shuts it
// down in order.
FirmwareRun RunFirmware(uint32_t aClock, uint64_t aMs,
                        std::vector<Input> aInputs) {
  sim::Config config;
  config.durationMs = aMs;
  config.endInBusyLoop = true;
  config.rtcSeconds = aClock;
  config.console = Collect;
  Console.clear();
  sim::PowerUp(config);
  VqBspTraceInput(true);
  for (Input& input : aInputs)
    sim::At(input.atMs, Act, &input);

  EXPECT_EQ(sim::Run(VqFirmwareMain), 0);
  const uint32_t clock = VqBspClockGetTime();
  const uint64_t endNs = sim::NowNs();
  VqDone();
  VqBspTraceInput(false);
  return {BetweenTableAndShutDown(Console), clock, endNs};
}

// The console holds the expected events in order and nothing else, each
// read by the first pass after its input.
void ExpectTrace(const std::string& aConsole,
                 const std::vector<Traced>& aExpected) {
  std::istringstream lines(aConsole);
  size_t count = 0;
  for (std::string line; std::getline(lines, line); count++) {
    TouchTraceLine traced;
    if (!ReadTouchTrace(line, traced)) {
      ADD_FAILURE() << "not a touch event: " << line;
      continue;
    }
    if (count >= aExpected.size()) {
      ADD_FAILURE() << "one event too many: " << line;
      continue;
    }
    const Traced& expected = aExpected[count];
    EXPECT_EQ(traced.event, expected.event) << line;
    EXPECT_GE(traced.atMs, expected.inputMs) << line;
    EXPECT_LE(traced.atMs, expected.inputMs + LongestPassMs) << line;
  }
  EXPECT_EQ(count, aExpected.size()) << aConsole;
}

// A report of contacts as the controller sends them (panel axes: its x runs
// along the screen's y), saying `aCount` points.
std::function<void()> Report(std::vector<sim::RawTouch> aPoints, int aCount) {
  return [aPoints, aCount] { sim::TouchSetRaw(aPoints.data(), aCount); };
}

std::function<void()> NoContacts() {
  return [] { sim::TouchSetRaw(nullptr, 0); };
}

const uint32_t LeapDay2024 = 1709209496; // 2024-02-29 12:24:56

TEST(EdgeInput, ContactsBeyondThePanelNeverReachTheLoop) {
  struct Case {
    int x, y; // on the screen
    bool reaches;
  };
  const Case cases[] = {{480, 272, true},  {481, 100, false},
                        {100, 273, false}, {4095, 4095, false},
                        {0, 0, true},      {4095, 0, false}};
  for (const Case& c : cases) {
    const sim::RawTouch point = {kTouch_Down, 2, uint16_t(c.y), uint16_t(c.x)};
    // Later than 500 ms after the start: the finger slots, all cleared at
    // (0, 0), no longer count as fingers lifted there a moment ago.
    const FirmwareRun run = RunFirmware(
        LeapDay2024, 800, {{600, Report({point}, 1)}, {700, NoContacts()}});
    const std::string at = std::to_string(c.x) + ", " + std::to_string(c.y);
    SCOPED_TRACE(at);
    if (c.reaches)
      ExpectTrace(run.console, {{600, "touch down finger 0 at " + at},
                                {700, "touch up finger 0 at " + at}});
    else
      EXPECT_EQ(run.console, "");
  }
}

TEST(EdgeInput, MoreContactsThanRecordsGiveFiveFingers) {
  std::vector<sim::RawTouch> points;
  for (int i = 0; i < 5; i++)
    points.push_back({kTouch_Down, uint8_t(10 + i), uint16_t(20 + 40 * i),
                      uint16_t(50 + 80 * i)});
  std::vector<Traced> expected;
  for (const char* what : {"down", "up"})
    for (int i = 0; i < 5; i++)
      expected.push_back({what[0] == 'd' ? 100u : 300u,
                          std::string("touch ") + what + " finger " +
                              std::to_string(i) + " at " +
                              std::to_string(50 + 80 * i) + ", " +
                              std::to_string(20 + 40 * i)});

  for (int count : {11, 15}) {
    SCOPED_TRACE(std::to_string(count) + " points reported");
    const FirmwareRun run = RunFirmware(
        LeapDay2024, 400, {{100, Report(points, count)}, {300, NoContacts()}});
    ExpectTrace(run.console, expected);
  }
}

TEST(EdgeInput, ContactIdsBackWithoutARelease) {
  const FirmwareRun run = RunFirmware(
      LeapDay2024, 500,
      {// The id twice in one report: the first record is the finger.
       {100,
        Report({{kTouch_Down, 7, 40, 100}, {kTouch_Down, 7, 200, 400}}, 2)},
       // The lift was missed: the id lands far away, a jump of that finger.
       {200, Report({{kTouch_Down, 7, 250, 450}}, 1)},
       {300, NoContacts()}});
  ExpectTrace(run.console, {{100, "touch down finger 0 at 100, 40"},
                            {200, "touch move finger 0 at 450, 250"},
                            {300, "touch up finger 0 at 450, 250"}});
}

TEST(EdgeInput, ClockAtPowerUpBelowTheMinimumTakesTheDefaultSilently) {
  struct Case {
    uint32_t atPowerUp;
    uint32_t taken;
  };
  const Case cases[] = {
      {0, RTC_DEFAULT_TIME},     // the clock battery ran out
      {86399, RTC_DEFAULT_TIME}, // 1970-01-01 23:59:59
      {86400, RTC_DEFAULT_TIME}, // 1970-01-02
      {RTC_MINIMUM_TIME - 1, RTC_DEFAULT_TIME},
      {RTC_MINIMUM_TIME, RTC_MINIMUM_TIME},
      {0xFFFFFFFEu, 0xFFFFFFFEu}, // 2106-02-07 06:28:14
  };
  for (const Case& c : cases) {
    const FirmwareRun run = RunFirmware(c.atPowerUp, 1000, {});
    EXPECT_EQ(run.console, "") << c.atPowerUp;
    // Taken at power-up, then counting the board's seconds.
    EXPECT_EQ(run.clockAtEnd, uint32_t(c.taken + run.WholeSecondsSince(0)))
        << c.atPowerUp;
  }
}

TEST(EdgeInput, ClockRunsOnPastTheEndOfItsRange) {
  // The counter's 32 bits of seconds end at 2106-02-07 06:28:15; then it
  // reads 1970 again, as the board's would, and the firmware runs on.
  const FirmwareRun run = RunFirmware(0xFFFFFFFEu, 3000, {});
  EXPECT_EQ(run.console, "");
  ASSERT_GE(run.WholeSecondsSince(0), 2u) << "the end was not passed";
  const uint32_t expected = uint32_t(0xFFFFFFFEu + run.WholeSecondsSince(0));
  EXPECT_EQ(run.clockAtEnd, expected);
  EXPECT_EQ(sim::RtcSeconds(), expected);
}

TEST(EdgeInput, ClockSetAtTheEndsOfItsRangeWhileRunning) {
  struct Case {
    uint32_t time;
    snvs_hp_rtc_datetime_t calendar;
  };
  const Case cases[] = {{0, {1970, 1, 1, 0, 0, 0}},
                        {86399, {1970, 1, 1, 23, 59, 59}},
                        {0xFFFFFFFFu, {2106, 2, 7, 6, 28, 15}}};
  for (const Case& c : cases) {
    // Set as the settings screen sets it; only the start checks the range.
    uint64_t setNs = 0;
    uint32_t readBack = 0;
    const FirmwareRun run =
        RunFirmware(LeapDay2024, 200, {{100, [&] {
                                          DeviceDriver_SetTime(c.time);
                                          setNs = sim::NowNs();
                                          readBack = VqBspClockGetTime();
                                        }}});
    EXPECT_EQ(run.console, "");
    const snvs_hp_rtc_datetime_t written = sim::RtcLastWritten();
    EXPECT_EQ(written.year, c.calendar.year) << c.time;
    EXPECT_EQ(written.month, c.calendar.month) << c.time;
    EXPECT_EQ(written.day, c.calendar.day) << c.time;
    EXPECT_EQ(written.hour, c.calendar.hour) << c.time;
    EXPECT_EQ(written.minute, c.calendar.minute) << c.time;
    EXPECT_EQ(written.second, c.calendar.second) << c.time;
    EXPECT_EQ(readBack, c.time);
    // Counting on from there, past the end of the range too.
    EXPECT_EQ(run.clockAtEnd, uint32_t(c.time + run.WholeSecondsSince(setNs)))
        << c.time;
  }
}

} // namespace
