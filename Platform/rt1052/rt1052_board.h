// The IMXRT1050-EVKB board: its memories (rt1052.ld holds the same figures)
// and the core's own registers the stand-in glue touches.
#pragma once

#include <stdint.h>

namespace rt1052 {

// FlexSPI HyperFlash, executed in place; the boot ROM reads the boot header
// at its start.
constexpr uint32_t FlashBase = 0x60000000u;
constexpr uint32_t FlashSize = 64u * 1024u * 1024u;
constexpr uint32_t FlashConfigOffset = 0x0000u;
constexpr uint32_t ImageVectorTableOffset = 0x1000u;
constexpr uint32_t VectorTableOffset = 0x2000u;

// The core runs at 600 MHz; the USB PLL feeds the I2C master's divider.
constexpr uint32_t CoreClockHz = 600000000u;
constexpr uint32_t Usb1PllHz = 480000000u;

constexpr int InterruptVectors = 160;

// Core registers.
constexpr uintptr_t SysTickAddress = 0xE000E010u;
constexpr uintptr_t NvicIserAddress = 0xE000E100u;
constexpr uintptr_t NvicIcerAddress = 0xE000E180u;
constexpr uintptr_t NvicIsprAddress = 0xE000E200u;
constexpr uintptr_t ScbAddress = 0xE000ED00u;
constexpr uintptr_t CpacrAddress = 0xE000ED88u;
constexpr uintptr_t DemcrAddress = 0xE000EDFCu;
constexpr uintptr_t DwtAddress = 0xE0001000u;

inline volatile uint32_t& Register(uintptr_t aAddress) {
  return *reinterpret_cast<volatile uint32_t*>(aAddress);
}

} // namespace rt1052
