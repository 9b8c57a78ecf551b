// Start-up, the cooperative main loop and the orderly shutdown.
#pragma once

#include "CoreRoot.h"
#include "vq_bsp_display.h"

struct XViewport;

extern CoreRoot RootObject;
extern XViewport* Viewport;
extern XDisplayInfo DisplayInfo;

int VqInit();
// The same start-up with a root of another class in the application's
// place: the class library's tests run their views under a bare root.
int VqInitWithRoot(const XClassInfo* aRootClass);
int VqProcess();
void VqDone();
void VqPrintSystemInfo();
