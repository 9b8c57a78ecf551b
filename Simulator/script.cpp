#include "script.h"

#include <fstream>
#include <sstream>

#include "options.h"

// The panel is 480 x 272; contacts a little outside it are still something
// the controller can report, so only negative and absurd values are refused.
static const int MaxCoordinate = 4095;
static const int MaxContactId = 15;

static std::string ParseLine(const std::string& aLine, ScriptEvent& aEvent) {
  std::istringstream in(aLine);
  std::string time, command;
  in >> time >> command;

  const auto atMs = ParseSeconds(time);
  if (!atMs)
    return "expected a time in seconds, got \"" + time + "\"";
  aEvent.atMs = *atMs;

  auto readInt = [&](const char* aWhat, int aMax, int& aValue) -> std::string {
    std::string word;
    if (!(in >> word))
      return std::string("missing ") + aWhat;
    size_t used = 0;
    try {
      aValue = std::stoi(word, &used);
    } catch (...) {
      used = 0;
    }
    if (used != word.size() || aValue < 0 || aValue > aMax)
      return std::string("bad ") + aWhat + " \"" + word + "\" (0.." +
             std::to_string(aMax) + ")";
    return "";
  };

  std::string error;
  if (command == "down" || command == "move") {
    aEvent.kind = command == "down" ? ScriptEvent::Down : ScriptEvent::Move;
    if ((error = readInt("contact id", MaxContactId, aEvent.id)).empty() &&
        (error = readInt("x", MaxCoordinate, aEvent.x)).empty())
      error = readInt("y", MaxCoordinate, aEvent.y);
  } else if (command == "up") {
    aEvent.kind = ScriptEvent::Up;
    error = readInt("contact id", MaxContactId, aEvent.id);
  } else if (command == "button") {
    std::string action;
    in >> action;
    if (action == "press")
      aEvent.kind = ScriptEvent::ButtonPress;
    else if (action == "release")
      aEvent.kind = ScriptEvent::ButtonRelease;
    else
      error = "expected \"press\" or \"release\" after \"button\"";
  } else if (command == "screenshot") {
    aEvent.kind = ScriptEvent::Screenshot;
    if (!(in >> aEvent.file))
      error = "missing file name after \"screenshot\"";
  } else if (command.empty()) {
    error = "missing command after the time";
  } else {
    error = "unknown command \"" + command + "\"";
  }

  std::string rest;
  if (error.empty() && in >> rest)
    error = "unexpected \"" + rest + "\" at the end of the line";
  return error;
}

ParsedScript ParseScript(const std::string& aText, const std::string& aName) {
  ParsedScript script;
  std::istringstream in(aText);
  std::string line;

  for (int number = 1; std::getline(in, line); number++) {
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") == std::string::npos)
      continue;

    ScriptEvent event{};
    const std::string error = ParseLine(line, event);
    if (!error.empty()) {
      script.error = aName + ":" + std::to_string(number) + ": " + error;
      script.events.clear();
      return script;
    }
    script.events.push_back(event);
  }
  return script;
}

ParsedScript LoadScript(const std::string& aFile) {
  std::ifstream file(aFile);
  if (!file) {
    ParsedScript script;
    script.error = aFile + ": cannot open the script";
    return script;
  }
  std::stringstream text;
  text << file.rdbuf();
  return ParseScript(text.str(), aFile);
}
