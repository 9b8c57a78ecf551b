// Posting and delivering 10 000 signals, per signal, against two baselines
// of the same run: calling the slot directly, and one heap allocation and
// free of a signal record's size. The coalescing case posts one slot 10 000
// times; 10 000 distinct slots at once load the queue's index far beyond
// what the user interface keeps queued. The heap's allocations per signal
// show the delivered records taking the next signals.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_heap.h"
#include "vqextrte.h"
#include "vqheap.h"
#include "vqslot.h"

namespace {

constexpr int Signals = 10000;

int Calls;

void CountingSlot(XObject, XObject) {
  Calls++;
}

// Receivers and a heap that live for the whole program.
struct World {
  std::vector<_obj_XObject> receivers = std::vector<_obj_XObject>(Signals);
  std::vector<uint32_t> pool = std::vector<uint32_t>(1 << 20);

  World() {
    VqInitHeap(0);
    VqAddHeapMemoryPool(pool.data(), (int)pool.size() * 4);
  }
  XSlot Slot(int aIndex) { return VqNewSlot(&receivers[aIndex], CountingSlot); }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_SignalDirect(benchmark::State& aState) {
  World& world = TheWorld();
  for (auto _ : aState)
    for (int i = 0; i < Signals; i++)
      VqSignal(world.Slot(i), nullptr);
  benchmark::DoNotOptimize(Calls);
  aState.SetItemsProcessed(aState.iterations() * Signals);
}
BENCHMARK(BM_SignalDirect);

void BM_SignalRecordAllocFree(benchmark::State& aState) {
  std::vector<void*> records(Signals);
  TheWorld();
  for (auto _ : aState) {
    for (int i = 0; i < Signals; i++)
      records[i] = VqAlloc(20);
    for (int i = 0; i < Signals; i++)
      VqFree(records[i]);
  }
  aState.SetItemsProcessed(aState.iterations() * Signals);
}
BENCHMARK(BM_SignalRecordAllocFree);

// aState.range(0) different receivers take turns: 1 is the coalescing
// case, 32 about what the user interface keeps queued, 10 000 all distinct.
void BM_PostAndDeliver(benchmark::State& aState) {
  World& world = TheWorld();
  const int receivers = (int)aState.range(0);
  for (auto _ : aState) {
    for (int i = 0; i < Signals; i++)
      VqPostSignal(world.Slot(i % receivers), nullptr);
    VqProcessSignals();
    VqProcessSignals();
  }
  aState.SetItemsProcessed(aState.iterations() * Signals);
}
BENCHMARK(BM_PostAndDeliver)->Arg(1)->Arg(32)->Arg(Signals);

// The same 10 000 signals delivered in steps of aState.range(0) distinct
// ones, as the main loop sees them.
void BM_PostAndDeliverInSteps(benchmark::State& aState) {
  World& world = TheWorld();
  const int perStep = (int)aState.range(0);
  const XUInt32 allocations = HeapAllocations();
  for (auto _ : aState) {
    for (int i = 0; i < Signals;) {
      for (int j = 0; j < perStep && i < Signals; j++, i++)
        VqPostSignal(world.Slot(i), nullptr);
      VqProcessSignals();
    }
  }
  aState.SetItemsProcessed(aState.iterations() * Signals);
  aState.counters["allocations_per_signal"] = benchmark::Counter(
      (HeapAllocations() - allocations) / (double)Signals,
      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PostAndDeliverInSteps)->Arg(1)->Arg(32);

// Each delivery posts the next receiver: the queue stays one record long.
void BM_PostDuringDelivery(benchmark::State& aState) {
  static World& world = TheWorld();
  static int remaining;
  static XSlotProc relay = [](XObject aThis, XObject) {
    if (--remaining > 0) {
      int next = (int)(aThis - world.receivers.data() + 1) % Signals;
      VqPostSignal(VqNewSlot(&world.receivers[next], relay), nullptr);
    }
  };
  for (auto _ : aState) {
    remaining = Signals;
    VqPostSignal(VqNewSlot(&world.receivers[0], relay), nullptr);
    VqProcessSignals();
  }
  aState.SetItemsProcessed(aState.iterations() * Signals);
}
BENCHMARK(BM_PostDuringDelivery);

} // namespace
