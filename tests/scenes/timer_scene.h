// The timer and the style screen in the clock scene (clock_scene.h): the
// screens opened, used and left at fixed passes of the schedule, as the
// clock's touch areas, the wheel and the radio buttons would, so that
// every target draws the same pictures at the same moments.
#pragma once

#include "vqtypes.h"

struct XScreensSceneMoment {
  XUInt32 Ms;
  const char* Name; // of the golden picture
};

// Each on the clock scene's schedule of passes, ascending.
constexpr int ScreensSceneMoments = 5;
constexpr XScreensSceneMoment ScreensSceneMomentList[ScreensSceneMoments] = {
    {1120, "timer_slide_in"},  {2000, "timer_at_rest"},
    {3000, "timer_set"},       {4000, "timer_running"},
    {4160, "timer_slide_out"}};

// The scene's moments as RunClockScene takes them.
extern const XUInt32 ScreensSceneMomentMs[ScreensSceneMoments];

// The clock scene's BeforePass hook: what a finger would do on the panel
// before the pass at aMs. The background is the device's initial one.
void ScreensSceneBeforePass(XUInt32 aMs, void* aContext);
