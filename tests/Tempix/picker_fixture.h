// A picker in a view tree on the simulated board, slid by touch scripts
// played on the simulated panel; reads what a column shows in its middle
// row and how it is coloured.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "CoreVerticalList.h"
#include "ViewsText.h"
#include "touch_script.h"
#include "view_tree_fixture.h"

// The text view in the middle row of a column, or null.
inline ViewsText CentreView(CoreVerticalList aList) {
  XInt32 item =
      CoreVerticalList__GetItemAtPosition(aList, VqGetRectCenter(aList->Bounds));
  return VqCastObjectTo(CoreVerticalList__GetViewForItem(aList, item),
                        ViewsText);
}

inline std::string Text(XString aString) {
  std::string text;
  for (const XChar* c = aString; c && *c; c++)
    text += char(*c);
  return text;
}

// What the column shows in its middle row.
inline std::string CentreText(CoreVerticalList aList) {
  ViewsText view = CentreView(aList);
  return view ? Text(view->String) : "(none)";
}

// The alpha of every text view of a column but the middle one, and of the
// middle one.
struct Highlight {
  std::set<int> others;
  int centre;
};

inline Highlight Highlighted(CoreVerticalList aList) {
  ViewsText centre = CentreView(aList);
  Highlight h{{}, centre ? centre->ColorTL.Alpha : -1};
  for (CoreView view = aList->first; view; view = view->next)
    if (ViewsText text = VqCastObjectTo(view, ViewsText))
      if (text != centre) h.others.insert(text->ColorTL.Alpha);
  return h;
}

// Counts the signals a slot receives, with their last sender.
struct SignalCount {
  int count = 0;
  XObject sender = nullptr;
};

inline SignalCount& Counted() {
  static SignalCount counted;
  return counted;
}

inline void CountSignal(XObject, XObject aSender) {
  Counted().count++;
  Counted().sender = aSender;
}

class PickerTest : public testing::Test {
protected:
  void SetUp() override { Counted() = {}; }

  // Plays aScript, its times counted from now, then runs on until aTailMs
  // after its last line (long enough by default for a column to snap) and
  // until the tree is settled.
  void Play(const std::string& aScript, uint64_t aTailMs = 1500) {
    touches.Play(aScript, aTailMs);
    tree.Settle();
  }

  ViewTree tree;
  TouchScript touches{tree, "slide"};
};

// A slow drag of contact aId by aDy pixels at aX, starting at aY and at
// aStartS seconds, in ten steps over 0.2 s, held still for 0.3 s before the
// contact lifts (so the column snaps to the nearest item, without momentum).
inline std::string SlowDrag(int aId, int aX, int aY, int aDy,
                            double aStartS = 0) {
  std::string script;
  char line[64];
  snprintf(line, sizeof line, "%.3f down %d %d %d\n", aStartS, aId, aX, aY);
  script += line;
  for (int step = 1; step <= 10; step++) {
    snprintf(line, sizeof line, "%.3f move %d %d %d\n", aStartS + step * 0.02,
             aId, aX, aY + aDy * step / 10);
    script += line;
  }
  snprintf(line, sizeof line, "%.3f up %d\n", aStartS + 0.5, aId);
  script += line;
  return script;
}
