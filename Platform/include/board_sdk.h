// The chip and core services the board layer calls, by their real names.
//
// This is our stand-in for the chip SDK: it declares exactly what the
// firmware uses, and Platform/sim (host) and Platform/mps2 (emulated core)
// implement it. A build for the real board includes the vendor's headers
// here instead.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t status_t;
enum { kStatus_Success = 0, kStatus_Fail = 1 };

// --- Core: system tick, debug unit, interrupt controller, caches ----------

typedef struct {
  volatile uint32_t CTRL;
  volatile uint32_t LOAD;
  volatile uint32_t VAL;
  volatile uint32_t CALIB;
} SysTick_Type;

// The registers keep the core's offsets, so the same record serves the
// simulated core and the real one.
typedef struct {
  volatile uint32_t CPUID, ICSR, VTOR, AIRCR, SCR, CCR;
  volatile uint8_t SHPR[12]; // system handler priorities; [11] is SysTick
} SCB_Type;

typedef struct {
  volatile uint32_t DEMCR;
} CoreDebug_Type;

typedef struct {
  volatile uint32_t CTRL;
  volatile uint32_t CYCCNT;
  uint32_t reserved[1002];
  volatile uint32_t LAR; // lock access: write the key to unlock
  volatile uint32_t LSR; // lock status: bit 1 locked, bit 0 lock present
} DWT_Type;

#ifdef __cplusplus
static_assert(__builtin_offsetof(SCB_Type, SHPR) == 0x18, "SHPR at 0xD18");
static_assert(__builtin_offsetof(DWT_Type, LAR) == 0xFB0, "LAR at 0xFB0");
static_assert(__builtin_offsetof(DWT_Type, LSR) == 0xFB4, "LSR at 0xFB4");
#endif

#define SysTick_CTRL_ENABLE_Msk (1u << 0)
#define SysTick_CTRL_TICKINT_Msk (1u << 1)
#define SysTick_CTRL_CLKSOURCE_Msk (1u << 2)
#define CoreDebug_DEMCR_TRCENA_Msk (1u << 24)
#define DWT_CTRL_CYCCNTENA_Msk (1u << 0)
#define DWT_LSR_Present_Msk (1u << 0)
#define DWT_LSR_Access_Msk (1u << 1)
#define DWT_LAR_KEY 0xC5ACCE55u

extern SysTick_Type* const SysTick;
extern SCB_Type* const SCB;
extern CoreDebug_Type* const CoreDebug;
extern DWT_Type* const DWT;

typedef enum {
  SysTick_IRQn = -1,
  LCDIF_IRQn = 42,
  PXP_IRQn = 44,
  GPIO5_Combined_0_15_IRQn = 88,
} IRQn_Type;

status_t EnableIRQ(IRQn_Type aIrq);
status_t DisableIRQ(IRQn_Type aIrq);

// The interrupt controller keeps the top four bits of each priority byte;
// NVIC_SetPriority takes the priority in those bits.
#define __NVIC_PRIO_BITS 4

// Barriers, the wait for an interrupt, priorities and cache maintenance by
// address are instructions and architectural registers on the Cortex-M;
// the host simulation implements them as calls into its core model.
#if defined(__arm__)
static inline void __DSB(void) { __asm volatile("dsb" ::: "memory"); }
static inline void __ISB(void) { __asm volatile("isb" ::: "memory"); }
static inline void __WFI(void) { __asm volatile("wfi" ::: "memory"); }

static inline void NVIC_SetPriority(IRQn_Type aIrq, uint32_t aPriority) {
  if ((int)aIrq < 0) return;
  volatile uint8_t* const priorities = (volatile uint8_t*)0xE000E400u;
  priorities[aIrq] = (uint8_t)(aPriority << (8 - __NVIC_PRIO_BITS));
}

// By 32-byte line through the cache's clean (DCCMVAC) and invalidate
// (DCIMVAC) registers.
static inline void BOARD_DCacheByLine(volatile uint32_t* aRegister,
                                      uint32_t* aAddr, int32_t aSize) {
  if (aSize <= 0) return;
  uint32_t line = (uint32_t)aAddr & ~31u;
  const uint32_t end = (uint32_t)aAddr + (uint32_t)aSize;
  __DSB();
  for (; line < end; line += 32)
    *aRegister = line;
  __DSB();
  __ISB();
}
static inline void SCB_CleanDCache_by_Addr(uint32_t* aAddr, int32_t aSize) {
  BOARD_DCacheByLine((volatile uint32_t*)0xE000EF68u, aAddr, aSize);
}
static inline void SCB_InvalidateDCache_by_Addr(uint32_t* aAddr,
                                                int32_t aSize) {
  BOARD_DCacheByLine((volatile uint32_t*)0xE000EF5Cu, aAddr, aSize);
}
#else
static inline void __DSB(void) { __atomic_thread_fence(__ATOMIC_SEQ_CST); }
static inline void __ISB(void) { __atomic_thread_fence(__ATOMIC_SEQ_CST); }
// Sleeps until the next interrupt has been taken.
void __WFI(void);
void NVIC_SetPriority(IRQn_Type aIrq, uint32_t aPriority);
void SCB_CleanDCache_by_Addr(uint32_t* aAddr, int32_t aSize);
void SCB_InvalidateDCache_by_Addr(uint32_t* aAddr, int32_t aSize);
#endif

// Runs `aCount` iterations of an empty loop on the core; at the board's core
// clock 23,600 of them take about one millisecond.
void BOARD_BusyLoop(uint32_t aCount);

// Stops the processor for ever: interrupts off, no further instruction of
// the firmware runs.
void BOARD_StopProcessor(void) __attribute__((noreturn));

// Interrupt handlers the firmware defines.
void SysTick_Handler(void);
void GPIO5_Combined_0_15_IRQHandler(void);
void LCDIF_IRQHandler(void);
void PXP_IRQHandler(void);

// --- Board start-up, clocks, debug console --------------------------------

void BOARD_ConfigMPU(void);
void BOARD_InitPins(void);
void BOARD_InitI2C1Pins(void);
void BOARD_InitSemcPins(void);
void BOARD_BootClockRUN(void);
void BOARD_InitDebugConsole(void);

typedef enum {
  kCLOCK_CpuClk,
  kCLOCK_Usb1PllClk,
} clock_name_t;

uint32_t CLOCK_GetFreq(clock_name_t aClock);

// The video PLL runs at 24 MHz x (loopDivider + numerator / denominator)
// / postDivider.
typedef struct {
  uint8_t loopDivider; // 27 .. 54
  uint8_t postDivider; // 1, 2, 4, 8 or 16
  uint32_t numerator;
  uint32_t denominator;
} clock_video_pll_config_t;

void CLOCK_InitVideoPll(const clock_video_pll_config_t* aConfig);

typedef enum {
  kCLOCK_LcdifPreMux, // 2 selects the video PLL
} clock_mux_t;

typedef enum {
  kCLOCK_LcdifPreDiv, // divides by value + 1 (up to 8)
  kCLOCK_LcdifDiv,    // divides by value + 1 (up to 8)
} clock_div_t;

void CLOCK_SetMux(clock_mux_t aMux, uint32_t aValue);
void CLOCK_SetDiv(clock_div_t aDivider, uint32_t aValue);

int DbgConsole_Putchar(int aChar);

// --- SNVS high-power real-time clock --------------------------------------

typedef struct {
  volatile uint32_t HPCR;
} SNVS_Type;

#define SNVS_HPCR_RTC_EN_MASK (1u << 0)

extern SNVS_Type* const SNVS;

typedef struct {
  uint32_t rtcCalEnable;
  uint32_t rtcCalValue;
  uint32_t periodicInterruptFreq;
} snvs_hp_rtc_config_t;

typedef struct {
  uint16_t year;
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
} snvs_hp_rtc_datetime_t;

void SNVS_HP_RTC_GetDefaultConfig(snvs_hp_rtc_config_t* aConfig);
void SNVS_HP_RTC_Init(SNVS_Type* aBase, const snvs_hp_rtc_config_t* aConfig);
status_t SNVS_HP_RTC_SetDatetime(SNVS_Type* aBase,
                                 const snvs_hp_rtc_datetime_t* aDatetime);
void SNVS_HP_RTC_GetDatetime(SNVS_Type* aBase,
                             snvs_hp_rtc_datetime_t* aDatetime);

// --- GPIO ------------------------------------------------------------------

typedef struct GPIO_Type GPIO_Type;
extern GPIO_Type* const GPIO1;
extern GPIO_Type* const GPIO2;
extern GPIO_Type* const GPIO5;

typedef enum {
  kGPIO_DigitalInput = 0,
  kGPIO_DigitalOutput = 1,
} gpio_pin_direction_t;

typedef enum {
  kGPIO_NoIntmode = 0,
  kGPIO_IntLowLevel = 1,
  kGPIO_IntHighLevel = 2,
  kGPIO_IntRisingEdge = 3,
  kGPIO_IntFallingEdge = 4,
  kGPIO_IntRisingOrFallingEdge = 5,
} gpio_interrupt_mode_t;

typedef struct {
  gpio_pin_direction_t direction;
  uint8_t outputLogic;
  gpio_interrupt_mode_t interruptMode;
} gpio_pin_config_t;

void GPIO_PinInit(GPIO_Type* aBase, uint32_t aPin,
                  const gpio_pin_config_t* aConfig);
uint32_t GPIO_PinRead(GPIO_Type* aBase, uint32_t aPin);
void GPIO_PinWrite(GPIO_Type* aBase, uint32_t aPin, uint8_t aOutput);
void GPIO_PortEnableInterrupts(GPIO_Type* aBase, uint32_t aMask);
void GPIO_PortClearInterruptFlags(GPIO_Type* aBase, uint32_t aMask);

// --- LPI2C and the FT5406 touch controller --------------------------------

typedef struct LPI2C_Type LPI2C_Type;
extern LPI2C_Type* const LPI2C1;

typedef struct {
  uint8_t enableMaster;
  uint32_t baudRate_Hz;
} lpi2c_master_config_t;

void LPI2C_MasterGetDefaultConfig(lpi2c_master_config_t* aConfig);
void LPI2C_MasterInit(LPI2C_Type* aBase, const lpi2c_master_config_t* aConfig,
                      uint32_t aSourceClock_Hz);

typedef enum {
  kLPI2C_Write = 0,
  kLPI2C_Read = 1,
} lpi2c_direction_t;

typedef struct {
  uint32_t flags;
  uint16_t slaveAddress;
  lpi2c_direction_t direction;
  uint32_t subaddress;
  uint8_t subaddressSize;
  void* data;
  uint32_t dataSize;
} lpi2c_master_transfer_t;

status_t LPI2C_MasterTransferBlocking(LPI2C_Type* aBase,
                                      lpi2c_master_transfer_t* aTransfer);

#define FT5406_RT_I2C_ADDRESS 0x38
#define FT5406_RT_MAX_TOUCHES 5

typedef enum {
  kTouch_Down = 0,
  kTouch_Up = 1,
  kTouch_Contact = 2,
  kTouch_Reserved = 3,
} touch_event_t;

typedef struct {
  uint8_t TOUCH_EVENT;
  uint8_t TOUCH_ID;
  uint16_t TOUCH_X;
  uint16_t TOUCH_Y;
} touch_point_t;

typedef struct {
  LPI2C_Type* base;
  lpi2c_master_transfer_t xfer;
  uint8_t touch_buf[3 + 6 * FT5406_RT_MAX_TOUCHES];
} ft5406_rt_handle_t;

status_t FT5406_RT_Init(ft5406_rt_handle_t* aHandle, LPI2C_Type* aBase);
status_t FT5406_RT_GetMultiTouch(ft5406_rt_handle_t* aHandle, int* aCount,
                                 touch_point_t aTouchArray[FT5406_RT_MAX_TOUCHES]);

// --- eLCDIF: the LCD controller in RGB (DOTCLK) mode -----------------------

typedef struct LCDIF_Type LCDIF_Type;
extern LCDIF_Type* const LCDIF;

// Signals are active low and data is driven on the falling edge unless the
// flag says otherwise.
enum {
  kELCDIF_VsyncActiveLow = 0,
  kELCDIF_HsyncActiveLow = 0,
  kELCDIF_DataEnableActiveLow = 0,
  kELCDIF_DriveDataOnFallingClkEdge = 0,
  kELCDIF_VsyncActiveHigh = 1u << 0,
  kELCDIF_HsyncActiveHigh = 1u << 1,
  kELCDIF_DataEnableActiveHigh = 1u << 2,
  kELCDIF_DriveDataOnRisingClkEdge = 1u << 3,
};

typedef enum {
  kELCDIF_PixelFormatRGB565 = 1,
} elcdif_pixel_format_t;

typedef enum {
  kELCDIF_DataBus16Bit = 1,
} elcdif_lcd_data_bus_t;

typedef struct {
  uint16_t panelWidth;
  uint16_t panelHeight;
  uint8_t hsw; // horizontal sync width, pixel clocks
  uint8_t hfp; // horizontal front porch
  uint8_t hbp; // horizontal back porch
  uint8_t vsw; // vertical sync width, lines
  uint8_t vfp;
  uint8_t vbp;
  uint32_t polarityFlags;
  uint32_t bufferAddr; // first frame buffer
  elcdif_pixel_format_t pixelFormat;
  elcdif_lcd_data_bus_t dataBus;
} elcdif_rgb_mode_config_t;

enum {
  kELCDIF_CurFrameDoneInterruptEnable = 1u << 0,
};
enum {
  kELCDIF_CurFrameDone = 1u << 0,
};

void ELCDIF_RgbModeInit(LCDIF_Type* aBase,
                        const elcdif_rgb_mode_config_t* aConfig);
void ELCDIF_RgbModeStart(LCDIF_Type* aBase);
void ELCDIF_RgbModeStop(LCDIF_Type* aBase);
// Taken over at the end of the frame being scanned out.
void ELCDIF_SetNextBufferAddr(LCDIF_Type* aBase, uint32_t aBufferAddr);
void ELCDIF_EnableInterrupts(LCDIF_Type* aBase, uint32_t aMask);
uint32_t ELCDIF_GetInterruptStatus(LCDIF_Type* aBase);
void ELCDIF_ClearInterruptStatus(LCDIF_Type* aBase, uint32_t aMask);

// --- PXP: the 2D accelerator ----------------------------------------------
// Each output pixel is the alpha surface (AS) blended over the process
// surface (PS), or over the PS background colour outside the PS.

typedef struct PXP_Type PXP_Type;
extern PXP_Type* const PXP;

typedef enum {
  kPXP_OutputPixelFormatARGB8888 = 0,
  kPXP_OutputPixelFormatRGB565 = 14,
} pxp_output_pixel_format_t;

typedef enum {
  kPXP_AsPixelFormatARGB8888 = 0,
  kPXP_AsPixelFormatRGB565 = 14,
} pxp_as_pixel_format_t;

typedef enum {
  kPXP_PsPixelFormatRGB888 = 0, // 32 bits a pixel, the top byte unused
  kPXP_PsPixelFormatRGB565 = 14,
} pxp_ps_pixel_format_t;

typedef enum {
  kPXP_OutputProgressive = 0,
} pxp_interlaced_output_mode_t;

typedef struct {
  pxp_output_pixel_format_t pixelFormat;
  pxp_interlaced_output_mode_t interlacedMode;
  uint32_t buffer0Addr;
  uint32_t buffer1Addr;
  uint16_t pitchBytes;
  uint16_t width;
  uint16_t height;
} pxp_output_buffer_config_t;

typedef struct {
  pxp_ps_pixel_format_t pixelFormat;
  uint8_t swapByte;
  uint32_t bufferAddr;
  uint32_t bufferAddrU;
  uint32_t bufferAddrV;
  uint16_t pitchBytes;
} pxp_ps_buffer_config_t;

typedef struct {
  pxp_as_pixel_format_t pixelFormat;
  uint32_t bufferAddr;
  uint16_t pitchBytes;
} pxp_as_buffer_config_t;

typedef enum {
  kPXP_AlphaEmbedded = 0, // the AS pixel's own alpha
  kPXP_AlphaMultiply = 1, // the pixel's alpha times the global alpha
} pxp_alpha_mode_t;

typedef enum {
  kPXP_RopMergeAs = 0, // no raster operation: the AS alone
} pxp_rop_mode_t;

typedef struct {
  uint8_t alpha; // global alpha
  uint8_t invertAlpha;
  pxp_alpha_mode_t alphaMode;
  pxp_rop_mode_t ropMode;
} pxp_as_blend_config_t;

enum {
  kPXP_CompleteInterruptEnable = 1u << 0,
};
enum {
  kPXP_CompleteFlag = 1u << 0,
};

void PXP_Init(PXP_Type* aBase);
void PXP_Deinit(PXP_Type* aBase);
void PXP_EnableAlphaSurfaceOverlayColorKey(PXP_Type* aBase, bool aEnable);
void PXP_EnableOverWrittenAlpha(PXP_Type* aBase, bool aEnable);
void PXP_EnableCsc1(PXP_Type* aBase, bool aEnable);
void PXP_EnableInterrupts(PXP_Type* aBase, uint32_t aMask);
uint32_t PXP_GetStatusFlags(PXP_Type* aBase);
void PXP_ClearStatusFlags(PXP_Type* aBase, uint32_t aMask);
void PXP_SetOutputBufferConfig(PXP_Type* aBase,
                               const pxp_output_buffer_config_t* aConfig);
void PXP_SetProcessSurfaceBufferConfig(PXP_Type* aBase,
                                       const pxp_ps_buffer_config_t* aConfig);
// Background colour 0x00RRGGBB; the top byte is ignored.
void PXP_SetProcessSurfaceBackGroundColor(PXP_Type* aBase, uint32_t aColor);
// Corners in output pixels, the lower right one inclusive; a lower right
// corner above or left of the upper left one turns the surface off.
void PXP_SetProcessSurfacePosition(PXP_Type* aBase, uint16_t aUpperLeftX,
                                   uint16_t aUpperLeftY, uint16_t aLowerRightX,
                                   uint16_t aLowerRightY);
void PXP_SetAlphaSurfaceBufferConfig(PXP_Type* aBase,
                                     const pxp_as_buffer_config_t* aConfig);
void PXP_SetAlphaSurfaceBlendConfig(PXP_Type* aBase,
                                    const pxp_as_blend_config_t* aConfig);
void PXP_SetAlphaSurfacePosition(PXP_Type* aBase, uint16_t aUpperLeftX,
                                 uint16_t aUpperLeftY, uint16_t aLowerRightX,
                                 uint16_t aLowerRightY);
void PXP_Start(PXP_Type* aBase);

#ifdef __cplusplus
}
#endif
