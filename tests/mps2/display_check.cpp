// An image of the emulated board alone: it drives the LCD controller and
// the accelerator as their drivers do, waiting for the interrupts with the
// core asleep, prints what it sees, and stops the processor.
#include "board_sdk.h"
#include "check_board.h"
#include "soc_elcdif.h"
#include "soc_host.h"
#include "soc_pxp.h"

static const uint32_t Width = 16;
static const uint32_t Height = 8;
// Differs from the fill colour, so pixels not yet written can be told from filled ones.
static const uint32_t Old = 0x1234;
static const uint32_t Red565 = 0xF800;

static uint16_t Front[Width * Height];
static uint16_t Back[Width * Height];
// 256 bytes from a 32-byte boundary are exactly eight cache lines, so cleaning or invalidating the
// buffer touches no neighbouring variable.
static uint16_t Target[Width * Height] __attribute__((aligned(32)));

// The address of a committed buffer until the next frame end, otherwise 0. Commit sets it, the
// interrupt handler clears it and WaitForFrameEnd sleeps on it.
static volatile uint32_t PendingBuffer;
static volatile int LcdifCalls;
static volatile int PxpCalls;
static volatile bool PxpBusy;

extern "C" void LCDIF_IRQHandler() {
  const uint32_t status = ELCDIF_GetInterruptStatus(LCDIF);
  // Clears just the bits that were read, so an event arriving in between stays pending.
  ELCDIF_ClearInterruptStatus(LCDIF, status);
  if (status & kELCDIF_CurFrameDone) PendingBuffer = 0;
  LcdifCalls = LcdifCalls + 1;
}

extern "C" void PXP_IRQHandler() {
  if (PXP_GetStatusFlags(PXP) & kPXP_CompleteFlag) {
    PXP_ClearStatusFlags(PXP, kPXP_CompleteFlag);
    PxpBusy = false;
  }
  // Counts calls without a completion too, so a surplus interrupt shows in the printed number.
  PxpCalls = PxpCalls + 1;
}

static void StartDisplay() {
  elcdif_rgb_mode_config_t config = {};
  config.panelWidth = Width;
  config.panelHeight = Height;
  config.bufferAddr = AddressOf(Front);
  config.pixelFormat = kELCDIF_PixelFormatRGB565;
  config.dataBus = kELCDIF_DataBus16Bit;
  ELCDIF_RgbModeInit(LCDIF, &config);
  NVIC_SetPriority(LCDIF_IRQn, 8);
  EnableIRQ(LCDIF_IRQn);
  ELCDIF_EnableInterrupts(LCDIF, kELCDIF_CurFrameDoneInterruptEnable);
  ELCDIF_RgbModeStart(LCDIF);
}

// Masked, as the driver does, so that the frame end cannot come between.
static void Commit(const uint16_t* aBuffer) {
  // A frame end after the assignment but before the address reaches the controller would clear
  // PendingBuffer, and the wait would end for a buffer that was never shown.
  DisableIRQ(LCDIF_IRQn);
  PendingBuffer = AddressOf(aBuffer);
  ELCDIF_SetNextBufferAddr(LCDIF, AddressOf(aBuffer));
  EnableIRQ(LCDIF_IRQn);
}

static void WaitForFrameEnd() {
  // The millisecond tick wakes the core too, hence the loop around the sleep.
  while (PendingBuffer)
    __WFI();
}

static void CheckDisplay() {
  const uint64_t start = soc::NowNs();
  StartDisplay();
  Commit(Back);
  WaitForFrameEnd();
  const uint64_t waited = soc::NowNs() - start;
  // 1/60 s, and the instructions on the way.
  if (waited >= 16666666u && waited < 16700000u)
    Print("the commit's wait ends at the frame end, 1/60 s after the start\n");
  else
    PrintNumber("the commit's wait ends after ns",
                static_cast<uint32_t>(waited));
  PrintNumber("lcdif calls", LcdifCalls);
  if (soc::ElcdifScanOutAddress() == AddressOf(Back))
    Print("scanning out the committed buffer\n");

  // A frame end while the line is off is taken once it is on again.
  DisableIRQ(LCDIF_IRQn);
  const uint64_t frames = soc::ElcdifFrameCount();
  // About 20 ms, longer than a frame of 16.7 ms, so at least one frame ends while the line is off.
  BOARD_BusyLoop(20 * 23600);
  PrintNumber("frame ends in a 20 ms wait",
              static_cast<uint32_t>(soc::ElcdifFrameCount() - frames));
  PrintNumber("lcdif calls while off", LcdifCalls);
  EnableIRQ(LCDIF_IRQn);
  // The interrupt controller keeps one pending bit per line, so however many frames ended
  // meanwhile, enabling the line brings a single call.
  PrintNumber("lcdif calls once on", LcdifCalls);

  // Sleeping through frames keeps the ticks with the machine's clock: the
  // dual timer's second counter runs by itself.
  volatile uint32_t* const counter =
      reinterpret_cast<volatile uint32_t*>(0x40002020);
  // Word 0 is the start value, word 1 the current value and word 2 the control. The counter is
  // stopped before it is loaded.
  counter[2] = 0;
  counter[0] = 0xFFFFFFFFu;
  counter[2] = (1u << 7) | (1u << 1); // enabled, 32 bits, free-running
  const uint32_t cyclesBefore = counter[1];
  const uint32_t ticksBefore = Ticks;
  for (int i = 0; i < 30; i++) {
    // Back was committed last, so starting with Front makes each commit change the buffer.
    Commit(i % 2 ? Back : Front);
    WaitForFrameEnd();
  }
  const uint32_t ticks = Ticks - ticksBefore;
  // The counter runs down, so the earlier value is the larger one.
  const uint32_t cycles = cyclesBefore - counter[1];
  // 30 frames at 60 Hz are 500 ticks, and a tick is 25000 cycles, here within 0.1 percent. The
  // lower bound on ticks comes first and keeps the divisions from seeing 0.
  if (ticks >= 490 && ticks <= 510 && cycles / ticks >= 24975 &&
      cycles / ticks <= 25025)
    Print("30 frames take half a second of the machine's milliseconds\n");
  else
    PrintNumber("30 frames take ticks", ticks);
  PrintNumber("lcdif calls", LcdifCalls);
  // Ends the frame interrupts before the fill is timed.
  ELCDIF_RgbModeStop(LCDIF);
}

static int CountPixels(uint32_t aValue) {
  int count = 0;
  for (uint16_t pixel : Target)
    count += pixel == aValue;
  return count;
}

static void CheckFill() {
  for (uint16_t& pixel : Target)
    pixel = static_cast<uint16_t>(Old);
  StartAccelerator();

  // The lower right corner lies before the upper left one, so the surface covers no pixel. The
  // same goes for the process surface below, which leaves only the background colour: 0xFF0000
  // becomes 0xF800 in RGB565.
  PXP_SetAlphaSurfacePosition(PXP, 1, 1, 0, 0);
  PXP_SetProcessSurfaceBackGroundColor(PXP, 0x00FF0000u);
  PXP_SetProcessSurfacePosition(PXP, 1, 1, 0, 0);
  const pxp_output_buffer_config_t output = {
      kPXP_OutputPixelFormatRGB565, kPXP_OutputProgressive, AddressOf(Target),
      0, 2 * Width, Width, Height};
  PXP_SetOutputBufferConfig(PXP, &output);
  // Writes the old pixels out to memory first; a cache line written back later could overwrite
  // what the accelerator has drawn.
  SCB_CleanDCache_by_Addr(reinterpret_cast<uint32_t*>(Target), sizeof Target);
  // Set before the start, because the completion interrupt may clear it at any time afterwards.
  PxpBusy = true;
  const uint64_t start = soc::NowNs();
  PXP_Start(PXP);
  PrintNumber("pixels written at the start",
              Width * Height - CountPixels(Old));
  while (PxpBusy)
    __WFI();
  const uint64_t waited = soc::NowNs() - start;
  // The count just after the start has read the target into the cache, so those lines must be
  // dropped before the finished pixels are counted.
  SCB_InvalidateDCache_by_Addr(reinterpret_cast<uint32_t*>(Target),
                               sizeof Target);
  PrintNumber("red pixels after the completion", CountPixels(Red565));
  PrintNumber("pxp calls", PxpCalls);
  // The setup time plus 128 pixels at the model's rate; the wait may exceed it by less than 20
  // microseconds for the interrupt and the instructions.
  const uint64_t modelled =
      soc::PxpSetupNs + soc::PxpNsPerPixel * Width * Height;
  if (waited >= modelled && waited < modelled + 20000)
    Print("the fill's wait ends at its completion\n");
  else
    PrintNumber("the fill's wait ends after ns", static_cast<uint32_t>(waited));
}

int main() {
  BOARD_InitDebugConsole();
  // Must run before the checks: CheckDisplay compares the ticks with the machine's clock.
  StartTick();
  CheckDisplay();
  CheckFill();
  Print("stopping\n");
  BOARD_StopProcessor();
}
