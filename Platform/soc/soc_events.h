// Timed events of the peripheral models that run with SoC time.
#pragma once

#include <stdint.h>

namespace soc {

// The time of an event that is not coming.
constexpr uint64_t NeverNs = UINT64_MAX;

} // namespace soc
