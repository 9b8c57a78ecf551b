// The touch controller: raw contacts turned into per-finger events.
#pragma once

#include "vqtypes.h"

#define VQ_BSP_TOUCH_IDLE 0
#define VQ_BSP_TOUCH_DOWN 1
#define VQ_BSP_TOUCH_MOVE 2
#define VQ_BSP_TOUCH_UP 3
#define VQ_BSP_TOUCH_HOLD 4

struct XTouchEvent {
  XInt32 XPos;
  XInt32 YPos;
  XInt32 Finger;
  XInt32 State;
};

void VqBspTouchInit(int aWidth, int aHeight);
int VqBspTouchGetEvents(XTouchEvent** aTouchEvent);
void VqBspTouchDone();
