// What the check images of the bare emulated board share: the millisecond
// tick and the accelerator started as the firmware starts them, console
// printing and addresses as 32-bit numbers. Each image is one source that includes this.
#pragma once

#include <stdint.h>

#include "board_sdk.h"

inline volatile uint32_t Ticks;

extern "C" void SysTick_Handler() {
  Ticks = Ticks + 1;
}

inline void StartTick() {
  SysTick->LOAD = CLOCK_GetFreq(kCLOCK_CpuClk) / 1000 - 1;
  SCB->SHPR[11] = 0xF0;
  SysTick->VAL = 0;
  SysTick->CTRL = SysTick_CTRL_CLKSOURCE_Msk | SysTick_CTRL_TICKINT_Msk |
                  SysTick_CTRL_ENABLE_Msk;
}

// The accelerator as its driver sets it up, completion interrupt on.
inline void StartAccelerator() {
  PXP_Init(PXP);
  PXP_EnableAlphaSurfaceOverlayColorKey(PXP, false);
  PXP_EnableOverWrittenAlpha(PXP, false);
  PXP_EnableCsc1(PXP, false);
  NVIC_SetPriority(PXP_IRQn, 8);
  EnableIRQ(PXP_IRQn);
  PXP_EnableInterrupts(PXP, kPXP_CompleteInterruptEnable);
}

inline void Print(const char* aText) {
  for (; *aText; aText++)
    DbgConsole_Putchar(*aText);
}

// In decimal, with leading zeros up to aWidth digits.
inline void PrintDigits(uint32_t aValue, int aWidth = 1) {
  char digits[11];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + aValue % 10);
    aValue /= 10;
  } while (aValue || count < aWidth);
  while (count)
    DbgConsole_Putchar(digits[--count]);
}

// One line: the label, a blank and the number.
inline void PrintNumber(const char* aLabel, uint32_t aValue) {
  Print(aLabel);
  Print(" ");
  PrintDigits(aValue);
  Print("\n");
}

inline uint32_t AddressOf(const void* aPointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(aPointer));
}
