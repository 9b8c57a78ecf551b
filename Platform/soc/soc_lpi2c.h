// LPI2C bus masters with the devices wired to them. A transfer addresses a
// device's registers: the sub-address is the first register, the data runs
// on from there.
#pragma once

#include <stdint.h>

#include "board_sdk.h"

namespace soc {

struct I2cDevice {
  uint16_t address;
  // Each returns false when the device does not acknowledge.
  bool (*write)(uint32_t aRegister, const uint8_t* aData, uint32_t aSize);
  bool (*read)(uint32_t aRegister, uint8_t* aData, uint32_t aSize);
};

static const int MaxI2cDevices = 4;

} // namespace soc

struct LPI2C_Type {
  bool enabled;
  uint32_t baudRate_Hz;
  uint32_t sourceClock_Hz;
  const soc::I2cDevice* devices[soc::MaxI2cDevices];
};

namespace soc {

// Masters back at reset, no device attached.
void I2cReset();
// Returns false when the bus has no room left.
bool I2cAttach(LPI2C_Type* aBus, const I2cDevice* aDevice);

} // namespace soc
