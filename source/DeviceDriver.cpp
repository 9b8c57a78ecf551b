#include "DeviceDriver.h"

#include "vq_bsp_clock.h"
#include "vq_bsp_inout.h"

void DeviceDriver_Initialize() {
  VqBspInOutInitLed();
  VqBspInOutInitButton(HardButtonIsrCallback);
}

void DeviceDriver_Deinitialize() {}

int DeviceDriver_ProcessData() { return 0; }

void DeviceDriver_SetTime(XUInt32 aTime) { VqBspClockSetTime(aTime); }

// Runs in interrupt context; the application has no use for the button.
void HardButtonIsrCallback(int) {}
