#include "vq_bsp_inout.h"

#include "board_sdk.h"
#include "vq_bsp_trace.h"

static const uint32_t ButtonPin = 0;
static const uint32_t LedPin = 9;

static XBspButtonCallback UserButtonCallback;

void VqBspInOutInitButton(XBspButtonCallback aCallback) {
  // Stored first, so the first edge after enabling finds it.
  UserButtonCallback = aCallback;

  const gpio_pin_config_t config = {kGPIO_DigitalInput, 0,
                                    kGPIO_IntRisingOrFallingEdge};
  GPIO_PinInit(GPIO5, ButtonPin, &config);
  EnableIRQ(GPIO5_Combined_0_15_IRQn);
  GPIO_PortEnableInterrupts(GPIO5, 1u << ButtonPin);
}

void VqBspInOutInitLed() {
  const gpio_pin_config_t config = {kGPIO_DigitalOutput, 0, kGPIO_NoIntmode};
  GPIO_PinInit(GPIO1, LedPin, &config);
}

// Both edges interrupt; the button pulls its pin low while pressed.
extern "C" void GPIO5_Combined_0_15_IRQHandler() {
  GPIO_PortClearInterruptFlags(GPIO5, 1u << ButtonPin);
  const int pressed = GPIO_PinRead(GPIO5, ButtonPin) == 0;
  VqBspTraceButton(pressed);
  if (UserButtonCallback) UserButtonCallback(pressed);
}
