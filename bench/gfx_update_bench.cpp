// One full-screen update of the clock (clock_frame.h) on the simulated
// board, in time per frame. With the accelerator the PXP copies the
// background and the CPU blends the panels; without it the CPU does both.
// Each frame is timed together with a memcpy of the bytes the background
// copy moves, the baseline of frame/memcpy_time. The "Counted" variants run
// a fixed number of frames through functions of their own, for
// bench/callgrind_update.sh to count instructions in.
//
// On the host the PXP is a model that runs on the host CPU inside the
// frame, so the accelerated frame's time includes the model's pixel work;
// the instruction count leaves it out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "clock_frame.h"
#include "sim_soc.h"
#include "soc_pxp.h"
#include "vqextgfx.h"

namespace {

using namespace clock_frame;

constexpr int FramesCounted = 30;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration aTime) {
  return std::chrono::duration<double>(aTime).count();
}

void Collect(char aChar, void* aContext) {
  *static_cast<std::string*>(aContext) += aChar;
}

// A freshly powered board with the clock's scene, drawing with or without
// the accelerator; the console collects what the engine reports.
class Board {
public:
  explicit Board(bool aAccelerated) {
    sim::Config config;
    config.console = Collect;
    config.consoleContext = &console;
    sim::PowerUp(config);
    scene = StartScene();
    UseGraphicsAccelerator = aAccelerated;
  }

  ~Board() {
    UseGraphicsAccelerator = 1;
    StopScene(scene);
  }

  // Empty while the engine has reported nothing.
  const std::string& Console() const { return console; }

  Scene scene;

private:
  std::string console;
};

// The memcpy baseline into a buffer of the screen's size. Reading is all
// it does, so the lock may stay while frames copy from the same pixels.
class BackgroundRows {
public:
  explicit BackgroundRows(const Scene& aScene)
      : lock(LockBackground(aScene)), plain(Width * Height) {}
  ~BackgroundRows() { VqUnlockBitmap(lock); }

  void CopyAt(int aFrame) {
    CopyBackgroundRows(lock, aFrame, plain.data());
    benchmark::ClobberMemory();
  }

private:
  XBitmapLockRecord* lock;
  std::vector<uint16_t> plain;
};

// Draws the first frame, which loads the background, and checks that the
// frames go the intended way.
bool WarmUp(benchmark::State& aState, Board& aBoard, bool aAccelerated) {
  const uint32_t starts = soc::PxpCountsSincePowerUp().starts;
  UpdateScreen(aBoard.scene, 0);
  const bool pxpUsed = soc::PxpCountsSincePowerUp().starts != starts;
  if (!aBoard.Console().empty())
    aState.SkipWithError(aBoard.Console().c_str());
  else if (pxpUsed != aAccelerated)
    aState.SkipWithError(aAccelerated ? "the PXP was not used"
                                      : "the PXP was used");
  return aBoard.Console().empty() && pxpUsed == aAccelerated;
}

void BM_GfxScreenUpdate(benchmark::State& aState) {
  const bool accelerated = aState.range(0) != 0;
  Board board(accelerated);
  if (!WarmUp(aState, board, accelerated)) return;
  BackgroundRows rows(board.scene);
  Clock::duration frames{}, copies{};
  int frame = 1;
  for (auto _ : aState) {
    Clock::time_point t0 = Clock::now();
    UpdateScreen(board.scene, frame);
    Clock::time_point t1 = Clock::now();
    rows.CopyAt(frame);
    Clock::time_point t2 = Clock::now();
    frames += t1 - t0;
    copies += t2 - t1;
    frame++;
  }
  aState.counters["frame/memcpy_time"] = Seconds(frames) / Seconds(copies);
  aState.counters["frames/s"] = aState.iterations() / Seconds(frames);
  aState.SetLabel(accelerated ? "PXP copy; time includes the PXP model"
                              : "CPU copy");
}

void BM_GfxBackgroundMemcpy(benchmark::State& aState) {
  Board board(false);
  if (!WarmUp(aState, board, false)) return;
  BackgroundRows rows(board.scene);
  int frame = 0;
  for (auto _ : aState)
    rows.CopyAt(frame++);
  aState.SetBytesProcessed(aState.iterations() * 2 * Width * Height);
}

} // namespace

// Not inlined and not static: callgrind counts from their entries.
__attribute__((noinline)) void CountedScreenUpdate(void* aBoard, int aFrame) {
  UpdateScreen(static_cast<Board*>(aBoard)->scene, aFrame);
}

__attribute__((noinline)) void CountedBackgroundMemcpy(void* aRows,
                                                       int aFrame) {
  static_cast<BackgroundRows*>(aRows)->CopyAt(aFrame);
}

namespace {

void BM_GfxScreenUpdateCounted(benchmark::State& aState) {
  const bool accelerated = aState.range(0) != 0;
  Board board(accelerated);
  if (!WarmUp(aState, board, accelerated)) return;
  int frame = 1;
  for (auto _ : aState)
    CountedScreenUpdate(&board, frame++);
  // Completed at the start of the next one, outside a call point, its pixel
  // work would count as the CPU's.
  if (soc::PxpCountsSincePowerUp().overlaps)
    aState.SkipWithError("a PXP operation was started over another");
}

void BM_GfxBackgroundMemcpyCounted(benchmark::State& aState) {
  Board board(false);
  if (!WarmUp(aState, board, false)) return;
  BackgroundRows rows(board.scene);
  int frame = 0;
  for (auto _ : aState)
    CountedBackgroundMemcpy(&rows, frame++);
}

BENCHMARK(BM_GfxScreenUpdate)
    ->ArgName("accelerator")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfxBackgroundMemcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GfxScreenUpdateCounted)
    ->ArgName("accelerator")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(FramesCounted);
BENCHMARK(BM_GfxBackgroundMemcpyCounted)->Iterations(FramesCounted);

} // namespace
