// Ticks of the shared effect timer with 1, 10 and 100 endless float
// effects running on it, the millisecond tick moved on by hand: one tick
// fires the timer and delivers the frames it posts, as a pass of the main
// loop does. The cost must grow with the number of effects and nothing
// else, and a running effect should not allocate: the heap's allocations
// over the ticks are counted and shown per tick with the times. The "Counted"
// function is what bench/callgrind_library.sh counts instructions in.
#include <benchmark/benchmark.h>

#include <vector>

#include "EffectsFloatEffect.h"
#include "bench_heap.h"
#include "vq_bsp_clock.h"
#include "vqheap.h"
#include "vqobject.h"
#include "vqobjectlists.h"
#include "vqslot.h"
#include "vqtimer.h"

namespace {

constexpr int TicksCounted = 60;

void DeliverSignals() {
  while (VqProcessSignals()) {
  }
}

// A heap of its own and aCount effects, each past its first frame, so that
// every tick from here on is one of a running effect.
class RunningEffects {
public:
  explicit RunningEffects(int aCount) : pool((1 << 20) / 4) {
    VqInitHeap(0);
    VqAddHeapMemoryPool(pool.data(), (int)(4 * pool.size()));
    VeQaSystemTicks = 1000;
    for (int i = 0; i < aCount; i++) {
      EffectsFloatEffect effect = VqNewObject(EffectsFloatEffect, 0);
      VqLockObject(effect);
      EffectsEffect__OnSetEnabled(effect, 1);
      effects.push_back(effect);
    }
    DeliverSignals();
  }

  ~RunningEffects() {
    while (VqLockList)
      VqUnlockObject(VqLockList->Object);
    VqDiscardSignals();
    VqReclaimMemory();
    VqDoneHeap();
  }

  // Every effect has taken a frame and is still on the timer.
  bool AllRunning() const {
    for (EffectsFloatEffect effect : effects)
      if (effect->lastFrame < 0 || !effect->timer) return false;
    return true;
  }

private:
  std::vector<uint32_t> pool;
  std::vector<EffectsFloatEffect> effects;
};

} // namespace

// Not inlined and not static: callgrind counts from its entry.
__attribute__((noinline)) void CountedEffectTick() {
  VeQaSystemTicks = VeQaSystemTicks + EffectsEffectTimerPeriod;
  VqProcessTimers();
  DeliverSignals();
}

namespace {

// Arg: the number of running effects.
void BM_EffectTick(benchmark::State& aState) {
  RunningEffects effects((int)aState.range(0));
  CountedEffectTick();
  const XUInt32 allocations = HeapAllocations();
  for (auto _ : aState)
    CountedEffectTick();
  aState.counters["allocations_per_tick"] = benchmark::Counter(
      HeapAllocations() - allocations, benchmark::Counter::kAvgIterations);
  if (EffectsEffectTimer()->Time != VeQaSystemTicks || !effects.AllRunning())
    aState.SkipWithError("a tick did not reach every effect");
}

// The same with a fixed number of ticks, for callgrind.
void BM_EffectTickCounted(benchmark::State& aState) {
  BM_EffectTick(aState);
}

BENCHMARK(BM_EffectTick)->ArgName("effects")->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_EffectTickCounted)
    ->ArgName("effects")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Iterations(TicksCounted);

} // namespace
