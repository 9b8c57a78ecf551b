/*
 * Keeps each port as a set of plain registers and derives interrupt flags from the pad levels.
 * GpioSetPad brings in levels from outside, while the GPIO functions act for the firmware on the
 * same registers. Flags are raised whether or not they are masked; the mask counts only when
 * GpioPendingInterrupts is asked.
 */
#include "soc_gpio.h"

#include "soc_host.h"

static GPIO_Type Gpio1;
static GPIO_Type Gpio2;
static GPIO_Type Gpio5;

GPIO_Type* const GPIO1 = &Gpio1;
GPIO_Type* const GPIO2 = &Gpio2;
GPIO_Type* const GPIO5 = &Gpio5;

static uint32_t Bit(uint32_t aPin) {
  return 1u << aPin;
}

static void SetBit(uint32_t& aRegister, uint32_t aPin, bool aOn) {
  if (aOn)
    aRegister |= Bit(aPin);
  else
    aRegister &= ~Bit(aPin);
}

static bool PadHigh(const GPIO_Type* aBase, uint32_t aPin) {
  // An output reads back the level it drives, an input the level on its pad.
  const uint32_t levels = (aBase->GDIR & Bit(aPin)) ? aBase->DR : aBase->PSR;
  return (levels & Bit(aPin)) != 0;
}

// Level modes keep the flag raised for as long as the level lasts.
static void SenseLevel(GPIO_Type* aBase, uint32_t aPin) {
  const uint8_t mode = aBase->ICR[aPin];
  const bool high = PadHigh(aBase, aPin);
  if ((mode == kGPIO_IntLowLevel && !high) ||
      (mode == kGPIO_IntHighLevel && high))
    aBase->ISR |= Bit(aPin);
}

// Level modes give false here because SenseLevel handles them.
static bool EdgeRaisesFlag(uint8_t aMode, bool aRising) {
  return aMode == kGPIO_IntRisingOrFallingEdge ||
         (aMode == kGPIO_IntRisingEdge && aRising) ||
         (aMode == kGPIO_IntFallingEdge && !aRising);
}

namespace soc {

void GpioReset() {
  Gpio1 = GPIO_Type{};
  Gpio2 = GPIO_Type{};
  Gpio5 = GPIO_Type{};
}

void GpioSetPad(GPIO_Type* aBase, uint32_t aPin, bool aHigh) {
  const bool wasHigh = (aBase->PSR & Bit(aPin)) != 0;
  // The level is stored even for an output, so it is right once the pin becomes an input.
  SetBit(aBase->PSR, aPin, aHigh);

  if (aBase->GDIR & Bit(aPin)) return;
  // Setting the same level again is no edge.
  if (wasHigh != aHigh && EdgeRaisesFlag(aBase->ICR[aPin], aHigh))
    aBase->ISR |= Bit(aPin);
  SenseLevel(aBase, aPin);
}

uint32_t GpioPendingInterrupts(const GPIO_Type* aBase, uint32_t aMask) {
  return aBase->ISR & aBase->IMR & aMask;
}

} // namespace soc

void GPIO_PinInit(GPIO_Type* aBase, uint32_t aPin,
                  const gpio_pin_config_t* aConfig) {
  soc::CallPoint();
  // The pin stays masked while it changes mode, so no stray flag fires.
  aBase->IMR &= ~Bit(aPin);
  const bool output = aConfig->direction == kGPIO_DigitalOutput;
  // For an input, outputLogic is ignored and DR keeps its bit.
  if (output) SetBit(aBase->DR, aPin, aConfig->outputLogic != 0);
  SetBit(aBase->GDIR, aPin, output);
  aBase->ICR[aPin] = static_cast<uint8_t>(aConfig->interruptMode);
  // The old flag goes first, then the level is sensed anew: a low-level input on a low pad is
  // flagged again at once. The pin stays masked until GPIO_PortEnableInterrupts is called.
  aBase->ISR &= ~Bit(aPin);
  SenseLevel(aBase, aPin);
}

uint32_t GPIO_PinRead(GPIO_Type* aBase, uint32_t aPin) {
  soc::CallPoint();
  return PadHigh(aBase, aPin) ? 1u : 0u;
}

void GPIO_PinWrite(GPIO_Type* aBase, uint32_t aPin, uint8_t aOutput) {
  soc::CallPoint();
  // Only DR changes: no flag is raised, and an input goes on reading its pad.
  SetBit(aBase->DR, aPin, aOutput != 0);
}

void GPIO_PortEnableInterrupts(GPIO_Type* aBase, uint32_t aMask) {
  soc::CallPoint();
  // A flag raised while masked becomes pending at once.
  aBase->IMR |= aMask;
}

void GPIO_PortClearInterruptFlags(GPIO_Type* aBase, uint32_t aMask) {
  soc::CallPoint();
  aBase->ISR &= ~aMask;
  for (uint32_t pin = 0; pin < 32; pin++)
    if (aMask & Bit(pin)) SenseLevel(aBase, pin);
}
