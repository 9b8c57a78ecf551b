/*
 * Passes register transfers on to the device models attached to a bus. Devices are attached after
 * I2cReset, and LPI2C_MasterInit must set the bus up before a transfer can succeed. The transfer
 * finds the device by address and lets it work directly on the caller's buffer; an idle bus, an
 * unknown address and a refusal all give the same failure status.
 */
#include "soc_lpi2c.h"

#include "soc_host.h"

static LPI2C_Type Lpi2c1;
LPI2C_Type* const LPI2C1 = &Lpi2c1;

static const uint32_t DefaultBaudRate = 100000;

namespace soc {

void I2cReset() {
  Lpi2c1 = LPI2C_Type{};
}

// The bus keeps the pointer, so the device must outlive its use. Addresses are not compared: of
// two equal ones, the device in the earlier slot answers.
bool I2cAttach(LPI2C_Type* aBus, const I2cDevice* aDevice) {
  for (const I2cDevice*& slot : aBus->devices)
    if (!slot) {
      slot = aDevice;
      return true;
    }
  return false;
}

} // namespace soc

static const soc::I2cDevice* Find(const LPI2C_Type* aBus, uint16_t aAddress) {
  for (const soc::I2cDevice* device : aBus->devices)
    if (device && device->address == aAddress) return device;
  return nullptr;
}

void LPI2C_MasterGetDefaultConfig(lpi2c_master_config_t* aConfig) {
  soc::CallPoint();
  aConfig->enableMaster = 1;
  aConfig->baudRate_Hz = DefaultBaudRate;
}

void LPI2C_MasterInit(LPI2C_Type* aBase, const lpi2c_master_config_t* aConfig,
                      uint32_t aSourceClock_Hz) {
  soc::CallPoint();
  // Attached devices stay attached when the master is set up again.
  aBase->enabled = aConfig->enableMaster != 0;
  aBase->baudRate_Hz = aConfig->baudRate_Hz;
  aBase->sourceClock_Hz = aSourceClock_Hz;
}

// Transfers complete at once: bus time is not modelled.
status_t LPI2C_MasterTransferBlocking(LPI2C_Type* aBase,
                                      lpi2c_master_transfer_t* aTransfer) {
  soc::CallPoint();
  // A master that was never set up drives nothing onto the bus.
  if (!aBase->enabled || aBase->baudRate_Hz == 0 || aBase->sourceClock_Hz == 0)
    return kStatus_Fail;

  const soc::I2cDevice* device = Find(aBase, aTransfer->slaveAddress);
  if (!device) return kStatus_Fail;

  // Without a sub-address the data starts at register 0.
  const uint32_t first = aTransfer->subaddressSize ? aTransfer->subaddress : 0u;
  uint8_t* data = static_cast<uint8_t*>(aTransfer->data);
  const bool acknowledged =
      aTransfer->direction == kLPI2C_Read
          ? device->read(first, data, aTransfer->dataSize)
          : device->write(first, data, aTransfer->dataSize);
  return acknowledged ? kStatus_Success : kStatus_Fail;
}
