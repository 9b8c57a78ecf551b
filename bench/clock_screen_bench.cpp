// The clock screen as the firmware draws it (clock_screen.h): one
// full-screen redraw with the six digits half way through their first
// morph, beside each of its parts drawn alone; the frames of a typical
// second as the main loop makes them through the dirty regions; and the
// heap's peak after one and after ten rounds of every screen switch of the
// auto demo. Times here; the "Counted" functions are what
// bench/callgrind_clock_screen.sh counts instructions in.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "clock_screen.h"
#include "vqextgfx.h"
#include "vqheap.h"
#include "vqobject.h"

namespace {

using clock_screen::Board;

constexpr int FramesCounted = 20;
constexpr int SecondsCounted = 3;

// Half way through the first morph, from 0 to 12:24:56 over 2 s.
constexpr uint64_t MidMorphMs = 1000;
// The clock's seconds come every 1000 ms from 2000 ms on; a typical second
// starts just before one of them.
constexpr uint64_t TypicalSecondMs = 4990;
// The auto demo's ten steps, one every 2000 ms, with the last slide done.
constexpr uint64_t RoundMs = 10 * 2000;

// The parts of the screen, each drawn alone in an update of its own.
enum Part {
  BackgroundRectangle,
  BackgroundImage,
  Bubble,
  Date,
  Dots,
  LargeDigits,
  SecondDigits,
  Arrows,
  NoOfParts
};

const char* const PartNames[NoOfParts] = {
    "background rectangle", "background image", "bubble",
    "date line",            "colon dots",       "hour and minute digits",
    "second digits",        "arrows"};

std::vector<CoreView> ViewsOf(const Board& aBoard, int aPart) {
  TempixBackground back = &aBoard.App()->Background;
  TempixClockScreen clock = aBoard.Clock();
  switch (aPart) {
  case BackgroundRectangle: return {&back->Rectangle};
  case BackgroundImage: return {&back->Background};
  case Bubble: return {&back->Bubble};
  case Date: return {&clock->Date};
  case Dots: return {&clock->Dot1, &clock->Dot2};
  case LargeDigits:
    return {&clock->Digit0, &clock->Digit1, &clock->Digit2, &clock->Digit3};
  case SecondDigits: return {&clock->Digit4, &clock->Digit5};
  default: return {&clock->ImageUp, &clock->ImageDown, &clock->ImageRight};
  }
}

bool Fails(benchmark::State& aState, Board& aBoard) {
  const std::string console = aBoard.TakeConsole();
  if (console.find("ERROR") == std::string::npos) return false;
  aState.SkipWithError(console.c_str());
  return true;
}

// The board at aMs with the clock screen in front and, before the end of
// the first morph, its digits under way.
bool Prepare(benchmark::State& aState, Board& aBoard, uint64_t aMs) {
  if (!aBoard.Started()) {
    aState.SkipWithError("the firmware did not start");
    return false;
  }
  aBoard.RunUntilMs(aMs);
  TempixClockScreen clock = aBoard.Clock();
  if (!clock) {
    aState.SkipWithError("no clock screen in front");
    return false;
  }
  if (aMs < 2000 && !clock->Digit0.FloatEffect.Enabled) {
    aState.SkipWithError("the digits are not morphing");
    return false;
  }
  return !Fails(aState, aBoard);
}

// Seconds in the typical second's frames, and the pixels they drew.
struct Second {
  int Frames = 0;
  int Passes = 0;
  long Area = 0;
};

} // namespace

// Not inlined and not static: callgrind counts from their entries.
__attribute__((noinline)) bool CountedClockFrame(void* aBoard) {
  return static_cast<Board*>(aBoard)->RedrawAll();
}

__attribute__((noinline)) void
CountedClockPart(void* aBoard, const std::vector<CoreView>* aViews) {
  static_cast<Board*>(aBoard)->DrawOnly(*aViews);
}

__attribute__((noinline)) void CountedClockSecond(void* aBoard,
                                                  void* aSecond) {
  Board& board = *static_cast<Board*>(aBoard);
  Second& second = *static_cast<Second*>(aSecond);
  const uint64_t end = board.NowMs() + 1000;
  while (board.NowMs() < end) {
    second.Passes++;
    if (board.Pass()) {
      second.Frames++;
      second.Area += board.LastArea();
    }
  }
}

namespace {

// Arg: the accelerator on (1) or off (0).
void BM_ClockFrame(benchmark::State& aState) {
  UseGraphicsAccelerator = aState.range(0);
  Board board;
  if (Prepare(aState, board, MidMorphMs))
    for (auto _ : aState)
      if (!CountedClockFrame(&board)) {
        aState.SkipWithError("the redraw drew nothing");
        break;
      }
  Fails(aState, board);
  UseGraphicsAccelerator = 1;
}

// Args: the part, the accelerator.
void BM_ClockPart(benchmark::State& aState) {
  UseGraphicsAccelerator = aState.range(1);
  Board board;
  if (Prepare(aState, board, MidMorphMs)) {
    const std::vector<CoreView> views = ViewsOf(board, aState.range(0));
    for (auto _ : aState)
      CountedClockPart(&board, &views);
    aState.SetLabel(PartNames[aState.range(0)]);
  }
  Fails(aState, board);
  UseGraphicsAccelerator = 1;
}

void BM_ClockSecond(benchmark::State& aState) {
  Board board;
  Second second;
  if (Prepare(aState, board, TypicalSecondMs))
    for (auto _ : aState)
      CountedClockSecond(&board, &second);
  if (Fails(aState, board) || !second.Frames) return;
  const double seconds = (double)aState.iterations();
  aState.counters["frames"] = second.Frames / seconds;
  aState.counters["passes"] = second.Passes / seconds;
  aState.counters["pixels_per_frame"] = (double)second.Area / second.Frames;
}

// Peaks in KiB after the first round and after the tenth.
void BM_ClockScreenRounds(benchmark::State& aState) {
  for (auto _ : aState) {
    Board board;
    if (!Prepare(aState, board, 3000)) return;
    const XInt32 atStart = VqMemoryPeak;
    CoreTimer__OnSetEnabled(&board.App()->AutoDemoTimer, 1);
    const uint64_t start = board.NowMs();
    board.RunUntilMs(start + RoundMs + 1000);
    const XInt32 first = VqMemoryPeak;
    board.RunUntilMs(start + 10 * RoundMs + 1000);
    aState.counters["peak_at_start_KiB"] = atStart / 1024.0;
    aState.counters["peak_1_round_KiB"] = first / 1024.0;
    aState.counters["objects_peak_KiB"] = VqObjectsMemoryPeak / 1024.0;
    aState.counters["strings_peak_KiB"] = VqStringsMemoryPeak / 1024.0;
    aState.counters["resources_peak_KiB"] = VqResourcesMemoryPeak / 1024.0;
    aState.counters["peak_10_rounds_KiB"] = VqMemoryPeak / 1024.0;
    aState.counters["screens_in_front_clock"] = board.Clock() != nullptr;
    if (Fails(aState, board)) return;
  }
}

// The same with a fixed number of frames, for callgrind.
void BM_ClockFrameCounted(benchmark::State& aState) { BM_ClockFrame(aState); }
void BM_ClockPartCounted(benchmark::State& aState) { BM_ClockPart(aState); }
void BM_ClockSecondCounted(benchmark::State& aState) { BM_ClockSecond(aState); }

void PartArgs(benchmark::internal::Benchmark* aBenchmark) {
  aBenchmark->ArgNames({"part", "accelerator"});
  for (int accelerator = 1; accelerator >= 0; accelerator--)
    for (int part = 0; part < NoOfParts; part++)
      aBenchmark->Args({part, accelerator});
}

BENCHMARK(BM_ClockFrame)
    ->ArgName("accelerator")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClockPart)->Apply(PartArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClockSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClockScreenRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClockFrameCounted)
    ->ArgName("accelerator")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(FramesCounted);
BENCHMARK(BM_ClockPartCounted)->Apply(PartArgs)->Iterations(FramesCounted);
BENCHMARK(BM_ClockSecondCounted)->Iterations(SecondsCounted);

} // namespace
