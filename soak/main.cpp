// tempix_soak: the whole firmware for hours of board time under the auto
// demo and a touch storm; prints a summary and exits 0 when it passed, 1
// when it failed, 2 for bad options and 3 when the firmware halted.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "options.h"
#include "soak_run.h"

static const char Usage[] =
    "Usage: tempix_soak [OPTION]...\n"
    "Runs the firmware headless in virtual time under its auto demo and a\n"
    "seeded touch storm, checks the heap after every main-loop pass, samples\n"
    "the memory counters every minute of board time and prints a summary;\n"
    "reports its progress on the standard error stream as it goes.\n"
    "  --minutes N           board time to run (default 10)\n"
    "  --hours N             the same in hours\n"
    "  --seed N              seed of the touch storm (default 1)\n"
    "  --time \"YYYY-MM-DD HH:MM:SS\"\n"
    "                        real-time clock at power-up\n"
    "                        (default 2024-02-28 23:55:00)\n"
    "  --expect-screen NAME  a screen class the auto demo must show (as\n"
    "                        \"Tempix::ClockScreen\"); repeatable; without\n"
    "                        it, the clock's four screens\n"
    "  --samples FILE        the minute samples as comma-separated values\n"
    "  --no-storm            the auto demo alone\n"
    "  --no-auto-demo        the storm alone\n"
    "  -h, --help            show this text\n";

// The clock's screens, each of which its auto demo shows in every round.
static const char* const ApplicationScreens[] = {
    "Tempix::ClockScreen", "Tempix::SettingsScreen", "Tempix::TimerScreen",
    "Tempix::StyleScreen"};

// Returns the exit status for bad options, so that main can report and leave in one statement.
static int Bad(const std::string& aMessage) {
  std::fprintf(stderr, "tempix_soak: %s (see --help)\n", aMessage.c_str());
  return 2;
}

// Fills the configuration from left to right, so a later option overrides an earlier one:
// "--minutes 5 --hours 1" runs an hour. The first bad option ends the program before the firmware
// is booted.
int main(int aArgc, char** aArgv) {
  SoakConfig config;
  for (int i = 1; i < aArgc; i++) {
    const std::string option = aArgv[i];
    const bool hasValue = i + 1 < aArgc;
    // Fetched before the option is known; only the branches that use it skip it with their own
    // i++, without which the value would be read as the next option.
    const std::string value = hasValue ? aArgv[i + 1] : "";
    if (option == "-h" || option == "--help") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (option == "--no-storm") {
      config.storm = false;
    } else if (option == "--no-auto-demo") {
      config.autoDemo = false;
    } else if (!hasValue) {
      // Reached only for the last argument, once the options without a value are ruled out: a lone
      // "--seed" lacks its value, while a lone "--foo" is unknown.
      return Bad(option == "--minutes" || option == "--hours" ||
                         option == "--seed" || option == "--time" ||
                         option == "--expect-screen" || option == "--samples"
                     ? option + ": a value is missing"
                     : "unknown option \"" + option + "\"");
    } else if (option == "--minutes" || option == "--hours") {
      const auto count = ParseWholeNumber(value, 1, 1000000);
      if (!count)
        return Bad(option + ": expected a whole number, got \"" + value + "\"");
      // Widened before multiplying: 1000000 hours are 3600000000000 ms, far beyond 32 bits.
      config.durationMs =
          uint64_t(*count) * (option == "--hours" ? 3600000 : 60000);
      i++;
    } else if (option == "--seed") {
      const auto seed = ParseWholeNumber(value, 0, 2147483647);
      if (!seed)
        return Bad("--seed: expected a whole number, got \"" + value + "\"");
      config.seed = uint32_t(*seed);
      i++;
    } else if (option == "--time") {
      const auto seconds = ParseDateTime(value);
      if (!seconds)
        return Bad("--time: expected \"YYYY-MM-DD HH:MM:SS\", got \"" +
                   value + "\"");
      config.rtcSeconds = *seconds;
      i++;
    } else if (option == "--expect-screen") {
      // Names add up over repeated options and are not checked here; a misspelt one shows up at
      // the end as a screen never shown.
      config.expectedScreens.push_back(value);
      i++;
    } else if (option == "--samples") {
      config.samplesFile = value;
      i++;
    } else {
      // An unknown option that has another argument after it ends here; as the last argument it is
      // caught above.
      return Bad("unknown option \"" + option + "\"");
    }
  }

  // A short run still judges most of its rounds.
  config.warmUpMs = std::min(config.warmUpMs, config.durationMs / 3);
  // Names given by option replace the default list rather than extend it: a single --expect-screen
  // leaves just that one screen to be checked.
  if (config.expectedScreens.empty())
    config.expectedScreens.assign(std::begin(ApplicationScreens),
                                  std::end(ApplicationScreens));

  // Kept off the standard output, which carries the console text and the summary.
  config.progress = stderr;
  SoakRun run(config);
  const SoakResult result = run.Run();
  run.PrintSummary();
  return result.Passed() ? 0 : 1;
}
