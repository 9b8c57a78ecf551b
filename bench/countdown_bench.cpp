// Frames of the timer screen while its countdown runs, on the simulated
// board in virtual time (view_tree_fixture.h): a 10-minute countdown
// started, then one screen update after another, each with the digits'
// morphs and the wheel's ring the countdown moved. Alone on the root, and
// over the application's background (the orange one, with its drifting
// bubble) as the product shows it. Times per frame here; the "Counted"
// function is what bench/callgrind_countdown.sh counts instructions in.
#include <benchmark/benchmark.h>

#include "TempixBackground.h"
#include "TempixTimerScreen.h"
#include "view_tree_fixture.h"
#include "vqgfx.h"

namespace {

constexpr int FramesCounted = 60;
// Passes one frame may take at most: the effect timer ticks every 15 ms,
// the idle wait is capped at 10 ms.
constexpr int PassesPerFrame = 50;

class Countdown {
public:
  explicit Countdown(bool aOverBackground) {
    tree.Change([&] {
      if (aOverBackground) {
        background = tree.Keep(VqNewObject(TempixBackground, 0));
        TempixBackground__OnSetCurrentBackground(background, 1);
        CoreGroup__Add(tree.Root(), background, 0);
      }
      screen = tree.Keep(VqNewObject(TempixTimerScreen, 0));
      CoreGroup__Add(tree.Root(), screen, 0);
      TempixTimerScreen__OnSetTimerCurrent(screen, 60000);
      TempixTimerScreen__OnSetActive(screen, 1);
    });
    // Past the first morphs and the background's first bitmap.
    tree.RunUntilMs(tree.NowMs() + 3000);
  }

  ViewTree tree;
  TempixBackground background = nullptr;
  TempixTimerScreen screen = nullptr;
};

} // namespace

// Not inlined and not static: callgrind counts from its entry. The passes
// up to and including the next one that updates the screen.
__attribute__((noinline)) bool CountedCountdownFrame(void* aCountdown) {
  ViewTree& tree = static_cast<Countdown*>(aCountdown)->tree;
  for (int i = 0; i < PassesPerFrame; i++)
    if (tree.Pass()) return true;
  return false;
}

namespace {

// Arg 0: the screen alone; 1: over the background.
void BM_CountdownFrame(benchmark::State& aState) {
  Countdown countdown(aState.range(0) != 0);
  const XInt32 start = countdown.screen->TimerCurrent;
  for (auto _ : aState)
    if (!CountedCountdownFrame(&countdown)) {
      aState.SkipWithError("a frame of the countdown drew nothing");
      break;
    }
  if (countdown.screen->TimerCurrent >= start)
    aState.SkipWithError("the countdown did not run");
  const std::string console = countdown.tree.TakeConsole();
  if (console.find("ERROR") != std::string::npos)
    aState.SkipWithError(console.c_str());
  aState.SetLabel(aState.range(0) ? "over the background" : "screen alone");
}

// The same with a fixed number of frames, for callgrind.
void BM_CountdownFrameCounted(benchmark::State& aState) {
  BM_CountdownFrame(aState);
}

BENCHMARK(BM_CountdownFrame)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountdownFrameCounted)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(FramesCounted);

} // namespace
