// The vector table at address 0: initial stack pointer, the core's
// exceptions and the SoC's interrupts by number.
#pragma once

#include "mps2_board.h"

namespace mps2 {

typedef void (*Handler)();

struct VectorTable {
  void* initialStack;
  Handler exceptions[15]; // reset .. system tick
  Handler interrupts[InterruptVectors];
};

} // namespace mps2

extern "C" const mps2::VectorTable Mps2_VectorTable;
