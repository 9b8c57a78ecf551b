// The LCD: pixel clock, panel pins, the controller in RGB mode and the
// frame buffer commit at the end of a frame.
#pragma once

#include "vqtypes.h"

#define VQ_BSP_DISPLAY_UPDATE_NORMAL 0
#define VQ_BSP_DISPLAY_UPDATE_PARTIAL 1
#define VQ_BSP_DISPLAY_UPDATE_SCRATCHPAD 2

struct XDisplayInfo {
  XUInt32 FrameBuffer;
  XUInt32 DoubleBuffer;
  XInt32 BufferWidth;
  XInt32 BufferHeight;
  XInt32 DisplayWidth;
  XInt32 DisplayHeight;
  XInt32 UpdateMode;
  void* Context;
};

int VqBspDisplayInit(XDisplayInfo* aDisplayInfo);
void VqBspDisplayDone();
// No partial areas: always 0.
int VqBspDisplayGetUpdateArea(XRect* aUpdateRect);
// Returns once the buffer committed last is scanned out.
void VqBspDisplayWaitForCompletion();
// The whole buffer at aAddress becomes visible at the next frame end; the
// area only says what was drawn.
void VqBspDisplayCommitBuffer(void* aAddress, XInt32 aX, XInt32 aY,
                              XInt32 aWidth, XInt32 aHeight);

// The address committed and not yet taken over by the controller, 0 when
// none. Written here, cleared by the frame-done interrupt.
extern volatile XUInt32 PendingFramebuffer;
