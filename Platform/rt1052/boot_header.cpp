// The boot header for the board's HyperFlash: the ROM sets the FlexSPI up
// from the configuration block, then starts the image its vector table
// names.
#include "boot_header.h"

#include "rt1052_board.h"

// Symbols of the linker script.
extern "C" {
extern const char __vector_table[];
extern const char __image_size[]; // absolute: the image's length
}

namespace {

using rt1052::FlexSpiConfigBlock;

// Lookup-table instructions: opcode, data lines, operand.
enum Opcode : uint16_t {
  Stop = 0x00,
  CommandDdr = 0x21,
  RowAddressDdr = 0x22,
  ColumnAddressDdr = 0x23,
  DummyDdr = 0x2C,
  ReadDdr = 0x29,
};
enum Pads : uint16_t { OnePad = 0, EightPads = 3 };

constexpr uint32_t Instruction(Opcode aOpcode, Pads aPads, uint8_t aOperand) {
  return uint32_t(aOpcode) << 10 | uint32_t(aPads) << 8 | aOperand;
}

constexpr uint32_t Pair(uint32_t aFirst, uint32_t aSecond) {
  return aFirst | aSecond << 16;
}

// HyperBus is double data rate on eight lines; word addresses, with the
// read data strobe from the flash.
constexpr uint32_t DiffClkEnable = 1u << 0;
constexpr uint32_t WordAddressableEnable = 1u << 3;
constexpr uint32_t SafeConfigFreqEnable = 1u << 4;
constexpr uint32_t DdrModeEnable = 1u << 6;
constexpr uint8_t SampleFromDqsPad = 3;
constexpr uint8_t SerialNor = 1;
constexpr uint8_t OctalPads = 8;
constexpr uint8_t Clock133MHz = 7;
constexpr uint8_t Clock30MHz = 1;

constexpr FlexSpiConfigBlock MakeConfigBlock() {
  FlexSpiConfigBlock block{};
  block.tag = 0x42464346; // "FCFB"
  block.version = 0x56010000;
  block.readSampleClkSrc = SampleFromDqsPad;
  block.csHoldTime = 3;
  block.csSetupTime = 3;
  block.columnAddressWidth = 3; // HyperFlash: the low three address bits
  block.controllerMiscOption = DiffClkEnable | WordAddressableEnable |
                               SafeConfigFreqEnable | DdrModeEnable;
  block.deviceType = SerialNor;
  block.sflashPadType = OctalPads;
  block.serialClkFreq = Clock133MHz;
  block.sflashA1Size = rt1052::FlashSize;
  block.dataValidTime[0] = 16;
  block.dataValidTime[1] = 16;
  // Sequence 0, the read the ROM and execution in place use: command
  // 0xA0 (read, linear burst), row and column address, latency, data.
  block.lookupTable[0] = Pair(Instruction(CommandDdr, EightPads, 0xA0),
                              Instruction(RowAddressDdr, EightPads, 0x18));
  block.lookupTable[1] = Pair(Instruction(ColumnAddressDdr, EightPads, 0x10),
                              Instruction(DummyDdr, EightPads, 0x06));
  block.lookupTable[2] =
      Pair(Instruction(ReadDdr, EightPads, 0x04), Instruction(Stop, OnePad, 0));
  block.pageSize = 512;
  block.sectorSize = 256 * 1024;
  block.ipcmdSerialClkFreq = Clock30MHz;
  block.isUniformBlockSize = 1;
  block.blockSize = 256 * 1024;
  return block;
}

} // namespace

extern "C" {

__attribute__((section(".boot_hdr.conf"),
               used)) constinit const FlexSpiConfigBlock Rt1052_FlexSpiConfig =
    MakeConfigBlock();

__attribute__((section(".boot_hdr.boot_data"), used))
const rt1052::BootData Rt1052_BootData = {
    rt1052::FlashBase, reinterpret_cast<uintptr_t>(__image_size), 0,
    0xFFFFFFFFu};

__attribute__((section(".boot_hdr.ivt"), used))
const rt1052::ImageVectorTable Rt1052_ImageVectorTable = {
    0x412000D1u,      __vector_table,           0,       nullptr,
    &Rt1052_BootData, &Rt1052_ImageVectorTable, nullptr, 0};

} // extern "C"
