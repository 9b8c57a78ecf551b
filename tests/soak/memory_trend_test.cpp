// Rest levels judged against the first rounds': back at the level is fine,
// a climb beyond it by more than the slack is growth.
#include <gtest/gtest.h>

#include <vector>

#include "memory_trend.h"

namespace {

struct Case {
  const char* name;
  // Object and string bytes at 1 s apart; the warm-up is the first 3 s.
  std::vector<std::pair<int64_t, int64_t>> levels;
  int grewAt; // index of the first level that grew, -1 for none
};

class MemoryTrendCases : public testing::TestWithParam<Case> {};

TEST_P(MemoryTrendCases, JudgesGrowth) {
  const Case& c = GetParam();
  MemoryTrend trend(3000, 100, 10);
  int grewAt = -1;
  for (size_t i = 0; i < c.levels.size(); i++) {
    const MemoryLevel level{i * 1000, c.levels[i].first, c.levels[i].second};
    if (!trend.Take(level) && grewAt < 0)
      grewAt = int(i);
  }
  EXPECT_EQ(grewAt, c.grewAt);
  EXPECT_EQ(trend.Grew(), c.grewAt >= 0);
  if (c.grewAt >= 0) {
    EXPECT_EQ(trend.FirstGrowth().atMs, uint64_t(c.grewAt) * 1000);
  }
}

const Case Cases[] = {
    {"Flat", {{5000, 300}, {5000, 300}, {5000, 300}, {5000, 300}, {5000, 300}},
     -1},
    // The first rounds fill what is then reused.
    {"HighestDuringWarmUp",
     {{5000, 300}, {5600, 340}, {5200, 300}, {5500, 320}, {5600, 340}},
     -1},
    {"WithinTheSlack",
     {{5000, 300}, {5000, 300}, {5000, 300}, {5100, 310}, {5050, 305}},
     -1},
    {"ObjectsLeak",
     {{5000, 300}, {5000, 300}, {5000, 300}, {5060, 300}, {5120, 300}},
     4},
    {"StringsLeak",
     {{5000, 300}, {5000, 300}, {5000, 300}, {5000, 305}, {5000, 311}},
     4},
    // Nothing before the warm-up's end: the first level is the baseline.
    {"OneLevelOnly", {{9000, 900}}, -1},
};

INSTANTIATE_TEST_SUITE_P(
    Levels, MemoryTrendCases, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<Case>& aInfo) { return aInfo.param.name; });

TEST(MemoryTrend, ReportsTheBaselineAndTheHighestLevelAfterIt) {
  MemoryTrend trend(2000, 100, 10);
  trend.Take({0, 4000, 200});
  trend.Take({1000, 4200, 220});
  trend.Take({2000, 4100, 230});
  trend.Take({3000, 4000, 210});
  EXPECT_EQ(trend.Baseline().objects, 4200);
  EXPECT_EQ(trend.Baseline().strings, 220);
  EXPECT_EQ(trend.Highest().objects, 4100);
  EXPECT_EQ(trend.Highest().strings, 230);
  EXPECT_EQ(trend.Last().objects, 4000);
  EXPECT_EQ(trend.Levels(), 4);
}

} // namespace
