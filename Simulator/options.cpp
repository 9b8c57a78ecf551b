#include "options.h"

#include <chrono>
#include <cstdio>
#include <regex>

const char UsageText[] =
    "Usage: tempix_sim [options]\n"
    "Runs the Tempix clock firmware on the simulated board.\n"
    "\n"
    "  --headless            run without a window, in virtual time (the default\n"
    "                        without a display)\n"
    "  --window              run in a window, in real time (the default with a\n"
    "                        display); fail if none opens\n"
    "  --scale N             window pixels per panel pixel, 1 to 8 (default 2)\n"
    "                        window keys: B user button, S screenshot\n"
    "  --duration SECONDS    stop after this much board time (e.g. 10 or 2.5)\n"
    "  --time \"YYYY-MM-DD HH:MM:SS\"\n"
    "                        real-time clock at power-up (default: the host's\n"
    "                        current UTC time)\n"
    "  --script FILE         timed touch and button input, one command a line:\n"
    "                          SECONDS down ID X Y | SECONDS move ID X Y |\n"
    "                          SECONDS up ID | SECONDS button press|release\n"
    "                        X and Y are screen pixels, ID the contact id the\n"
    "                        touch controller reports; '#' starts a comment\n"
    "                          SECONDS screenshot FILE\n"
    "  --screenshot T:FILE   write the panel at T seconds of board time to FILE\n"
    "                        as PNG (may be repeated)\n"
    "  --record PATTERN      write the panel as numbered PNG files, e.g.\n"
    "                        frames/f%04d.png (frame 0 at time 0)\n"
    "  --fps N               frames a second for --record, 1 to 60 (default 10)\n"
    "  --console FILE        write the serial console to FILE instead of stdout\n"
    "  --help                show this text\n";

std::optional<uint32_t> ParseDateTime(const std::string& aText) {
  static const std::regex format(
      R"((\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}))");
  std::smatch m;
  if (!std::regex_match(aText, m, format))
    return std::nullopt;

  using namespace std::chrono;
  const year_month_day date{year{std::stoi(m[1])},
                            month{unsigned(std::stoi(m[2]))},
                            day{unsigned(std::stoi(m[3]))}};
  const int hour = std::stoi(m[4]), minute = std::stoi(m[5]),
            second = std::stoi(m[6]);
  if (!date.ok() || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;

  const int64_t seconds =
      int64_t(sys_days{date}.time_since_epoch().count()) * 86400 +
      hour * 3600 + minute * 60 + second;
  if (seconds < 0 || seconds > int64_t(UINT32_MAX))
    return std::nullopt;
  return uint32_t(seconds);
}

std::optional<uint64_t> ParseSeconds(const std::string& aText) {
  static const std::regex format(R"((\d{1,9})(?:\.(\d{1,3}))?)");
  std::smatch m;
  if (!std::regex_match(aText, m, format))
    return std::nullopt;

  std::string fraction = m[2].str();
  fraction.resize(3, '0');
  return std::stoull(m[1]) * 1000 + std::stoull(fraction);
}

std::optional<int> ParseWholeNumber(const std::string& aText, int aMin,
                                    int aMax) {
  static const std::regex format(R"(\d{1,3})");
  if (!std::regex_match(aText, format))
    return std::nullopt;
  const int value = std::stoi(aText);
  if (value < aMin || value > aMax)
    return std::nullopt;
  return value;
}

std::optional<Screenshot> ParseScreenshot(const std::string& aText) {
  const size_t colon = aText.find(':');
  if (colon == std::string::npos || colon + 1 == aText.size())
    return std::nullopt;
  const auto atMs = ParseSeconds(aText.substr(0, colon));
  if (!atMs)
    return std::nullopt;
  return Screenshot{*atMs, aText.substr(colon + 1)};
}

bool IsFramePattern(const std::string& aText) {
  static const std::regex format(R"([^%]*%0?[1-9]?d[^%]*)");
  return std::regex_match(aText, format);
}

ParsedOptions ParseOptions(int aArgc, const char* const* aArgv) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  bool fpsGiven = false;
  auto fail = [&](std::string aMessage) {
    parsed.error = std::move(aMessage);
    return parsed;
  };

  for (int i = 1; i < aArgc; i++) {
    const std::string option = aArgv[i];
    const bool takesValue =
        option == "--duration" || option == "--time" || option == "--script" ||
        option == "--console" || option == "--scale" ||
        option == "--screenshot" || option == "--record" || option == "--fps";
    if (takesValue && i + 1 >= aArgc)
      return fail(option + " needs a value");
    const std::string value = takesValue ? aArgv[++i] : "";

    if (option == "--help") {
      options.help = true;
    } else if (option == "--headless") {
      options.headless = true;
    } else if (option == "--window") {
      options.window = true;
    } else if (option == "--scale") {
      const auto scale = ParseWholeNumber(value, 1, 8);
      if (!scale)
        return fail("--scale: expected a whole number from 1 to 8, got \"" +
                    value + "\"");
      options.scale = *scale;
    } else if (option == "--screenshot") {
      const auto shot = ParseScreenshot(value);
      if (!shot)
        return fail("--screenshot: expected SECONDS:FILE, got \"" + value +
                    "\"");
      options.screenshots.push_back(*shot);
    } else if (option == "--record") {
      if (!IsFramePattern(value))
        return fail("--record: expected a file pattern with one %d, such as "
                    "frames/f%04d.png, got \"" + value + "\"");
      options.recordPattern = value;
    } else if (option == "--fps") {
      const auto fps = ParseWholeNumber(value, 1, 60);
      if (!fps)
        return fail("--fps: expected a whole number from 1 to 60, got \"" +
                    value + "\"");
      options.fps = *fps;
      fpsGiven = true;
    } else if (option == "--duration") {
      options.durationMs = ParseSeconds(value);
      if (!options.durationMs || *options.durationMs == 0)
        return fail("--duration: expected a positive number of seconds, got \"" +
                    value + "\"");
    } else if (option == "--time") {
      options.rtcSeconds = ParseDateTime(value);
      if (!options.rtcSeconds)
        return fail("--time: expected \"YYYY-MM-DD HH:MM:SS\" from 1970-01-01 "
                    "00:00:00 to 2106-02-07 06:28:15, got \"" + value + "\"");
    } else if (option == "--script") {
      options.scriptFile = value;
    } else if (option == "--console") {
      options.consoleFile = value;
    } else {
      return fail("unknown option \"" + option + "\" (see --help)");
    }
  }
  if (options.headless && options.window)
    return fail("--headless and --window exclude each other");
  if (fpsGiven && options.recordPattern.empty())
    return fail("--fps needs --record");
  return parsed;
}
