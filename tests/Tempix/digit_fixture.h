// Morphing digits in a real view tree on the simulated board, driven by the
// main loop in virtual time: a dark background and digits added at given
// bounds, time run on past a morph, the outline's points and the engine
// path read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "CoreRoot.h"
#include "TempixDigit.h"
#include "ViewsRectangle.h"
#include "vqcolor.h"
#include "vqgfxpath.h"
#include "vqrect.h"
#include "view_tree_fixture.h"

// Points compared and printed by the checks.
inline bool operator==(XPoint a, XPoint b) { return a.X == b.X && a.Y == b.Y; }

inline std::ostream& operator<<(std::ostream& aOut, XPoint aPoint) {
  return aOut << "(" << aPoint.X << ", " << aPoint.Y << ")";
}

namespace digit_test {

inline XRect Rect(int aX1, int aY1, int aX2, int aY2) {
  return XRect{{aX1, aY1}, {aX2, aY2}};
}

// The 13 points of an outline, comparable and printable.
typedef std::vector<XPoint> Points;

inline Points PointsOf(const XPoint* aPoints) {
  return Points(aPoints, aPoints + TempixDigitNoOfPoints);
}

inline Points Current(TempixDigit aDigit) { return PointsOf(aDigit->Points); }

inline Points Shape(TempixDigit aDigit, int aDigitNo) {
  return PointsOf(TempixDigit_Shape(aDigit, aDigitNo));
}

inline XPath* EnginePath(TempixDigit aDigit) {
  return reinterpret_cast<XPath*>(aDigit->Path.path);
}

// A morph lasts 700 ms; its first frame comes with the pass that changed
// the value and the last one with the first effect tick after its end.
constexpr int PastMorphMs = 800;

class DigitTree : public testing::Test {
protected:
  DigitTree() {
    tree.Change([&] {
      ViewsRectangle back = VqNewObject(ViewsRectangle, 0);
      CoreRectView__OnSetBounds(back, Rect(0, 0, 480, 272));
      ViewsRectangle__OnSetColor(back, XColor{32, 32, 32, 255});
      CoreGroup__Add(tree.Root(), back, 0);
    });
    tree.Settle();
  }

  // A grey screen. A digit at aBounds without helpers, at rest after its first morph.
  TempixDigit AddDigit(XRect aBounds, bool aHelpers = false) {
    TempixDigit digit = nullptr;
    tree.Change([&] {
      digit = VqNewObject(TempixDigit, 0);
      CoreRectView__OnSetBounds(digit, aBounds);
      TempixDigit__OnSetHelpers(digit, aHelpers);
      CoreGroup__Add(tree.Root(), digit, 0);
    });
    RunPastMorph();
    return digit;
  }

  void SetValue(TempixDigit aDigit, XInt32 aValue) {
    tree.Change([&] { TempixDigit__OnSetValue(aDigit, aValue); });
  }

  void RunFor(int aMs) { tree.RunUntilMs(tree.NowMs() + aMs); }

  void RunPastMorph() {
    RunFor(PastMorphMs);
    tree.Settle();
  }

  static bool Morphing(TempixDigit aDigit) {
    return aDigit->FloatEffect.Enabled;
  }

  ViewTree tree;
};

} // namespace digit_test
