// Command line of the simulator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Options {
  bool headless = true;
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

extern const char UsageText[];
