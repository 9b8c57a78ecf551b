// Low-level timers on the millisecond tick, extended to 64 bits. The main
// loop fires them once per pass and sleeps until the next expiry.
#pragma once

#include "vqtypes.h"

// Milliseconds since start: the 32-bit tick and the count of its wraps.
struct XTicks {
  XUInt32 Lo;
  XUInt32 Hi;
};

typedef void (*XTimerProc)(XHandle aArg);

struct XTimer {
  XTimer* Next;
  XTimerProc Proc;
  XHandle Arg;
  XBool Enabled;
  XTicks Ticks;       // absolute expiry
  XInt32 InitialTime; // first delay of the current start
  XInt32 RepeatTime;  // period; 0 for a one-shot timer
};

static_assert(sizeof(XTicks) == 8 && offsetof(XTicks, Hi) == 4);
static_assert(sizeof(XTimer) == 32 && offsetof(XTimer, Arg) == 8 &&
              offsetof(XTimer, Enabled) == 12 &&
              offsetof(XTimer, Ticks) == 16 &&
              offsetof(XTimer, InitialTime) == 24 &&
              offsetof(XTimer, RepeatTime) == 28);

// A new disarmed timer. Without memory the system halts.
XTimer* VqCreateTimer(XTimerProc aProc, XHandle aArg);
// Halts when the timer is not one of ours.
void VqDestroyTimer(XTimer* aTimer);

// Arms the timer: first after aInitialTime ms, then every aRepeatTime ms.
// A non-positive initial time starts on the period; a negative period
// makes a one-shot timer; neither positive leaves the timer disarmed.
void VqStartTimer(XTimer* aTimer, XInt32 aInitialTime, XInt32 aRepeatTime);
void VqResetTimer(XTimer* aTimer);

// Calls the callback of every expired timer once; returns how many ran. A
// callback may create, start, stop or destroy any timer, its own included.
int VqProcessTimers();

// Milliseconds until the earliest armed expiry: 0 when one is overdue,
// 0x7FFFFFFF when no timer is armed.
int VqNextTimerExpiration();
