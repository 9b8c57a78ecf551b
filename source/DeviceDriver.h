// The application's device adapter: button, LED, the clock setting of the
// settings screen, and the auto demo on request.
#pragma once

#include "vqtypes.h"

// Set before start-up to have the application run its auto demo (the
// simulator's --auto-demo); the board itself never sets it.
extern XBool DeviceDriver_AutoDemo;

void DeviceDriver_Initialize();
void DeviceDriver_Deinitialize();
int DeviceDriver_ProcessData();
void DeviceDriver_SetTime(XUInt32 aTime);
void HardButtonIsrCallback(int aButtonPresssed);
