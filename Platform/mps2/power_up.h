// The machine's state at power-up: the run's options from the host and the
// peripheral models at reset.
#pragma once

namespace mps2 {

// Reads the command line; a bad one ends the run with status 2.
void PowerUp();

} // namespace mps2
