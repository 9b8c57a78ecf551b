// The steps of engine start-up that the firmware, the frame scenes and the
// benchmarks take alike.
#pragma once

#include "vq_bsp_display.h"
#include "vqgfx.h"

// The heap with its default small-block threshold on the SDRAM behind the
// two frame buffers, and on the second pool where the board has one.
void VqStartHeap();

// A viewport of aSize pixels over the display's whole buffer, drawing into
// its two frame buffers, without viewport procedure; null as
// VqInitViewport. The caller owns it until VqDoneViewport.
XViewport* VqInitDisplayViewport(XPoint aSize, const XDisplayInfo& aDisplay);
