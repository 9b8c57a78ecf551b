// The settings screen drawn the same on every target: the clock scene on
// the dark background from 2024-02-29 12:24:56, its bottom edge touched on
// the panel at 1 s, so that the settings slide in from below. The moments
// looked at: the slide under way, and the screen at rest.
#pragma once

#include "clock_scene.h"

constexpr int SettingsSceneMoments = 2;
constexpr XUInt32 SettingsSceneMomentMs[SettingsSceneMoments] = {1200, 1800};

// aShown as for the clock scene; returns what RunClockScene returns.
int RunSettingsScene(void (*aShown)(XInt32 aBackground, XUInt32 aMs,
                                    void* aContext),
                     void* aContext);
