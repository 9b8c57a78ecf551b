/*
 * Drives the simulated button and reads the simulated LED to check the board's input and output
 * pins. A button edge raises an interrupt that is taken when time advances, so each test changes
 * the button, polls, and then looks at the recorded callback arguments or the pending flag.
 */
#include <vector>

#include "board_fixture.h"
#include "sim_probe.h"
#include "sim_soc.h"
#include "soc_gpio.h"
#include "vq_bsp_inout.h"

namespace {

// Global because the callback is a plain function without a context argument; the fixture empties
// it before each test.
std::vector<int> Calls;
void Record(int aPressed) {
  Calls.push_back(aPressed);
}

class ButtonTest : public BoardTest {
protected:
  ButtonTest() { Calls.clear(); }
  // Interrupts are taken at the next call into the SoC.
  static void Poll() { AdvanceMs(1); }
};

TEST_F(ButtonTest, NoCallbackBeforeInit) {
  sim::ButtonSet(true);
  Poll();
  EXPECT_TRUE(Calls.empty());
}

TEST_F(ButtonTest, CallbackGetsOneOnPressAndZeroOnRelease) {
  VqBspInOutInitButton(Record);
  EXPECT_TRUE(sim::IrqEnabled(GPIO5_Combined_0_15_IRQn));

  sim::ButtonSet(true);
  Poll();
  sim::ButtonSet(false);
  Poll();
  sim::ButtonSet(true);
  Poll();
  EXPECT_EQ(Calls, (std::vector<int>{1, 0, 1}));
}

TEST_F(ButtonTest, HandlerClearsFlagSoEachEdgeCallsOnce) {
  VqBspInOutInitButton(Record);
  sim::ButtonSet(true);
  Poll();
  // A flag left set would raise the interrupt again here and record a second call.
  Poll();
  EXPECT_EQ(Calls, (std::vector<int>{1}));
  EXPECT_EQ(soc::GpioPendingInterrupts(GPIO5, 1u), 0u);
}

TEST_F(ButtonTest, WithoutCallbackEdgesAreStillAcknowledged) {
  VqBspInOutInitButton(nullptr);
  sim::ButtonSet(true);
  Poll();
  EXPECT_EQ(soc::GpioPendingInterrupts(GPIO5, 1u), 0u);
}

class LedTest : public BoardTest {};

TEST_F(LedTest, InitMakesPinAnOutputThatIsOff) {
  // Leftover data in the output latch must not light the LED.
  GPIO_PinWrite(GPIO1, 9, 1);
  VqBspInOutInitLed();
  EXPECT_TRUE(GPIO1->GDIR & (1u << 9));
  EXPECT_FALSE(sim::LedOn());

  // Shows that a high level does light the LED, so the check for off above means something.
  GPIO_PinWrite(GPIO1, 9, 1);
  EXPECT_TRUE(sim::LedOn());
}

} // namespace
