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
  bool help = false;
};

// Either the options or the one message that names what is wrong.
struct ParsedOptions {
  Options options;
  std::string error;
};

ParsedOptions ParseOptions(int aArgc, const char* const* aArgv);

// "YYYY-MM-DD HH:MM:SS" as seconds since 1970, within 32 bits unsigned.
std::optional<uint32_t> ParseDateTime(const std::string& aText);
// A positive number of seconds, with at most three decimals, as milliseconds.
std::optional<uint64_t> ParseSeconds(const std::string& aText);

// A whole number from aMin to aMax, at most three digits.
std::optional<int> ParseWholeNumber(const std::string& aText, int aMin,
                                    int aMax);
// "SECONDS:FILE".
std::optional<Screenshot> ParseScreenshot(const std::string& aText);
// A file name with exactly one integer conversion (%d, %4d or %04d).
bool IsFramePattern(const std::string& aText);

extern const char UsageText[];
