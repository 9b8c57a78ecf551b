// Platform hooks: memory, time, console, panic, mathematics and random
// numbers.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "console_capture.h"
#include "death_test.h"
#include "test_heap.h"
#include "vq_bsp_clock.h"
#include "vqextrte.h"
#include "vqheap.h"

namespace {

TEST(MemoryHooks, FillZeroMoveAndCopy) {
  unsigned char buffer[16];
  memset(buffer, 0x55, sizeof(buffer));
  // The fill covers bytes 2 to 5 and the zeroes bytes 8 to 10. The 0x55 around them would show a
  // write one byte too early or too late.
  VqFill(buffer + 2, 0xAB, 4);
  VqZero(buffer + 8, 3);
  const unsigned char filled[16] = {0x55, 0x55, 0xAB, 0xAB, 0xAB, 0xAB,
                                    0x55, 0x55, 0,    0,    0,    0x55,
                                    0x55, 0x55, 0x55, 0x55};
  EXPECT_EQ(memcmp(buffer, filled, sizeof(buffer)), 0);

  char text[] = "abcdefgh";
  // Copying bytes upwards from the front would read bytes already overwritten and give "abababah";
  // the move has to work from the end or through a buffer.
  VqMove(text + 2, text, 5); // overlapping, forwards
  EXPECT_STREQ(text, "ababcdeh");
  // The opposite overlap: here copying from the end would destroy source bytes before they are
  // read. Both directions are needed to catch a move that has one fixed order.
  VqMove(text, text + 3, 5); // overlapping, backwards
  EXPECT_STREQ(text, "bcdehdeh");
  // One byte longer than the copy and zeroed, so the string ends after the eight characters.
  char copy[9] = {};
  VqCopy(copy, "12345678", 8);
  EXPECT_STREQ(copy, "12345678");
}

TEST(MemoryHooks, AllocateAndFreeInTheHeap) {
  ConsoleCapture console;
  {
    // The inner scope closes the heap while the console is still capturing, so a complaint made on
    // closing would be seen by the check below.
    TestHeap heap{4096};
    void* block = VqAlloc(100);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(VqIsHeapPtr(block));
    EXPECT_EQ(UsedBlocks(), 1);
    VqFree(block);
    EXPECT_EQ(UsedBlocks(), 0);
  }
  // Nothing reported, closing the heap included.
  EXPECT_EQ(console.Take(), "");
}

TEST(TimeHooks, ComeFromTheBoardClock) {
  sim::Config config;
  config.rtcSeconds = 1700000000;
  ConsoleCapture console(config);
  EXPECT_EQ(VqGetTime(), VqBspClockGetTime());
  EXPECT_EQ(VqGetTime(), 1700000000u);
  // The two readings are equal as long as the simulated tick count does not advance between the
  // calls.
  EXPECT_EQ(VqGetTicks(), VqBspClockGetTicks());
}

TEST(ConsoleHook, SendsLineFeedAsCarriageReturnAndLineFeed) {
  ConsoleCapture console;
  VqConsoleOutput("a\nb\n\nc\r");
  VqConsoleOutput("");
  // Two line feeds in a row get a carriage return each, a lone carriage return passes unchanged,
  // and an empty string sends nothing.
  EXPECT_EQ(console.TakeRaw(), "a\r\nb\r\n\r\nc\r");
}

// The statement runs in a child process, and the expected text is matched against its stderr,
// which is why the console is directed there.
TEST(PanicHookDeathTest, PrintsAndStopsTheProcessor) {
  EXPECT_EXIT(
      {
        PowerUpWithConsoleOnStderr();
        VqPanic();
      },
      ::testing::ExitedWithCode(3), "\r\nPANIC: System halted\r\n");
}

// One call of a function with a single argument; VqMathPow takes two and has its own test. A
// tolerance of 0 asks for the exact value.
struct MathCase {
  const char* name;
  XFloat (*function)(XFloat);
  XFloat argument, expected, tolerance;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the case.
void PrintTo(const MathCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class MathHook : public ::testing::TestWithParam<MathCase> {};

TEST_P(MathHook, GivesExpectedValue) {
  const MathCase& c = GetParam();
  EXPECT_NEAR(c.function(c.argument), c.expected, c.tolerance);
}

// The wider tolerance of Cos3600 allows for the error that grows with the angle, ten full turns
// here. Rounding acts as floor(x + 0.5): -2.5 gives floor(-2.0) = -2 and -2.6 gives floor(-2.1) =
// -3.
const MathCase MathCases[] = {
    // Angles in degrees.
    {"Sin0", VqMathSin, 0, 0, 0},
    {"Sin30", VqMathSin, 30, 0.5f, 1e-6f},
    {"Sin90", VqMathSin, 90, 1, 1e-6f},
    {"SinMinus270", VqMathSin, -270, 1, 1e-6f},
    {"Sin180", VqMathSin, 180, 0, 1e-6f},
    {"Cos0", VqMathCos, 0, 1, 0},
    {"Cos60", VqMathCos, 60, 0.5f, 1e-6f},
    {"Cos180", VqMathCos, 180, -1, 1e-6f},
    {"Cos3600", VqMathCos, 3600, 1, 1e-4f},
    {"ArcCos1", VqMathArcCos, 1, 0, 0},
    {"ArcCosHalf", VqMathArcCos, 0.5f, 60, 1e-4f},
    {"ArcCos0", VqMathArcCos, 0, 90, 1e-4f},
    {"ArcCosMinus1", VqMathArcCos, -1, 180, 1e-4f},
    {"Sqrt2", VqMathSqrt, 2, 1.4142135f, 1e-7f},
    {"Sqrt0", VqMathSqrt, 0, 0, 0},
    {"Ceil", VqMathCeil, 1.2f, 2, 0},
    {"CeilNegative", VqMathCeil, -1.8f, -1, 0},
    {"CeilWhole", VqMathCeil, 3, 3, 0},
    // Halves round up, also below zero.
    {"RoundHalf", VqMathRound, 2.5f, 3, 0},
    {"RoundDown", VqMathRound, 2.49f, 2, 0},
    {"RoundNegativeHalf", VqMathRound, -2.5f, -2, 0},
    {"RoundNegative", VqMathRound, -2.6f, -3, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MathHook, ::testing::ValuesIn(MathCases),
                         [](const auto& aInfo) { return aInfo.param.name; });

TEST(MathHooks, Power) {
  // These results are compared exactly; 0.1f is the float nearest to one tenth, so the power must
  // come out as that very value.
  EXPECT_EQ(VqMathPow(2, 10), 1024);
  EXPECT_EQ(VqMathPow(10, -1), 0.1f);
  EXPECT_EQ(VqMathPow(9, 0.5f), 3);
  EXPECT_EQ(VqMathPow(5, 0), 1);
}

TEST(MathHooks, SqrtOfNegativeIsNotANumber) {
  // NaN compares unequal even to itself, so it has to be tested with isnan and cannot be a row of
  // the table.
  EXPECT_TRUE(std::isnan(VqMathSqrt(-1)));
  EXPECT_TRUE(std::isnan(VqMathArcCos(2)));
}

struct RandomRange {
  XInt32 from, to;
};

void PrintTo(const RandomRange& aRange, std::ostream* aOut) {
  *aOut << "[" << aRange.from << ", " << aRange.to << ")";
}

class RandomInt : public ::testing::TestWithParam<RandomRange> {};

TEST_P(RandomInt, StaysInHalfOpenRange) {
  RandomRange range = GetParam();
  for (int i = 0; i < 20000; i++) {
    XInt32 value = VqMathRandInt32(range.from, range.to);
    ASSERT_GE(value, range.from);
    ASSERT_LT(value, range.to);
  }
}

// {0, 1} leaves 0 as the single possible value. The last two ranges are wider than INT32_MAX:
// 2000000000 - (-2000000000) is 4000000000, which fits 32 bits unsigned but overflows as a signed
// difference.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RandomInt,
    ::testing::Values(RandomRange{0, 1}, RandomRange{0, 10},
                      RandomRange{-50, -40}, RandomRange{-1000, 1000},
                      RandomRange{0, 32768}, RandomRange{0, 100000},
                      RandomRange{-2000000000, 2000000000},
                      RandomRange{INT32_MIN, INT32_MAX}));

TEST(RandomHooks, SmallRangeHitsEveryValue) {
  std::set<XInt32> seen;
  for (int i = 0; i < 2000; i++)
    seen.insert(VqMathRandInt32(3, 13));
  // Ten values, 3 to 12, since 13 is excluded. With 2000 draws an even generator misses one of
  // them with a chance far too small to matter.
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(*seen.begin(), 3);
  EXPECT_EQ(*seen.rbegin(), 12);
}

TEST(RandomHooks, FloatStaysInRange) {
  // Both start beyond the opposite end of the range, so the first draw replaces them.
  XFloat low = 1, high = -1;
  for (int i = 0; i < 20000; i++) {
    XFloat value = VqMathRandFloat(-0.5f, 0.5f);
    ASSERT_GE(value, -0.5f);
    ASSERT_LE(value, 0.5f);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  // Staying in range is not enough, as a constant would pass; the draws must also come within 0.05
  // of either end.
  EXPECT_LT(low, -0.45f);
  EXPECT_GT(high, 0.45f);
}

// Each runs in a fresh process, so that this is the first use of the hooks
// and they seed from the clock. The numbers are pinned: both targets must
// draw these from this clock reading (a 32-bit xorshift).
constexpr XInt32 PinnedInts[] = {14715, 1675, 3610, 5915, 19754, 13009};
// Hexadecimal literals give the exact bits, so the comparison can do without a tolerance.
constexpr XFloat PinnedFloats[] = {0x1.163bf4p+2f, 0x1.6d7b68p+1f,
                                   0x1.50737cp+2f, 0x1.7b9352p+2f,
                                   0x1.38e978p+2f, 0x1.59b702p+1f};

TEST(RandomHooksDeathTest, SeedFromTheClockAndMapToTheRange) {
  // This style runs the test program anew for the child instead of just forking, so it does not
  // inherit a generator that earlier tests have already seeded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        sim::Config config;
        config.rtcSeconds = 777777;
        ConsoleCapture console(config);
        bool same = true;
        for (int i = 0; i < 6; i++) {
          // Integer and float draws take turns on the same generator, so their order is part of
          // what is pinned. &= does not short-circuit: a mismatch still leaves the draws in step.
          same &= VqMathRandInt32(-100, 19900) == PinnedInts[i];
          same &= VqMathRandFloat(2.0f, 6.0f) == PinnedFloats[i];
        }
        exit(same ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(RandomHooksDeathTest, AClockAtZeroStillGivesNumbers) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        sim::Config config;
        config.rtcSeconds = 0;
        ConsoleCapture console(config);
        int distinct = 0;
        XInt32 last = -1;
        for (int i = 0; i < 50; i++) {
          // A xorshift whose state is zero stays at zero, so the seed must not be taken from this
          // clock unchanged.
          const XInt32 value = VqMathRandInt32(0, 1000000);
          // Counts changes from one draw to the next. -1 lies outside the range, so the first draw
          // counts too; a stuck generator would end at 1, far below the limit of 45.
          distinct += value != last;
          last = value;
        }
        exit(distinct > 45 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
