// The whole firmware on the simulated board, driven only through the touch
// panel: the settings slide in from the bottom edge, a column of each
// picker is slid, and "Confirm", "Cancel" or the top strip take the user
// back to the clock. What the board's real-time clock then holds is read
// from the SoC, what the clock shows from the screen it draws.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "ApplicationApplication.h"
#include "CoreDialogContext.h"
#include "TempixClockScreen.h"
#include "TempixSettingsScreen.h"
#include "sim_soc.h"
#include "simulation.h"
#include "soc_snvs.h"
#include "vqmain.h"

namespace {

const uint32_t PowerUpTime = 1709209496; // 2024-02-29 12:24:56

// Opens the settings at 1 s, from the bottom edge of the clock; they are
// loaded at once, at 12:24:57, and have slid in by 1.5 s. Then the hour
// column goes up by one item and the month column by two, each dragged
// slowly and held still before it is let go, so that it snaps without
// running on.
const char* const OpenAndPick = "1.000 down 0 240 250\n"
                                "1.050 up 0\n"
                                "2.000 down 0 320 134\n"
                                "2.100 move 0 320 110\n"
                                "2.200 move 0 320 84\n"
                                "2.600 up 0\n"
                                "3.500 down 0 133 164\n"
                                "3.600 move 0 133 114\n"
                                "3.700 move 0 133 64\n"
                                "4.100 up 0\n";
// 2024-04-29 13:24:57
const uint32_t Picked = 1714397097;

const uint64_t LeaveMs = 6000;  // the touch that leaves the screen
const uint64_t ReadMs = 9500;   // 3.5 s after it lifts at 6.0 s

// What the board and the screen hold at ReadMs.
struct Seen {
  uint32_t rtc = 0;
  snvs_hp_rtc_datetime_t written = {};
  std::string digits; // the clock's six digits, "hhmmss"
  std::string date;   // its date line
  bool clockShown = false;
};

std::string Text(XString aString) {
  std::string text;
  for (const XChar* c = aString; c && *c; c++)
    text += char(*c);
  return text;
}

// "hhmmss" of a time in seconds since 1970.
std::string Hhmmss(uint32_t aTime) {
  const uint32_t s = aTime % 86400;
  char digits[8];
  snprintf(digits, sizeof digits, "%02u%02u%02u", s / 3600, s / 60 % 60,
           s % 60);
  return digits;
}

// The clock screen reads the real-time clock once a second: it shows the
// clock's time or the second before.
testing::AssertionResult ShowsTheTimeOf(const std::string& aDigits,
                                        uint32_t aRtc) {
  if (aDigits == Hhmmss(aRtc) || aDigits == Hhmmss(aRtc - 1))
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "the clock shows " << aDigits << " at " << Hhmmss(aRtc);
}

void Read(void* aSeen) {
  Seen& seen = *static_cast<Seen*>(aSeen);
  seen.rtc = soc::RtcSeconds();
  seen.written = soc::RtcLastWritten();
  auto app = static_cast<ApplicationApplication>(RootObject);
  CoreDialogContext top = app->TempixTempix.dialogStack;
  TempixClockScreen clock =
      top ? VqCastObjectTo(top->group, TempixClockScreen) : nullptr;
  seen.clockShown = clock != nullptr;
  if (!clock)
    return;
  for (TempixDigit digit : {&clock->Digit0, &clock->Digit1, &clock->Digit2,
                            &clock->Digit3, &clock->Digit4, &clock->Digit5})
    seen.digits += char('0' + digit->Value % 10);
  seen.date = Text(clock->Date.String);
}

class SettingsScenario : public testing::Test {
protected:
  SettingsScenario()
      : dir(testing::TempDir() + "tempix_settings_" +
            testing::UnitTest::GetInstance()->current_test_info()->name()) {
    mkdir(dir.c_str(), 0777);
  }

  // Plays OpenAndPick and aLeave on the panel; reads the board at ReadMs.
  Seen Run(const std::string& aLeave) {
    const std::string script = dir + "/script.txt";
    std::ofstream(script) << OpenAndPick << aLeave;
    Options options;
    options.headless = true;
    options.durationMs = ReadMs + 100;
    options.rtcSeconds = PowerUpTime;
    options.scriptFile = script;
    options.consoleFile = dir + "/console.txt";
    Simulation simulation;
    EXPECT_EQ(simulation.Prepare(options), "");
    simulation.PowerUp();
    Seen seen;
    sim::At(ReadMs, Read, &seen);
    EXPECT_EQ(simulation.RunFirmware(), 0);
    return seen;
  }

  static std::string Touch(int aX, int aY) {
    char lines[80];
    snprintf(lines, sizeof lines, "%.3f down 0 %d %d\n%.3f up 0\n",
             LeaveMs / 1000.0 - 0.1, aX, aY, LeaveMs / 1000.0);
    return lines;
  }

  std::string dir;
};

TEST_F(SettingsScenario, ConfirmSetsTheClockToThePickedInstant) {
  Seen seen = Run(Touch(408, 225));
  const snvs_hp_rtc_datetime_t& w = seen.written;
  EXPECT_EQ(w.year, 2024);
  EXPECT_EQ(w.month, 4);
  EXPECT_EQ(w.day, 29);
  EXPECT_EQ(w.hour, 13);
  EXPECT_EQ(w.minute, 24);
  EXPECT_EQ(w.second, 57);
  // Confirmed as the finger lifted at 6.0 s, read 3.5 s later.
  EXPECT_EQ(seen.rtc, Picked + 3);
  ASSERT_TRUE(seen.clockShown);
  EXPECT_EQ(seen.date, "Mon, April 29");
  EXPECT_TRUE(ShowsTheTimeOf(seen.digits, seen.rtc));
}

// The clock's time at ReadMs, as it ran on from power-up.
const uint32_t Untouched = PowerUpTime + ReadMs / 1000;

TEST_F(SettingsScenario, CancelLeavesTheClockAlone) {
  Seen seen = Run(Touch(72, 225));
  EXPECT_EQ(seen.written.year, 0) << "the clock was written";
  EXPECT_EQ(seen.rtc, Untouched);
  ASSERT_TRUE(seen.clockShown);
  EXPECT_EQ(seen.date, "Thu, February 29");
  EXPECT_TRUE(ShowsTheTimeOf(seen.digits, seen.rtc));
}

TEST_F(SettingsScenario, TheTopStripLeavesTheClockAlone) {
  Seen seen = Run(Touch(240, 10));
  EXPECT_EQ(seen.written.year, 0) << "the clock was written";
  EXPECT_EQ(seen.rtc, Untouched);
  ASSERT_TRUE(seen.clockShown);
  EXPECT_TRUE(ShowsTheTimeOf(seen.digits, seen.rtc));
}

// "Cancel", then "Confirm" while the screen already slides away: the
// screen is no longer the active dialog, the clock is not written.
TEST_F(SettingsScenario, ATouchDuringTheSlideBackDoesNothing) {
  Seen seen = Run(Touch(72, 225) + "6.150 down 0 408 225\n6.250 up 0\n");
  EXPECT_EQ(seen.written.year, 0) << "the clock was written";
  EXPECT_EQ(seen.rtc, Untouched);
}

} // namespace
