// The soak's progress lines: when they come and what they say.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "soak_progress.h"

namespace {

const uint64_t Minute = 60000, Hour = 60 * Minute;

TEST(SoakProgress, StepsAreATwentyFourthOfTheRunInWholeMinutes) {
  struct Case {
    uint64_t durationMs, stepMs;
  } const cases[] = {
      {24 * Hour, Hour},
      {Hour, 2 * Minute},   // 2.5 minutes, cut to whole ones
      {10 * Minute, Minute}, // never less than a minute
      {Minute, Minute},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SoakProgress(c.durationMs, nullptr).StepMs(), c.stepMs)
        << c.durationMs;
}

TEST(SoakProgress, LineGivesBoardAndWallTimeAndWhatIsLeftAtThePaceSoFar) {
  EXPECT_EQ(SoakProgress::Line(3 * Hour, 24 * Hour, 645.0),
            "tempix_soak: 3:00:00 of 24:00:00 board time after 0:10:45, "
            "about 1:15:15 left");
  EXPECT_EQ(SoakProgress::Line(Minute, 10 * Minute, 5.6),
            "tempix_soak: 0:01:00 of 0:10:00 board time after 0:00:06, "
            "about 0:00:50 left");
}

// The passes of a run come at uneven board times: each step is reported
// once, at the first pass past it, and steps a long pass jumped over are
// not made up for; the end is left to the summary.
TEST(SoakProgress, EachStepIsReportedOnceAtTheFirstPassPastIt) {
  FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  SoakProgress progress(10 * Minute, out);
  const uint64_t passes[] = {0,          59999,      Minute,     Minute + 10,
                             Minute + 7, 3 * Minute + 5, 4 * Minute,
                             10 * Minute};
  std::vector<uint64_t> reported;
  for (uint64_t boardMs : passes)
    if (progress.Due(boardMs)) {
      progress.Report(boardMs, 1.0);
      reported.push_back(boardMs);
    }
  EXPECT_EQ(reported, (std::vector<uint64_t>{Minute, 3 * Minute + 5,
                                             4 * Minute}));

  std::rewind(out);
  char line[128];
  int lines = 0;
  while (std::fgets(line, sizeof line, out))
    lines++;
  EXPECT_EQ(lines, 3);
  std::fclose(out);
}

} // namespace
