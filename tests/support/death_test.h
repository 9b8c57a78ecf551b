// For death tests: the child's console goes to its stderr, where the death
// test matches it, and patterns that match a report as it was printed.
#pragma once

#include <cstdio>
#include <string>

#include "sim_soc.h"

inline void ConsoleToStderr(char aChar, void*) {
  std::fputc(aChar, stderr);
}

// A fresh SoC whose console goes to stderr.
inline void PowerUpWithConsoleOnStderr() {
  sim::Config config;
  config.console = ConsoleToStderr;
  sim::PowerUp(config);
}

// A pattern that matches the text literally.
inline std::string Literally(const std::string& aText) {
  std::string pattern;
  for (char c : aText) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
      pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// What a halting report leaves on the console: the error line (given
// without its line end), the documentation line and the panic message.
inline std::string HaltPattern(const std::string& aErrorLine) {
  return Literally(aErrorLine) + "\r\n.*PANIC: System halted\r\n";
}
