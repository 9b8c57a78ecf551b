// The mps2-an500 machine: memory map, clocks and the core's own registers.
#pragma once

#include <stdint.h>

namespace mps2 {

// Memory map (the linker script holds the same figures).
constexpr uint32_t CodeBase = 0x00000000u; // ZBT SSRAM 1, 4 MiB: the image
constexpr uint32_t RamBase = 0x20000000u;  // ZBT SSRAM 2 and 3, 4 MiB
constexpr uint32_t PsramBase = 0x60000000u;
constexpr uint32_t PsramSize = 16u * 1024u * 1024u;

// The FPGA's system clock drives the core; SysTick counts it when its
// processor clock source is selected.
constexpr uint32_t CoreClockHz = 25000000u;
// The board's USB PLL feeds the I2C master's clock divider; the machine has
// none, the I2C model only needs a plausible rate.
constexpr uint32_t Usb1PllHz = 480000000u;

// CMSDK dual timer: two down-counters at the core clock.
constexpr uintptr_t DualTimerAddress = 0x40002000u;
constexpr int DualTimerIrq = 10;

// Core registers.
constexpr uintptr_t IctrAddress = 0xE000E004u; // interrupt lines in use
constexpr uintptr_t SysTickAddress = 0xE000E010u;
constexpr uintptr_t NvicIserAddress = 0xE000E100u;
constexpr uintptr_t NvicIcerAddress = 0xE000E180u;
constexpr uintptr_t NvicIsprAddress = 0xE000E200u;
constexpr uintptr_t NvicIprAddress = 0xE000E400u; // a byte a line
constexpr uintptr_t IcsrAddress = 0xE000ED04u;
constexpr uintptr_t ScbAddress = 0xE000ED00u;
constexpr uintptr_t CpacrAddress = 0xE000ED88u;
constexpr uintptr_t DemcrAddress = 0xE000EDFCu;
constexpr uintptr_t DwtAddress = 0xE0001000u;

constexpr uint32_t IcsrPendSvSet = 1u << 28;

// The firmware uses interrupt numbers beyond the lines this NVIC has.
constexpr int InterruptVectors = 89;

inline volatile uint32_t& Register(uintptr_t aAddress) {
  return *reinterpret_cast<volatile uint32_t*>(aAddress);
}

// Masks interrupts and returns the mask as it was, for RestoreInterrupts.
inline uint32_t MaskInterrupts() {
  uint32_t primask;
  asm volatile("mrs %0, primask\n\tcpsid i" : "=r"(primask)::"memory");
  return primask;
}

inline void RestoreInterrupts(uint32_t aPrimask) {
  asm volatile("msr primask, %0" ::"r"(aPrimask) : "memory");
}

} // namespace mps2
