// Short soaks of the whole firmware that must fail: a corrupt heap, a leak
// at rest, an error on the console and a halt each end the run with the
// fault named; one that must pass, sampling every minute; and soaks one
// after another in the process.
#include <gtest/gtest.h>

#include "CoreView.h"
#include "soak_run.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqheap.h"
#include "vqobject.h"

namespace {

// A soak whose summary goes to a scratch file instead of the test's output.
SoakConfig Short(uint64_t aMs) {
  SoakConfig config;
  config.durationMs = aMs;
  config.warmUpMs = 20000;
  config.out = std::tmpfile();
  return config;
}

std::string Failures(const SoakResult& aResult) {
  std::string text;
  for (const std::string& failure : aResult.failures)
    text += failure + "\n";
  return text;
}

// After the first pass at or after aAtMs, a used block that claims its
// neighbour below is free.
std::function<void(uint64_t)> CorruptTheHeapAt(uint64_t aAtMs) {
  return [aAtMs, corrupt = false](uint64_t aNowMs) mutable {
    if (aNowMs < aAtMs || corrupt)
      return;
    corrupt = true;
    static_cast<XUInt32*>(VqAllocHeapBlock(64))[-1] |= 2;
  };
}

TEST(SoakRun, AHealthyFirmwarePassesAndIsSampledEveryMinute) {
  const SoakResult result = SoakRun(Short(3 * 60000)).Run();
  EXPECT_TRUE(result.Passed()) << Failures(result);
  EXPECT_EQ(result.boardMs, 3 * 60000u);
  ASSERT_EQ(result.samples.size(), 3u);
  EXPECT_EQ(result.samples.back().minute, 3u);
  EXPECT_GT(result.samples.back().objects, 0);
  // At least one pass every 10 ms, and the storm on the panel.
  EXPECT_GE(result.passes, 3 * 60000u / 10);
  EXPECT_GT(result.storm.downs, 100u);
  EXPECT_EQ(result.storm.downs, result.storm.ups);
}

TEST(SoakRun, ACorruptHeapEndsTheRunAtTheNextPass) {
  SoakConfig config = Short(3 * 60000);
  config.afterPass = CorruptTheHeapAt(30000);
  const SoakResult result = SoakRun(config).Run();
  ASSERT_FALSE(result.Passed());
  EXPECT_NE(Failures(result).find("the heap was inconsistent"),
            std::string::npos)
      << Failures(result);
  EXPECT_GE(result.firstHeapFaultMs, 30000u);
  EXPECT_LT(result.firstHeapFaultMs, 30020u);
  EXPECT_LT(result.boardMs, 31000u) << "stopped at the fault";
}

TEST(SoakRun, MemoryThatGrowsAtRestFailsTheRun) {
  SoakConfig config = Short(3 * 60000);
  uint64_t nextLeakMs = 30000;
  config.afterPass = [&](uint64_t aNowMs) {
    if (aNowMs < nextLeakMs)
      return;
    nextLeakMs += 1000;
    VqLockObject(VqNewObject(CoreView, 0));
  };
  const SoakResult result = SoakRun(config).Run();
  ASSERT_FALSE(result.Passed());
  EXPECT_NE(result.failures.front().find("memory at rest grew"),
            std::string::npos)
      << Failures(result);
}

TEST(SoakRun, AnErrorLineOnTheConsoleFailsTheRun) {
  SoakConfig config = Short(3 * 60000);
  config.afterPass = [](uint64_t aNowMs) {
    if (aNowMs >= 45000 && aNowMs < 45010)
      VqError(999);
  };
  const SoakResult result = SoakRun(config).Run();
  ASSERT_FALSE(result.Passed());
  EXPECT_NE(result.failures.front().find("\"VEQA ERROR: code: 999\" at 450"),
            std::string::npos)
      << Failures(result);
  EXPECT_LT(result.boardMs, 46000u);
}

TEST(SoakRun, AHaltIsReportedBeforeTheProcessEnds) {
  EXPECT_EXIT(
      {
        SoakConfig config = Short(3 * 60000);
        config.out = stderr;
        config.afterPass = [](uint64_t aNowMs) {
          if (aNowMs >= 5000)
            VqPanic();
        };
        SoakRun(config).Run();
      },
      testing::ExitedWithCode(3), "Soak FAILED:\n  the firmware halted at 50");
}

// Soaks follow one another in a process, each from power-up: one cut off
// at a corrupt heap leaves nothing that the next would find.
TEST(SoakRun, ASoakAfterAnotherRunsAsTheFirstOfTheProcess) {
  SoakConfig corrupting = Short(60000);
  corrupting.afterPass = CorruptTheHeapAt(30000);
  ASSERT_FALSE(SoakRun(corrupting).Run().Passed());

  const SoakResult first = SoakRun(Short(60000)).Run();
  const SoakResult second = SoakRun(Short(60000)).Run();
  ASSERT_TRUE(first.Passed()) << Failures(first);
  ASSERT_TRUE(second.Passed()) << Failures(second);
  EXPECT_EQ(second.passes, first.passes);
  EXPECT_EQ(second.frames, first.frames);
  EXPECT_EQ(second.storm.downs, first.storm.downs);
  EXPECT_EQ(second.memoryPeak, first.memoryPeak);
  EXPECT_EQ(second.heapInUseMost, first.heapInUseMost);
  ASSERT_EQ(first.samples.size(), 1u);
  ASSERT_EQ(second.samples.size(), 1u);
  EXPECT_EQ(second.samples[0].objects, first.samples[0].objects);
  EXPECT_EQ(second.samples[0].strings, first.samples[0].strings);
  EXPECT_EQ(second.samples[0].resources, first.samples[0].resources);
  EXPECT_EQ(second.screens, first.screens);
}

TEST(SoakRun, ScreensNeverShownFailTheRun) {
  SoakConfig config = Short(60000);
  config.expectedScreens = {"Nowhere::Screen"};
  const SoakResult result = SoakRun(config).Run();
  EXPECT_FALSE(result.Passed());
  EXPECT_EQ(result.missingScreens,
            std::vector<std::string>{"Nowhere::Screen"});
}

} // namespace
