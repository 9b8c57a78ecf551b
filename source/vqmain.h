// Start-up, the cooperative main loop and the orderly shutdown.
#pragma once

#include "CoreRoot.h"
#include "vq_bsp_display.h"

struct XViewport;

extern CoreRoot RootObject;
extern XViewport* Viewport;
extern XDisplayInfo DisplayInfo;

int VqInit();
int VqProcess();
void VqDone();
void VqPrintSystemInfo();
