// The clock's six digits on the emulated core, as bench/callgrind_outlines.sh
// counts them on the host: rebuilt, stroked into the screen and the tasks
// carried out, per frame; and the two inner loops on their own
// (pixel_loops.h) per pixel, each beside memset of the same bytes. The
// firmware's own work in instructions, through the emulator's instruction
// counting (frame_meter.h).
#include "digit_frame.h"
#include "frame_meter.h"
#include "pixel_loops.h"
#include "vq_bsp_console.h"
#include "vq_bsp_system.h"
#include "vqdebug.h"
#include "vqgfxtasks.h"

#ifndef TEMPIX_QEMU_ICOUNT_SHIFT
#error "the run's -icount shift is needed to turn time into instructions"
#endif

namespace {

using namespace pixel_loops;

constexpr int Frames = 20;
constexpr int Rounds = 10;

uint16_t Screen[Width * Height];
uint16_t Plain[Width * Height];
Coverage Digits;

uint64_t Instructions() {
  return frame_meter::WorkNs() >> TEMPIX_QEMU_ICOUNT_SHIFT;
}

// Hundredths of instructions per pixel, as VqPrint has no fractions.
void ReportPerPixel(const char* aCaption, uint64_t aInstructions, int aPixels) {
  const uint64_t centi = aInstructions * 100 / Rounds / aPixels;
  VqPrint("%s: %u.%02u instructions per pixel (%d pixels)\n", aCaption,
          static_cast<unsigned>(centi / 100),
          static_cast<unsigned>(centi % 100), aPixels);
}

void MeasureDigits(const clock_frame::Scene& aScene) {
  digit_frame::DigitPaths paths;
  XBitmap* screen = VqBeginUpdate(aScene.Viewport);
  XSurface* surface = GetBitmapFrame(screen, 0)->Surface;
  paths.Rebuild(0);
  paths.StrokeInto(screen);
  VqFlushTasks(surface);
  frame_meter::Start();
  for (int frame = 0; frame < Frames; frame++) {
    paths.Rebuild(digit_frame::MorphAt(frame));
    paths.StrokeInto(screen);
    VqFlushTasks(surface);
  }
  VqPrint("six digits rebuilt, stroked and flushed: %u instructions per "
          "frame (%d frames)\n",
          static_cast<unsigned>(Instructions() / Frames), Frames);
  VqEndUpdate(aScene.Viewport, XRect{});

  paths.Rebuild(0.5f);
  if (!BuildOutlines(paths, &Digits)) {
    VqPrint("an outline did not fit\n");
    return;
  }
  ClearAreas(&Digits);
  RasteriseDigits(&Digits);
  const int covered = CoveredPixels(Digits);
  // The areas are cleared before each round; that clearing is measured on
  // its own and taken off.
  frame_meter::Start();
  for (int round = 0; round < Rounds; round++)
    ClearAreas(&Digits);
  const uint64_t clearing = Instructions();
  frame_meter::Start();
  for (int round = 0; round < Rounds; round++) {
    ClearAreas(&Digits);
    RasteriseDigits(&Digits);
  }
  ReportPerPixel("rasterising the six outlines", Instructions() - clearing,
                 covered);
  frame_meter::Start();
  for (int round = 0; round < Rounds; round++)
    memset(Plain, round, covered);
  ReportPerPixel("memset of the covered bytes", Instructions(), covered);
}

void MeasureFill() {
  frame_meter::Start();
  for (int round = 0; round < Rounds; round++)
    BlendPanels(Screen);
  ReportPerPixel("fill blend of the panels' rows", Instructions(),
                 PanelPixels());
  frame_meter::Start();
  for (int round = 0; round < Rounds; round++)
    MemsetPanels(Plain, (uint8_t)round);
  ReportPerPixel("memset of the same bytes", Instructions(), PanelPixels());
}

} // namespace

int main() {
  VqBspSystemInit();
  VqBspConsoleInit();
  const clock_frame::Scene scene = clock_frame::StartScene();
  MeasureDigits(scene);
  MeasureFill();
  clock_frame::StopScene(scene);
  return 0;
}
