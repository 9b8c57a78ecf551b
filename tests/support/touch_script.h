// Timed touches of the simulated panel for a view tree: a script in the
// simulator's format is read as the simulator reads it, each line is put
// on the SoC's schedule at its time counted from now, and the tree's main
// loop runs until a little after the last line. A script may go on with
// the contacts an earlier one left down. Tests that use it link the
// simulator's script reader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "script.h"
#include "sim_soc.h"
#include "view_tree_fixture.h"

class TouchScript {
public:
  // aName names the script in the reader's error messages.
  explicit TouchScript(ViewTree& aTree, std::string aName = "touch")
      : tree(aTree), name(std::move(aName)) {}

  TouchScript(const TouchScript&) = delete;
  TouchScript& operator=(const TouchScript&) = delete;

  // Plays aScript and runs the main loop until aTailMs after its last line.
  void Play(const std::string& aScript, uint64_t aTailMs = 20) {
    ParsedScript script = ParseScript(aScript, name, {down.begin(), down.end()});
    ASSERT_EQ(script.error, "");
    // The schedule keeps pointers to the events until they are applied.
    played.push_back(std::move(script.events));
    const uint64_t start = tree.NowMs();
    uint64_t end = start;
    for (ScriptEvent& event : played.back()) {
      sim::At(start + event.atMs, Apply, &event);
      end = start + event.atMs;
      if (event.kind == ScriptEvent::Down) down.insert(event.id);
      if (event.kind == ScriptEvent::Up) down.erase(event.id);
    }
    tree.RunUntilMs(end + aTailMs);
  }

private:
  static void Apply(void* aEvent) {
    const ScriptEvent& event = *static_cast<const ScriptEvent*>(aEvent);
    if (event.kind == ScriptEvent::Down)
      sim::TouchDown(event.id, event.x, event.y);
    else if (event.kind == ScriptEvent::Move)
      sim::TouchMove(event.id, event.x, event.y);
    else if (event.kind == ScriptEvent::Up)
      sim::TouchUp(event.id);
  }

  ViewTree& tree;
  std::string name;
  std::vector<std::vector<ScriptEvent>> played;
  std::set<int> down; // contacts the scripts left touching
};
