// Timed touch and button input and screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptEvent {
  enum Kind { Down, Move, Up, ButtonPress, ButtonRelease, Screenshot };
  uint64_t atMs;
  Kind kind;
  int id = 0;
  int x = 0;
  int y = 0;
  std::string file; // of a screenshot
};

struct ParsedScript {
  std::vector<ScriptEvent> events;
  // "FILE:LINE: message" for the first bad line, empty when all is well.
  std::string error;
};

ParsedScript ParseScript(const std::string& aText, const std::string& aName);
ParsedScript LoadScript(const std::string& aFile);
