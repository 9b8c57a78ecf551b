/*
 * Drives the simulated GPIO ports through the SDK calls while the simulator plays the outside
 * world by setting pads. Edge modes run as a parameterized test over one rise and one fall;
 * separate tests cover level flags, masking, reads by direction, and the board's button and LED.
 * The fixture powers the board up anew, so no flag or latch carries over between tests.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "board_sdk.h"
#include "sim_soc.h"
#include "soc_gpio.h"

namespace {

const uint32_t Pin = 3;
const uint32_t Mask = 1u << Pin;

class GpioTest : public ::testing::Test {
protected:
  GpioTest() { sim::PowerUp({}); }

  // The pad gets its level before the pin is set up, so the mode starts from a settled level.
  // Enabling comes last because GPIO_PinInit masks the pin.
  static void Configure(gpio_interrupt_mode_t aMode, bool aHigh) {
    soc::GpioSetPad(GPIO5, Pin, aHigh);
    const gpio_pin_config_t config = {kGPIO_DigitalInput, 0, aMode};
    GPIO_PinInit(GPIO5, Pin, &config);
    GPIO_PortEnableInterrupts(GPIO5, Mask);
  }
  static bool Pending() { return soc::GpioPendingInterrupts(GPIO5, Mask); }
};

struct EdgeCase {
  const char* name;
  gpio_interrupt_mode_t mode;
  bool onRise;
  bool onFall;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const EdgeCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class GpioEdgeTest : public GpioTest,
                     public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(GpioEdgeTest, RaisesFlagOnChosenEdges) {
  const EdgeCase& c = GetParam();
  Configure(c.mode, false);
  EXPECT_FALSE(Pending()) << "configuring raises nothing";

  soc::GpioSetPad(GPIO5, Pin, true);
  EXPECT_EQ(Pending(), c.onRise);
  // Clearing the flag of the rise keeps it from being taken for one raised by the steps that
  // follow.
  GPIO_PortClearInterruptFlags(GPIO5, Mask);
  soc::GpioSetPad(GPIO5, Pin, true);
  EXPECT_FALSE(Pending()) << "no edge, no flag";

  soc::GpioSetPad(GPIO5, Pin, false);
  EXPECT_EQ(Pending(), c.onFall);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GpioEdgeTest,
    ::testing::Values(EdgeCase{"None", kGPIO_NoIntmode, false, false},
                      EdgeCase{"Rising", kGPIO_IntRisingEdge, true, false},
                      EdgeCase{"Falling", kGPIO_IntFallingEdge, false, true},
                      EdgeCase{"Both", kGPIO_IntRisingOrFallingEdge, true,
                               true}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(GpioTest, LevelFlagReturnsWhileLevelLasts) {
  Configure(kGPIO_IntLowLevel, false);
  EXPECT_TRUE(Pending());
  GPIO_PortClearInterruptFlags(GPIO5, Mask);
  EXPECT_TRUE(Pending()) << "still low";

  soc::GpioSetPad(GPIO5, Pin, true);
  // The flag raised while the pad was low outlasts the level, so it has to be cleared once more
  // after the pad goes high.
  GPIO_PortClearInterruptFlags(GPIO5, Mask);
  EXPECT_FALSE(Pending());
}

TEST_F(GpioTest, MaskedFlagIsNotPending) {
  Configure(kGPIO_IntRisingEdge, false);
  const gpio_pin_config_t config = {kGPIO_DigitalInput, 0, kGPIO_IntRisingEdge};
  GPIO_PinInit(GPIO5, Pin, &config); // masks the pin again
  // The edge is latched although the pin is masked; enabling the interrupt afterwards makes it
  // pending without a new edge.
  soc::GpioSetPad(GPIO5, Pin, true);
  EXPECT_FALSE(Pending());
  GPIO_PortEnableInterrupts(GPIO5, Mask);
  EXPECT_TRUE(Pending());
}

TEST_F(GpioTest, ReadGivesPadOfInputAndLatchOfOutput) {
  soc::GpioSetPad(GPIO1, Pin, true);
  EXPECT_EQ(GPIO_PinRead(GPIO1, Pin), 1u);

  const gpio_pin_config_t output = {kGPIO_DigitalOutput, 0, kGPIO_NoIntmode};
  GPIO_PinInit(GPIO1, Pin, &output);
  // The pad is still set high from outside, yet an output reads its latch, which the configuration
  // set to 0.
  EXPECT_EQ(GPIO_PinRead(GPIO1, Pin), 0u);
  GPIO_PinWrite(GPIO1, Pin, 1);
  EXPECT_EQ(GPIO_PinRead(GPIO1, Pin), 1u);
}

TEST_F(GpioTest, ButtonPadIsHighUntilPressedAndLedFollowsPin9) {
  EXPECT_EQ(GPIO_PinRead(GPIO5, 0), 1u);
  sim::ButtonSet(true);
  EXPECT_EQ(GPIO_PinRead(GPIO5, 0), 0u);

  GPIO_PinWrite(GPIO1, 9, 1);
  EXPECT_FALSE(sim::LedOn()) << "not an output yet";
  // The second member is the initial output level; with 1 the LED is on as soon as the pin becomes
  // an output.
  const gpio_pin_config_t output = {kGPIO_DigitalOutput, 1, kGPIO_NoIntmode};
  GPIO_PinInit(GPIO1, 9, &output);
  EXPECT_TRUE(sim::LedOn());
}

} // namespace
