// Driver of the touch controller: one read of its point registers per call.
#include "board_sdk.h"
#include "soc_host.h"

static const uint8_t DeviceModeRegister = 0;
static const uint8_t NormalMode = 0;
static const uint8_t PointCountRegister = 2;
static const uint8_t FirstPointRegister = 3;
static const uint8_t PointSize = 6;

// Every field is rebuilt, so nothing of the previous transfer survives in the handle. aData must
// stay valid until the blocking transfer has returned.
static void Prepare(ft5406_rt_handle_t* aHandle, lpi2c_direction_t aDirection,
                    uint8_t aRegister, void* aData, uint32_t aSize) {
  lpi2c_master_transfer_t& xfer = aHandle->xfer;
  xfer = lpi2c_master_transfer_t{};
  xfer.slaveAddress = FT5406_RT_I2C_ADDRESS;
  xfer.direction = aDirection;
  xfer.subaddress = aRegister;
  xfer.subaddressSize = 1;
  xfer.data = aData;
  xfer.dataSize = aSize;
}

// The high register shares its byte with the event flag or the touch id, so only its low four bits
// count: 0x81 and 0x2C give 0x12C, which is 300.
static uint16_t Coordinate(uint8_t aHigh, uint8_t aLow) {
  return static_cast<uint16_t>(((aHigh & 0x0F) << 8) | aLow);
}

status_t FT5406_RT_Init(ft5406_rt_handle_t* aHandle, LPI2C_Type* aBase) {
  soc::CallPoint();
  *aHandle = ft5406_rt_handle_t{};
  aHandle->base = aBase;

  // A local is enough here because the transfer blocks until the byte is written.
  uint8_t mode = NormalMode;
  Prepare(aHandle, kLPI2C_Write, DeviceModeRegister, &mode, sizeof mode);
  return LPI2C_MasterTransferBlocking(aBase, &aHandle->xfer);
}

status_t
FT5406_RT_GetMultiTouch(ft5406_rt_handle_t* aHandle, int* aCount,
                        touch_point_t aTouchArray[FT5406_RT_MAX_TOUCHES]) {
  soc::CallPoint();
  *aCount = 0;
  // Reading from register 0 makes each index into touch_buf equal to the register number.
  Prepare(aHandle, kLPI2C_Read, 0, aHandle->touch_buf,
          sizeof aHandle->touch_buf);
  const status_t status =
      LPI2C_MasterTransferBlocking(aHandle->base, &aHandle->xfer);
  // After a failed read the count stays 0 and aTouchArray is untouched.
  if (status != kStatus_Success) return status;

  // The count is four bits wide; the controller has only five records.
  int count = aHandle->touch_buf[PointCountRegister] & 0x0F;
  // Without the limit a count of 15 would run past the end of aTouchArray.
  if (count > FT5406_RT_MAX_TOUCHES) count = FT5406_RT_MAX_TOUCHES;

  for (int i = 0; i < count; i++) {
    const uint8_t* point =
        &aHandle->touch_buf[FirstPointRegister + PointSize * i];
    touch_point_t& touch = aTouchArray[i];
    touch.TOUCH_EVENT = point[0] >> 6;
    touch.TOUCH_ID = point[2] >> 4;
    touch.TOUCH_X = Coordinate(point[0], point[1]);
    touch.TOUCH_Y = Coordinate(point[2], point[3]);
  }
  *aCount = count;
  return kStatus_Success;
}
