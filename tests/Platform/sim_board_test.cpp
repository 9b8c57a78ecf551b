/*
 * Checks the simulated board's debug console, with and without a receiver, and the processor stop,
 * which ends the process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board_sdk.h"
#include "console_capture.h"
#include "death_test.h"
#include "sim_soc.h"

namespace {

TEST(DebugUartTest, SendsEveryCharacterToConsole) {
  ConsoleCapture console;
  for (char c : std::string("ok\r\n\x01"))
    DbgConsole_Putchar(c);
  EXPECT_EQ(console.TakeRaw(), "ok\r\n\x01");
}

TEST(DebugUartTest, WithoutConsoleCharactersAreDropped) {
  sim::PowerUp({});
  EXPECT_EQ(DbgConsole_Putchar('x'), 'x');
}

TEST(StopProcessorDeathTest, ExitsWithStatus3AfterFlushingConsole) {
  // Full buffering holds the text back in the child's stderr, so matching it shows that it was
  // flushed on the way out.
  EXPECT_EXIT(
      {
        static char buffer[256];
        setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
        PowerUpWithConsoleOnStderr();
        for (char c : std::string("halted"))
          DbgConsole_Putchar(c);
        BOARD_StopProcessor();
      },
      ::testing::ExitedWithCode(3), "^halted$");
}

} // namespace
