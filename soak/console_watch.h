// Reads the firmware's console line by line. Start-up prints its progress
// and the information table; after that a healthy firmware says nothing,
// so every later line is a fault, as is an error or failure during start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ConsoleWatch {
public:
  // One character as the UART sends it; true when it completed a faulty
  // line.
  bool Take(char aChar);

  bool Started() const { return rules == 2; }
  uint64_t Faults() const { return faults; }
  // The first few faulty lines, as printed.
  const std::vector<std::string>& FirstFaults() const { return first; }
  bool Halted() const { return halted; }

private:
  bool Judge(const std::string& aLine);

  std::string line;
  int rules = 0; // the information table's dashed lines seen
  uint64_t faults = 0;
  std::vector<std::string> first;
  bool halted = false;
};
