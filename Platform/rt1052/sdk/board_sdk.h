// The chip and core services the board layer calls, from the chip SDK (a
// build with TEMPIX_RT1052_SDK; see Platform/include for the stand-in).
#pragma once

#include "board.h"
#include "clock_config.h"
#include "fsl_clock.h"
#include "fsl_common.h"
#include "fsl_debug_console.h"
#include "fsl_elcdif.h"
#include "fsl_ft5406_rt.h"
#include "fsl_gpio.h"
#include "fsl_lpi2c.h"
#include "fsl_pxp.h"
#include "fsl_snvs_hp.h"
#include "pin_mux.h"

// The debug unit's lock, by the architecture's names where the core header
// has none.
#ifndef DWT_LAR_KEY
#define DWT_LAR_KEY 0xC5ACCE55u
#endif
#ifndef DWT_LSR_Present_Msk
#define DWT_LSR_Present_Msk (1u << 0)
#endif
#ifndef DWT_LSR_Access_Msk
#define DWT_LSR_Access_Msk (1u << 1)
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Ours, beside the SDK's (Platform/rt1052/board.cpp).
void BOARD_BusyLoop(uint32_t aCount);
void BOARD_StopProcessor(void) __attribute__((noreturn));

// Interrupt handlers the firmware defines.
void SysTick_Handler(void);
void GPIO5_Combined_0_15_IRQHandler(void);
void LCDIF_IRQHandler(void);
void PXP_IRQHandler(void);

#ifdef __cplusplus
}
#endif
