// The SNVS high-power real-time clock: a 32-bit seconds counter that counts
// SoC time. The driver converts between it and the calendar.
#pragma once

#include <stdint.h>

#include "board_sdk.h"

namespace soc {

void RtcReset(uint32_t aSeconds);
uint32_t RtcSeconds();

// The calendar the driver was last asked to write, valid or not.
snvs_hp_rtc_datetime_t RtcLastWritten();

} // namespace soc
