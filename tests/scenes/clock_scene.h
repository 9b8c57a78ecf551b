// The clock application drawn the same on every target: the board brought
// up as the main loop brings it up, the application's root created at a
// fixed moment with the device set to one background, and the main loop's
// passes run on a fixed schedule of SoC time. The processor's own speed
// then changes nothing: every timer and effect sees the same ticks on the
// simulator (where work takes no time) and on the emulated core. At each
// of the scene's moments the caller looks at the panel once it shows the
// pass's picture.
#pragma once

#include "vqtypes.h"

// The passes run at every multiple of ClockScenePassMs: more than a frame
// period and the longest pass on the core (the first full redraws, some
// 60 ms) apart. The application's root is made half way between two of
// them, so that the timers it starts (the core takes some milliseconds to
// make it) fall due before the same pass everywhere.
constexpr XUInt32 ClockScenePassMs = 100;
constexpr XUInt32 ClockSceneStartMs = ClockScenePassMs / 2;

// The clock's own moments: the digits on their way from 0 to the time, a
// morph of the seconds under way, and the clock at rest.
constexpr int ClockSceneMoments = 3;
constexpr XUInt32 ClockSceneMomentMs[ClockSceneMoments] = {1000, 2600, 4000};

struct XClockSceneHooks {
  // Before the pass at aMs, as an interrupt or a touch would come; may be
  // null.
  void (*BeforePass)(XUInt32 aMs, void* aContext);
  // Once the panel shows the picture of the pass at aMs.
  void (*Shown)(XInt32 aBackground, XUInt32 aMs, void* aContext);
  void* Context;
};

// Brings up the board, runs the application with aBackground (0 dark,
// 1 orange, 2 blue) to the last of the ascending moments aMomentMs (each
// a multiple of ClockScenePassMs)
// and shuts down. Returns 1, or 0 when the start-up failed, a pass started
// late or a moment is off the schedule (the scene says which on the
// console).
int RunClockScene(XInt32 aBackground, const XUInt32* aMomentMs, int aMoments,
                  const XClockSceneHooks& aHooks);
