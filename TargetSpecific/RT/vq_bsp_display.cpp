#include "vq_bsp_display.h"

#include "board_config.h"
#include "board_sdk.h"
#include "vq_bsp_clock.h"

volatile XUInt32 PendingFramebuffer;

// Panel timing of the board's 480 x 272 LCD.
#define LCD_WIDTH 480
#define LCD_HEIGHT 272
#define LCD_HSW 41
#define LCD_HFP 4
#define LCD_HBP 8
#define LCD_VSW 10
#define LCD_VFP 4
#define LCD_VBP 2
#define LCD_POL_FLAGS                                                          \
  (kELCDIF_DataEnableActiveHigh | kELCDIF_VsyncActiveLow |                     \
   kELCDIF_HsyncActiveLow | kELCDIF_DriveDataOnRisingClkEdge)

static const uint32_t LcdResetPin = 4;     // GPIO1
static const uint32_t LcdBacklightPin = 30; // GPIO2
static const uint32_t LcdEnablePin = 31;    // GPIO2
static const uint32_t ResetDelayIterations = 4096;

static const uint32_t LcdifPreClockFromVideoPll = 2;
static const uint8_t LcdifPriorityByte = 0x80;

// 24 MHz x 31 / 8 = 93 MHz, then / 5 / 2: a 9.3 MHz pixel clock.
static void InitPixelClock() {
  const clock_video_pll_config_t pll = {31, 8, 0, 0};
  CLOCK_InitVideoPll(&pll);
  CLOCK_SetMux(kCLOCK_LcdifPreMux, LcdifPreClockFromVideoPll);
  CLOCK_SetDiv(kCLOCK_LcdifPreDiv, 5 - 1);
  CLOCK_SetDiv(kCLOCK_LcdifDiv, 2 - 1);
}

// Resets the panel with a short low pulse, then turns the backlight on.
static void BOARD_InitLcd() {
  const gpio_pin_config_t low = {kGPIO_DigitalOutput, 0, kGPIO_NoIntmode};
  const gpio_pin_config_t high = {kGPIO_DigitalOutput, 1, kGPIO_NoIntmode};
  GPIO_PinInit(GPIO1, LcdResetPin, &low);
  BOARD_BusyLoop(ResetDelayIterations);
  GPIO_PinWrite(GPIO1, LcdResetPin, 1);
  GPIO_PinInit(GPIO2, LcdBacklightPin, &high);
  GPIO_PinInit(GPIO2, LcdEnablePin, &high);
}

static void InitController() {
  elcdif_rgb_mode_config_t config = {};
  config.panelWidth = LCD_WIDTH;
  config.panelHeight = LCD_HEIGHT;
  config.hsw = LCD_HSW;
  config.hfp = LCD_HFP;
  config.hbp = LCD_HBP;
  config.vsw = LCD_VSW;
  config.vfp = LCD_VFP;
  config.vbp = LCD_VBP;
  config.polarityFlags = LCD_POL_FLAGS;
  config.bufferAddr = FRAME_BUFFER_ADDR;
  config.pixelFormat = kELCDIF_PixelFormatRGB565;
  config.dataBus = kELCDIF_DataBus16Bit;
  ELCDIF_RgbModeInit(LCDIF, &config);
}

static_assert(VQ_USE_DOUBLE_BUFFER,
              "the display adaptation always draws into the second buffer");

static void FillDisplayInfo(XDisplayInfo* aDisplayInfo) {
  *aDisplayInfo = XDisplayInfo{};
  aDisplayInfo->FrameBuffer = FRAME_BUFFER_ADDR;
  aDisplayInfo->DoubleBuffer = DOUBLE_BUFFER_ADDR;
  aDisplayInfo->BufferWidth = FRAME_BUFFER_WIDTH;
  aDisplayInfo->BufferHeight = FRAME_BUFFER_HEIGHT;
  aDisplayInfo->DisplayWidth = FRAME_BUFFER_WIDTH;
  aDisplayInfo->DisplayHeight = FRAME_BUFFER_HEIGHT;
  aDisplayInfo->UpdateMode = VQ_BSP_DISPLAY_UPDATE_NORMAL;
}

int VqBspDisplayInit(XDisplayInfo* aDisplayInfo) {
  // The controller starts on the frame buffer: nothing is pending.
  PendingFramebuffer = 0;
  InitPixelClock();
  BOARD_InitLcd();
  InitController();
  NVIC_SetPriority(LCDIF_IRQn, LcdifPriorityByte >> (8 - __NVIC_PRIO_BITS));
  EnableIRQ(LCDIF_IRQn);
  ELCDIF_EnableInterrupts(LCDIF, kELCDIF_CurFrameDoneInterruptEnable);
  ELCDIF_RgbModeStart(LCDIF);

  if (aDisplayInfo) FillDisplayInfo(aDisplayInfo);
  return 1;
}

void VqBspDisplayDone() {}

int VqBspDisplayGetUpdateArea(XRect*) {
  return 0;
}

void VqBspDisplayWaitForCompletion() {
  VqBspClockCpuLoadSetIdle();
  while (PendingFramebuffer)
    __WFI();
  VqBspClockCpuLoadSetActive();
}

// Masked, so that a frame end between the two stores cannot clear the new
// address before the controller has it. A frame end while masked took the
// old address, so its flag is dropped before unmasking: the new address
// counts as taken only at the next frame end.
void VqBspDisplayCommitBuffer(void* aAddress, XInt32, XInt32, XInt32,
                              XInt32) {
  const XUInt32 address =
      static_cast<XUInt32>(reinterpret_cast<uintptr_t>(aAddress));
  DisableIRQ(LCDIF_IRQn);
  __DSB();
  __ISB();
  PendingFramebuffer = address;
  ELCDIF_SetNextBufferAddr(LCDIF, address);
  ELCDIF_ClearInterruptStatus(LCDIF, kELCDIF_CurFrameDone);
  EnableIRQ(LCDIF_IRQn);
}

// At the end of a frame the controller has taken over the committed buffer.
extern "C" void LCDIF_IRQHandler() {
  const uint32_t status = ELCDIF_GetInterruptStatus(LCDIF);
  ELCDIF_ClearInterruptStatus(LCDIF, status);
  if (status & kELCDIF_CurFrameDone) PendingFramebuffer = 0;
  __DSB();
}
