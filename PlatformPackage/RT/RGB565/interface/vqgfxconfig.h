// The engine's configuration words that only the engine reads (the two the
// class library reads are in vqgfx.h), stored by the display adaptation at
// engine start, and the update counter. Private to the engine.
#pragma once

#include "vqgfx.h"

// Engine configuration, stored by GfxInitGfx.
extern XInt32 VqLazyLoadBitmaps;
extern XInt32 VqLazyLoadBitmapsIfAnimatedOnly;
extern XInt32 VqDiscardBitmaps;
extern XInt32 VqDiscardBitmapsIfAnimatedOnly;
extern XInt32 VqDiscardBitmapsIfNotUsedInCurrentUpdate;
extern XInt32 VqDiscardBitmapsIfNotUsedInRecentUpdates;
// Completed screen updates; surfaces stamp their last use with it.
extern XInt32 VqUpdateCycle;
extern XBool VqPrintGfxTasks;
