/*
 * Models an LCD controller as plain state that moves on only when its host reports a frame end,
 * and keeps the clock settings from which a pixel clock can be worked out. Starting the controller
 * fixes the origin of a 60 Hz time grid, and each ElcdifFrameEnd goes one step along it. The
 * firmware queues a buffer between two frame ends and clears the status flag itself. Frame timing
 * does not depend on the pixel clock.
 */
#include "soc_elcdif.h"

#include "soc_host.h"

static LCDIF_Type Lcdif;
LCDIF_Type* const LCDIF = &Lcdif;

static const uint64_t NsPerSecond = 1000000000u;
static const uint32_t OscillatorHz = 24000000;
static const uint32_t VideoPllMuxValue = 2;

// Frame k of the current run ends at StartNs + k / 60 s.
static uint64_t StartNs;
// FramesInRun starts again with each run because it fixes the frame times; FrameCount carries on
// across stops and is cleared only by ElcdifReset.
static uint64_t FramesInRun;
static uint64_t FrameCount;

struct VideoClocks {
  clock_video_pll_config_t pll;
  bool pllOn;
  uint32_t preMux;
  uint32_t preDiv;
  uint32_t div;
};
static VideoClocks Clocks;

namespace soc {

void ElcdifReset() {
  Lcdif = LCDIF_Type{};
  StartNs = 0;
  FramesInRun = 0;
  FrameCount = 0;
  Clocks = VideoClocks{};
}

uint64_t ElcdifNextFrameEndNs() {
  if (!Lcdif.running) return NeverNs;
  // Counting from the start of the run keeps rounding errors from adding up: frames end 16666666,
  // 33333333 and 50000000 ns after StartNs.
  return StartNs + (FramesInRun + 1) * NsPerSecond / FramesPerSecond;
}

void ElcdifFrameEnd() {
  if (!Lcdif.running) return;
  FramesInRun++;
  FrameCount++;
  // nextBuffer keeps its value, so the same buffer is shown again until another is queued.
  Lcdif.currentBuffer = Lcdif.nextBuffer;
  Lcdif.interruptStatus |= kELCDIF_CurFrameDone;
}

bool ElcdifInterruptPending() {
  return (Lcdif.interruptStatus & Lcdif.interruptEnable) != 0;
}

uint32_t ElcdifScanOutAddress() {
  return Lcdif.running ? Lcdif.currentBuffer : 0;
}

uint64_t ElcdifFrameCount() {
  return FrameCount;
}

uint32_t LcdifPixelClockHz() {
  const clock_video_pll_config_t& pll = Clocks.pll;
  if (!Clocks.pllOn || Clocks.preMux != VideoPllMuxValue ||
      pll.postDivider == 0)
    return 0;
  // From a loopDivider of 179 on, the product no longer fits 32 bits. With loopDivider 31,
  // numerator 0, postDivider 8, preDiv 4 and div 1, 744 MHz becomes 93, then 18.6, then 9.3 MHz.
  uint64_t hz = uint64_t(OscillatorHz) * pll.loopDivider;
  if (pll.denominator) hz += uint64_t(OscillatorHz) * pll.numerator / pll.denominator;
  return static_cast<uint32_t>(hz / pll.postDivider / (Clocks.preDiv + 1) /
                               (Clocks.div + 1));
}

} // namespace soc

void CLOCK_InitVideoPll(const clock_video_pll_config_t* aConfig) {
  soc::CallPoint();
  Clocks.pll = *aConfig;
  Clocks.pllOn = true;
}

void CLOCK_SetMux(clock_mux_t aMux, uint32_t aValue) {
  soc::CallPoint();
  if (aMux == kCLOCK_LcdifPreMux) Clocks.preMux = aValue;
}

void CLOCK_SetDiv(clock_div_t aDivider, uint32_t aValue) {
  soc::CallPoint();
  // The fields are three bits wide and hold one less than the divisor, so they divide by 1 to 8.
  if (aDivider == kCLOCK_LcdifPreDiv) Clocks.preDiv = aValue & 7;
  if (aDivider == kCLOCK_LcdifDiv) Clocks.div = aValue & 7;
}

// Both buffer registers start at the configured buffer, so the first frame
// shows it whether or not a next one is set.
void ELCDIF_RgbModeInit(LCDIF_Type* aBase,
                        const elcdif_rgb_mode_config_t* aConfig) {
  soc::CallPoint();
  aBase->config = *aConfig;
  aBase->running = false;
  aBase->currentBuffer = aConfig->bufferAddr;
  aBase->nextBuffer = aConfig->bufferAddr;
  aBase->interruptEnable = 0;
  aBase->interruptStatus = 0;
}

void ELCDIF_RgbModeStart(LCDIF_Type* aBase) {
  soc::CallPoint();
  // Starting again while running must not move StartNs, or the coming frame ends would shift.
  if (aBase->running) return;
  aBase->running = true;
  StartNs = soc::NowNs();
  FramesInRun = 0;
}

void ELCDIF_RgbModeStop(LCDIF_Type* aBase) {
  soc::CallPoint();
  // A flag raised before the stop stays pending until it is cleared, and a later start resumes
  // with the same buffers.
  aBase->running = false;
}

void ELCDIF_SetNextBufferAddr(LCDIF_Type* aBase, uint32_t aBufferAddr) {
  soc::CallPoint();
  aBase->nextBuffer = aBufferAddr;
}

void ELCDIF_EnableInterrupts(LCDIF_Type* aBase, uint32_t aMask) {
  soc::CallPoint();
  aBase->interruptEnable |= aMask;
}

uint32_t ELCDIF_GetInterruptStatus(LCDIF_Type* aBase) {
  soc::CallPoint();
  return aBase->interruptStatus;
}

void ELCDIF_ClearInterruptStatus(LCDIF_Type* aBase, uint32_t aMask) {
  soc::CallPoint();
  aBase->interruptStatus &= ~aMask;
}
