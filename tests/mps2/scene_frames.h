// What the scene images on the emulated board share: their words on the
// host's command line, and the scene hook that writes the panel to the
// host as PREFIX_MS.bmp.
#pragma once

#include "vqtypes.h"

// The words after the program's name and before the run's options (the
// first word starting with "--"), split in place; at most aMax of them.
// Returns how many there are.
int SceneArguments(char** aWords, int aMax);

// A scene's Shown hook: the picture the LCD scans out goes to the host as
// PREFIX_MS.bmp, aPrefix being PREFIX; the console says whether it went.
void WriteSceneFrame(XInt32 aBackground, XUInt32 aMs, void* aPrefix);
