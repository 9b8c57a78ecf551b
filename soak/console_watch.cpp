/*
 * Gathers characters into lines and judges each finished line: until the second dashed rule only
 * error words count, afterwards anything non-empty does.
 */
#include "console_watch.h"

static const size_t KeptFaults = 5;

static bool Contains(const std::string& aLine, const char* aText) {
  return aLine.find(aText) != std::string::npos;
}

bool ConsoleWatch::Judge(const std::string& aLine) {
  if (aLine.empty())
    return false;
  if (Contains(aLine, "PANIC: System halted"))
    halted = true;
  if (!Started()) {
    // Exactly 45 dashes and nothing else; the second such rule ends start-up and is itself no
    // fault.
    if (aLine == std::string(45, '-')) {
      rules++;
      return false;
    }
    return Contains(aLine, "ERROR") || Contains(aLine, "[failed]") ||
           Contains(aLine, "PANIC") || Contains(aLine, "error");
  }
  return true;
}

bool ConsoleWatch::Take(char aChar) {
  if (aChar == '\r')
    return false;
  if (aChar != '\n') {
    line += aChar;
    return false;
  }
  const bool fault = Judge(line);
  if (fault) {
    faults++;
    if (first.size() < KeptFaults)
      first.push_back(line);
  }
  line.clear();
  return fault;
}
