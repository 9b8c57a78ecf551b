// Collects what the firmware sends to the debug UART of a freshly powered-up
// simulated SoC.
#pragma once

#include <string>

#include "sim_soc.h"

class ConsoleCapture {
public:
  explicit ConsoleCapture(sim::Config aConfig = {});

  // Everything sent since the last call, exactly as the UART sent it.
  std::string TakeRaw();
  // The same with the carriage returns of line ends removed.
  std::string Take();

private:
  static void Receive(char aChar, void* aContext);
  std::string received;
};
