#include "soc_reset.h"

#include "soc_elcdif.h"
#include "soc_ft5406.h"
#include "soc_gpio.h"
#include "soc_lpi2c.h"
#include "soc_pxp.h"
#include "soc_snvs.h"

static const uint32_t ButtonPin = 0;

namespace soc {

void PeripheralsReset(uint32_t aRtcSeconds) {
  GpioReset();
  // The button's pull-up holds its pad high until it is pressed.
  GpioSetPad(GPIO5, ButtonPin, true);
  RtcReset(aRtcSeconds);
  I2cReset();
  TouchPanelReset(LPI2C1);
  ElcdifReset();
  PxpReset();
}

} // namespace soc
