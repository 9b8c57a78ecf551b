#include "DeviceDriver.h"

#include "ApplicationApplication.h"
#include "vqmain.h"

#include "vq_bsp_clock.h"
#include "vq_bsp_inout.h"

XBool DeviceDriver_AutoDemo = 0;

// Only the application's root has the demo; a bare root has none.
static void StartAutoDemo() {
  if (ApplicationApplication app =
          VqCastObjectTo(RootObject, ApplicationApplication))
    CoreTimer__OnSetEnabled(&app->TempixTempix.AutoDemoTimer, 1);
}

void DeviceDriver_Initialize() {
  VqBspInOutInitLed();
  VqBspInOutInitButton(HardButtonIsrCallback);
  if (DeviceDriver_AutoDemo) StartAutoDemo();
}

void DeviceDriver_Deinitialize() {}

int DeviceDriver_ProcessData() { return 0; }

void DeviceDriver_SetTime(XUInt32 aTime) { VqBspClockSetTime(aTime); }

// Runs in interrupt context; the application has no use for the button.
void HardButtonIsrCallback(int) {}
