// What the chip's boot ROM reads from the start of the FlexSPI flash before
// it runs any of our code: the flash's configuration block at offset 0,
// then the image vector table at 0x1000 and the boot data it points to.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace rt1052 {

// One FlexSPI sequence: four lookup-table words, two instructions each.
struct FlexSpiLutSequence {
  uint8_t seqNum; // sequences used
  uint8_t seqId;  // first sequence in the lookup table
  uint16_t reserved;
};

// The controller's set-up for the flash, as the ROM reads it (512 bytes).
struct FlexSpiConfigBlock {
  uint32_t tag;     // "FCFB"
  uint32_t version; // 'V', major, minor, bugfix
  uint32_t reserved0;
  uint8_t readSampleClkSrc;
  uint8_t csHoldTime;
  uint8_t csSetupTime;
  uint8_t columnAddressWidth;
  uint8_t deviceModeCfgEnable;
  uint8_t deviceModeType;
  uint16_t waitTimeCfgCommands;
  FlexSpiLutSequence deviceModeSeq;
  uint32_t deviceModeArg;
  uint8_t configCmdEnable;
  uint8_t configModeType[3];
  FlexSpiLutSequence configCmdSeqs[3];
  uint32_t reserved1;
  uint32_t configCmdArgs[3];
  uint32_t reserved2;
  uint32_t controllerMiscOption;
  uint8_t deviceType;
  uint8_t sflashPadType;
  uint8_t serialClkFreq;
  uint8_t lutCustomSeqEnable;
  uint32_t reserved3[2];
  uint32_t sflashA1Size;
  uint32_t sflashA2Size;
  uint32_t sflashB1Size;
  uint32_t sflashB2Size;
  uint32_t csPadSettingOverride;
  uint32_t sclkPadSettingOverride;
  uint32_t dataPadSettingOverride;
  uint32_t dqsPadSettingOverride;
  uint32_t timeoutInMs;
  uint32_t commandInterval;
  uint16_t dataValidTime[2]; // 0.1 ns, port A and B
  uint16_t busyOffset;
  uint16_t busyBitPolarity;
  uint32_t lookupTable[64];
  FlexSpiLutSequence lutCustomSeq[12];
  uint32_t reserved4[4];
  // Serial NOR flash.
  uint32_t pageSize;
  uint32_t sectorSize;
  uint8_t ipcmdSerialClkFreq;
  uint8_t isUniformBlockSize;
  uint8_t reserved5[2];
  uint8_t serialNorType;
  uint8_t needExitNoCmdMode;
  uint8_t halfClkForNonReadCmd;
  uint8_t needRestoreNoCmdMode;
  uint32_t blockSize;
  uint32_t reserved6[11];
};

static_assert(offsetof(FlexSpiConfigBlock, readSampleClkSrc) == 0x00C);
static_assert(offsetof(FlexSpiConfigBlock, controllerMiscOption) == 0x040);
static_assert(offsetof(FlexSpiConfigBlock, sflashA1Size) == 0x050);
static_assert(offsetof(FlexSpiConfigBlock, dataValidTime) == 0x078);
static_assert(offsetof(FlexSpiConfigBlock, lookupTable) == 0x080);
static_assert(offsetof(FlexSpiConfigBlock, pageSize) == 0x1C0);
static_assert(offsetof(FlexSpiConfigBlock, blockSize) == 0x1D0);
static_assert(sizeof(FlexSpiConfigBlock) == 512);

// Where the image lies and how long it is.
struct BootData {
  uint32_t start;
  uint32_t size;
  uint32_t plugin; // 0: a plain image
  uint32_t placeholder;
};

static_assert(sizeof(BootData) == 16);

// The ROM takes the entry as the image's vector table: initial stack
// pointer, then the reset handler.
struct ImageVectorTable {
  uint32_t header; // tag 0xD1, length 0x0020 big-endian, version 0x41
  const void* entry;
  uint32_t reserved1;
  const void* dcd; // device configuration data: none
  const BootData* bootData;
  const void* self;
  const void* csf; // signature: none
  uint32_t reserved2;
};

static_assert(sizeof(ImageVectorTable) == 32);

} // namespace rt1052
