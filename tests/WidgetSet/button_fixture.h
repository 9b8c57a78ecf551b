// Buttons in a real tree on the simulated board: touched through the panel
// in virtual time, keyed through the tree's dispatch, and their posted
// slots logged with the time they were delivered.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreEvent.h"
#include "ResourcesFont.h"
#include "TestFontsRes.h"
#include "touch_script.h"
#include "view_tree_fixture.h"
#include "vqresource.h"
#include "vqslot.h"

namespace button_test {

struct Entry {
  std::string what;
  uint64_t atMs; // since the fixture's press
  bool operator==(const Entry&) const = default;
};

inline std::ostream& operator<<(std::ostream& aOut, const Entry& aEntry) {
  return aOut << aEntry.what << "@" << aEntry.atMs;
}

struct Log {
  std::vector<Entry> entries;
  uint64_t originMs = 0;
  ViewTree* tree = nullptr;
  std::vector<std::string> What() const {
    std::vector<std::string> names;
    for (const Entry& e : entries)
      names.push_back(e.what);
    return names;
  }
};

inline Log& TheLog() {
  static Log log;
  return log;
}

template <const char* Name>
void Record(XObject, XObject) {
  Log& log = TheLog();
  log.entries.push_back({Name, log.tree->NowMs() - log.originMs});
}

inline constexpr char Press[] = "Press";
inline constexpr char Release[] = "Release";
inline constexpr char Enter[] = "Enter";
inline constexpr char Leave[] = "Leave";
inline constexpr char Activate[] = "Activate";

// Connects the slots every button has, and the one a click posts.
template <typename Button>
void Connect(Button aButton, XSlot& aClick) {
  aButton->OnPress = VqNewSlot(aButton, Record<Press>);
  aButton->OnRelease = VqNewSlot(aButton, Record<Release>);
  aButton->OnEnter = VqNewSlot(aButton, Record<Enter>);
  aButton->OnLeave = VqNewSlot(aButton, Record<Leave>);
  aClick = VqNewSlot(aButton, Record<Activate>);
}

inline ResourcesFont TestFont() {
  return VqLoadResourceOf(&TestFontsSans, ResourcesFont);
}

inline XRect Rect(int aX1, int aY1, int aX2, int aY2) {
  return XRect{{aX1, aY1}, {aX2, aY2}};
}

class ButtonTest : public testing::Test {
protected:
  void SetUp() override {
    TheLog() = Log{};
    TheLog().tree = &tree;
  }

  template <typename View>
  View Add(View aView, XRect aBounds) {
    tree.Keep(aView);
    tree.Change([&] {
      CoreRectView__OnSetBounds(aView, aBounds);
      CoreGroup__Add(tree.Root(), aView, 0);
    });
    tree.Settle();
    return aView;
  }

  // Log times count from now.
  void StartClock() {
    TheLog().entries.clear();
    TheLog().originMs = tree.NowMs();
  }

  void Key(CoreGroup aButton, XBool aDown) {
    tree.Change([&] {
      CoreKeyEvent key = VqNewObject(CoreKeyEvent, 0);
      CoreKeyEvent__Initialize(key, CoreKeyCodeEnter, 0, aDown);
      CoreGroup__DispatchEvent(aButton, key);
    });
  }

  ViewTree tree;
  TouchScript touches{tree};
};

} // namespace button_test
