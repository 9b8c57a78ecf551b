// The values of a run's options, read alike by the simulator and by the
// image on the emulated board, so that both accept the same command lines.
// One number syntax: decimal digits only, no sign, no spaces.
#pragma once

#include <stdint.h>

namespace run {

// Seconds with at most three decimals ("10", "2.5", "0.125"; not ".5",
// "1." or "1.2345"), at most nine digits before the point, as milliseconds.
bool ParseSeconds(const char* aBegin, const char* aEnd, uint64_t* aMs);

// A whole number from aMin to aMax, at most nine digits.
bool ParseWhole(const char* aBegin, const char* aEnd, uint32_t aMin,
                uint32_t aMax, uint32_t* aValue);

// "YYYY-MM-DD HH:MM:SS" (UTC) as seconds since 1970, within 32 bits
// unsigned: from 1970-01-01 00:00:00 to 2106-02-07 06:28:15.
bool ParseDateTime(const char* aBegin, const char* aEnd, uint32_t* aSeconds);

} // namespace run
