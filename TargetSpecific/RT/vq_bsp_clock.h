// Millisecond tick, cycle counter, real-time clock and CPU-load accounting.
#pragma once

#include "vqtypes.h"

void VqBspClockInit();
void VqBspClockTickIncrement();
XUInt32 VqBspClockGetTicks();
XUInt32 VqBspClockGetTime();
void VqBspClockSetTime(XUInt32 aTime);
void VqBspClockCpuLoadSetIdle();
void VqBspClockCpuLoadSetActive();

// Milliseconds since the clock started, counted by the system tick.
extern volatile XUInt32 VeQaSystemTicks;
// Cycles spent working and waiting since the clock started.
extern XUInt32 WorkingTime;
extern XUInt32 SleepingTime;
