// The chip and core services the board layer calls, by their real names.
//
// This is our stand-in for the chip SDK: it declares exactly what the
// firmware uses, and Platform/sim (host) and Platform/mps2 (emulated core)
// implement it. A build for the real board includes the vendor's headers
// here instead.
#pragma once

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

typedef struct {
  volatile uint8_t SHPR[12]; // system handler priorities; [11] is SysTick
} SCB_Type;

typedef struct {
  volatile uint32_t DEMCR;
} CoreDebug_Type;

typedef struct {
  volatile uint32_t CTRL;
  volatile uint32_t CYCCNT;
  volatile uint32_t LAR; // lock access: write the key to unlock
  volatile uint32_t LSR; // lock status: bit 1 locked, bit 0 lock present
} DWT_Type;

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
  GPIO5_Combined_0_15_IRQn = 88,
} IRQn_Type;

status_t EnableIRQ(IRQn_Type aIrq);
status_t DisableIRQ(IRQn_Type aIrq);

// Runs `aCount` iterations of an empty loop on the core; at the board's core
// clock 23,600 of them take about one millisecond.
void BOARD_BusyLoop(uint32_t aCount);

// Stops the processor for ever: interrupts off, no further instruction of
// the firmware runs.
void BOARD_StopProcessor(void) __attribute__((noreturn));

// Interrupt handlers the firmware defines.
void SysTick_Handler(void);
void GPIO5_Combined_0_15_IRQHandler(void);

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

#ifdef __cplusplus
}
#endif
