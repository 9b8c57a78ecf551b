// Command line of the simulator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A picture of the panel at a moment of SoC time.
struct Screenshot {
  uint64_t atMs;
  std::string file;
};

struct Options {
  // Neither set: a window when a display is there and one opens, else
  // headless.
  bool headless = false;
  bool window = false;
  int scale = 2;
  std::vector<Screenshot> screenshots;
  // printf pattern with one integer conversion; empty records nothing.
  std::string recordPattern;
  int fps = 10;
  // Milliseconds of SoC time to run; unset runs until the firmware halts.
  std::optional<uint64_t> durationMs;
  // RTC at power-up in seconds since 1970; unset takes the host's clock.
  std::optional<uint32_t> rtcSeconds;
  std::string scriptFile;
  std::string consoleFile;
  // Where the window's S key saves; empty: the current folder.
  std::string screenshotFolder;
  // Every touch event and button edge the firmware receives, on the console.
  bool traceInput = false;
  // The application's auto demo switches screens by itself.
  bool autoDemo = false;
  bool help = false; // --help or -h
};

// Either the options or the one message that names what is wrong.
struct ParsedOptions {
  Options options;
  std::string error;
};

ParsedOptions ParseOptions(int aArgc, const char* const* aArgv);

// "YYYY-MM-DD HH:MM:SS" as seconds since 1970, within 32 bits unsigned.
std::optional<uint32_t> ParseDateTime(const std::string& aText);
// Seconds with at most three decimals, as milliseconds (the board image
// reads them alike).
std::optional<uint64_t> ParseSeconds(const std::string& aText);
// Milliseconds as seconds with no more decimals than needed ("2.5").
std::string SecondsText(uint64_t aMs);

// A whole number from aMin to aMax, decimal digits only.
std::optional<int> ParseWholeNumber(const std::string& aText, int aMin,
                                    int aMax);
// "SECONDS:FILE".
std::optional<Screenshot> ParseScreenshot(const std::string& aText);
// A file name with exactly one integer conversion, %d or %0Nd (N 1 to 9).
bool IsFramePattern(const std::string& aText);

extern const char UsageText[];
