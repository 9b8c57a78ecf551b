/* Memory map of the mps2-an500 machine as the firmware uses it. */
MEMORY
{
  CODE  (rx)  : ORIGIN = 0x00000000, LENGTH = 4M   /* ZBT SSRAM 1: image */
  RAM   (rwx) : ORIGIN = 0x20000000, LENGTH = 4M   /* ZBT SSRAM 2 and 3 */
  PSRAM (rw)  : ORIGIN = 0x60000000, LENGTH = 16M
}

ENTRY(Reset_Handler)

STACK_SIZE = 64K;

SECTIONS
{
  /* The core fetches the initial stack pointer and the reset vector from
     address 0. */
  .vectors ORIGIN(CODE) :
  {
    KEEP(*(.vectors))
  } > CODE

  .text :
  {
    *(.text .text.*)
    *(.rodata .rodata.*)
    . = ALIGN(4);
  } > CODE

  .ARM.extab : { *(.ARM.extab* .gnu.linkonce.armextab.*) } > CODE
  .ARM.exidx :
  {
    __exidx_start = .;
    *(.ARM.exidx* .gnu.linkonce.armexidx.*)
    __exidx_end = .;
  } > CODE

  .init_array :
  {
    . = ALIGN(4);
    __preinit_array_start = .;
    KEEP(*(.preinit_array))
    __preinit_array_end = .;
    __init_array_start = .;
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
  } > CODE

  .data :
  {
    . = ALIGN(4);
    __data_start = .;
    *(.data .data.*)
    . = ALIGN(4);
    __data_end = .;
  } > RAM AT > CODE
  __data_load = LOADADDR(.data);

  .bss (NOLOAD) :
  {
    . = ALIGN(4);
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(4);
    __bss_end = .;
  } > RAM

  /* The stack grows down from the top of RAM; what lies between it and
     .bss is unused (the firmware's heap lives in PSRAM). */
  __stack_top = ORIGIN(RAM) + LENGTH(RAM);
  __stack_limit = __stack_top - STACK_SIZE;
  ASSERT(__stack_limit >= __bss_end, "RAM: .data and .bss overlap the stack")

  /* The firmware's SDRAM area (frame buffers and heap pool) is placed by
     address at the start of PSRAM; nothing is linked there. */
  __sdram_start = ORIGIN(PSRAM);
  __sdram_end = ORIGIN(PSRAM) + LENGTH(PSRAM);

  /DISCARD/ : { *(.note.GNU-stack) *(.gnu_debuglink) *(.gnu.lto_*) }
}
