// Reset path and vector table of the emulated core.
#include <string.h>

#include "board_sdk.h"
#include "console.h"
#include "power_up.h"
#include "semihosting.h"
#include "vectors.h"

extern "C" {
extern char __stack_top[];
extern const char __data_load[];
extern char __data_start[], __data_end[];
extern char __bss_start[], __bss_end[];
typedef void (*Constructor)();
extern const Constructor __preinit_array_start[], __preinit_array_end[];
extern const Constructor __init_array_start[], __init_array_end[];

[[noreturn]] void Reset_Handler();
void Mps2_DefaultHandler();
void Mps2_SysTickEntry();
void Mps2_WakeTimerHandler();
void PendSV_Handler();
}

// Images without the button, the display or the accelerator driver halt if
// theirs come.
extern "C" __attribute__((weak, naked)) void GPIO5_Combined_0_15_IRQHandler() {
  asm volatile("b Mps2_DefaultHandler");
}
extern "C" __attribute__((weak, naked)) void LCDIF_IRQHandler() {
  asm volatile("b Mps2_DefaultHandler");
}
extern "C" __attribute__((weak, naked)) void PXP_IRQHandler() {
  asm volatile("b Mps2_DefaultHandler");
}

int main();

static void RunAll(const Constructor* aFirst, const Constructor* aEnd) {
  for (; aFirst != aEnd; aFirst++)
    (*aFirst)();
}

[[noreturn, gnu::noinline]] static void Start() {
  memcpy(__data_start, __data_load, __data_end - __data_start);
  memset(__bss_start, 0, __bss_end - __bss_start);
  // The peripherals are at reset before any of the firmware's code runs.
  mps2::PowerUp();
  RunAll(__preinit_array_start, __preinit_array_end);
  RunAll(__init_array_start, __init_array_end);

  const int status = main();
  // The firmware has left its loop: the run is over.
  mps2::ConsoleFlush();
  mps2::HostExit(status);
}

void Reset_Handler() {
  // Full access to the FPU before any code that may use its registers.
  volatile uint32_t& cpacr = mps2::Register(mps2::CpacrAddress);
  cpacr = cpacr | (0xFu << 20);
  asm volatile("dsb\n\tisb" ::: "memory");
  Start();
}

static void PutHex(char* aText, uint32_t aValue) {
  for (int i = 7; i >= 0; i--, aValue >>= 4)
    aText[i] = "0123456789ABCDEF"[aValue & 0xF];
}

// Any exception the firmware does not handle ends the run as a halt, naming
// the exception and where it struck.
extern "C" [[noreturn]] void Mps2_Fault(const uint32_t* aFrame) {
  uint32_t ipsr;
  asm volatile("mrs %0, ipsr" : "=r"(ipsr));
  char text[] = "\nmps2: exception 000 at 0x00000000\n";
  text[17] = static_cast<char>('0' + ipsr / 100 % 10);
  text[18] = static_cast<char>('0' + ipsr / 10 % 10);
  text[19] = static_cast<char>('0' + ipsr % 10);
  PutHex(text + 26, aFrame[6]); // stacked return address
  mps2::ConsoleFlush();
  mps2::HostWrite(text);
  BOARD_StopProcessor();
}

// Hands the stacked exception frame on, from whichever stack was in use.
__attribute__((naked)) void Mps2_DefaultHandler() {
  asm volatile("tst lr, #4\n\t"
               "ite eq\n\t"
               "mrseq r0, msp\n\t"
               "mrsne r0, psp\n\t"
               "b Mps2_Fault");
}

static constexpr mps2::VectorTable MakeVectorTable() {
  mps2::VectorTable table{};
  table.initialStack = __stack_top;
  for (mps2::Handler& handler : table.exceptions)
    handler = Mps2_DefaultHandler;
  for (mps2::Handler& handler : table.interrupts)
    handler = Mps2_DefaultHandler;

  table.exceptions[0] = Reset_Handler;
  for (int reserved = 7; reserved <= 10; reserved++)
    table.exceptions[reserved - 1] = nullptr;
  table.exceptions[13 - 1] = nullptr;
  table.exceptions[14 - 1] = PendSV_Handler;
  table.exceptions[15 - 1] = Mps2_SysTickEntry;
  table.interrupts[mps2::DualTimerIrq] = Mps2_WakeTimerHandler;
  table.interrupts[GPIO5_Combined_0_15_IRQn] = GPIO5_Combined_0_15_IRQHandler;
  table.interrupts[LCDIF_IRQn] = LCDIF_IRQHandler;
  table.interrupts[PXP_IRQn] = PXP_IRQHandler;
  return table;
}

extern "C" constinit const mps2::VectorTable Mps2_VectorTable
    __attribute__((section(".vectors"), used)) = MakeVectorTable();
