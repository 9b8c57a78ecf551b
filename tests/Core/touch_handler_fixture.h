// Touch handlers in a real view tree, driven through the simulated touch
// panel in virtual time: a test adds its handlers, plays timed panel
// events and reads the slots the handlers signalled, in order, from one
// log.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CoreGroup.h"
#include "touch_script.h"
#include "view_tree_fixture.h"
#include "vqslot.h"

inline XRect Rect(int aX1, int aY1, int aX2, int aY2) {
  return XRect{{aX1, aY1}, {aX2, aY2}};
}

// Lines written by the tests' slots, oldest first.
inline std::vector<std::string>& SignalLog() {
  static std::vector<std::string> log;
  return log;
}

// The names the log gives the handlers.
inline std::map<XObject, std::string>& HandlerNames() {
  static std::map<XObject, std::string> names;
  return names;
}

inline std::string NameOf(XObject aHandler) {
  auto name = HandlerNames().find(aHandler);
  return name == HandlerNames().end() ? "?" : name->second;
}

class TouchHandlerTest : public testing::Test {
protected:
  void SetUp() override {
    SignalLog().clear();
    HandlerNames().clear();
  }

  // Adds aView to the root, or to aGroup, under a name for the log, and
  // keeps it alive.
  template <typename View>
  View Add(const std::string& aName, View aView, CoreGroup aGroup = nullptr) {
    tree.Keep(aView);
    HandlerNames()[aView] = aName;
    tree.Change(
        [&] { CoreGroup__Add(aGroup ? aGroup : tree.Root(), aView, 0); });
    return aView;
  }

  // Plays aScript from now; see TouchScript.
  void Play(const std::string& aScript, uint64_t aTailMs = 20) {
    touches.Play(aScript, aTailMs);
  }

  // The log as one text, a line per entry.
  static std::string Log() {
    std::string text;
    for (const std::string& line : SignalLog()) text += line + "\n";
    return text;
  }

  ViewTree tree;
  TouchScript touches{tree};
};
