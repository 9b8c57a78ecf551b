// Reset path and vector table of the board. The boot ROM has set the
// FlexSPI up from the boot header and loaded the stack pointer from this
// table; the image runs in place from the flash.
#include <string.h>

#include "board_config.h"
#include "board_sdk.h"
#include "rt1052_board.h"
#include "start_hooks.h"

// rt1052.ld reserves the firmware's SDRAM area by these figures.
static_assert(SDRAM_BASE_ADDR == 0x81000000u, "rt1052.ld: FIRMWARE_SDRAM");
static_assert(SDRAM_SIZE_BYTES == 14u * 1024u * 1024u,
              "rt1052.ld: FIRMWARE_SDRAM");

extern "C" {
extern char __stack_top[];
extern const char __data_load[];
extern char __data_start[], __data_end[];
extern const char __itcm_load[];
extern char __itcm_start[], __itcm_end[];
extern char __bss_start[], __bss_end[];
typedef void (*Constructor)();
extern const Constructor __preinit_array_start[], __preinit_array_end[];
extern const Constructor __init_array_start[], __init_array_end[];

[[noreturn]] void Reset_Handler();
void Rt1052_DefaultHandler();
}

// Images without the button, the display or the accelerator driver stop if
// theirs come.
extern "C" __attribute__((weak)) void GPIO5_Combined_0_15_IRQHandler() {
  Rt1052_DefaultHandler();
}
extern "C" __attribute__((weak)) void LCDIF_IRQHandler() {
  Rt1052_DefaultHandler();
}
extern "C" __attribute__((weak)) void PXP_IRQHandler() {
  Rt1052_DefaultHandler();
}

int main();

namespace {

typedef void (*Handler)();

struct VectorTable {
  void* initialStack;
  Handler exceptions[15]; // reset .. system tick
  Handler interrupts[rt1052::InterruptVectors];
};

void RunAll(const Constructor* aFirst, const Constructor* aEnd) {
  for (; aFirst != aEnd; aFirst++)
    (*aFirst)();
}

constexpr VectorTable MakeVectorTable() {
  VectorTable table{};
  table.initialStack = __stack_top;
  for (Handler& handler : table.exceptions)
    handler = Rt1052_DefaultHandler;
  for (Handler& handler : table.interrupts)
    handler = Rt1052_DefaultHandler;

  table.exceptions[0] = Reset_Handler;
  for (int reserved = 7; reserved <= 10; reserved++)
    table.exceptions[reserved - 1] = nullptr;
  table.exceptions[13 - 1] = nullptr;
  table.exceptions[15 - 1] = rt1052::SysTickEntry;
  table.interrupts[GPIO5_Combined_0_15_IRQn] = GPIO5_Combined_0_15_IRQHandler;
  table.interrupts[LCDIF_IRQn] = LCDIF_IRQHandler;
  table.interrupts[PXP_IRQn] = PXP_IRQHandler;
  return table;
}

} // namespace

// The table's alignment: VTOR takes it on a boundary of its size rounded up
// to a power of two.
extern "C" __attribute__((
    section(".vectors"), used,
    aligned(1024))) constinit const VectorTable Rt1052_VectorTable =
    MakeVectorTable();

[[noreturn, gnu::noinline]] static void Start() {
  memcpy(__data_start, __data_load, __data_end - __data_start);
  memcpy(__itcm_start, __itcm_load, __itcm_end - __itcm_start);
  memset(__bss_start, 0, __bss_end - __bss_start);
  rt1052::PowerUp();
  RunAll(__preinit_array_start, __preinit_array_end);
  RunAll(__init_array_start, __init_array_end);

  main();
  BOARD_StopProcessor();
}

void Reset_Handler() {
  asm volatile("cpsid i" ::: "memory");
  SCB->VTOR = reinterpret_cast<uintptr_t>(&Rt1052_VectorTable);
  // Full access to the FPU before any code that may use its registers.
  volatile uint32_t& cpacr = rt1052::Register(rt1052::CpacrAddress);
  cpacr = cpacr | (0xFu << 20);
  asm volatile("dsb\n\tisb\n\tcpsie i" ::: "memory");
  Start();
}

void Rt1052_DefaultHandler() {
  BOARD_StopProcessor();
}
