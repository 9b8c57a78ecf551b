#include <gtest/gtest.h>

#include <vector>

#include "options.h"

static ParsedOptions Parse(std::vector<const char*> aArgs) {
  aArgs.insert(aArgs.begin(), "tempix_sim");
  return ParseOptions(int(aArgs.size()), aArgs.data());
}

TEST(Options, TakesEveryOption) {
  const ParsedOptions parsed =
      Parse({"--headless", "--duration", "2.5", "--time", "2024-02-29 12:24:56",
             "--script", "in.txt", "--console", "out.txt"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.durationMs, 2500u);
  EXPECT_EQ(parsed.options.rtcSeconds, 1709209496u);
  EXPECT_EQ(parsed.options.scriptFile, "in.txt");
  EXPECT_EQ(parsed.options.consoleFile, "out.txt");
}

TEST(Options, DateTimeCoversTheWholeClockRange) {
  struct Case {
    const char* text;
    std::optional<uint32_t> seconds;
  };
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

TEST(Options, SecondsAllowMillisecondDecimals) {
  EXPECT_EQ(ParseSeconds("3600"), 3600000u);
  EXPECT_EQ(ParseSeconds("0.5"), 500u);
  EXPECT_EQ(ParseSeconds("1.25"), 1250u);
  EXPECT_EQ(ParseSeconds("1.2345"), std::nullopt);
  EXPECT_EQ(ParseSeconds("-1"), std::nullopt);
  EXPECT_EQ(ParseSeconds("1e3"), std::nullopt);
  EXPECT_EQ(ParseSeconds(""), std::nullopt);
}

TEST(Options, BadInputNamesTheProblem) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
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
  };
  for (const Case& c : cases)
    EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
}
