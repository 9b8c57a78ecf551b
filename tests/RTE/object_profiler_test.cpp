// Memory statistics on the console, the counters behind them, and the
// collector services this system does not have.
#include "object_fixture.h"

namespace object_test {
namespace {

// The counters are the whole system's; a test sets them to known values
// and puts the real ones back.
struct Counters {
  // Now(), Set() and the brace lists in the tests all go by this order, so a counter added or
  // moved here must be changed in each of them.
  XInt32 objects, noOfObjects, objectsPeak, strings, noOfStrings, stringsPeak,
      resources, resourcesPeak, offScreen, offScreenPeak, peak;

  static Counters Now() {
    return {VqObjectsMemory,       VqNoOfObjects,         VqObjectsMemoryPeak,
            VqStringsMemory,       VqNoOfStrings,         VqStringsMemoryPeak,
            VqResourcesMemory,     VqResourcesMemoryPeak, VqOffScreenMemory,
            VqOffScreenMemoryPeak, VqMemoryPeak};
  }

  void Set() const {
    VqObjectsMemory = objects;
    VqNoOfObjects = noOfObjects;
    VqObjectsMemoryPeak = objectsPeak;
    VqStringsMemory = strings;
    VqNoOfStrings = noOfStrings;
    VqStringsMemoryPeak = stringsPeak;
    VqResourcesMemory = resources;
    VqResourcesMemoryPeak = resourcesPeak;
    VqOffScreenMemory = offScreen;
    VqOffScreenMemoryPeak = offScreenPeak;
    VqMemoryPeak = peak;
  }
};

class Profiler : public ObjectTest {
protected:
  // Drops what starting up may have printed, so that a test compares only the statistic.
  Profiler() { console.Take(); }

  // Prints with the given counters in place of the real ones.
  std::string Print(int aAll, const Counters& aCounters) {
    const Counters real = Counters::Now();
    aCounters.Set();
    VqPrintProfilerStatistic(aAll);
    // The real values must be back before any further object is created or collected, or the
    // counting would go on from the example.
    real.Set();
    return console.Take();
  }

  // The total is 1000 + 200 + 5000 = 6200. The total peak is printed as stored, 9000, and not as
  // the sum of the module peaks, which would be 8800.
  const Counters example = {1000, 10,   1500, 200, 5,   300,
                            5000, 7000, 0,    0,   9000};
};

TEST_F(Profiler, PrintsTheCountersOfEveryModule) {
  EXPECT_EQ(Print(0, example),
            "\n"
            "    1000 bytes occupied by 10 Orlo objects (peak 1500 bytes)\n"
            "     200 bytes occupied by 5 strings (peak 300 bytes)\n"
            "    5000 bytes occupied by Graphics Engine objects (without any "
            "framebuffers) (peak 7000 bytes)\n"
            "TOTAL : 6200 bytes, TOTAL PEAK : 9000 bytes\n"
            "\n");
}

TEST_F(Profiler, ShowsTheOffScreenBufferApartFromTheEngine) {
  Counters counters = example;
  // The buffer is part of the engine's 5000 bytes, so 5000 - 2000 = 3000 and 7000 - 3000 = 4000
  // are left for the engine, and the total stays at 6200 because nothing is counted twice.
  counters.offScreen = 2000;
  counters.offScreenPeak = 3000;
  EXPECT_EQ(Print(0, counters),
            "\n"
            "    1000 bytes occupied by 10 Orlo objects (peak 1500 bytes)\n"
            "     200 bytes occupied by 5 strings (peak 300 bytes)\n"
            "    3000 bytes occupied by Graphics Engine objects (without any "
            "framebuffers) (peak 4000 bytes)\n"
            "    2000 bytes occupied by the off-screen buffer (used as "
            "off-screen framebuffer)\n"
            "TOTAL : 6200 bytes, TOTAL PEAK : 9000 bytes\n"
            "\n");
}

TEST_F(Profiler, ReportsDiscardedSurfacesOnceAndResetsTheirCount) {
  VqNoOfDiscardedSurfaces = 3;
  VqDiscardedSurfacesMemory = 12345;

  EXPECT_NE(
      Print(0, example)
          .find("     200 bytes occupied by 5 strings (peak 300 bytes)\n"
                "    5000 bytes occupied by Graphics Engine objects (without "
                "any framebuffers) (peak 7000 bytes)\n"
                "       3 discarded surface(s) with totally 12345 bytes due "
                "to surface cache overflow\n"
                "         (surface cache is configured with "
                "VQ_MAX_SURFACE_CACHE_SIZE=8388608)\n"
                "TOTAL : "),
      std::string::npos);
  // These two are not among the Counters that Print puts back, so the zeros come from the printing
  // itself.
  EXPECT_EQ(VqNoOfDiscardedSurfaces, 0);
  EXPECT_EQ(VqDiscardedSurfacesMemory, 0);
  EXPECT_EQ(Print(0, example).find("discarded"), std::string::npos);
}

// The classes are created in mixed order, a part first, so the order 3, 2, 1 has to come from the
// counts. The class lines count the real objects while the summary shows the example's 10. The
// profiler's own 48 bytes raise both totals, to 6248 and 9048.
TEST_F(Profiler, CountsTheObjectsOfEachClassMostNumerousFirst) {
  New<TestPart>(&__vmt_TestPart);
  NewHolder(1);
  NewBase(2);
  New<TestPart>(&__vmt_TestPart);
  NewBase(3);
  NewBase(4);
  int usedBefore = 0, usedAfter = 0;
  VqGetHeapInfo(nullptr, nullptr, nullptr, &usedBefore, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr);
  // Three classes: 48 bytes of the profiler's own.
  EXPECT_EQ(Print(1, example),
            "       3 object(s) of class 'Test::Base' (each 60 bytes large)\n"
            "       2 object(s) of class 'Test::Part' (each 24 bytes large)\n"
            "       1 object(s) of class 'Test::Holder' (each 144 bytes "
            "large)\n"
            "\n"
            "    1000 bytes occupied by 10 Orlo objects (peak 1500 bytes)\n"
            "     200 bytes occupied by 5 strings (peak 300 bytes)\n"
            "    5000 bytes occupied by Graphics Engine objects (without any "
            "framebuffers) (peak 7000 bytes)\n"
            "      48 bytes occupied by the profiler itself\n"
            "TOTAL : 6248 bytes, TOTAL PEAK : 9048 bytes\n"
            "\n");

  VqGetHeapInfo(nullptr, nullptr, nullptr, &usedAfter, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(usedAfter, usedBefore); // its records are freed again
}

TEST_F(Profiler, WithoutObjectsThereIsNoClassToCount) {
  // rfind with position 0 tests only the start: even with class counting on, the output opens with
  // the blank line and the summary.
  EXPECT_EQ(Print(1, example).rfind("\n    1000 bytes occupied by 10 Orlo", 0),
            0u);
}

TEST(MemoryCounters, PeaksFollowEveryIncrease) {
  const Counters saved = Counters::Now();
  // The total starts at 100 + 10 + 1000 = 1110 with a peak of 1150. Adding 40 just reaches 1150
  // and leaves the peak alone; the next 20 move it to 1170.
  Counters{100, 0, 150, 10, 0, 10, 1000, 1000, 0, 0, 1150}.Set();

  VqCountObjectsMemory(40); // 140: below both peaks
  EXPECT_EQ(VqObjectsMemoryPeak, 150);
  EXPECT_EQ(VqMemoryPeak, 1150);
  VqCountObjectsMemory(20); // 160
  EXPECT_EQ(VqObjectsMemoryPeak, 160);
  EXPECT_EQ(VqMemoryPeak, 1170);
  VqCountObjectsMemory(-60); // 100: peaks stay
  EXPECT_EQ(VqObjectsMemoryPeak, 160);
  EXPECT_EQ(VqMemoryPeak, 1170);

  VqCountStringsMemory(30);
  EXPECT_EQ(VqStringsMemory, 40);
  EXPECT_EQ(VqStringsMemoryPeak, 40);
  EXPECT_EQ(VqMemoryPeak, 1170); // 100 + 40 + 1000

  VqCountResourcesMemory(100);
  EXPECT_EQ(VqResourcesMemoryPeak, 1100);
  EXPECT_EQ(VqMemoryPeak, 1240);

  // The off-screen buffer is engine memory too.
  VqCountOffScreenMemory(500);
  EXPECT_EQ(VqOffScreenMemory, 500);
  EXPECT_EQ(VqOffScreenMemoryPeak, 500);
  EXPECT_EQ(VqResourcesMemory, 1600);
  // The 500 bytes go into both the off-screen and the resources counter, but into the total only
  // once, through the resources: 100 + 40 + 1600 = 1740.
  EXPECT_EQ(VqMemoryPeak, 1740);
  VqCountOffScreenMemory(-500);
  EXPECT_EQ(VqOffScreenMemory, 0);
  EXPECT_EQ(VqOffScreenMemoryPeak, 500);
  EXPECT_EQ(VqResourcesMemory, 1100);
  // No fixture restores the counters here. A failed EXPECT does not leave the function, so this
  // line is reached all the same.
  saved.Set();
}

TEST(ImmediateReclamation, IsNotAvailable) {
  ConsoleCapture console;
  EXPECT_EQ(VqImmediateReclaimMemory(10), 0);
  EXPECT_EQ(VqTestImmediateReclaimMemory(), 0);
  EXPECT_EQ(console.Take(), "");

  int stack;
  VqSetStackBaseAddress(&stack);
  // The call reports error 314 and returns; it does not halt, or the test would never get here.
  EXPECT_EQ(console.Take().rfind("VEQA ERROR: code: 314\nFor details", 0), 0u);
}

// The object has to be created while there is still room, since after ExhaustHeap its creation
// would itself stop with error 10. It gives the profiler a class that needs a record.
TEST(ObjectDeathTest, StatisticsWithoutMemoryForTheirRecordsPanic) {
  EXPECT_EXIT(
      {
        PowerUpForDeath();
        VqNewObjectIndirect(&__vmt_TestBase, 0);
        ExhaustHeap();
        VqPrintProfilerStatistic(1);
      },
      testing::ExitedWithCode(3), HaltPattern("VEQA ERROR: code: 13"));
}

} // namespace
} // namespace object_test
