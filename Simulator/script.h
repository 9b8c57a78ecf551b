// Timed touch and button input and screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptEvent {
  enum Kind { Down, Move, Up, ButtonPress, ButtonRelease, Screenshot, Nak };
  uint64_t atMs;
  Kind kind;
  int id = 0;
  int x = 0;
  int y = 0;
  uint64_t forMs = 0; // of a nak: how long the controller stays silent
  std::string file; // of a screenshot
  int line = 0;      // in the script
};

struct ParsedScript {
  std::vector<ScriptEvent> events;
  // "FILE:LINE: message" for the first bad line, empty when all is well.
  std::string error;
};

// Coordinates lie on the 480 x 272 panel, times do not go back, and a
// contact moves or lifts only while it is down. A script that goes on from
// an earlier one names the contacts still touching in aAlreadyDown.
ParsedScript ParseScript(const std::string& aText, const std::string& aName,
                         const std::vector<int>& aAlreadyDown = {});
// A file of at most 1 MiB.
ParsedScript LoadScript(const std::string& aFile);
