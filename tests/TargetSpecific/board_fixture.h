// A freshly powered board in virtual time with its clock started.
#pragma once

#include <gtest/gtest.h>

#include "board_sdk.h"
#include "console_capture.h"
#include "vq_bsp_clock.h"

class BoardTest : public ::testing::Test {
protected:
  explicit BoardTest(sim::Config aConfig = {}) : console(aConfig) {
    VqBspClockInit();
  }

  // The processor waits; the system tick runs meanwhile.
  static void AdvanceMs(uint32_t aMs) { BOARD_BusyLoop(23600 * aMs); }

  ConsoleCapture console;
};
