// A time picker's minute column flung on the simulated panel, frame by
// frame while it runs on and snaps: the main loop's passes up to the next
// screen update (the slide handler's tick, the list moving and reloading
// its views, the redraw). CountedPickerFrame is what
// bench/callgrind_picker.sh counts instructions in. The column reuses its
// item views: the counters give how many it ever had, the items it loads
// per frame as they come into view, and the heap's allocations per frame:
// in all, in the frames that load no item, and for the same redraw with
// the column standing still (the main loop's canvas). Moving adds the
// records of the signals it posts (the list's deferred update, its
// OnUpdate); a loaded item adds its number string, its text's layout and
// the signals of that.
#include <benchmark/benchmark.h>

#include <set>

#include "TempixTimePicker.h"
#include "view_tree_fixture.h"
#include "vqheap.h"
#include "vqslot.h"

namespace {

XUInt32 HeapAllocations() {
  XUInt32 small = 0, large = 0;
  VqGetHeapInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                &small, &large, nullptr);
  return small + large;
}

// Items the minute column has loaded: its load slot, counted.
int Loads;

void CountedLoad(XObject aPicker, XObject aSender) {
  Loads++;
  TempixTimePicker_OnLoadMinuteItem(static_cast<TempixTimePicker>(aPicker),
                                    aSender);
}

// Screen position of the minute column's middle row.
constexpr int MinuteX = 289 + 86, MiddleY = 39 + 75;

// A quick upward wipe of the minute column, let go at speed.
void Fling(ViewTree& aTree) {
  const uint64_t now = aTree.NowMs();
  sim::TouchDown(0, MinuteX, MiddleY + 45);
  aTree.RunUntilMs(now + 10);
  for (int step = 1; step <= 3; step++) {
    sim::TouchMove(0, MinuteX, MiddleY + 45 - 30 * step);
    aTree.RunUntilMs(now + 10 + 10 * step);
  }
  sim::TouchUp(0);
}

} // namespace

TempixTimePicker NewPicker(ViewTree& aTree) {
  TempixTimePicker picker = aTree.Keep(VqNewObject(TempixTimePicker, 0));
  aTree.Change([&] {
    CoreRectView__OnSetBounds(picker, XRect{{289, 39}, {461, 189}});
    CoreGroup__Add(aTree.Root(), picker, 0);
  });
  aTree.Settle();
  return picker;
}

// Not inlined and not static: callgrind counts from its entry.
__attribute__((noinline)) void CountedPickerFrame(ViewTree& aTree) {
  const int updates = aTree.Updates();
  while (aTree.Updates() == updates)
    aTree.Pass();
}

namespace {

void BM_PickerFlingFrame(benchmark::State& aState) {
  ViewTree tree;
  TempixTimePicker picker = NewPicker(tree);
  CoreSlideTouchHandler handler = &picker->TouchHandlerMinute;
  picker->ListMinute.OnLoadItem = VqNewSlot(picker, CountedLoad);
  Loads = 0;
  std::set<CoreView> views;
  XUInt32 allocations = 0, allocationsWithoutLoads = 0;
  int flings = 0, framesWithoutLoads = 0;
  for (auto _ : aState) {
    if (!handler->Sliding) {
      aState.PauseTiming();
      Fling(tree);
      flings++;
      aState.ResumeTiming();
    }
    const XUInt32 before = HeapAllocations();
    const int loadsBefore = Loads;
    CountedPickerFrame(tree);
    allocations += HeapAllocations() - before;
    if (Loads == loadsBefore) {
      framesWithoutLoads++;
      allocationsWithoutLoads += HeapAllocations() - before;
    }
    for (CoreView view = picker->ListMinute.first; view; view = view->next)
      views.insert(view);
  }
  aState.counters["allocations_per_frame"] = benchmark::Counter(
      allocations, benchmark::Counter::kAvgIterations);
  aState.counters["allocations_per_frame_without_loads"] =
      framesWithoutLoads ? double(allocationsWithoutLoads) / framesWithoutLoads
                         : 0;
  aState.counters["loads_per_frame"] =
      benchmark::Counter(Loads, benchmark::Counter::kAvgIterations);
  aState.counters["item_views"] = double(views.size());
  aState.counters["flings"] = flings;
}

// The same picker redrawn with nothing moving.
void BM_PickerStillFrame(benchmark::State& aState) {
  ViewTree tree;
  TempixTimePicker picker = NewPicker(tree);
  XUInt32 allocations = 0;
  for (auto _ : aState) {
    const XUInt32 before = HeapAllocations();
    tree.Change([&] { CoreGroup__InvalidateArea(tree.Root(), picker->Bounds); });
    allocations += HeapAllocations() - before;
  }
  aState.counters["allocations_per_frame"] = benchmark::Counter(
      allocations, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_PickerFlingFrame)->Iterations(600);
BENCHMARK(BM_PickerStillFrame)->Iterations(600);

} // namespace
