// The timer and the style screen in the clock scene (clock_scene.h): the
// screens opened, used and left at fixed passes of the schedule, as the
// clock's touch areas, the wheel and the radio buttons would, so that
// every target draws the same pictures at the same moments.
#pragma once

#include "vqtypes.h"

// The moments looked at, each on the clock scene's schedule of passes,
// ascending, and the names of their golden pictures.
constexpr XUInt32 ScreensSceneMomentMs[] = {1200, 2000, 3000, 4000, 4200,
                                            6100, 7000, 7500, 7700};
constexpr const char* ScreensSceneMomentNames[] = {
    "timer_slide_in", "timer_at_rest",   "timer_set",
    "timer_running",  "timer_slide_out", "style_slide_in",
    "style_at_rest",  "style_blue",      "style_slide_out"};
constexpr int ScreensSceneMoments =
    sizeof ScreensSceneMomentMs / sizeof(XUInt32);
static_assert(sizeof ScreensSceneMomentNames ==
              ScreensSceneMoments * sizeof(const char*));

// The clock scene's BeforePass hook: what a finger would do on the panel
// before the pass at aMs. The background is the device's initial one.
void ScreensSceneBeforePass(XUInt32 aMs, void* aContext);
