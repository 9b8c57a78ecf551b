// What the parts of the host simulation share with one another.
#pragma once

#include <stdint.h>

#include "sim_soc.h"

namespace sim::internal {

constexpr uint64_t Never = UINT64_MAX;
constexpr uint64_t NsPerMs = 1000000;

const Config& CurrentConfig();

// SoC time: virtual, or the host's monotonic clock since power-up.
void ClockReset(TimeMode aMode);
uint64_t Now();
// Moves virtual time on to `aNs`, or sleeps until then in real time.
void AdvanceTo(uint64_t aNs);

// Actions of sim::At, earliest first.
void ActionsReset();
uint64_t NextActionNs();
void RunNextAction();

// The core: system tick, cycle counter, interrupt controller and delivery.
void CoreReset();
// The next moment something is to be delivered, or Never.
uint64_t NextEventNs();
// False inside a handler: nothing more is delivered there.
bool CanDeliver();

// The run: stops the firmware once its duration is over.
uint64_t StopNs();
void StopWhenOver(uint64_t aNow);
void AfterStop();
// Around the firmware's busy-wait loops.
void SetBusyLooping(bool aLooping);

void MapSdram();
// Whether [aAddress, aAddress + aSize) lies in the mapped SDRAM.
bool InSdram(uint32_t aAddress, uint32_t aSize);

void CacheReset();

} // namespace sim::internal
