// Every peripheral model at reset, as each board powers up.
#pragma once

#include <stdint.h>

namespace soc {

// The RTC holds `aRtcSeconds`; the user button is up; the touch panel is
// wired to LPI2C1 and untouched.
void PeripheralsReset(uint32_t aRtcSeconds);

} // namespace soc
