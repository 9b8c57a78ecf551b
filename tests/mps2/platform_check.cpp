// An image of the emulated board alone: it drives the tick, the busy wait,
// the real-time clock, the button interrupt and the console as the board
// layer does, prints what it sees, and stops the processor.
#include "board_sdk.h"
#include "check_board.h"
#include "soc_gpio.h"
#include "soc_host.h"

static volatile int ButtonCalls;
static volatile uint32_t ButtonLevel;

extern "C" void GPIO5_Combined_0_15_IRQHandler() {
  GPIO_PortClearInterruptFlags(GPIO5, 1u << 0);
  ButtonLevel = GPIO_PinRead(GPIO5, 0);
  ButtonCalls = ButtonCalls + 1;
}

static void PrintDatetime() {
  snvs_hp_rtc_datetime_t now;
  SNVS_HP_RTC_GetDatetime(SNVS, &now);
  Print("rtc ");
  PrintDigits(now.year, 4);
  const uint8_t rest[] = {now.month, now.day, now.hour, now.minute, now.second};
  const char separators[] = "-- ::";
  for (int i = 0; i < 5; i++) {
    DbgConsole_Putchar(separators[i]);
    PrintDigits(rest[i], 2);
  }
  Print("\n");
}

int main() {
  BOARD_InitDebugConsole();
  Print("console: a line");
  Print(" in two calls\n");
  PrintNumber("core clock", CLOCK_GetFreq(kCLOCK_CpuClk));

  StartTick();
  uint32_t start = Ticks;
  BOARD_BusyLoop(10 * 23600);
  PrintNumber("ticks in a 10 ms wait", Ticks - start);

  // The dual timer's second counter runs on the machine's clock by itself:
  // it tells whether the ticks are the machine's milliseconds, through
  // sleeps and work alike.
  volatile uint32_t* const counter =
      reinterpret_cast<volatile uint32_t*>(0x40002020);
  counter[2] = 0;
  counter[0] = 0xFFFFFFFFu;
  counter[2] = (1u << 7) | (1u << 1); // enabled, 32 bits, free-running
  const uint32_t cyclesBefore = counter[1];
  start = Ticks;
  for (int i = 0; i < 100; i++) {
    BOARD_BusyLoop(10 * 23600);
    for (uint32_t spin = 50000; spin; spin--)
      asm volatile("");
  }
  const uint32_t ticks = Ticks - start;
  const uint32_t cycles = cyclesBefore - counter[1];
  if (ticks >= 1000 && cycles / ticks >= 24975 && cycles / ticks <= 25025)
    Print("ticks of the machine's milliseconds\n");
  else
    PrintNumber("machine clock cycles per tick", cycles / (ticks ? ticks : 1));

  // Waits shorter than a tick keep their length.
  const uint64_t before = soc::NowNs();
  BOARD_BusyLoop(23600 / 4);
  BOARD_BusyLoop(23600 / 4);
  BOARD_BusyLoop(23600 / 2);
  // The instructions around them add a few hundred nanoseconds.
  const uint64_t waited = soc::NowNs() - before;
  if (waited >= 1000000u && waited < 1010000u)
    Print("waits of 1/4, 1/4 and 1/2 ms take 1 ms\n");
  else
    PrintNumber("waits of 1/4, 1/4 and 1/2 ms take ns",
                static_cast<uint32_t>(waited));

  // The clock counts SoC time from the moment it is set.
  const snvs_hp_rtc_datetime_t leapDay = {2024, 2, 29, 12, 24, 56};
  SNVS_HP_RTC_SetDatetime(SNVS, &leapDay);
  BOARD_BusyLoop(999 * 23600);
  PrintDatetime();
  BOARD_BusyLoop(2 * 23600);
  PrintDatetime();

  // Pressing the button pulls the pin low; the interrupt comes at the next
  // SDK call once it is enabled.
  const gpio_pin_config_t button = {kGPIO_DigitalInput, 0,
                                    kGPIO_IntRisingOrFallingEdge};
  GPIO_PinInit(GPIO5, 0, &button);
  GPIO_PortEnableInterrupts(GPIO5, 1u << 0);
  soc::GpioSetPad(GPIO5, 0, false);
  GPIO_PinRead(GPIO5, 0);
  PrintNumber("button calls while disabled", ButtonCalls);
  EnableIRQ(GPIO5_Combined_0_15_IRQn);
  GPIO_PinRead(GPIO5, 0);
  PrintNumber("button calls", ButtonCalls);
  PrintNumber("button level", ButtonLevel);
  soc::GpioSetPad(GPIO5, 0, true);
  GPIO_PinRead(GPIO5, 0);
  PrintNumber("button calls after release", ButtonCalls);
  PrintNumber("button level", ButtonLevel);

  Print("stopping, unfinished line");
  BOARD_StopProcessor();
}
