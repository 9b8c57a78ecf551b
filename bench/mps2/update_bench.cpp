// The clock's full-screen update (clock_frame.h) on the emulated core, with
// and without the accelerator, and the memcpy of the bytes the background
// copy moves: the firmware's own work per frame in SoC time and, through the
// emulator's instruction counting, in instructions.
#include "clock_frame.h"
#include "frame_meter.h"
#include "soc_pxp.h"
#include "vq_bsp_console.h"
#include "vq_bsp_system.h"
#include "vqdebug.h"
#include "vqextgfx.h"

#ifndef TEMPIX_QEMU_ICOUNT_SHIFT
#error "the run's -icount shift is needed to turn time into instructions"
#endif

namespace {

using namespace clock_frame;

constexpr int Frames = 20;

uint16_t Plain[Width * Height];

// With the PXP operations started since aPxpStarts, as a check that the
// frames went the intended way.
void Report(const char* aCaption, uint32_t aPxpStarts) {
  const uint64_t work = frame_meter::WorkNs() / Frames;
  const uint64_t model = frame_meter::ModelNs() / Frames;
  const uint32_t pxp = soc::PxpCountsSincePowerUp().starts - aPxpStarts;
  VqPrint("%s: %u instructions per frame (%u ns; board models left out %u "
          "ns; %d frames, %u PXP operations)\n",
          aCaption, static_cast<unsigned>(work >> TEMPIX_QEMU_ICOUNT_SHIFT),
          static_cast<unsigned>(work), static_cast<unsigned>(model), Frames,
          static_cast<unsigned>(pxp));
}

void MeasureUpdates(const Scene& aScene, bool aAccelerated) {
  UseGraphicsAccelerator = aAccelerated;
  // The first frame loads the background.
  UpdateScreen(aScene, 0);
  const uint32_t pxpStarts = soc::PxpCountsSincePowerUp().starts;
  frame_meter::Start();
  for (int frame = 1; frame <= Frames; frame++)
    UpdateScreen(aScene, frame);
  Report(aAccelerated ? "update, accelerator on " : "update, accelerator off",
         pxpStarts);
}

void MeasureMemcpy(const Scene& aScene) {
  XBitmapLockRecord* background = LockBackground(aScene);
  const uint32_t pxpStarts = soc::PxpCountsSincePowerUp().starts;
  frame_meter::Start();
  for (int frame = 1; frame <= Frames; frame++)
    CopyBackgroundRows(background, frame, Plain);
  Report("memcpy of the copy's bytes", pxpStarts);
  VqUnlockBitmap(background);
}

} // namespace

int main() {
  VqBspSystemInit();
  VqBspConsoleInit();
  const Scene scene = StartScene();
  MeasureUpdates(scene, true);
  MeasureUpdates(scene, false);
  MeasureMemcpy(scene);
  UseGraphicsAccelerator = 1;
  StopScene(scene);
  return 0;
}
