/*
 * Plays the touch controller on an I2C bus: simulator or test code sets the contacts, and the
 * driver's reads see them as register bytes. The contact functions edit a gapless array, from
 * which Read builds a fresh register image for each transfer; a raw image can stand in for it.
 * TouchPanelReset attaches the device to the bus, so it belongs after the bus's own reset, which
 * empties the slots.
 */
#include "soc_ft5406.h"

#include "soc_lpi2c.h"

using soc::TouchContact;
using soc::TouchPanelPoints;
using soc::TouchPanelRegisters;

static const uint8_t DeviceModeRegister = 0;
static const uint8_t PointCountRegister = 2;
static const uint8_t FirstPointRegister = 3;
static const uint8_t PointSize = 6;
static const uint8_t MaxReportedCount = 15; // four bits

static TouchContact Contacts[TouchPanelPoints];
static int ContactCount;
// The count register may report more points than there are records.
static int ReportedCount;
static uint8_t DeviceMode;
static bool Failing;
// Register contents set as they stand, while RawSet.
static uint8_t RawRegisters[TouchPanelRegisters];
static bool RawSet;

static uint8_t High(uint16_t aCoordinate) {
  return (aCoordinate >> 8) & 0x0F;
}
static uint8_t Low(uint16_t aCoordinate) {
  return aCoordinate & 0xFF;
}

// Each record packs a coordinate's top bits beside the flag or id: id 2 with y 300 (0x12C) gives
// 0x21 in YH and 0x2C in YL.
static void BuildRegisters(uint8_t (&aRegisters)[TouchPanelRegisters]) {
  if (RawSet) {
    for (int i = 0; i < TouchPanelRegisters; i++)
      aRegisters[i] = RawRegisters[i];
    aRegisters[DeviceModeRegister] = DeviceMode;
    return;
  }
  for (uint8_t& value : aRegisters)
    value = 0;
  aRegisters[DeviceModeRegister] = DeviceMode;
  aRegisters[PointCountRegister] = static_cast<uint8_t>(ReportedCount);
  for (int i = 0; i < ContactCount; i++) {
    const TouchContact& contact = Contacts[i];
    uint8_t* point = &aRegisters[FirstPointRegister + PointSize * i];
    point[0] =
        static_cast<uint8_t>((contact.event & 0x03) << 6) | High(contact.x);
    point[1] = Low(contact.x);
    point[2] = static_cast<uint8_t>((contact.id & 0x0F) << 4) | High(contact.y);
    point[3] = Low(contact.y);
  }
}

// A reported touch-down turns into a contact.
static void AgeEvents() {
  for (int i = 0; i < ContactCount; i++)
    if (Contacts[i].event == kTouch_Down) Contacts[i].event = kTouch_Contact;
}

static bool Read(uint32_t aRegister, uint8_t* aData, uint32_t aSize) {
  if (Failing) return false;
  uint8_t registers[TouchPanelRegisters];
  // The image is taken before events age, so the read that first reports a touch still shows it as
  // down.
  BuildRegisters(registers);
  for (uint32_t i = 0; i < aSize; i++) {
    const uint32_t index = aRegister + i;
    aData[i] = index < TouchPanelRegisters ? registers[index] : 0;
  }
  // Only a read that covers the first point's event register counts as a report. Reading the point
  // count alone (register 2, one byte) leaves a touch-down fresh.
  if (aRegister <= FirstPointRegister && aRegister + aSize > FirstPointRegister)
    AgeEvents();
  return true;
}

static bool Write(uint32_t aRegister, const uint8_t* aData, uint32_t aSize) {
  if (Failing) return false;
  // Writes to other registers are acknowledged and dropped.
  for (uint32_t i = 0; i < aSize; i++)
    if (aRegister + i == DeviceModeRegister) DeviceMode = aData[i];
  return true;
}

static const soc::I2cDevice Device = {FT5406_RT_I2C_ADDRESS, Write, Read};

static const uint8_t IdMask = 0x0F;
static const uint16_t CoordinateMask = 0x0FFF;

static int Find(uint8_t aId) {
  // Contacts put down by TouchPanelDown carry masked ids, so the search masks too: 0x12 looks for
  // contact 2.
  aId &= IdMask;
  for (int i = 0; i < ContactCount; i++)
    if (Contacts[i].id == aId) return i;
  return -1;
}

namespace soc {

void TouchPanelReset(LPI2C_Type* aBus) {
  RawSet = false;
  ContactCount = 0;
  ReportedCount = 0;
  DeviceMode = 0;
  Failing = false;
  I2cAttach(aBus, &Device);
}

bool TouchPanelDown(uint8_t aId, uint16_t aX, uint16_t aY) {
  RawSet = false;
  if (Find(aId) < 0) {
    if (ContactCount == TouchPanelPoints) return false;
    const uint8_t id = aId & IdMask;
    // The zero coordinates are never read: TouchPanelMove below fills them in before this call
    // returns. An id that is already down skips this step and keeps its event.
    Contacts[ContactCount++] = TouchContact{kTouch_Down, id, 0, 0};
    ReportedCount = ContactCount;
  }
  return TouchPanelMove(aId, aX, aY);
}

bool TouchPanelMove(uint8_t aId, uint16_t aX, uint16_t aY) {
  RawSet = false;
  const int index = Find(aId);
  if (index < 0) return false;
  Contacts[index].x = aX & CoordinateMask;
  Contacts[index].y = aY & CoordinateMask;
  return true;
}

void TouchPanelRelease(uint8_t aId) {
  RawSet = false;
  const int index = Find(aId);
  if (index < 0) return;
  // Closing the gap keeps the order and leaves the live contacts at the front, where
  // BuildRegisters expects them.
  for (int i = index + 1; i < ContactCount; i++)
    Contacts[i - 1] = Contacts[i];
  // This also ends a reported count above the number of records.
  ReportedCount = --ContactCount;
}

void TouchPanelSetContacts(const TouchContact* aContacts, int aCount) {
  RawSet = false;
  if (aCount < 0) aCount = 0;
  // The two limits differ on purpose: 7 contacts fill five records and report 7, while 20 fill
  // five and report 15. No more than five entries of aContacts are read.
  ContactCount = aCount < TouchPanelPoints ? aCount : TouchPanelPoints;
  for (int i = 0; i < ContactCount; i++)
    Contacts[i] = aContacts[i];
  ReportedCount = aCount < MaxReportedCount ? aCount : MaxReportedCount;
}

void TouchPanelSetRegisters(const uint8_t* aValues, int aCount) {
  for (int i = 0; i < TouchPanelRegisters; i++)
    RawRegisters[i] = i < aCount ? aValues[i] : 0;
  // The contacts stay underneath and still age with reads. The next contact call brings them back,
  // even one whose id is not down.
  RawSet = true;
}

void TouchPanelFail(bool aFail) {
  // Contacts can still change while transfers fail; the next successful read shows the latest
  // state.
  Failing = aFail;
}

uint8_t TouchPanelMode() {
  return DeviceMode;
}

} // namespace soc
