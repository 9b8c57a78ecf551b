// The whole firmware, started through its own entry, under arbitrary touch
// input in virtual time: the controller's registers as they stand, contacts
// put down, moved and lifted on the panel, and stretches in which the
// controller acknowledges nothing. A halt ends the process (the fuzzer
// reports it), and so does an error report or a panic on the console.
//
// The input is a list of steps. A step's first byte holds the pause before
// it in bits 7..2 (5 ms each) and its kind in bits 1..0:
//   0  registers: the next 33 bytes are what registers 0..32 read
//   1  contact: a byte with the id in bits 7..4 and the action in bits 1..0
//      (0 down, 1 move, 2 and 3 up), then x and y of two bytes each, low
//      byte first, on the screen and beyond it
//   2  the controller stops answering
//   3  the controller answers again
// Bytes missing at the end read 0; steps after 3 s are left out.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "sim_probe.h"
#include "sim_soc.h"
#include "vqmain.h"

int VqFirmwareMain();

namespace {

const int RegisterBytes = 33;
const uint64_t PauseUnitMs = 5;
// The firmware's start and its first passes, before the first step.
const uint64_t StartMs = 100;
// After the last step: passes enough to read it. The run then goes on to
// the firmware's next idle wait, so that what the step started plays to its
// end.
const uint64_t TailMs = 100;
const size_t MaxSteps = 256;
// Steps later than this are left out. Board time costs host time only while
// the firmware draws, and the clock draws through its first seconds, which
// every run plays, and for most of every second after them: steps within
// the start come nearly for free, each second beyond it costs as much again.
const uint64_t LastStepMs = 3000;

struct Step {
  uint64_t atMs;
  uint8_t kind;
  uint8_t bytes[RegisterBytes];
};

std::vector<Step> Steps;
std::string Line;

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;

  bool AtEnd() const { return at >= size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
};

void Apply(void* aStep) {
  const Step& step = *static_cast<const Step*>(aStep);
  const uint8_t* b = step.bytes;
  switch (step.kind) {
  case 0:
    sim::TouchSetRegisters(b, RegisterBytes);
    break;
  case 1: {
    const int id = b[0] >> 4;
    const int x = b[1] | b[2] << 8;
    const int y = b[3] | b[4] << 8;
    const int action = b[0] & 3;
    if (action == 0)
      sim::TouchDown(id, x, y);
    else if (action == 1)
      sim::TouchMove(id, x, y);
    else
      sim::TouchUp(id);
    break;
  }
  default:
    sim::TouchFail(step.kind == 2);
    break;
  }
}

// Every line the firmware prints is checked as it ends.
void Console(char aChar, void*) {
  if (aChar != '\n') {
    if (aChar != '\r' && Line.size() < 256) Line += aChar;
    return;
  }
  Require(Line.find("VEQA ERROR") == std::string::npos);
  Require(Line.find("PANIC") == std::string::npos);
  Line.clear();
}

void ReadSteps(Reader& aInput) {
  Steps.clear();
  uint64_t atMs = StartMs;
  while (!aInput.AtEnd() && Steps.size() < MaxSteps) {
    const uint8_t head = aInput.Byte();
    Step step{};
    atMs += (head >> 2) * PauseUnitMs;
    if (atMs > LastStepMs) break;
    step.atMs = atMs;
    step.kind = head & 3;
    const int bytes = step.kind == 0 ? RegisterBytes : step.kind == 1 ? 5 : 0;
    for (int i = 0; i < bytes; i++)
      step.bytes[i] = aInput.Byte();
    Steps.push_back(step);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  Reader input{aData, aSize};
  ReadSteps(input);

  sim::Config config;
  config.durationMs = (Steps.empty() ? StartMs : Steps.back().atMs) + TailMs;
  config.rtcSeconds = 1709209496; // 2024-02-29 12:24:56
  config.endInBusyLoop = true;
  config.console = Console;
  Line.clear();
  sim::PowerUp(config);
  for (Step& step : Steps)
    sim::At(step.atMs, Apply, &step);

  // The firmware's loop does not end by itself: the run ends with its
  // duration, between two passes, and the firmware shuts down in order for
  // the next input.
  Require(sim::Run(VqFirmwareMain) == 0);
  VqDone();
  return 0;
}
