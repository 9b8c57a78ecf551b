/*
 * Turns script text into a list of timed events, or into one message for the first bad line.
 * LoadScript limits what is read from disk, and ParseScript then walks the lines. Each line is
 * first decoded by itself and then checked against the events before it, with a table of touching
 * contacts carried from line to line. An error discards the events collected so far, so a caller
 * gets a whole script or none.
 */
#include "script.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "options.h"
#include "shown.h"
#include "sim_soc.h"

// Also sizes the table of touching contacts, so an id that passed ParseLine is a valid index
// there.
static const int MaxContactId = 15;
// Larger than any hand-written or generated script; /dev/zero and the like
// are refused instead of read until memory runs out.
static const size_t MaxScriptBytes = 1 << 20;

// Returns an empty text on success. After an error aEvent may be half filled, and the caller must
// drop it.
static std::string ParseLine(const std::string& aLine, ScriptEvent& aEvent) {
  std::istringstream in(aLine);
  std::string time, command;
  in >> time >> command;

  const auto atMs = ParseSeconds(time);
  if (!atMs)
    return "expected a time in seconds, got " + Quoted(time);
  aEvent.atMs = *atMs;

  // Reads the next word as text before converting it, so a missing value and a bad one get
  // different messages. With a panel 480 wide, "down 0 480 10" yields: bad x "480" (0..479: the
  // panel is 480 x 272).
  auto readInt = [&](const char* aWhat, int aMax, const char* aWhy,
                     int& aValue) -> std::string {
    std::string word;
    if (!(in >> word))
      return std::string("missing ") + aWhat;
    const auto value = ParseWholeNumber(word, 0, aMax);
    if (!value)
      return std::string("bad ") + aWhat + " " + Quoted(word) + " (0.." +
             std::to_string(aMax) + aWhy + ")";
    aValue = *value;
    return "";
  };

  std::string error;
  if (command == "down" || command == "move") {
    aEvent.kind = command == "down" ? ScriptEvent::Down : ScriptEvent::Move;
    // The && chain stops at the first bad value, so its message is not overwritten by a later one.
    if ((error = readInt("contact id", MaxContactId, "", aEvent.id)).empty() &&
        (error = readInt("x", sim::LcdWidth - 1, ": the panel is 480 x 272",
                         aEvent.x))
            .empty())
      error = readInt("y", sim::LcdHeight - 1, ": the panel is 480 x 272",
                      aEvent.y);
  } else if (command == "up") {
    aEvent.kind = ScriptEvent::Up;
    error = readInt("contact id", MaxContactId, "", aEvent.id);
  } else if (command == "button") {
    std::string action;
    in >> action;
    if (action == "press")
      aEvent.kind = ScriptEvent::ButtonPress;
    else if (action == "release")
      aEvent.kind = ScriptEvent::ButtonRelease;
    else
      error = "expected \"press\" or \"release\" after \"button\"";
  } else if (command == "nak") {
    aEvent.kind = ScriptEvent::Nak;
    std::string word;
    if (!(in >> word))
      error = "missing seconds after \"nak\"";
    else if (const auto forMs = ParseSeconds(word); !forMs || *forMs == 0)
      error = "bad seconds after \"nak\" " + Quoted(word) +
              " (a positive number of seconds)";
    else
      aEvent.forMs = *forMs;
  } else if (command == "screenshot") {
    aEvent.kind = ScriptEvent::Screenshot;
    // The name is a single word: a space ends it, and what follows is reported below as
    // unexpected.
    if (!(in >> aEvent.file))
      error = "missing file name after \"screenshot\"";
  } else if (command.empty()) {
    error = "missing command after the time";
  } else {
    error = "unknown command " + Quoted(command);
  }

  std::string rest;
  // Looks for leftovers only when the line was good so far, which keeps the first error.
  if (error.empty() && in >> rest)
    error = "unexpected " + Quoted(rest) + " at the end of the line";
  return error;
}

// What the line does not fit with the lines before it: times go forward,
// and a contact moves or lifts only while it is down.
static std::string CheckSequence(const ScriptEvent& aEvent,
                                 const ScriptEvent* aPrevious,
                                 bool (&aDown)[MaxContactId + 1]) {
  // Equal times pass, so several events may share a moment; they keep their order in the list. The
  // first event has no predecessor to compare with.
  if (aPrevious && aEvent.atMs < aPrevious->atMs)
    return "time " + SecondsText(aEvent.atMs) + " s comes before line " +
           std::to_string(aPrevious->line) + "'s " +
           SecondsText(aPrevious->atMs) + " s: times must not go back";
  // Only the Move and Up cases use this word.
  const char* name = aEvent.kind == ScriptEvent::Up ? "up" : "move";
  switch (aEvent.kind) {
  case ScriptEvent::Down:
    aDown[aEvent.id] = true;
    break;
  case ScriptEvent::Move:
  case ScriptEvent::Up:
    if (!aDown[aEvent.id])
      return std::string(name) + " of contact " + std::to_string(aEvent.id) +
             ", which is not down";
    // A move keeps the contact down and an up clears it. After "down 1" and "up 1", a "move 1" is
    // therefore refused until the next "down 1".
    aDown[aEvent.id] = aEvent.kind == ScriptEvent::Move;
    break;
  default:
    break;
  }
  return "";
}

ParsedScript ParseScript(const std::string& aText, const std::string& aName,
                         const std::vector<int>& aAlreadyDown) {
  ParsedScript script;
  std::istringstream in(aText);
  std::string line;
  bool down[MaxContactId + 1] = {};
  // Ids outside 0 to 15 are skipped, as they would index past the table.
  for (int id : aAlreadyDown)
    if (id >= 0 && id <= MaxContactId) down[id] = true;

  for (int number = 1; std::getline(in, line); number++) {
    // Without a '#' find returns npos and substr keeps the whole line. A '#' inside a file name
    // starts a comment too.
    line = line.substr(0, line.find('#'));
    // Blank and comment-only lines are skipped but still counted, so messages give the line an
    // editor shows. The '\r' covers files with CR LF line ends.
    if (line.find_first_not_of(" \t\r") == std::string::npos)
      continue;

    // The braces zero the time and the kind, which have no default of their own.
    ScriptEvent event{};
    event.line = number;
    std::string error = ParseLine(line, event);
    if (error.empty())
      error = CheckSequence(
          event, script.events.empty() ? nullptr : &script.events.back(), down);
    if (!error.empty()) {
      script.error = Shown(aName) + ":" + std::to_string(number) + ": " + error;
      script.events.clear();
      return script;
    }
    // Stored only after both checks, so the last element is the right predecessor for the next
    // line.
    script.events.push_back(event);
  }
  return script;
}

ParsedScript LoadScript(const std::string& aFile) {
  ParsedScript script;
  struct stat info;
  // Asked before opening, because some systems let a folder be opened as a file and fail only on
  // reading, which would look like an empty script.
  if (stat(aFile.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    script.error = Shown(aFile) + ": is a folder, not a script";
    return script;
  }
  std::ifstream file(aFile, std::ios::binary);
  if (!file) {
    script.error = Shown(aFile) + ": cannot open the script";
    return script;
  }
  // One byte more than the limit: a file of exactly 1048576 bytes passes, and reading 1048577
  // proves a larger one without reading the rest.
  std::string text(MaxScriptBytes + 1, '\0');
  file.read(text.data(), std::streamsize(text.size()));
  // A shorter file sets the stream's fail bit, which is expected here; gcount tells how much
  // arrived.
  text.resize(size_t(file.gcount()));
  if (text.size() > MaxScriptBytes) {
    script.error = Shown(aFile) + ": larger than 1 MiB; a script holds at "
                                  "most 1 MiB";
    return script;
  }
  return ParseScript(text, aFile);
}
