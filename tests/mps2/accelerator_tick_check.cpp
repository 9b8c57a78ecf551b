// An image of the emulated board alone: full-screen copies and blends on the
// accelerator, driven as its driver does, must cost the firmware no system
// tick. On the board the accelerator runs beside the core; here its model
// writes the pixels on the core, and the ticks that fall due meanwhile must
// still be counted. The dual timer's second counter runs on the machine's
// clock by itself and tells how many ticks there should have been.
#include "board_sdk.h"
#include "check_board.h"
#include "soc_host.h"

static const uint32_t Width = 480;
static const uint32_t Height = 272;
static const uint32_t Pixels = Width * Height;
static const uint32_t Pitch = 2 * Width;
static const uint32_t CyclesPerTick = 25000;
static const uint32_t MachineCounterAddress = 0x40002020;

static const uint16_t Blue565 = 0x001F;
static const uint16_t Red565 = 0xF800;
// Red at global alpha 128 over blue, by the model's rule:
// a = (255 x 128 + 127) / 255 = 128, r8 = (255 x 128 + 127) / 255 = 128,
// b8 = (255 x 127 + 127) / 255 = 127.
static const uint16_t HalfRedOverBlue565 = (128 >> 3) << 11 | 127 >> 3;

static uint16_t Source[Pixels] __attribute__((aligned(32)));
static uint16_t Target[Pixels] __attribute__((aligned(32)));

static volatile bool PxpBusy;
static volatile uint16_t ExpectedPixel;
static volatile int EarlyCompletions;

// The model writes row by row: the last pixel is written last.
extern "C" void PXP_IRQHandler() {
  if (!(PXP_GetStatusFlags(PXP) & kPXP_CompleteFlag)) return;
  PXP_ClearStatusFlags(PXP, kPXP_CompleteFlag);
  if (Target[Pixels - 1] != ExpectedPixel)
    EarlyCompletions = EarlyCompletions + 1;
  PxpBusy = false;
}

static volatile uint32_t* MachineCounter() {
  return reinterpret_cast<volatile uint32_t*>(MachineCounterAddress);
}

// Counts down from the top, 32 bits, free-running, no interrupt.
static void StartMachineCounter() {
  volatile uint32_t* const counter = MachineCounter();
  counter[2] = 0;
  counter[0] = 0xFFFFFFFFu;
  counter[2] = (1u << 7) | (1u << 1);
}

static uint32_t MachineCycles() {
  return 0xFFFFFFFFu - MachineCounter()[1];
}

static void Fill(uint16_t* aBuffer, uint16_t aPixel) {
  for (uint32_t i = 0; i < Pixels; i++)
    aBuffer[i] = aPixel;
}

static uint32_t CountOther(uint16_t aPixel) {
  uint32_t count = 0;
  for (uint32_t i = 0; i < Pixels; i++)
    count += Target[i] != aPixel;
  return count;
}

static void SetOutput() {
  const pxp_output_buffer_config_t output = {kPXP_OutputPixelFormatRGB565,
                                             kPXP_OutputProgressive,
                                             AddressOf(Target),
                                             0,
                                             Pitch,
                                             Width,
                                             Height};
  PXP_SetOutputBufferConfig(PXP, &output);
}

static void SetSource(pxp_as_blend_config_t aBlend) {
  PXP_SetAlphaSurfaceBlendConfig(PXP, &aBlend);
  const pxp_as_buffer_config_t source = {kPXP_AsPixelFormatRGB565,
                                         AddressOf(Source), Pitch};
  PXP_SetAlphaSurfaceBufferConfig(PXP, &source);
  PXP_SetAlphaSurfacePosition(PXP, 0, 0, Width, Height);
}

// The source over a black background into the target.
static void SetCopy() {
  SetSource({0xFF, false, kPXP_AlphaEmbedded, kPXP_RopMergeAs});
  PXP_SetProcessSurfaceBackGroundColor(PXP, 0);
  PXP_SetProcessSurfacePosition(PXP, 1, 1, 0, 0);
  SetOutput();
}

// The source at half its alpha over the target, in place.
static void SetBlend() {
  SetSource({128, false, kPXP_AlphaMultiply, kPXP_RopMergeAs});
  const pxp_ps_buffer_config_t target = {
      kPXP_PsPixelFormatRGB565, false, AddressOf(Target), 0, 0, Pitch};
  PXP_SetProcessSurfaceBufferConfig(PXP, &target);
  PXP_SetProcessSurfacePosition(PXP, 0, 0, Width, Height);
  SetOutput();
}

static void WaitAsleep() {
  while (PxpBusy)
    __WFI();
}

// Each look at the status is a call into the SoC on the firmware's thread.
static void WaitPolling() {
  while (PxpBusy)
    PXP_GetStatusFlags(PXP);
}

struct Operation {
  const char* name;
  void (*set)();
  uint16_t targetAfter; // over a blue target
  void (*wait)();
};

static const Operation Operations[] = {
    {"copy, waiting asleep", SetCopy, Red565, WaitAsleep},
    {"blend, waiting asleep", SetBlend, HalfRedOverBlue565, WaitAsleep},
    {"copy, polling the status", SetCopy, Red565, WaitPolling},
    {"blend, polling the status", SetBlend, HalfRedOverBlue565, WaitPolling},
};
static const uint32_t Rounds = 2;

static void Run(const Operation& aOperation) {
  Fill(Target, Blue565);
  SCB_CleanDCache_by_Addr(reinterpret_cast<uint32_t*>(Target), sizeof Target);
  aOperation.set();
  ExpectedPixel = aOperation.targetAfter;
  PxpBusy = true;
  PXP_Start(PXP);
  aOperation.wait();
  SCB_InvalidateDCache_by_Addr(reinterpret_cast<uint32_t*>(Target),
                               sizeof Target);
  const uint32_t wrong = CountOther(aOperation.targetAfter);
  if (wrong) {
    Print(aOperation.name);
    PrintNumber(": pixels wrong after the completion", wrong);
  }
}

// The machine's clock and the tick count, side by side.
struct Clocks {
  uint32_t cycles;
  uint32_t ticks;
};

static Clocks Read() {
  return Clocks{MachineCycles(), Ticks};
}

// A tick held up by the operation comes in the wait after it. The counter
// and the tick run a moment apart: one tick either way is the same count.
static bool KeepsTicks(const Operation& aOperation) {
  const Clocks before = Read();
  Run(aOperation);
  BOARD_BusyLoop(2 * 23600);
  const Clocks after = Read();
  const uint32_t due = (after.cycles - before.cycles) / CyclesPerTick;
  const uint32_t counted = after.ticks - before.ticks;
  if (counted + 1 >= due && counted <= due + 1) return true;
  Print(aOperation.name);
  Print(": ticks counted ");
  PrintDigits(counted);
  PrintNumber(" of", due);
  return false;
}

int main() {
  BOARD_InitDebugConsole();
  Fill(Source, Red565);
  StartAccelerator();
  StartTick();
  StartMachineCounter();

  uint32_t kept = 0;
  for (uint32_t round = 0; round < Rounds; round++)
    for (const Operation& operation : Operations)
      kept += KeepsTicks(operation);
  PrintNumber("full-screen operations that cost no tick:", kept);
  PrintNumber("completions before their pixels", EarlyCompletions);
  Print("stopping\n");
  BOARD_StopProcessor();
}
