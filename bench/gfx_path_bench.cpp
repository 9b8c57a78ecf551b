// The clock's digit geometry per morph frame: six digits, each four cubic
// Bezier curves rebuilt from interpolated points (60 edges for the 72 x 123
// hour and minute digits stroked 6.1 wide, 50 for the 32 x 54 second digits
// stroked 2.3 wide), then the stroke outline polygons. Baseline in the same
// run: a memcpy of the outline words the frame produces. "per_15ms" is how
// many such frames fit into one 15 ms morph step on this host.
//
// The whole frame: the digits rebuilt and stroked with VqStrokePath into the
// 480 x 272 RGB565 screen of a viewport, as the clock's stroke views draw
// them (flat caps, bevel joins, blended, anti-aliased), and the tasks
// flushed, so that the polygons are rasterised and blended. The "Counted"
// variant runs a fixed number of frames through a function of its own, for
// bench/callgrind_outlines.sh to count instructions in.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_heap.h"
#include "board_config.h"
#include "vq_bsp_display.h"
#include "vqgfx.h"
#include "vqgfxbitmap.h"
#include "vqgfxpath.h"
#include "vqgfxpathgeometry.h"
#include "vqgfxtasks.h"

#include "digit_frame.h"

namespace {

using namespace digit_frame;

constexpr int ScreenWidth = 480, ScreenHeight = 272;
constexpr uint16_t Backdrop = 0x0841;

// The engine with the board's issue size and a viewport of the screen's
// size, one update kept open so that every frame draws into the same back
// buffer.
class ClockScreen {
public:
  ClockScreen()
      : heap(8 << 20), front(ScreenWidth * ScreenHeight),
        back(ScreenWidth * ScreenHeight, Backdrop) {
    VqMaxIssueTasks = VQ_MAX_ISSUE_TASKS;
    VqBspDisplayInit(nullptr);
    VqInitGraphicsEngine(nullptr);
    viewport = VqInitViewport({ScreenWidth, ScreenHeight}, Screen, 0, 255,
                              front.data(), back.data(), nullptr, nullptr);
    bitmap = viewport ? VqBeginUpdate(viewport) : nullptr;
  }
  ~ClockScreen() {
    if (bitmap) VqEndUpdate(viewport, XRect{});
    VqDoneViewport(viewport);
    VqDoneGraphicsEngine();
  }

  // Every recorded task carried out.
  void Flush() { VqFlushTasks(GetBitmapFrame(bitmap, 0)->Surface); }

  BenchHeap heap;
  std::vector<uint16_t> front, back;
  XViewport* viewport = nullptr;
  XBitmap* bitmap = nullptr;
};

// The digits' paths, and room for their stroke outlines.
class Clock : public DigitPaths {
public:
  Clock() : outline(1 << 16) {}

  // The outline list of every digit, as the stroke operation records it.
  int Stroke() {
    int words = 0;
    for (int d = 0; d < 6; d++) {
      const Digit& g = Digits[d];
      words += VqGetStrokeOutline(Paths[d], g.Width,
                                  VQ_PATH_CAP_ROUND | VQ_PATH_JOIN_ROUND, 4,
                                  16 * g.X, 16 * g.Y, 1, outline.data() + words,
                                  (XInt32)outline.size() - words);
    }
    return words;
  }

  std::vector<XInt32> outline;
};

// How many such frames fit into one 15 ms morph step.
void FrameShare(benchmark::State& aState) {
  aState.counters["per_15ms"] = benchmark::Counter(
      (double)aState.iterations() * 0.015, benchmark::Counter::kIsRate);
}

void BM_PathDigitsRebuild(benchmark::State& aState) {
  BenchHeap heap(1 << 20);
  Clock clock;
  float t = 0;
  for (auto _ : aState) {
    clock.Rebuild(t);
    t = t < 1 ? t + 0.02f : 0;
    benchmark::ClobberMemory();
  }
  FrameShare(aState);
}

void BM_PathDigitsRebuildAndStroke(benchmark::State& aState) {
  BenchHeap heap(1 << 20);
  Clock clock;
  float t = 0;
  int words = 0;
  for (auto _ : aState) {
    clock.Rebuild(t);
    words = clock.Stroke();
    t = t < 1 ? t + 0.02f : 0;
    benchmark::DoNotOptimize(clock.outline.data());
  }
  aState.counters["outline_words"] = words;
  FrameShare(aState);
}

void BM_PathDigitsOutlineMemcpyBaseline(benchmark::State& aState) {
  BenchHeap heap(1 << 20);
  Clock clock;
  clock.Rebuild(0.5f);
  int words = clock.Stroke();
  std::vector<XInt32> copy(words);
  for (auto _ : aState) {
    std::memcpy(copy.data(), clock.outline.data(), 4 * words);
    benchmark::ClobberMemory();
  }
  aState.counters["outline_words"] = words;
}

constexpr int FramesCounted = 50;

// Draws a first frame and checks that it reached the back buffer.
bool WarmUp(benchmark::State& aState, ClockScreen& aScreen, Clock& aClock) {
  if (!aScreen.bitmap) {
    aState.SkipWithError("no viewport update");
    return false;
  }
  aClock.Rebuild(0);
  aClock.StrokeInto(aScreen.bitmap);
  aScreen.Flush();
  for (uint16_t pixel : aScreen.back)
    if (pixel != Backdrop) return true;
  aState.SkipWithError("the strokes drew nothing");
  return false;
}

void BM_PathDigitsStrokeFrame(benchmark::State& aState) {
  ClockScreen screen;
  Clock clock;
  if (!WarmUp(aState, screen, clock)) return;
  int frame = 0;
  for (auto _ : aState) {
    clock.Rebuild(MorphAt(frame++));
    clock.StrokeInto(screen.bitmap);
    screen.Flush();
    benchmark::ClobberMemory();
  }
  FrameShare(aState);
}

} // namespace

// Not inlined and not static: callgrind counts from its entry.
__attribute__((noinline)) void CountedStrokeFrames(void* aScreen,
                                                   void* aClock) {
  auto* screen = static_cast<ClockScreen*>(aScreen);
  auto* clock = static_cast<Clock*>(aClock);
  for (int frame = 0; frame < FramesCounted; frame++) {
    clock->Rebuild(MorphAt(frame));
    clock->StrokeInto(screen->bitmap);
    screen->Flush();
  }
}

namespace {

void BM_PathDigitsStrokeFrameCounted(benchmark::State& aState) {
  ClockScreen screen;
  Clock clock;
  if (!WarmUp(aState, screen, clock)) return;
  for (auto _ : aState)
    CountedStrokeFrames(&screen, &clock);
  aState.counters["frames"] = FramesCounted;
}

} // namespace

BENCHMARK(BM_PathDigitsStrokeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathDigitsStrokeFrameCounted)->Iterations(1);
BENCHMARK(BM_PathDigitsRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathDigitsRebuildAndStroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathDigitsOutlineMemcpyBaseline)->Unit(benchmark::kMicrosecond);
