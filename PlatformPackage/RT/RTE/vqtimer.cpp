#include "vqtimer.h"

#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqforget.h"
#include "vqobject.h"
#include "vqrteerrors.h"

// Newest first.
static XTimer* Timers;

// The timer each running walk visits next; destroying that timer moves the
// cursor on, so that callbacks may destroy any timer. Walks started from a
// callback nest.
struct XTimerWalk {
  XTimer* Next;
  XTimerWalk* Outer;
};
static XTimerWalk* Walks;

// The 32-bit tick wraps after about 49.7 days; counting the wraps keeps
// expiry times unique for the life of the device.
static XTicks Clock;

// The walks of a run that ended inside a callback lie on a stack that is
// gone; the tick counter starts again at 0.
void VqForgetTimers() {
  Timers = nullptr;
  Walks = nullptr;
  Clock = XTicks{0, 0};
}

static XTicks ReadClock() {
  XUInt32 ticks = VqGetTicks();
  if (ticks < Clock.Lo) Clock.Hi++;
  Clock.Lo = ticks;
  return Clock;
}

static uint64_t Wide(XTicks aTicks) {
  return (uint64_t)aTicks.Hi << 32 | aTicks.Lo;
}

static XTicks Narrow(uint64_t aTicks) {
  return XTicks{(XUInt32)aTicks, (XUInt32)(aTicks >> 32)};
}

// Differences are taken in 32 bits, so the test holds across the wrap of
// either word.
static bool IsExpired(XTicks aNow, XTicks aTicks) {
  if (aNow.Hi != aTicks.Hi) return (XInt32)(aNow.Hi - aTicks.Hi) >= 0;
  return (XInt32)(aNow.Lo - aTicks.Lo) >= 0;
}

XTimer* VqCreateTimer(XTimerProc aProc, XHandle aArg) {
  XTimer* timer = static_cast<XTimer*>(VqAllocMemory(
      sizeof(XTimer), VQ_ERROR_NO_TIMER_MEMORY, XAllocFailure::Panic));
  *timer = XTimer{Timers, aProc, aArg, 0, {0, 0}, 0, 0};
  Timers = timer;
  VqCountObjectsMemory(sizeof(XTimer));
  return timer;
}

void VqDestroyTimer(XTimer* aTimer) {
  XTimer** link = &Timers;
  while (*link && *link != aTimer)
    link = &(*link)->Next;
  if (!*link) {
    VqErrorPD(VQ_ERROR_TIMER_NOT_IN_LIST, aTimer, 0);
    VqPanic();
  }
  VqResetTimer(aTimer);
  for (XTimerWalk* walk = Walks; walk; walk = walk->Outer)
    if (walk->Next == aTimer) walk->Next = aTimer->Next;
  *link = aTimer->Next;
  VqCountObjectsMemory(-(int)sizeof(XTimer));
  VqFree(aTimer);
}

void VqResetTimer(XTimer* aTimer) {
  aTimer->Enabled = 0;
  aTimer->InitialTime = 0;
  aTimer->RepeatTime = 0;
  aTimer->Ticks = XTicks{0, 0};
}

void VqStartTimer(XTimer* aTimer, XInt32 aInitialTime, XInt32 aRepeatTime) {
  VqResetTimer(aTimer);
  if (aInitialTime <= 0 && aRepeatTime <= 0) return;
  if (aInitialTime <= 0)
    aInitialTime = aRepeatTime;
  else if (aRepeatTime < 0)
    aRepeatTime = 0;
  aTimer->InitialTime = aInitialTime;
  aTimer->RepeatTime = aRepeatTime;
  aTimer->Ticks = Narrow(Wide(ReadClock()) + (uint64_t)aInitialTime);
  aTimer->Enabled = 1;
}

// Moves a periodic timer to its next grid point. After a delay of several
// periods it skips the missed ones instead of firing them in a burst.
static void Rearm(XTimer* aTimer, XTicks aNow) {
  XInt32 period = aTimer->RepeatTime;
  aTimer->Ticks = Narrow(Wide(aTimer->Ticks) + (uint64_t)period);
  if (!IsExpired(aNow, aTimer->Ticks)) return;
  XInt32 late = (XInt32)(aNow.Lo - aTimer->Ticks.Lo) % period;
  aTimer->Ticks = Narrow(Wide(aNow) - (int64_t)late + (uint64_t)period);
}

int VqProcessTimers() {
  XTicks now = ReadClock();
  int count = 0;
  // The walk reads ahead, so a callback may destroy its own timer; the
  // cursor follows when it destroys the next one. Timers created by a
  // callback go to the head and wait for the next walk; timers it starts
  // expire after now.
  XTimerWalk walk{Timers, Walks};
  Walks = &walk;
  while (XTimer* timer = walk.Next) {
    walk.Next = timer->Next;
    if (!timer->Enabled || !IsExpired(now, timer->Ticks)) continue;
    if (timer->RepeatTime > 0)
      Rearm(timer, now);
    else
      VqResetTimer(timer);
    timer->Proc(timer->Arg);
    count++;
  }
  Walks = walk.Outer;
  return count;
}

int VqNextTimerExpiration() {
  XTicks now = ReadClock();
  XInt32 earliest = 0x7FFFFFFF;
  for (XTimer* timer = Timers; timer; timer = timer->Next)
    if (timer->Enabled) {
      XInt32 remaining = (XInt32)(timer->Ticks.Lo - now.Lo);
      if (remaining < earliest) earliest = remaining;
    }
  return earliest < 0 ? 0 : earliest;
}
