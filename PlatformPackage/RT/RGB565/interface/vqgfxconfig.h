// The engine's configuration words, stored by the display adaptation at
// engine start, and the update counter. Private to the engine.
#pragma once

#include "vqtypes.h"

// Engine configuration, stored by GfxInitGfx.
extern XInt32 VqLazyLoadBitmaps;
extern XInt32 VqLazyLoadBitmapsIfAnimatedOnly;
extern XInt32 VqDiscardBitmaps;
extern XInt32 VqDiscardBitmapsIfAnimatedOnly;
extern XInt32 VqDiscardBitmapsIfNotUsedInCurrentUpdate;
extern XInt32 VqDiscardBitmapsIfNotUsedInRecentUpdates;
extern XInt32 VqPreserveFramebufferContent;
extern XInt32 VqFullOffScreenBufferUpdate;
// Completed screen updates; surfaces stamp their last use with it.
extern XInt32 VqUpdateCycle;
extern XBool VqPrintGfxTasks;
