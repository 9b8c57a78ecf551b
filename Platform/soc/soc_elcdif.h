// The LCD controller in RGB mode and the pixel clock that feeds it.
//
// Once started it scans out one frame every 1/60 s of SoC time. At the end
// of each frame it takes over the next buffer address as the one it scans
// out and raises its frame-done flag. The model does not run by itself: the
// host calls ElcdifFrameEnd when SoC time reaches ElcdifNextFrameEndNs, and
// takes LCDIF_IRQn while ElcdifInterruptPending.
#pragma once

#include <stdint.h>

#include "board_sdk.h"
#include "soc_events.h"

struct LCDIF_Type {
  elcdif_rgb_mode_config_t config;
  bool running;
  uint32_t currentBuffer; // being scanned out
  uint32_t nextBuffer;    // taken over at the next frame end
  uint32_t interruptEnable;
  uint32_t interruptStatus;
};

namespace soc {

constexpr uint32_t FramesPerSecond = 60;

// Controller stopped, nothing configured, clocks at reset.
void ElcdifReset();

// NeverNs while the controller is stopped.
uint64_t ElcdifNextFrameEndNs();
void ElcdifFrameEnd();
bool ElcdifInterruptPending();

// The buffer being scanned out; 0 while stopped.
uint32_t ElcdifScanOutAddress();
// Frame ends since power-up.
uint64_t ElcdifFrameCount();

// The pixel clock the video PLL, the LCDIF clock mux and its dividers give;
// 0 when the mux does not select the video PLL or the PLL is off.
uint32_t LcdifPixelClockHz();

} // namespace soc
