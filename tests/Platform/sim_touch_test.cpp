/*
 * Drives the FT5406 touch driver against the simulated panel, over the simulated LPI2C bus. Tests
 * put contacts in through the sim::Touch calls, as screen points, raw contacts or whole register
 * images, and check what the driver decodes. The bus master has to be initialised before the
 * driver, and the driver before any read; the last two tests do these steps by hand to check the
 * bus itself.
 */
#include <gtest/gtest.h>

#include "board_sdk.h"
#include "sim_probe.h"
#include "sim_soc.h"
#include "soc_ft5406.h"

namespace {

class PanelTest : public ::testing::Test {
protected:
  PanelTest() {
    sim::PowerUp({});
    lpi2c_master_config_t config;
    LPI2C_MasterGetDefaultConfig(&config);
    LPI2C_MasterInit(LPI2C1, &config, 10000000);
    EXPECT_EQ(FT5406_RT_Init(&handle, LPI2C1), kStatus_Success);
  }

  status_t Read() { return FT5406_RT_GetMultiTouch(&handle, &count, points); }

  ft5406_rt_handle_t handle;
  touch_point_t points[FT5406_RT_MAX_TOUCHES] = {};
  // Starts at an impossible value, so a read that never sets the count can't pass for one that
  // found no contacts.
  int count = -1;
};

// Screen and panel axes are swapped: screen point (470, 20) must come back as panel X 20, Y 470.
TEST_F(PanelTest, ReportsScreenPointsInPanelAxes) {
  sim::TouchDown(6, 470, 20);
  ASSERT_EQ(Read(), kStatus_Success);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(points[0].TOUCH_ID, 6);
  EXPECT_EQ(points[0].TOUCH_X, 20);
  EXPECT_EQ(points[0].TOUCH_Y, 470);
}

TEST_F(PanelTest, EventGoesFromDownToContactAndContactLeavesOnUp) {
  sim::TouchDown(1, 10, 20);
  Read();
  EXPECT_EQ(points[0].TOUCH_EVENT, kTouch_Down);
  sim::TouchMove(1, 11, 21);
  Read();
  EXPECT_EQ(points[0].TOUCH_EVENT, kTouch_Contact);
  EXPECT_EQ(points[0].TOUCH_X, 21);
  EXPECT_EQ(points[0].TOUCH_Y, 11);

  sim::TouchUp(1);
  Read();
  EXPECT_EQ(count, 0);
}

// Five contacts fit, so id 5 is dropped for good: lifting id 2 leaves four contacts and doesn't
// bring it in. The others keep their order.
TEST_F(PanelTest, HoldsFiveContactsInOrder) {
  for (int id = 0; id < 6; id++)
    sim::TouchDown(id, 100 + id, 50);
  sim::TouchUp(2);
  sim::TouchMove(9, 0, 0); // never down: nothing
  Read();
  ASSERT_EQ(count, 4);
  const int ids[] = {0, 1, 3, 4};
  for (int i = 0; i < 4; i++)
    EXPECT_EQ(points[i].TOUCH_ID, ids[i]);
}

// Raw contacts skip the axis swap, so x and y come back as given. Id 15 and coordinate 4095 are
// the largest values their 4 and 12 bits can hold.
TEST_F(PanelTest, RawContactsKeepTheirBitsAndCountIsCappedAtFive) {
  const sim::RawTouch raw[] = {{kTouch_Contact, 15, 4095, 0},
                               {kTouch_Down, 0, 0, 4095},
                               {kTouch_Contact, 3, 0x123, 0x456},
                               {kTouch_Contact, 4, 1, 2},
                               {kTouch_Contact, 5, 3, 4}};
  sim::TouchSetRaw(raw, 9);
  ASSERT_EQ(Read(), kStatus_Success);
  ASSERT_EQ(count, 5);
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(points[i].TOUCH_ID, raw[i].id);
    EXPECT_EQ(points[i].TOUCH_X, raw[i].x);
    EXPECT_EQ(points[i].TOUCH_Y, raw[i].y);
  }
  EXPECT_EQ(points[0].TOUCH_EVENT, kTouch_Contact);
  EXPECT_EQ(points[1].TOUCH_EVENT, kTouch_Down);
}

TEST_F(PanelTest, RegistersReadAsSetUntilTheContactsChange) {
  // Gives the panel an ordinary contact first, which the register image must hide until the move
  // below.
  sim::TouchDown(1, 10, 20);
  // Count 0xF7: the driver keeps the low four bits and caps them at five.
  uint8_t registers[33] = {0x5A, 0, 0xF7};
  // Each contact takes six bytes after the three leading ones. For i = 2 the first four are F2,
  // 20, E2, 99 in hex: event 3 from the top two bits, X 0x220, id 14 from the high half of the
  // third byte, Y 0x299.
  for (int i = 0; i < 5; i++) {
    uint8_t* point = &registers[3 + 6 * i];
    point[0] = uint8_t(0xC0 | 0x30 | i); // event 3, stray bits, x high
    point[1] = uint8_t(0x10 * i);
    point[2] = uint8_t(0xE0 | (4 - i)); // id 14, y high
    point[3] = 0x99;
  }
  sim::TouchSetRegisters(registers, sizeof registers);
  ASSERT_EQ(Read(), kStatus_Success);
  ASSERT_EQ(count, 5);
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(points[i].TOUCH_EVENT, 3);
    EXPECT_EQ(points[i].TOUCH_ID, 14);
    EXPECT_EQ(points[i].TOUCH_X, (i << 8) | (0x10 * i));
    EXPECT_EQ(points[i].TOUCH_Y, ((4 - i) << 8) | 0x99);
  }
  EXPECT_EQ(soc::TouchPanelMode(), 0) << "the device mode stays the driver's";

  // Moving the contact ends the register image: the read shows that one contact again, with screen
  // y 40 as its X.
  sim::TouchMove(1, 30, 40);
  ASSERT_EQ(Read(), kStatus_Success);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(points[0].TOUCH_X, 40);
}

// Clamping and swapping combine: screen y 5000 becomes X 4095 and screen x -5 becomes Y 0.
TEST_F(PanelTest, ScreenPointsOutsidePanelRangeAreClamped) {
  sim::TouchDown(1, -5, 5000);
  Read();
  EXPECT_EQ(points[0].TOUCH_X, 4095);
  EXPECT_EQ(points[0].TOUCH_Y, 0);
}

// An error must also clear the count, or callers would see stale points. The contact itself
// outlives the failure and is reported again afterwards.
TEST_F(PanelTest, FailingControllerGivesErrorAndNoPoints) {
  sim::TouchDown(1, 10, 20);
  sim::TouchFail(true);
  EXPECT_NE(Read(), kStatus_Success);
  EXPECT_EQ(count, 0);
  sim::TouchFail(false);
  EXPECT_EQ(Read(), kStatus_Success);
  EXPECT_EQ(count, 1);
}

// Doesn't use the fixture, whose constructor would already have set up the bus; the first driver
// init has to fail without it.
TEST(PanelBusTest, TransfersNeedAnInitialisedMasterAndAnAnsweringDevice) {
  sim::PowerUp({});
  ft5406_rt_handle_t handle;
  EXPECT_NE(FT5406_RT_Init(&handle, LPI2C1), kStatus_Success);

  lpi2c_master_config_t config;
  LPI2C_MasterGetDefaultConfig(&config);
  LPI2C_MasterInit(LPI2C1, &config, 10000000);
  EXPECT_EQ(FT5406_RT_Init(&handle, LPI2C1), kStatus_Success);

  uint8_t byte = 0;
  lpi2c_master_transfer_t nobody = {};
  // No simulated device answers at this address, so the transfer must fail although the master is
  // ready.
  nobody.slaveAddress = 0x39;
  nobody.direction = kLPI2C_Read;
  nobody.data = &byte;
  nobody.dataSize = 1;
  EXPECT_NE(LPI2C_MasterTransferBlocking(LPI2C1, &nobody), kStatus_Success);
}

TEST(PanelBusTest, InitPutsControllerIntoNormalMode) {
  sim::PowerUp({});
  lpi2c_master_config_t config;
  LPI2C_MasterGetDefaultConfig(&config);
  LPI2C_MasterInit(LPI2C1, &config, 10000000);

  uint8_t mode = 0x40; // a test mode
  lpi2c_master_transfer_t write = {};
  write.slaveAddress = FT5406_RT_I2C_ADDRESS;
  write.direction = kLPI2C_Write;
  // The register address itself stays 0 from the empty initialiser, so the byte goes to register
  // 0, the device mode.
  write.subaddressSize = 1;
  write.data = &mode;
  write.dataSize = 1;
  ASSERT_EQ(LPI2C_MasterTransferBlocking(LPI2C1, &write), kStatus_Success);
  ASSERT_EQ(soc::TouchPanelMode(), 0x40);

  ft5406_rt_handle_t handle;
  // The driver's init has to replace the mode written above, bringing it from 0x40 back to 0.
  FT5406_RT_Init(&handle, LPI2C1);
  EXPECT_EQ(soc::TouchPanelMode(), 0);
}

} // namespace
