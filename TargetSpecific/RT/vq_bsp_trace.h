// The input trace: every touch event and button edge printed on the console
// with the board time as the firmware receives it, for checking input
// whose effect cannot be seen yet (the simulator's --trace-input).
#pragma once

#include "vq_bsp_touch.h"

// Off at power-up.
void VqBspTraceInput(bool aOn);

void VqBspTraceTouch(const XTouchEvent& aEvent);
void VqBspTraceButton(bool aPressed);
