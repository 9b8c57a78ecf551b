/*
 * Feeds command lines and single values to the simulator's option parsing and compares the results
 * with exact values and error texts. A command line yields a record with the options and an error
 * text, which is empty on success, so tests check the error before they trust the options. The
 * helpers for dates, seconds and whole numbers return an empty optional for text they refuse. No
 * simulated board is powered up and no state is shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "options.h"

// Puts a program name in front, as main would receive it, so the cases list only real arguments.
// The vector is taken by value, so the insertion leaves the caller's list as it was.
static ParsedOptions Parse(std::vector<const char*> aArgs) {
  aArgs.insert(aArgs.begin(), "tempix_sim");
  return ParseOptions(int(aArgs.size()), aArgs.data());
}

TEST(Options, TakesEveryOption) {
  const ParsedOptions parsed =
      Parse({"--headless", "--duration", "2.5", "--time", "2024-02-29 12:24:56",
             "--script", "in.txt", "--console", "out.txt",
             "--screenshot-folder", "shots"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.durationMs, 2500u);
  // 19782 days of 86400 seconds lead to 2024-02-29, and 12:24:56 adds 44696: 1709164800 + 44696 =
  // 1709209496.
  EXPECT_EQ(parsed.options.rtcSeconds, 1709209496u);
  EXPECT_EQ(parsed.options.scriptFile, "in.txt");
  EXPECT_EQ(parsed.options.consoleFile, "out.txt");
  EXPECT_EQ(parsed.options.screenshotFolder, "shots");
}

TEST(Options, ScreenOptions) {
  const ParsedOptions parsed =
      Parse({"--window", "--scale", "3", "--screenshot", "1.5:a.png",
             "--screenshot", "0:dir/b:c.png", "--record", "f/%04d.png",
             "--fps", "25"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_TRUE(o.window);
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.scale, 3);
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].atMs, 1500u);
  EXPECT_EQ(o.screenshots[0].file, "a.png");
  EXPECT_EQ(o.screenshots[1].atMs, 0u);
  // Only the first colon separates time from file, so a file name may contain colons itself. Time
  // 0 is valid here, although --duration refuses it.
  EXPECT_EQ(o.screenshots[1].file, "dir/b:c.png");
  EXPECT_EQ(o.recordPattern, "f/%04d.png");
  EXPECT_EQ(o.fps, 25);

  const Options defaults = Parse({}).options;
  EXPECT_FALSE(defaults.headless);
  EXPECT_FALSE(defaults.window);
  EXPECT_EQ(defaults.scale, 2);
  EXPECT_EQ(defaults.fps, 10);
}

TEST(Options, FramePatternsHaveOneNumber) {
  EXPECT_TRUE(IsFramePattern("f%d.png"));
  EXPECT_TRUE(IsFramePattern("frames/f%04d.png"));
  EXPECT_TRUE(IsFramePattern("%09d"));
  EXPECT_FALSE(IsFramePattern("f%3d.png")) << "pads with spaces";
  // A width after the padding zero must not itself be zero or missing, so both %00d and %0d are
  // refused.
  EXPECT_FALSE(IsFramePattern("f%00d.png"));
  EXPECT_FALSE(IsFramePattern("f%0d.png"));
  EXPECT_FALSE(IsFramePattern("f.png"));
  EXPECT_FALSE(IsFramePattern("f%d%d.png"));
  EXPECT_FALSE(IsFramePattern("f%s.png"));
  // One stray percent sign spoils the pattern, even though a valid %d follows it.
  EXPECT_FALSE(IsFramePattern("100%-%d.png"));
  EXPECT_FALSE(IsFramePattern("f%"));
  // Long patterns are checked in one pass, whatever their length.
  EXPECT_TRUE(IsFramePattern(std::string(22000, 'a') + "%d"));
  EXPECT_FALSE(IsFramePattern(std::string(22000, 'a')));
}

TEST(Options, DateTimeCoversTheWholeClockRange) {
  struct Case {
    const char* text;
    std::optional<uint32_t> seconds;
  };
  // The clock counts seconds in 32 bits: 4294967295 is the last value, and one second more would
  // wrap round to 1970. February 29 exists in 2000 but not in 2023, and every field must be there
  // with its full number of digits.
  const Case cases[] = {
      {"1970-01-01 00:00:00", 0u},
      {"2000-02-29 00:00:00", 951782400u},
      {"2100-01-01 00:00:00", 4102444800u},
      {"2106-02-07 06:28:15", 4294967295u},
      {"2106-02-07 06:28:16", std::nullopt},
      {"1969-12-31 23:59:59", std::nullopt},
      {"2023-02-29 00:00:00", std::nullopt},
      {"2024-13-01 00:00:00", std::nullopt},
      {"2024-01-01 24:00:00", std::nullopt},
      {"2024-01-01 12:60:00", std::nullopt},
      {"2024-01-01", std::nullopt},
      {"2024-1-01 00:00:00", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseDateTime(c.text), c.seconds) << c.text;
}

// One number syntax for times, durations and whole numbers alike: decimal
// digits, no sign; the image on the emulated board reads them the same way.
TEST(Options, NumbersHaveOneSyntax) {
  struct Case {
    const char* text;
    std::optional<uint64_t> ms;
  };
  // Results are milliseconds: "1.25" gives 1000 + 250. A fourth decimal would be finer than that
  // and is refused, not rounded. 999999999 seconds already need more than 32 bits as milliseconds,
  // hence the 64-bit type.
  const Case seconds[] = {
      {"3600", 3600000u},   {"0.5", 500u},           {"1.25", 1250u},
      {"0", 0u},            {"999999999", 999999999000u},
      {"1.2345", std::nullopt}, {".5", std::nullopt}, {"1.", std::nullopt},
      {"-1", std::nullopt}, {"+1", std::nullopt},     {"1e3", std::nullopt},
      {"", std::nullopt},   {"4294967295", std::nullopt}, {" 1", std::nullopt},
  };
  for (const Case& c : seconds)
    EXPECT_EQ(ParseSeconds(c.text), c.ms) << c.text;

  EXPECT_EQ(ParseWholeNumber("15", 0, 15), 15);
  EXPECT_EQ(ParseWholeNumber("007", 0, 15), 7);
  EXPECT_EQ(ParseWholeNumber("+3", 0, 15), std::nullopt);
  // The value 0 would be in range; the sign alone makes it invalid.
  EXPECT_EQ(ParseWholeNumber("-0", 0, 15), std::nullopt);
  EXPECT_EQ(ParseWholeNumber("16", 0, 15), std::nullopt);
  EXPECT_EQ(ParseWholeNumber("3 ", 0, 15), std::nullopt);
}

TEST(Options, SecondsAreShownWithTheDecimalsNeeded) {
  EXPECT_EQ(SecondsText(0), "0");
  EXPECT_EQ(SecondsText(10000), "10");
  EXPECT_EQ(SecondsText(2500), "2.5");
  // Zeros between the point and the 5 must stay, while trailing ones go, as in 2500 giving "2.5".
  EXPECT_EQ(SecondsText(1005), "1.005");
}

TEST(Options, BadInputNamesTheProblem) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  // The --fps 61 case also gives --record, so that only the range can be at fault; --fps 5 is in
  // range and fails for want of --record. Bytes that are not valid UTF-8 appear as \x escapes,
  // whereas the valid two-byte letter in --bogus passes unchanged.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option \"--frobnicate\" (see --help)"},
      {{"--duration"}, "--duration needs a value"},
      {{"--duration", "0"},
       "--duration: expected a positive number of seconds, got \"0\""},
      {{"--duration", "ten"},
       "--duration: expected a positive number of seconds, got \"ten\""},
      {{"--time", "yesterday"},
       "--time: expected \"YYYY-MM-DD HH:MM:SS\" from 1970-01-01 00:00:00 to "
       "2106-02-07 06:28:15, got \"yesterday\""},
      {{"--console"}, "--console needs a value"},
      {{"--scale", "0"}, "--scale: expected a whole number from 1 to 8, got \"0\""},
      {{"--scale", "2.5"},
       "--scale: expected a whole number from 1 to 8, got \"2.5\""},
      {{"--screenshot", "a.png"},
       "--screenshot: expected SECONDS:FILE, got \"a.png\""},
      {{"--screenshot", "1:"}, "--screenshot: expected SECONDS:FILE, got \"1:\""},
      {{"--screenshot", "-1:a.png"},
       "--screenshot: expected SECONDS:FILE, got \"-1:a.png\""},
      {{"--record", "f.png"},
       "--record: expected a file pattern with one %d or %0Nd, such as "
       "frames/f%04d.png, got \"f.png\""},
      // Bad input is shown escaped and cut short.
      {{"--scale", "\x1b[2J\x7f"},
       "--scale: expected a whole number from 1 to 8, got \"\\x1B[2J\\x7F\""},
      {{"--fps", "\xff\xc0\xaf"},
       "--fps: expected a whole number from 1 to 60, got \"\\xFF\\xC0\\xAF\""},
      {{"--bogus-\xc3\xa9"}, "unknown option \"--bogus-\xc3\xa9\" (see --help)"},
      {{"--record", "f%d.png", "--fps", "61"},
       "--fps: expected a whole number from 1 to 60, got \"61\""},
      {{"--fps", "5"}, "--fps needs --record"},
      {{"--headless", "--window"}, "--headless and --window exclude each other"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];

  // 1 << 20 is 1048576 bytes, of which the message keeps 200 and then states the full size. The
  // string needs a name because Parse receives only a pointer into it.
  const std::string huge(1 << 20, 'x');
  EXPECT_EQ(Parse({"--duration", huge.c_str()}).error,
            "--duration: expected a positive number of seconds, got \"" +
                std::string(200, 'x') + "... (1048576 bytes)\"");
}

TEST(Options, ShortHelp) {
  EXPECT_TRUE(Parse({"-h"}).options.help);
  EXPECT_TRUE(Parse({"--help"}).options.help);
}
