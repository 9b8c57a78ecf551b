#include "auto_demo.h"

#include "vqtypes.h"

// The device adapter's switch, read at start-up (DeviceDriver.h). Weak, so
// that a firmware built without the application still links and runs the
// storm alone.
extern XBool DeviceDriver_AutoDemo __attribute__((weak));

bool RequestAutoDemo(bool aOn) {
  if (!&DeviceDriver_AutoDemo)
    return false;
  DeviceDriver_AutoDemo = aOn;
  return true;
}
