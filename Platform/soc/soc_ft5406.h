// The capacitive touch controller at I2C address 0x38, as the panel's own
// axes see it. Register map, as read from register 0:
//
//   0        device mode (0 = normal operation; writable)
//   1        gesture (always 0: none)
//   2        number of touch points, bits 3..0
//   3 + 6 i  point i (i = 0..4), six registers:
//              XH  bits 7..6 event flag, bits 3..0 x bits 11..8
//              XL  x bits 7..0
//              YH  bits 7..4 touch id, bits 3..0 y bits 11..8
//              YL  y bits 7..0
//              weight and area (0)
//
// Every other register reads 0.
#pragma once

#include <stdint.h>

#include "board_sdk.h"

namespace soc {

static const int TouchPanelPoints = 5;
static const int TouchPanelRegisters = 3 + 6 * TouchPanelPoints;

struct TouchContact {
  uint8_t event; // touch_event_t
  uint8_t id;    // 4 bits
  uint16_t x;    // 12 bits
  uint16_t y;    // 12 bits
};

// No contacts, normal mode, wired to `aBus`.
void TouchPanelReset(LPI2C_Type* aBus);

// Ids have four bits and coordinates twelve; higher bits are dropped.
// Puts a contact down, or moves it when its id is down already. Returns
// false when all points are taken.
bool TouchPanelDown(uint8_t aId, uint16_t aX, uint16_t aY);
// Returns false when the id is not down.
bool TouchPanelMove(uint8_t aId, uint16_t aX, uint16_t aY);
void TouchPanelRelease(uint8_t aId);

// Replaces the contacts as they are reported: the point count may exceed
// the five point records (only those are filled).
void TouchPanelSetContacts(const TouchContact* aContacts, int aCount);

// Replaces what the registers read, byte for byte from register 0, until
// the contacts change again; registers beyond `aCount` read 0. The device
// mode stays what the driver wrote.
void TouchPanelSetRegisters(const uint8_t* aValues, int aCount);

// While set, the controller acknowledges no transfer.
void TouchPanelFail(bool aFail);

uint8_t TouchPanelMode();

} // namespace soc
