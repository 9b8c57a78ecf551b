/*
 * Checks that the simulated SDRAM is mapped at the board's address, holds what is written and is
 * zeroed by each power-up.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "board_config.h"
#include "sim_soc.h"

namespace {

uint8_t* Sdram(uint32_t aOffset) {
  return reinterpret_cast<uint8_t*>(uintptr_t(SDRAM_BASE_ADDR + aOffset));
}

TEST(SdramTest, MappedAtBoardAddressAndClearedAtPowerUp) {
  sim::PowerUp({});
  const uint32_t offsets[] = {0, FRAME_BUFFER_SIZE,
                              MEMORY_POOL_ADDR - SDRAM_BASE_ADDR,
                              SDRAM_SIZE_BYTES - 1};
  for (uint32_t offset : offsets) {
    // Testing for zero before each write would also reveal two offsets that share one byte.
    EXPECT_EQ(*Sdram(offset), 0) << offset;
    *Sdram(offset) = 0xA5;
  }
  for (uint32_t offset : offsets)
    EXPECT_EQ(*Sdram(offset), 0xA5) << offset;

  sim::PowerUp({});
  for (uint32_t offset : offsets)
    EXPECT_EQ(*Sdram(offset), 0) << offset;
}

} // namespace
