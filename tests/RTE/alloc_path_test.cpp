// The allocation path: a block when the heap has one; otherwise the cache is
// asked until it has nothing left to free, and then the caller's rule
// decides between a report, a halt and a quiet null.
#include <gtest/gtest.h>

#include "console_capture.h"
#include "death_test.h"
#include "heap_hog.h"
#include "test_heap.h"
#include "vqalloc.h"
#include "vqextrte.h"

namespace {

constexpr int Code = 42;

// A cache of heap blocks: each call frees one while it holds any.
std::vector<void*> Cache;
int CacheCalls;

int FreeOneEntry() {
  CacheCalls++;
  if (Cache.empty()) return 0;
  VqFree(Cache.back());
  Cache.pop_back();
  return 1;
}

class AllocPathTest : public testing::Test {
protected:
  AllocPathTest() { CacheCalls = 0; }
  ~AllocPathTest() override {
    for (void* block : Cache) VqFree(block);
    Cache.clear();
    hog.GiveBack();
  }

  ConsoleCapture console;
  TestHeap heap{64 * 1024};
  HeapHog hog;
};

TEST_F(AllocPathTest, AllocatesWithoutAskingTheCache) {
  Cache.push_back(VqAlloc(64));
  void* block = VqAllocMemory(64, Code, XAllocFailure::Report, FreeOneEntry);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(CacheCalls, 0);
  EXPECT_EQ(Cache.size(), 1u);
  VqFree(block);
  EXPECT_EQ(console.Take(), "");
}

// Two cached blocks of 64 bytes: the first freed does not fit 100 bytes,
// the second makes room next to it.
TEST_F(AllocPathTest, FreesCacheEntriesUntilTheBlockFits) {
  void* a = VqAlloc(64);
  void* b = VqAlloc(64);
  hog.TakeAll();
  Cache = {a, b};
  void* block = VqAllocMemory(100, Code, XAllocFailure::Report, FreeOneEntry);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(CacheCalls, 2);
  EXPECT_TRUE(Cache.empty());
  VqFree(block);
  EXPECT_EQ(console.Take(), "");
}

struct FailureCase {
  const char* name;
  XAllocFailure failure;
  const char* report;
};

void PrintTo(const FailureCase& aCase, std::ostream* aOut) { *aOut << aCase.name; }

class AllocFailureTest : public AllocPathTest,
                         public testing::WithParamInterface<FailureCase> {};

// With nothing left in the cache the rule decides; the cache was asked once.
TEST_P(AllocFailureTest, ReportsAsTheCallerAsks) {
  hog.TakeAll();
  EXPECT_EQ(VqAllocMemory(64, Code, GetParam().failure, FreeOneEntry), nullptr);
  EXPECT_EQ(CacheCalls, 1);
  EXPECT_EQ(ErrorLines(console.Take()), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AllocFailureTest,
    testing::Values(FailureCase{"Report", XAllocFailure::Report,
                                "VEQA ERROR: code: 42\n"},
                    FailureCase{"Quiet", XAllocFailure::Quiet, ""}));

TEST(AllocPathDeathTest, PanicHaltsAfterTheReport) {
  EXPECT_DEATH(
      {
        PowerUpWithConsoleOnStderr();
        StartHeapForDeath<4096>();
        HeapHog hog;
        hog.TakeAll();
        VqAllocMemory(64, Code, XAllocFailure::Panic);
      },
      HaltPattern("VEQA ERROR: code: 42"));
}

} // namespace
