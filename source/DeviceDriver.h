// The application's device adapter: button, LED and the clock setting of the
// settings screen.
#pragma once

#include "vqtypes.h"

void DeviceDriver_Initialize();
void DeviceDriver_Deinitialize();
int DeviceDriver_ProcessData();
void DeviceDriver_SetTime(XUInt32 aTime);
void HardButtonIsrCallback(int aButtonPresssed);
