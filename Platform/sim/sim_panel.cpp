// What the board's user does: touch the panel and press the button, and see
// the LED.
#include "sim_probe.h"
#include "sim_soc.h"
#include "soc_ft5406.h"
#include "soc_gpio.h"
#include "soc_snvs.h"

static const uint32_t ButtonPin = 0;
static const uint32_t LedPin = 9;
static const int MaxPanelCoordinate = 0x0FFF;

static uint16_t PanelCoordinate(int aValue) {
  if (aValue < 0) return 0;
  return static_cast<uint16_t>(aValue > MaxPanelCoordinate ? MaxPanelCoordinate
                                                           : aValue);
}

namespace sim {

// The panel is mounted with its axes exchanged: it measures the screen's y
// along its x.
void TouchDown(int aId, int aX, int aY) {
  soc::TouchPanelDown(static_cast<uint8_t>(aId), PanelCoordinate(aY),
                      PanelCoordinate(aX));
}

void TouchMove(int aId, int aX, int aY) {
  soc::TouchPanelMove(static_cast<uint8_t>(aId), PanelCoordinate(aY),
                      PanelCoordinate(aX));
}

void TouchUp(int aId) {
  soc::TouchPanelRelease(static_cast<uint8_t>(aId));
}

void TouchFail(bool aFail) {
  soc::TouchPanelFail(aFail);
}

void TouchSetRaw(const RawTouch* aPoints, int aCount) {
  soc::TouchContact contacts[soc::TouchPanelPoints] = {};
  for (int i = 0; i < aCount && i < soc::TouchPanelPoints; i++)
    contacts[i] = soc::TouchContact{aPoints[i].event, aPoints[i].id,
                                    aPoints[i].x, aPoints[i].y};
  soc::TouchPanelSetContacts(contacts, aCount);
}

void TouchSetRegisters(const uint8_t* aValues, int aCount) {
  soc::TouchPanelSetRegisters(aValues, aCount);
}

// Pressing pulls the pad low.
void ButtonSet(bool aPressed) {
  soc::GpioSetPad(GPIO5, ButtonPin, !aPressed);
}

bool LedOn() {
  const uint32_t bit = 1u << LedPin;
  return (GPIO1->GDIR & bit) && (GPIO1->DR & bit);
}

uint32_t RtcSeconds() {
  return soc::RtcSeconds();
}

snvs_hp_rtc_datetime_t RtcLastWritten() {
  return soc::RtcLastWritten();
}

} // namespace sim
