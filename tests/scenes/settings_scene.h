// The settings screen drawn the same on every target: the clock scene on
// the dark background from 2024-02-29 12:24:56, its bottom edge touched on
// the panel at 1 s, so that the settings slide in from below, and its top
// strip at 2 s, so that a new clock screen slides in from above. The
// moments looked at: the slide in under way, the screen at rest, and the
// slide back under way.
#pragma once

#include "clock_scene.h"

constexpr int SettingsSceneMoments = 3;
constexpr XUInt32 SettingsSceneMomentMs[SettingsSceneMoments] = {1200, 1800,
                                                                  2300};

// aShown as for the clock scene; returns what RunClockScene returns.
int RunSettingsScene(void (*aShown)(XInt32 aBackground, XUInt32 aMs,
                                    void* aContext),
                     void* aContext);
