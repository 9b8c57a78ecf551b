/* Memory map of the IMXRT1050-EVKB. The image runs in place from the
   HyperFlash; its data and stack live in the tightly coupled memories. The
   FlexRAM banks are split as the chip's fuses leave them. */
MEMORY
{
  FLASH   (rx)  : ORIGIN = 0x60000000, LENGTH = 64M  /* FlexSPI HyperFlash */
  ITCM    (rwx) : ORIGIN = 0x00000000, LENGTH = 128K
  DTCM    (rw)  : ORIGIN = 0x20000000, LENGTH = 128K
  OCRAM   (rwx) : ORIGIN = 0x20200000, LENGTH = 256K
  SDRAM   (rw)  : ORIGIN = 0x80000000, LENGTH = 16M  /* what the linker places */
  /* The firmware's own by address (board_config.h): both frame buffers
     and the heap pool, 14 MiB from SDRAM_BASE_ADDR. */
  FIRMWARE_SDRAM (rw) : ORIGIN = 0x81000000, LENGTH = 16M
}

ENTRY(Reset_Handler)

STACK_SIZE = 64K;

SECTIONS
{
  /* The boot header: the ROM reads the FlexSPI configuration block at the
     start of the flash and the image vector table 4 KiB in. */
  .boot_hdr ORIGIN(FLASH) :
  {
    __image_start = .;
    KEEP(*(.boot_hdr.conf))
    . = 0x1000;
    KEEP(*(.boot_hdr.ivt))
    KEEP(*(.boot_hdr.boot_data))
    . = 0x2000;
  } > FLASH

  .vectors :
  {
    __vector_table = .;
    __Vectors = .; /* the name the chip SDK's system set-up uses */
    KEEP(*(.vectors))
  } > FLASH

  .text :
  {
    *(.text .text.*)
    *(.rodata .rodata.*)
    . = ALIGN(4);
  } > FLASH

  .ARM.extab : { *(.ARM.extab* .gnu.linkonce.armextab.*) } > FLASH
  .ARM.exidx :
  {
    __exidx_start = .;
    *(.ARM.exidx* .gnu.linkonce.armexidx.*)
    __exidx_end = .;
  } > FLASH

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
  } > FLASH

  /* Code that must not wait for the flash, copied at reset. */
  .itcm :
  {
    . = ALIGN(4);
    __itcm_start = .;
    *(.ramfunc .ramfunc.*)
    . = ALIGN(4);
    __itcm_end = .;
  } > ITCM AT > FLASH
  __itcm_load = LOADADDR(.itcm);

  .data :
  {
    . = ALIGN(4);
    __data_start = .;
    *(.data .data.*)
    . = ALIGN(4);
    __data_end = .;
  } > DTCM AT > FLASH
  __data_load = LOADADDR(.data);
  __image_end = __data_load + SIZEOF(.data);
  __image_size = __image_end - __image_start;

  .bss (NOLOAD) :
  {
    . = ALIGN(4);
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(4);
    __bss_end = .;
  } > DTCM

  /* The stack after them, so that the memory's use counts it. */
  .stack (NOLOAD) :
  {
    . = ALIGN(8);
    . = . + STACK_SIZE;
    __stack_top = .;
  } > DTCM

  /* Buffers too large for the DTCM. */
  .ocram (NOLOAD) : { *(.ocram .ocram.*) } > OCRAM
  .sdram (NOLOAD) : { *(.sdram .sdram.*) } > SDRAM

  .firmware_sdram (NOLOAD) :
  {
    __firmware_sdram_start = .;
    . = . + 14M;
  } > FIRMWARE_SDRAM

  /DISCARD/ : { *(.note.GNU-stack) *(.gnu_debuglink) *(.gnu.lto_*) }
}
