// The heap against the C library's malloc/free on the same pre-generated
// sequences, and the cost of the consistency check per block. A summary of
// the ratios (by processor time) is printed after the benchmarks.
#include <benchmark/benchmark.h>
#include <unistd.h>


#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vqheap.h"

namespace {

// The size of the board's heap pool.
constexpr int PoolSize = 14157824;

// size > 0: allocate into the slot; 0: free what the slot holds.
struct Op {
  int slot;
  int size;
};

struct Sequence {
  std::vector<Op> ops;
  int slots = 0;
  int pairs = 0; // allocations, each freed once
};

// A working set that wanders between half and all of aLive blocks: each
// step either allocates a block or frees a random live one, so blocks of
// every age are freed, not just the newest. At the end all are freed.
Sequence MakeSequence(int aMinSize, int aMaxSize, int aLive, int aSteps,
                      unsigned aSeed) {
  std::mt19937 random(aSeed);
  std::uniform_int_distribution<int> size(aMinSize, aMaxSize);
  Sequence sequence;
  sequence.slots = aLive;
  std::vector<int> live, idle;
  for (int slot = aLive - 1; slot >= 0; slot--)
    idle.push_back(slot);
  auto allocate = [&] {
    int slot = idle.back();
    idle.pop_back();
    live.push_back(slot);
    sequence.ops.push_back({slot, size(random)});
    sequence.pairs++;
  };
  auto release = [&](size_t aIndex) {
    int slot = live[aIndex];
    live[aIndex] = live.back();
    live.pop_back();
    idle.push_back(slot);
    sequence.ops.push_back({slot, 0});
  };
  while ((int)live.size() < aLive / 2)
    allocate();
  for (int step = 0; step < aSteps; step++) {
    bool grow = (int)live.size() < aLive / 2 ||
                ((int)live.size() < aLive && random() % 2);
    if (grow)
      allocate();
    else
      release(random() % live.size());
  }
  while (!live.empty())
    release(live.size() - 1);
  return sequence;
}

const Sequence& SmallMix() {
  static const Sequence sequence = MakeSequence(16, 128, 2000, 40000, 1);
  return sequence;
}

const Sequence& LargeMix() {
  static const Sequence sequence = MakeSequence(1024, 65536, 200, 8000, 2);
  return sequence;
}

// A fresh heap with one pool of the board's size.
void ResetHeap() {
  static std::unique_ptr<uint32_t[]> pool(new uint32_t[PoolSize / 4]);
  VqInitHeap(0);
  VqAddHeapMemoryPool(pool.get(), PoolSize);
}

template <typename Alloc, typename Free>
void Replay(benchmark::State& aState, const Sequence& aSequence, Alloc aAlloc,
            Free aFree) {
  std::vector<void*> slots(aSequence.slots);
  for (auto _ : aState)
    for (const Op& op : aSequence.ops) {
      if (op.size) {
        void* memory = aAlloc(op.size);
        if (!memory) {
          aState.SkipWithError("out of memory");
          return;
        }
        // Touch the block as its user would.
        *static_cast<volatile char*>(memory) = 1;
        slots[op.slot] = memory;
      } else {
        aFree(slots[op.slot]);
      }
    }
  aState.SetItemsProcessed(aState.iterations() * aSequence.pairs);
  aState.counters["pairs"] = aSequence.pairs;
}

void HeapAlloc(benchmark::State& aState, const Sequence& aSequence) {
  ResetHeap();
  Replay(aState, aSequence, VqAllocHeapBlock, VqFreeHeapBlock);
  if (!VqVerifyHeap()) aState.SkipWithError("heap damaged");
  VqDoneHeap();
}

void MallocAlloc(benchmark::State& aState, const Sequence& aSequence) {
  Replay(aState, aSequence, malloc, free);
}

void BM_HeapSmall(benchmark::State& aState) {
  HeapAlloc(aState, SmallMix());
}
void BM_MallocSmall(benchmark::State& aState) {
  MallocAlloc(aState, SmallMix());
}
void BM_HeapLarge(benchmark::State& aState) {
  HeapAlloc(aState, LargeMix());
}
void BM_MallocLarge(benchmark::State& aState) {
  MallocAlloc(aState, LargeMix());
}
BENCHMARK(BM_HeapSmall);
BENCHMARK(BM_MallocSmall);
BENCHMARK(BM_HeapLarge);
BENCHMARK(BM_MallocLarge);

// A heap with the given number of live small blocks and a free block after
// every fourth of them, as the main loop sees it after a busy pass.
void BM_VerifyHeap(benchmark::State& aState) {
  int live = (int)aState.range(0);
  ResetHeap();
  std::mt19937 random(3);
  std::uniform_int_distribution<int> size(8, 120);
  std::vector<void*> blocks;
  for (int i = 0; i < live + live / 4; i++)
    blocks.push_back(VqAllocHeapBlock(size(random)));
  for (size_t i = 4; i < blocks.size(); i += 5)
    VqFreeHeapBlock(blocks[i]);
  int used = 0, free = 0;
  VqGetHeapInfo(0, 0, 0, &used, &free, 0, 0, 0, 0, 0);

  for (auto _ : aState)
    if (!VqVerifyHeap()) aState.SkipWithError("heap damaged");
  aState.counters["blocks"] = used + free;
  VqDoneHeap();
}
BENCHMARK(BM_VerifyHeap)->Arg(1000)->Arg(10000);

// Keeps what the summary needs while the console reporter prints as usual.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
  // Colour codes only for a terminal, not into files and pipes.
  SummaryReporter()
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  struct Result {
    double nsPerIteration;
    double pairs;
    double blocks;
  };

  void ReportRuns(const std::vector<Run>& aRuns) override {
    for (const Run& run : aRuns) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      // Processor time: less disturbed by other load on the machine.
      double ns = run.GetAdjustedCPUTime() /
                  benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      results[run.benchmark_name()] = {ns, Value(run, "pairs"),
                                       Value(run, "blocks")};
    }
    ConsoleReporter::ReportRuns(aRuns);
  }

  void PrintSummary() const {
    std::printf("\nHeap summary (same sequences, same run):\n");
    PrintPairs("small blocks, 16..128 bytes  ", "BM_HeapSmall",
               "BM_MallocSmall");
    PrintPairs("large blocks, 1..64 KiB      ", "BM_HeapLarge",
               "BM_MallocLarge");
    for (const char* name : {"BM_VerifyHeap/1000", "BM_VerifyHeap/10000"}) {
      auto found = results.find(name);
      if (found == results.end() || !found->second.blocks) continue;
      const Result& r = found->second;
      std::printf("  VqVerifyHeap, %6.0f blocks: %.2f ns per block\n", r.blocks,
                  r.nsPerIteration / r.blocks);
    }
  }

private:
  static double Value(const Run& aRun, const char* aCounter) {
    auto found = aRun.counters.find(aCounter);
    return found == aRun.counters.end() ? 0 : found->second.value;
  }

  void PrintPairs(const char* aLabel, const char* aHeap,
                  const char* aMalloc) const {
    auto heap = results.find(aHeap), libc = results.find(aMalloc);
    if (heap == results.end() || libc == results.end()) return;
    double heapNs = heap->second.nsPerIteration / heap->second.pairs;
    double libcNs = libc->second.nsPerIteration / libc->second.pairs;
    std::printf("  %s heap %6.1f ns, malloc %6.1f ns per alloc/free pair;"
                " heap/malloc time %.2f (%.2f M vs %.2f M pairs/s)\n",
                aLabel, heapNs, libcNs, heapNs / libcNs, 1e3 / heapNs,
                1e3 / libcNs);
  }

  std::map<std::string, Result> results;
};

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
