/*
 * Supplies a CoreTimer as an auto object that starts itself on creation and passes each trigger on
 * to whoever observes the timer object.
 */
#include "ViewsBitmapAnimation.h"

#include "vqclass.h"
#include "vqresource.h"

// Ticks of the shared animation timer, in ms.
static constexpr XInt32 AnimationPeriod = 15;

static void NotifyObservers(CoreTimer _this, XObject) {
  VqNotifyObjObservers(_this, 0);
}

static void InitAnimationTimer(XObject aObject) {
  CoreTimer timer = static_cast<CoreTimer>(aObject);
  // The slot is in place before the timer is enabled, so the first tick already reaches the
  // observers.
  timer->OnTrigger = VqNewSlot(timer, VqProc<NotifyObservers>);
  CoreTimer__OnSetPeriod(timer, AnimationPeriod);
  CoreTimer__OnSetEnabled(timer, 1);
}

static const XAutoObject AnimationTimerKey = {InitAnimationTimer};
static const XVariant AnimationTimer = {&AnimationTimerKey, 0, nullptr};

CoreTimer ViewsAnimationTimer() {
  return VqGetAutoObjectOf(&AnimationTimer, CoreTimer);
}
