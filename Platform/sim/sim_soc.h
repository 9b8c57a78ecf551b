// Control of the simulated SoC from the simulator front end and from tests.
//
// The firmware runs on the caller's thread. Interrupts are delivered at the
// points where the firmware calls into the SoC; in virtual time the clock
// only moves while the processor waits.
#pragma once

#include <stdint.h>

namespace sim {

enum class TimeMode { Virtual, Real };

struct Config {
  TimeMode time = TimeMode::Virtual;
  // Run length in milliseconds of SoC time; 0 runs until the firmware halts.
  uint64_t durationMs = 0;
  // The end of the run waits for the firmware's next busy-wait loop (the
  // idle wait between main-loop passes), so that the firmware can then be
  // shut down in order. A new power-up starts it again either way.
  bool endInBusyLoop = false;
  // RTC seconds since 1970 at power-up.
  uint32_t rtcSeconds = 0;
  // Receives every character the debug UART sends.
  void (*console)(char aChar, void* aContext) = nullptr;
  void* consoleContext = nullptr;
};

// Powers the SoC up: SDRAM mapped, clock at 0, peripherals at reset.
void PowerUp(const Config& aConfig);

// Runs the firmware entry until it returns or the duration is over; returns
// the entry's result, or 0 when the duration ended the run. When the
// firmware stops the processor for ever, the process exits with status 3.
int Run(int (*aEntry)());

// SoC time since power-up.
uint64_t NowNs();

// Ends the run at the firmware's next call point, as if its duration were
// over (the actions of sim::At may call it).
void RequestStop();

// Calls `aAction` once SoC time reaches `aAtMs` (interrupt-like: at the next
// call point of the firmware at or after that time).
void At(uint64_t aAtMs, void (*aAction)(void* aContext), void* aContext);

// The touch panel as the user sees it: screen coordinates, contact ids as
// the controller reports them.
void TouchDown(int aId, int aX, int aY);
void TouchMove(int aId, int aX, int aY);
void TouchUp(int aId);
// Makes the next panel reads fail (bus error) while set.
void TouchFail(bool aFail);

void ButtonSet(bool aPressed);
bool LedOn();

// The panel: what the LCD controller scans out.
constexpr int LcdWidth = 480;
constexpr int LcdHeight = 272;
// The buffer address being scanned out; 0 while the controller is stopped.
uint32_t LcdScanOutAddress();
// Copies that buffer's LcdWidth x LcdHeight RGB565 pixels, rows packed.
// Returns false and fills black while nothing is scanned out or the buffer
// does not lie in the SDRAM.
bool LcdFrame(uint16_t* aPixels);
// Frame ends since power-up (60 a second while the controller runs).
uint64_t LcdFrameCount();

} // namespace sim
