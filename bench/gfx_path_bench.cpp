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

#include "board_config.h"
#include "vq_bsp_display.h"
#include "vqgfx.h"
#include "vqgfxbitmap.h"
#include "vqgfxpath.h"
#include "vqgfxpathgeometry.h"
#include "vqgfxtasks.h"
#include "vqheap.h"

namespace {

// p/q of the size, or size - p/q when Inv.
struct Frac {
  int P, Q;
  bool Inv;
};

constexpr Frac F(int aP, int aQ) {
  return {aP, aQ, false};
}
constexpr Frac I(int aP, int aQ) {
  return {aP, aQ, true};
}

// The digits 2 and 3: the morph between them runs every minute.
const Frac Digit2X[13] = {F(1, 6),   F(1, 6),   F(5, 6),   F(5, 6),   F(5, 6),
                          F(13, 20), F(11, 20), F(11, 30), F(19, 60), F(1, 8),
                          F(3, 8),   F(5, 8),   F(7, 8)};
const Frac Digit2Y[13] = {F(3, 10),  F(0, 1),   F(0, 1),  F(3, 10),  F(7, 16),
                          F(5, 9),   F(5, 8),   F(3, 4),  F(47, 60), F(11, 12),
                          F(11, 12), F(11, 12), F(11, 12)};
const Frac Digit3X[13] = {F(1, 6),  F(1, 5),  I(1, 7),  I(1, 6),  I(1, 5),
                          F(2, 3),  F(9, 20), F(7, 10), I(2, 15), I(3, 20),
                          I(3, 20), F(1, 6),  F(3, 20)};
const Frac Digit3Y[13] = {F(3, 10), F(0, 1), F(0, 1), F(3, 10), F(3, 7),
                          F(1, 2),  F(1, 2), F(1, 2), I(3, 7),  I(3, 10),
                          F(1, 1),  F(1, 1), I(3, 10)};

int Resolve(Frac aFrac, int aSize) {
  int v = aSize * aFrac.P / aFrac.Q;
  return aFrac.Inv ? aSize - v : v;
}

struct Digit {
  int X, Y, W, H, Edges;
  float Width;
  XUInt8 Alpha;
};

// The clock screen's six digits: hours and minutes opaque, seconds
// translucent.
const Digit Digits[6] = {
    {47, 53, 72, 123, 60, 6.1f, 255},  {119, 53, 72, 123, 60, 6.1f, 255},
    {215, 53, 72, 123, 60, 6.1f, 255}, {287, 53, 72, 123, 60, 6.1f, 255},
    {361, 118, 32, 54, 50, 2.3f, 221}, {399, 118, 32, 54, 50, 2.3f, 221}};

constexpr int ScreenWidth = 480, ScreenHeight = 272;
constexpr XRect Screen = {{0, 0}, {ScreenWidth, ScreenHeight}};
constexpr uint16_t Backdrop = 0x0841;

class Heap {
public:
  explicit Heap(int aBytes) : pool(aBytes / 4) {
    VqInitHeap(0);
    VqAddHeapMemoryPool(pool.data(), (int)(4 * pool.size()));
  }
  ~Heap() { VqDoneHeap(); }

private:
  std::vector<uint32_t> pool;
};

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

  Heap heap;
  std::vector<uint16_t> front, back;
  XViewport* viewport = nullptr;
  XBitmap* bitmap = nullptr;
};

class Clock {
public:
  Clock() {
    for (XPath*& p : paths)
      p = VqCreatePath(1);
    outline.resize(1 << 16);
  }
  ~Clock() {
    for (XPath* p : paths)
      VqFreePath(p);
  }

  // What a digit's updatePath does: interpolate, then rebuild the curves.
  void Rebuild(float aT) {
    for (int d = 0; d < 6; d++) {
      const Digit& g = Digits[d];
      float u = 1 - aT;
      int x[13], y[13];
      for (int j = 0; j < 13; j++) {
        x[j] =
            (int)(Resolve(Digit2X[j], g.W) * u + Resolve(Digit3X[j], g.W) * aT);
        y[j] =
            (int)(Resolve(Digit2Y[j], g.H) * u + Resolve(Digit3Y[j], g.H) * aT);
      }
      XPath* p = paths[d];
      VqInitSubPath(p, 0, g.Edges);
      VqBeginSubPath(p, 0, (XFloat)x[0], (XFloat)y[0]);
      for (int c = 0; c < 4; c++) {
        int k = 1 + 3 * c;
        VqAddSubPathBezier3(p, 0, (XFloat)x[k], (XFloat)y[k], (XFloat)x[k + 1],
                            (XFloat)y[k + 1], (XFloat)x[k + 2],
                            (XFloat)y[k + 2], g.Edges / 4);
      }
    }
  }

  // The outline list of every digit, as the stroke operation records it.
  int Stroke() {
    int words = 0;
    for (int d = 0; d < 6; d++) {
      const Digit& g = Digits[d];
      words += VqGetStrokeOutline(paths[d], g.Width,
                                  VQ_PATH_CAP_ROUND | VQ_PATH_JOIN_ROUND, 4,
                                  16 * g.X, 16 * g.Y, 1, outline.data() + words,
                                  (XInt32)outline.size() - words);
    }
    return words;
  }

  // What the digits' stroke views record: each path in its digit's bounds.
  void StrokeInto(XBitmap* aScreen) {
    for (int d = 0; d < 6; d++) {
      const Digit& g = Digits[d];
      const XColor c = {255, 255, 255, g.Alpha};
      VqStrokePath(aScreen, paths[d], 0, Screen,
                   {{g.X, g.Y}, {g.X + g.W, g.Y + g.H}}, 0, {0, 0}, g.Width,
                   VQ_PATH_CAP_FLAT | VQ_PATH_JOIN_BEVEL, 3, c, c, c, c, 1, 1);
    }
  }

  XPath* paths[6];
  std::vector<XInt32> outline;
};

// How many such frames fit into one 15 ms morph step.
void FrameShare(benchmark::State& aState) {
  aState.counters["per_15ms"] = benchmark::Counter(
      (double)aState.iterations() * 0.015, benchmark::Counter::kIsRate);
}

void BM_PathDigitsRebuild(benchmark::State& aState) {
  Heap heap(1 << 20);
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
  Heap heap(1 << 20);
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
  Heap heap(1 << 20);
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

// Morph parameter of a frame: 2 flows into 3 over 50 frames, then again.
float MorphAt(int aFrame) {
  return (float)(aFrame % 51) * 0.02f;
}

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
