// The clock's full-screen update as the benchmarks draw it, on the host and
// on the emulated core alike: the 510 x 272 background copied at a drifting
// offset, four translucent panels blended over it, the update ended (every
// task carried out) and the buffer committed; and the baseline, memcpy of
// the bytes the background copy moves.
#pragma once

#include <stdint.h>
#include <string.h>

#include "TempixRes.h"
#include "vq_bsp_clock.h"
#include "vq_bsp_display.h"
#include "vqgfx.h"
#include "vqheap.h"
#include "vqstart.h"

namespace clock_frame {

constexpr int Width = 480, Height = 272;
constexpr int BackgroundWidth = 510;
// The background is wider than the screen by the drift.
constexpr int Drift = BackgroundWidth - Width;

constexpr XRect Screen = {{0, 0}, {Width, Height}};
constexpr XColor Opaque = {255, 255, 255, 255};

struct Panel {
  XRect Area;
  XColor Color;
};

// Shades behind the status line, the digits and the date, and a highlight.
constexpr Panel Panels[] = {
    {{{0, 0}, {Width, 36}}, {0, 0, 0, 96}},
    {{{40, 70}, {440, 190}}, {8, 12, 20, 72}},
    {{{0, 224}, {Width, Height}}, {0, 0, 0, 128}},
    {{{300, 232}, {464, 264}}, {255, 255, 255, 40}},
};

struct Scene {
  XViewport* Viewport;
  XBitmap* Background;
};

// The board as the firmware brings it up: clock, display, heap pool behind
// the two frame buffers, engine and viewport; and the background loaded.
inline Scene StartScene() {
  VqBspClockInit();
  XDisplayInfo display;
  VqBspDisplayInit(&display);
  VqStartHeap();
  VqInitGraphicsEngine(nullptr);
  Scene scene;
  scene.Viewport = VqInitDisplayViewport({Width, Height}, display);
  scene.Background = VqLoadBitmap(&TempixDarkRes);
  return scene;
}

inline void StopScene(const Scene& aScene) {
  VqFreeBitmap(aScene.Background);
  VqDoneViewport(aScene.Viewport);
  VqDoneGraphicsEngine();
  VqDoneHeap();
}

inline int DriftAt(int aFrame) {
  return aFrame % (Drift + 1);
}

inline void UpdateScreen(const Scene& aScene, int aFrame) {
  XBitmap* screen = VqBeginUpdate(aScene.Viewport);
  VqCopyBitmap(screen, aScene.Background, 0, 0, Screen, Screen,
               {DriftAt(aFrame), 0}, Opaque, Opaque, Opaque, Opaque, 1);
  for (const Panel& p : Panels)
    VqFillRectangle(screen, 0, Screen, p.Area, p.Color, p.Color, p.Color,
                    p.Color, 1);
  VqEndUpdate(aScene.Viewport, Screen);
}

// The whole background frame, for reading.
inline XBitmapLockRecord* LockBackground(const Scene& aScene) {
  return VqLockBitmap(aScene.Background, 0, {{0, 0}, {BackgroundWidth, Height}},
                      1, 0);
}

// The background's rows at the frame's drift, one memcpy a row into aPlain
// (Width x Height pixels); aBackground is the lock of LockBackground.
inline void CopyBackgroundRows(const XBitmapLockRecord* aBackground, int aFrame,
                               uint16_t* aPlain) {
  const auto* source =
      static_cast<const uint8_t*>(aBackground->Pixel1) + 2 * DriftAt(aFrame);
  for (int y = 0; y < Height; y++)
    memcpy(aPlain + y * Width, source + y * aBackground->Pitch1Y, 2 * Width);
}

} // namespace clock_frame
