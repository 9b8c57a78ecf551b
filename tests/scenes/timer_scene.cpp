#include "timer_scene.h"

#include "ApplicationApplication.h"
#include "CoreDialogContext.h"
#include "TempixClockScreen.h"
#include "TempixDeviceClass.h"
#include "TempixStyleScreen.h"
#include "TempixTimerScreen.h"
#include "vqmain.h"

// The screen in front: the application group's one dialog.
static CoreGroup Shown() {
  ApplicationApplication app =
      VqCastObjectTo(RootObject, ApplicationApplication);
  CoreDialogContext top = app ? app->TempixTempix.dialogStack : nullptr;
  return top ? top->group : nullptr;
}

// The right edge's press; the wheel turned to 2:30, its button pressed and
// released; the left edge's press.
static void UseTimer(XUInt32 aMs) {
  CoreGroup shown = Shown();
  TempixClockScreen clock = VqCastObjectTo(shown, TempixClockScreen);
  TempixTimerScreen timer = VqCastObjectTo(shown, TempixTimerScreen);
  if (aMs == 1100 && clock) TempixClockScreen_onShowTimer(clock, nullptr);
  if (!timer) return;
  if (aMs == 2100) TempixTimerScreen__OnSetTimerCurrent(timer, 15000);
  if (aMs == 3100) {
    TempixTimerWheel__OnSetActive(&timer->RotaryKnob, 1);
    TempixTimerScreen__OnSetActive(timer, 1);
  }
  if (aMs == 4100) TempixTimerScreen_onDismiss(timer, nullptr);
}

// The top edge's press; the blue button chosen, as its press writes the
// device's background; the bottom edge's press.
static void UseStyle(XUInt32 aMs) {
  CoreGroup shown = Shown();
  TempixClockScreen clock = VqCastObjectTo(shown, TempixClockScreen);
  TempixStyleScreen style = VqCastObjectTo(shown, TempixStyleScreen);
  if (aMs == 6000 && clock) TempixClockScreen_onShowStyle(clock, nullptr);
  if (!style) return;
  if (aMs == 7100) TempixDeviceClass__OnSetCurrentBackground(TempixDevice(), 2);
  if (aMs == 7600) TempixStyleScreen_onDismiss(style, nullptr);
}

void ScreensSceneBeforePass(XUInt32 aMs, void*) {
  UseTimer(aMs);
  UseStyle(aMs);
}
