/*
 * Turns the command line into an Options record or a single error message. ParseOptions walks the
 * arguments once and hands values to small parsers built on the run:: functions; these return an
 * empty optional for text they reject, and ParseOptions words the message. The walk stops at the
 * first error. Conflicts between options are tested after it, so their order on the command line
 * does not matter. File names are stored as given and nothing is opened here.
 */
#include "options.h"

#include "run_values.h"
#include "shown.h"

// The ranges are plain text: the limits of --scale and --fps appear again as arguments in
// ParseOptions, and both places must change together.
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
    "  --screenshot-folder FOLDER\n"
    "                        where the S key saves tempix-screenshot-NNN.png\n"
    "                        (default: the current folder)\n"
    "  --duration SECONDS    stop after this much board time (e.g. 10 or 2.5);\n"
    "                        without it a window runs until it is closed and\n"
    "                        a headless run until it is interrupted (Ctrl-C)\n"
    "  --time \"YYYY-MM-DD HH:MM:SS\"\n"
    "                        real-time clock at power-up (default: the host's\n"
    "                        current UTC time)\n"
    "  --script FILE         timed touch and button input, one command a line:\n"
    "                          SECONDS down ID X Y | SECONDS move ID X Y |\n"
    "                          SECONDS up ID | SECONDS button press|release\n"
    "                        X and Y are screen pixels, ID the contact id the\n"
    "                        touch controller reports; '#' starts a comment\n"
    "                          SECONDS screenshot FILE\n"
    "                          SECONDS nak SECONDS (the touch controller\n"
    "                          acknowledges nothing for that long)\n"
    "  --screenshot T:FILE   write the panel at T seconds of board time to FILE\n"
    "                        as PNG (may be repeated)\n"
    "  --record PATTERN      write the panel as numbered PNG files, e.g.\n"
    "                        frames/f%04d.png (frame 0 at time 0)\n"
    "  --fps N               frames a second for --record, 1 to 60 (default 10)\n"
    "  --console FILE        write the serial console to FILE instead of stdout\n"
    "  --trace-input         print every touch event and button edge on the\n"
    "                        console as the firmware receives it, with the\n"
    "                        board time\n"
    "  --auto-demo           let the clock switch through its screens and\n"
    "                        backgrounds by itself, one step every 2 s\n"
    "  -h, --help            show this text\n"
    "Exit status: 0 at the end of the run, 1 when an output file could not be\n"
    "written, 2 for bad options or input (nothing runs), 3 when the firmware\n"
    "halts.\n";

std::optional<uint32_t> ParseDateTime(const std::string& aText) {
  // Left without a value because it is read only after the parser reports success.
  uint32_t seconds;
  if (!run::ParseDateTime(aText.data(), aText.data() + aText.size(), &seconds))
    return std::nullopt;
  return seconds;
}

std::optional<uint64_t> ParseSeconds(const std::string& aText) {
  uint64_t ms;
  if (!run::ParseSeconds(aText.data(), aText.data() + aText.size(), &ms))
    return std::nullopt;
  return ms;
}

std::string SecondsText(uint64_t aMs) {
  std::string text = std::to_string(aMs / 1000);
  // Whole seconds get no fraction. The trimming must stay inside this branch, or "10" would lose
  // its zero and become "1".
  if (aMs % 1000) {
    // Adding 1000 keeps the leading zeros of the milliseconds: for 2050 ms, 1050 without its first
    // digit is "050", giving "2.050".
    text += "." + std::to_string(1000 + aMs % 1000).substr(1);
    // Cuts "2.050" to "2.05". The fraction is not 0 here, so a digit other than 0 always stops the
    // cut before the point.
    text.erase(text.find_last_not_of('0') + 1);
  }
  return text;
}

// The bounds are converted to unsigned, so they must not be negative: -1 would become 4294967295.
std::optional<int> ParseWholeNumber(const std::string& aText, int aMin,
                                    int aMax) {
  uint32_t value;
  if (!run::ParseWhole(aText.data(), aText.data() + aText.size(),
                       uint32_t(aMin), uint32_t(aMax), &value))
    return std::nullopt;
  return int(value);
}

std::optional<Screenshot> ParseScreenshot(const std::string& aText) {
  // Splits at the first colon, so the file name may contain more of them: "2:a:b.png" means
  // "a:b.png" at 2 seconds.
  const size_t colon = aText.find(':');
  if (colon == std::string::npos || colon + 1 == aText.size())
    return std::nullopt;
  const auto atMs = ParseSeconds(aText.substr(0, colon));
  if (!atMs)
    return std::nullopt;
  return Screenshot{*atMs, aText.substr(colon + 1)};
}

// "%d" or "%0Nd": numbers padded with spaces would put spaces into names.
bool IsFramePattern(const std::string& aText) {
  // Exactly one percent sign may occur, which also rules out "%%" and a second conversion.
  const size_t percent = aText.find('%');
  if (percent == std::string::npos ||
      aText.find('%', percent + 1) != std::string::npos)
    return false;
  // Up to three characters are enough for both forms: "f%04d.png" gives "04d" and "f%d.png" gives
  // "d.p". For a pattern that ends in the percent sign this is empty, and conversion[0] then reads
  // the terminating 0, which matches neither form.
  const std::string conversion = aText.substr(percent + 1, 3);
  return conversion[0] == 'd' ||
         (conversion.size() == 3 && conversion[0] == '0' &&
          conversion[1] >= '1' && conversion[1] <= '9' && conversion[2] == 'd');
}

ParsedOptions ParseOptions(int aArgc, const char* const* aArgv) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  bool fpsGiven = false;
  // Returns a copy of parsed that still holds the options read so far, so callers must look at the
  // error before they use the options.
  auto fail = [&](std::string aMessage) {
    parsed.error = std::move(aMessage);
    return parsed;
  };

  for (int i = 1; i < aArgc; i++) {
    const std::string option = aArgv[i];
    const bool takesValue =
        option == "--duration" || option == "--time" || option == "--script" ||
        option == "--console" || option == "--scale" ||
        option == "--screenshot-folder" ||
        option == "--screenshot" || option == "--record" || option == "--fps";
    // Must come before the value is fetched, since that moves the index past the option.
    if (takesValue && i + 1 >= aArgc)
      return fail(Shown(option) + " needs a value");
    // The increment makes the loop skip the value. Whatever follows is taken, even if it looks
    // like an option: in "--script --window" the file is named "--window".
    const std::string value = takesValue ? aArgv[++i] : "";

    if (option == "--help" || option == "-h") {
      // Only sets a flag and the walk goes on, so a bad option after --help is still an error.
      options.help = true;
    } else if (option == "--trace-input") {
      options.traceInput = true;
    } else if (option == "--auto-demo") {
      options.autoDemo = true;
    } else if (option == "--headless") {
      options.headless = true;
    } else if (option == "--window") {
      options.window = true;
    } else if (option == "--scale") {
      const auto scale = ParseWholeNumber(value, 1, 8);
      if (!scale)
        return fail("--scale: expected a whole number from 1 to 8, got " +
                    Quoted(value));
      options.scale = *scale;
    } else if (option == "--screenshot") {
      const auto shot = ParseScreenshot(value);
      if (!shot)
        return fail("--screenshot: expected SECONDS:FILE, got " +
                    Quoted(value));
      // Repeated screenshots add up; for the other options with a value, the last one given wins.
      options.screenshots.push_back(*shot);
    } else if (option == "--record") {
      if (!IsFramePattern(value))
        return fail("--record: expected a file pattern with one %d or %0Nd, "
                    "such as frames/f%04d.png, got " + Quoted(value));
      options.recordPattern = value;
    } else if (option == "--fps") {
      const auto fps = ParseWholeNumber(value, 1, 60);
      if (!fps)
        return fail("--fps: expected a whole number from 1 to 60, got " +
                    Quoted(value));
      options.fps = *fps;
      // The rate alone cannot tell an explicit 10 from the default, so the check after the loop
      // needs this flag.
      fpsGiven = true;
    } else if (option == "--duration") {
      options.durationMs = ParseSeconds(value);
      // Zero is a readable number but is refused too. The empty case is tested first because an
      // empty optional must not be read.
      if (!options.durationMs || *options.durationMs == 0)
        return fail("--duration: expected a positive number of seconds, got " +
                    Quoted(value));
    } else if (option == "--time") {
      // The upper end named in the message is 2^32 - 1 seconds after the start of 1970, the most
      // that the 32-bit value can hold.
      options.rtcSeconds = ParseDateTime(value);
      if (!options.rtcSeconds)
        return fail("--time: expected \"YYYY-MM-DD HH:MM:SS\" from 1970-01-01 "
                    "00:00:00 to 2106-02-07 06:28:15, got " + Quoted(value));
    } else if (option == "--script") {
      options.scriptFile = value;
    } else if (option == "--console") {
      options.consoleFile = value;
    } else if (option == "--screenshot-folder") {
      options.screenshotFolder = value;
    } else {
      // Arguments without an option in front of them also end here, since no plain arguments are
      // accepted.
      return fail("unknown option " + Quoted(option) + " (see --help)");
    }
  }
  if (options.headless && options.window)
    return fail("--headless and --window exclude each other");
  // An empty pattern can only mean that --record was not given, because IsFramePattern refuses an
  // empty value.
  if (fpsGiven && options.recordPattern.empty())
    return fail("--fps needs --record");
  return parsed;
}
