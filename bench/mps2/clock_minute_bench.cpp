// The firmware as it runs on the board, on the emulated core: its own
// start-up with the clock screen, then one minute of clock time through the
// main loop (the seconds' morphs, the bubble drifting, the frames the dirty
// regions ask for), in instructions per second of clock time; then the
// auto demo's rounds of every screen switch, with the heap's peak after the
// first round and after the tenth.
#include "ApplicationApplication.h"
#include "frame_meter.h"
#include "soc_host.h"
#include "vq_bsp_console.h"
#include "vq_bsp_system.h"
#include "vqdebug.h"
#include "vqmain.h"
#include "vqobject.h"

#ifndef TEMPIX_QEMU_ICOUNT_SHIFT
#error "the run's -icount shift is needed to turn time into instructions"
#endif

namespace {

constexpr uint64_t NsPerMs = 1000000;
// After the first morph from 0 to the time; the minute starts on one of
// the clock's seconds.
constexpr uint64_t MinuteStartMs = 3000;
constexpr uint64_t MinuteMs = 60000;
// The auto demo's ten steps, one every 2000 ms, and the last slide done.
constexpr uint64_t RoundMs = 10 * 2000;
constexpr uint64_t SlideDoneMs = 1000;
constexpr int Rounds = 10;

void RunUntilMs(uint64_t aMs) {
  while (soc::NowNs() < aMs * NsPerMs)
    VqProcess();
}

unsigned Instructions(uint64_t aNs) {
  return static_cast<unsigned>(aNs >> TEMPIX_QEMU_ICOUNT_SHIFT);
}

unsigned KiB(XInt32 aBytes) {
  return static_cast<unsigned>(aBytes / 1024);
}

void MeasureMinute() {
  RunUntilMs(MinuteStartMs);
  const XInt32 frames = RootObject->fpsCounter;
  frame_meter::Start();
  RunUntilMs(MinuteStartMs + MinuteMs);
  const uint64_t work = frame_meter::WorkNs();
  const uint64_t model = frame_meter::ModelNs();
  const unsigned drawn = RootObject->fpsCounter - frames;
  VqPrint("clock screen, one minute: %u instructions per second of clock "
          "time (the goal: 30000000), %u frames, %u per frame (board models "
          "left out %u ns)\n",
          Instructions(work / (MinuteMs / 1000)), drawn,
          drawn ? Instructions(work / drawn) : 0u,
          static_cast<unsigned>(model));
}

void MeasureRounds() {
  ApplicationApplication root = static_cast<ApplicationApplication>(RootObject);
  const XInt32 before = VqMemoryPeak;
  CoreTimer__OnSetEnabled(&root->TempixTempix.AutoDemoTimer, 1);
  const uint64_t start = soc::NowNs() / NsPerMs;
  RunUntilMs(start + RoundMs + SlideDoneMs);
  const XInt32 first = VqMemoryPeak;
  RunUntilMs(start + Rounds * RoundMs + SlideDoneMs);
  VqPrint("heap peak (VqMemoryPeak): %u KiB before the screen switches, %u "
          "KiB after one round of them, %u KiB after %d rounds (the goal: "
          "under 1024 KiB; objects %u, strings %u, resources %u KiB at "
          "their peaks)\n",
          KiB(before), KiB(first), KiB(VqMemoryPeak), Rounds,
          KiB(VqObjectsMemoryPeak), KiB(VqStringsMemoryPeak),
          KiB(VqResourcesMemoryPeak));
}

} // namespace

int main() {
  VqBspSystemInit();
  VqBspConsoleInit();
  if (!VqInit()) return 1;
  MeasureMinute();
  MeasureRounds();
  VqDone();
  VqBspSystemDone();
  return 0;
}
