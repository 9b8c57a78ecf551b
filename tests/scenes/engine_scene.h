// A scene drawn through the engine interface alone, the same on every
// target: the board brought up as the main loop does, the engine and its
// viewport, and a few screen updates spaced out in SoC time. Each update
// waits until the LCD scans out the buffer it drew, then lets the caller
// look at the panel.
//
// Update 0 draws the whole screen: background, translucent and opaque
// fills, bordered rectangles, lines, a stroked path, text. Update 1 adds
// bitmaps blended and warped over it inside the changing area. Update 2
// redraws only the changing area, with a later time and a fainter overlay.
// Update 3 draws the same picture as update 2, but over the whole screen.
#pragma once

#include "vqgfx.h"

constexpr int EngineSceneUpdates = 4;

// Where the scene changes from one update to the next; nothing outside it
// differs between the pictures of updates 1, 2 and 3.
constexpr XRect EngineSceneChangingArea = {{240, 72}, {438, 188}};

struct XEngineSceneUpdate {
  int Number;
  XUInt32 DrawnBuffer; // address of the frame buffer the update drew into
  XRect Area;          // what it redrew and ended the update with
};

struct XEngineSceneHooks {
  // Between the update's begin and end, its drawing recorded; may be null.
  void (*Drawing)(const XEngineSceneUpdate& aUpdate, void* aContext);
  // Once the LCD scans out the buffer the update drew.
  void (*Shown)(const XEngineSceneUpdate& aUpdate, void* aContext);
  void* Context;
};

// Brings up the board, draws every update and shuts the engine down again.
// Returns 1, or 0 when a step failed (the engine reports why on the
// console).
int RunEngineScene(const XEngineSceneHooks& aHooks);
