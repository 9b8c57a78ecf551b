// What tests may look at or set up beyond what the board's user can do.
#pragma once

#include <stdint.h>

#include <vector>

#include "board_sdk.h"

namespace sim {

// A contact as the touch controller reports it, in the panel's own axes
// (x along the screen's y). Event flags are touch_event_t values.
struct RawTouch {
  uint8_t event;
  uint8_t id;
  uint16_t x;
  uint16_t y;
};

// Replaces the panel's contacts. The controller's point count says `aCount`
// (up to 15) while only the first five points have records.
void TouchSetRaw(const RawTouch* aPoints, int aCount);
// Replaces what the controller's registers read, byte for byte from
// register 0 (device mode, gesture, point count, then six bytes a point),
// until the contacts change again.
void TouchSetRegisters(const uint8_t* aValues, int aCount);

bool IrqEnabled(IRQn_Type aIrq);
// The priority byte NVIC_SetPriority left.
uint8_t IrqPriority(IRQn_Type aIrq);

// One data-cache maintenance call, with the accelerator operations started
// and completed before it.
struct CacheOperation {
  enum Kind { Clean, Invalidate } kind;
  uint32_t address;
  int32_t size;
  uint32_t pxpStartsBefore;
  uint32_t pxpCompletionsBefore;
};
// Since power-up, in call order.
const std::vector<CacheOperation>& CacheOperations();

// Seconds the real-time clock holds now.
uint32_t RtcSeconds();
// The calendar that the firmware last handed to the RTC driver.
snvs_hp_rtc_datetime_t RtcLastWritten();

} // namespace sim
