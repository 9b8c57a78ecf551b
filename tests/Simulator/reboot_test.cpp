// The whole firmware booted again and again in one process, as a test
// fixture that boots it per test does: after a run shut down in order, and
// after one cut off in the middle of a pass, which leaves its records in a
// heap that the next power-up clears. Every boot draws the clock and must
// show, print and count at its end exactly what the first one did.
#include <gtest/gtest.h>

#include <string>

#include "sim_soc.h"
#include "view_tree_fixture.h"
#include "vqmain.h"
#include "vqobject.h"

int VqFirmwareMain();

namespace {

const uint32_t LeapDay2024 = 1709209496; // 2024-02-29 12:24:56
const int Boots = 3;

struct Counters {
  XInt32 objects, noOfObjects, objectsPeak, strings, noOfStrings, stringsPeak,
      resources, resourcesPeak, memoryPeak;

  static Counters Now() {
    return {VqObjectsMemory,   VqNoOfObjects,         VqObjectsMemoryPeak,
            VqStringsMemory,   VqNoOfStrings,         VqStringsMemoryPeak,
            VqResourcesMemory, VqResourcesMemoryPeak, VqMemoryPeak};
  }
  bool operator==(const Counters&) const = default;
};

std::ostream& operator<<(std::ostream& aOut, const Counters& c) {
  return aOut << "objects " << c.objects << " (" << c.noOfObjects
              << ", peak " << c.objectsPeak << "), strings " << c.strings
              << " (" << c.noOfStrings << ", peak " << c.stringsPeak
              << "), resources " << c.resources << " (peak "
              << c.resourcesPeak << "), peak " << c.memoryPeak;
}

// What a boot left to see at the end of its run.
struct Boot {
  uint64_t endNs;
  std::string console;
  ScreenPixels screen;
  Counters atEnd;
};

std::string Console;

void Collect(char aChar, void*) {
  Console += aChar;
}

// How a run ends: at its first idle wait after the duration, shut down in
// order, or at the first call into the board after it, as a test that
// fails in the middle of a pass leaves it.
struct Ending {
  const char* name;
  uint64_t durationMs;
  bool inOrder;
};

Boot BootOnce(const Ending& aEnding) {
  sim::Config config;
  config.durationMs = aEnding.durationMs;
  config.endInBusyLoop = aEnding.inOrder;
  config.rtcSeconds = LeapDay2024;
  config.console = Collect;
  Console.clear();
  sim::PowerUp(config);

  EXPECT_EQ(sim::Run(VqFirmwareMain), 0);
  Boot boot{sim::NowNs(), Console, ScreenPixels(sim::LcdWidth * sim::LcdHeight),
            Counters::Now()};
  EXPECT_TRUE(sim::LcdFrame(boot.screen.data()));
  if (aEnding.inOrder)
    VqDone();
  return boot;
}

bool ShowsSomething(const ScreenPixels& aScreen) {
  for (uint16_t pixel : aScreen)
    if (pixel != aScreen.front())
      return true;
  return false;
}

// A run shut down in order gives back all it took; the peaks stay.
void ExpectAllGivenBack(const Counters& aStart) {
  const Counters now = Counters::Now();
  EXPECT_EQ(now.objects, aStart.objects);
  EXPECT_EQ(now.noOfObjects, aStart.noOfObjects);
  EXPECT_EQ(now.strings, aStart.strings);
  EXPECT_EQ(now.noOfStrings, aStart.noOfStrings);
  EXPECT_EQ(now.resources, aStart.resources);
}

TEST(Reboot, EveryBootShowsPrintsAndCountsWhatTheFirstDid) {
  // The clock draws for most of each second: at 2345 ms the run is cut off
  // while it redraws a digit.
  const Ending endings[] = {{"shut down in order", 3000, true},
                            {"cut off in a pass", 2345, false}};
  const Counters atStart = Counters::Now();

  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    Boot first{};
    for (int count = 1; count <= Boots; count++) {
      SCOPED_TRACE("boot " + std::to_string(count));
      const Boot boot = BootOnce(ending);
      if (ending.inOrder)
        ExpectAllGivenBack(atStart);
      if (count == 1) {
        ASSERT_TRUE(ShowsSomething(boot.screen));
        first = boot;
        continue;
      }
      EXPECT_EQ(boot.endNs, first.endNs);
      EXPECT_EQ(ScreenDifference(first.screen, boot.screen), "");
      EXPECT_EQ(boot.console, first.console);
      EXPECT_EQ(boot.atEnd, first.atEnd);
    }
  }
}

} // namespace
