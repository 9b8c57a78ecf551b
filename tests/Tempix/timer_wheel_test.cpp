// The timer wheel in a tree on the simulated board, turned by a finger on
// the simulated touch panel: how far a turn moves the value, the
// overshoot at the range ends, the quarter arcs that draw the value, the
// play and pause sign and the colours of each look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "TempixTimerWheel.h"
#include "touch_script.h"
#include "view_tree_fixture.h"
#include "vqgfxpath.h"
#include "vqrect.h"
#include "vqslot.h"

static bool operator==(XColor a, XColor b) {
  return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue &&
         a.Alpha == b.Alpha;
}

static std::ostream& operator<<(std::ostream& aOut, XColor aColor) {
  return aOut << "(" << int(aColor.Red) << ", " << int(aColor.Green) << ", "
              << int(aColor.Blue) << ", " << int(aColor.Alpha) << ")";
}

namespace {

// The wheel as the timer screen places it: its centre on the panel.
constexpr int CentreX = 240;
constexpr int CentreY = 136;

// A finger at aDegrees around the centre, counter-clockwise from the right
// as the rotate handler counts; whole angles of the axes land exactly.
std::string At(int aDegrees, int aRadius = 100) {
  const double rad = aDegrees * 3.14159265358979 / 180.0;
  std::ostringstream text;
  text << std::lround(CentreX + aRadius * std::cos(rad)) << " "
       << std::lround(CentreY - aRadius * std::sin(rad));
  return text.str();
}

// A script time: seconds with three decimals.
std::string Seconds(int aMs) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%03d", aMs / 1000, aMs % 1000);
  return text;
}

class TimerWheel : public testing::Test {
protected:
  void SetUp() override {
    wheel = tree.Keep(VqNewObject(TempixTimerWheel, 0));
    // A group before it takes the focus, as the screen's digits do, so
    // that the wheel is not Selected.
    CoreGroup first = tree.Keep(VqNewObject(CoreGroup, 0));
    tree.Change([&] {
      CoreGroup__Add(tree.Root(), first, 0);
      CoreRectView__OnSetBounds(wheel, {{112, 8}, {368, 264}});
      TempixTimerWheel__OnSetMaxValue(wheel, 600);
      TempixTimerWheel__OnSetOutletFactor(wheel, 100);
      TempixTimerWheel__OnSetCurrentValue(wheel, 0);
      CoreGroup__Add(tree.Root(), wheel, 0);
    });
    tree.Settle();
  }

  void Play(const std::string& aScript, uint64_t aTailMs = 20) {
    touch.Play(aScript, aTailMs);
  }

  // How a turn begins and ends: pressed and lifted, pressed and left
  // down, or going on from a finger left down and lifted.
  enum Finger { PressAndLift, PressAndHold, GoOnAndLift };

  // A finger at aFrom degrees, moved in steps of aStep degrees or less
  // through each angle of aTurns in turn.
  std::string Turn(int aFrom, const std::vector<int>& aTurns,
                   Finger aFinger = PressAndLift, int aStep = 10) {
    std::ostringstream text;
    int ms = 0;
    if (aFinger != GoOnAndLift) text << "0.000 down 0 " << At(aFrom) << "\n";
    int angle = aFrom;
    for (int to : aTurns) {
      while (angle != to) {
        angle += std::clamp(to - angle, -aStep, aStep);
        ms += 20;
        text << Seconds(ms) << " move 0 " << At(angle) << "\n";
      }
    }
    ms += 20;
    if (aFinger != PressAndHold) text << Seconds(ms) << " up 0\n";
    return text.str();
  }

  void PressButton(bool aLift = true) {
    Play(std::string("0.000 down 0 240 136\n") + (aLift ? "0.100 up 0\n" : ""),
         aLift ? 20 : 100);
  }

  void Set(XInt32 aValue) {
    tree.Change([&] { TempixTimerWheel__OnSetCurrentValue(wheel, aValue); });
    tree.Settle();
  }

  XInt32 Value() { return TempixTimerWheel_Value(wheel); }

  ViewTree tree;
  TouchScript touch{tree, "wheel"};
  TempixTimerWheel wheel;
};

// Clockwise raises the value by 600 per full turn; the range clamps it.
TEST_F(TimerWheel, ATurnMovesTheValueByItsAngle) {
  struct Case {
    const char* name;
    XInt32 start;
    std::vector<int> turns; // angles the finger passes, from 90 degrees
    XInt32 value;
  };
  const Case cases[] = {
      {"quarter clockwise", 0, {0}, 150},
      {"half clockwise", 0, {-90}, 300},
      {"full turn clockwise", 0, {-270}, 600},
      {"quarter clockwise from 300", 300, {0}, 450},
      {"quarter counter-clockwise", 450, {180}, 300},
      {"counter-clockwise below 0", 100, {180}, 0},
      {"there and back", 0, {0, 90}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.start);
    Play(Turn(90, c.turns));
    EXPECT_EQ(Value(), c.value);
    EXPECT_FALSE(wheel->Active);
  }
}

// Past an end the value stays at the end, and turning back lowers it at
// once: the touch start moved along with the overshoot. Quarter steps
// keep every angle exact.
TEST_F(TimerWheel, TurningBackAfterAnOvershootTakesEffectAtOnce) {
  Play(Turn(90, {-360}, PressAndHold, 90)); // five quarters clockwise: 750
  EXPECT_EQ(Value(), 600);
  EXPECT_EQ(wheel->touchStartValue, -150);
  Play(Turn(-360, {-270}, GoOnAndLift, 90)); // one back: 450, not 600 still
  EXPECT_EQ(Value(), 450);

  Set(300);
  Play(Turn(90, {360}, PressAndHold, 90)); // three quarters counter-clockwise
  EXPECT_EQ(Value(), 0);
  EXPECT_EQ(wheel->touchStartValue, 450);
  Play(Turn(0, {-90}, GoOnAndLift, 90)); // one back clockwise
  EXPECT_EQ(Value(), 150);
}

// The value counts from MinValue toward MaxValue, whichever is larger.
TEST_F(TimerWheel, AReversedRangeClampsAndTurnsTheOtherWay) {
  tree.Change([&] {
    TempixTimerWheel__OnSetMaxValue(wheel, 0);
    TempixTimerWheel__OnSetMinValue(wheel, 600);
    TempixTimerWheel__OnSetCurrentValue(wheel, 700);
  });
  tree.Settle();
  EXPECT_EQ(Value(), 600);
  Play(Turn(90, {0})); // clockwise: lowers by 150
  EXPECT_EQ(Value(), 450);
  Play(Turn(90, {180, 360})); // counter-clockwise past 600
  EXPECT_EQ(Value(), 600);
}

int Changes = 0;
int Applies = 0;
void CountChange(XObject, XObject) {
  Changes++;
}
void CountApply(XObject, XObject) {
  Applies++;
}

// OnChange with every change of the clamped value, OnApply once at the
// release of a touch that changed it.
TEST_F(TimerWheel, ATurnIsAnnouncedAsItGoesAndAppliedAtTheRelease) {
  wheel->OnChange = VqNewSlot(wheel, CountChange);
  wheel->OnApply = VqNewSlot(wheel, CountApply);
  Changes = Applies = 0;
  Play(Turn(90, {0}, PressAndHold));
  EXPECT_EQ(Changes, 9); // one per 10 degrees
  EXPECT_EQ(Applies, 0);
  Play("0.000 up 0\n");
  EXPECT_EQ(Applies, 1);

  Play(Turn(90, {180})); // a quarter back down to 0
  EXPECT_EQ(Changes, 18);
  EXPECT_EQ(Applies, 2);
  Play("0.000 down 0 " + At(90) + "\n0.100 up 0\n"); // a touch, no turn
  EXPECT_EQ(Changes, 18);
  EXPECT_EQ(Applies, 2);
}

TEST_F(TimerWheel, AFingerThatPressedTheButtonDoesNotTurn) {
  Set(150);
  Play("0.000 down 0 240 136\n" // on the button
       "0.020 move 0 300 136\n"
       "0.040 move 0 240 40\n"
       "0.060 up 0\n");
  EXPECT_EQ(Value(), 150);
}

// Start angles -90, 0, 90, 180; a full quarter reaches past its view.
TEST_F(TimerWheel, TheValueIsDrawnByFourQuarterArcs) {
  struct Case {
    XInt32 value;
    XFloat start1;
    XFloat ends[4];
  };
  const Case cases[] = {
      {0, 0, {-90, 0, 90, 180}},
      {150, 0, {0, 0, 90, 180}},
      {100, 0, {-30, 0, 90, 180}},
      {200, -0.1f, {90.1f, 30, 90, 180}},
      {300, -0.1f, {90.1f, 90, 90, 180}},
      {400, -0.1f, {90.1f, 180, 150, 180}},
      {550, -0.1f, {90.1f, 180.1f, 270.1f, 240.1f}},
      {900, -0.1f, {90.1f, 180.1f, 270.1f, 270.1f}},
  };
  GraphicsArcPath paths[] = {&wheel->WheelPath0, &wheel->WheelPath1,
                             &wheel->WheelPath2, &wheel->WheelPath3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Set(c.value);
    EXPECT_FLOAT_EQ(paths[0]->StartAngle, -90);
    EXPECT_FLOAT_EQ(paths[1]->StartAngle, c.start1);
    EXPECT_FLOAT_EQ(paths[2]->StartAngle, 90);
    EXPECT_FLOAT_EQ(paths[3]->StartAngle, 180);
    for (int i = 0; i < 4; i++)
      EXPECT_NEAR(paths[i]->EndAngle, c.ends[i], 1e-4) << "quarter " << i;
  }

  tree.Change([&] { TempixTimerWheel__OnSetMinValue(wheel, 600); });
  tree.Change([&] { TempixTimerWheel__OnSetMaxValue(wheel, 600); });
  tree.Settle();
  const XFloat starts[] = {-90, 0, 90, 180};
  for (int i = 0; i < 4; i++)
    EXPECT_FLOAT_EQ(paths[i]->EndAngle, starts[i]) << "empty range " << i;
}

// At 256 x 256: stroke 8, ring radius 122, the inner ring 8 / 1.8 inside,
// the button in the middle three fifths.
TEST_F(TimerWheel, TheLayoutFollowsTheWheelsSize) {
  EXPECT_FLOAT_EQ(wheel->Wheel0.Width, 8);
  EXPECT_FLOAT_EQ(wheel->WheelPath2.RadiusX, 122);
  EXPECT_FLOAT_EQ(wheel->WheelPath2.RadiusY, 122);
  EXPECT_NEAR(wheel->WheelBackgroundPath.RadiusX, 117.556f, 1e-3);
  const XRect button = wheel->Button.Bounds;
  EXPECT_EQ(button.Point1.X, 51);
  EXPECT_EQ(button.Point1.Y, 51);
  EXPECT_EQ(button.Point2.X, 204);
  EXPECT_EQ(button.Point2.Y, 204);
  const XRect q1 = wheel->Wheel1.Bounds;
  EXPECT_EQ(q1.Point1.X, 128);
  EXPECT_EQ(q1.Point1.Y, 128);
  EXPECT_EQ(wheel->Wheel2.Offset.X, 128);
  EXPECT_EQ(wheel->Wheel2.Offset.Y, 0);
  EXPECT_EQ(VqGetRectW(wheel->TouchHandler.Bounds), 256);
}

// The play triangle, or the two bars of the pause sign while running, in
// the button's own coordinates (153 x 153).
TEST_F(TimerWheel, TheButtonShowsPlayOrPause) {
  XPath* path = reinterpret_cast<XPath*>(wheel->ButtonPath.path);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 3);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 1), 0);
  EXPECT_FLOAT_EQ(VqGetSubPathNodeX(path, 0, 1), 130); // 17 x 153 / 20
  EXPECT_FLOAT_EQ(VqGetSubPathNodeY(path, 0, 1), 76);

  tree.Change([&] { TempixTimerWheel__OnSetActive(wheel, 1); });
  tree.Settle();
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 0), 4);
  EXPECT_EQ(VqGetNoOfSubPathEdges(path, 1), 4);
  EXPECT_FLOAT_EQ(VqGetSubPathNodeX(path, 1, 0), 91); // 6 x 153 / 10
  EXPECT_FLOAT_EQ(VqGetSubPathNodeY(path, 1, 2), 137);
}

// The press shows the decision on the button at once.
TEST_F(TimerWheel, APressOnTheButtonStartsOnlyWithATimeSet) {
  PressButton();
  EXPECT_FALSE(wheel->Active);

  Set(150);
  PressButton(false);
  EXPECT_TRUE(wheel->Active);
  EXPECT_EQ(VqGetNoOfSubPathEdges(
                reinterpret_cast<XPath*>(wheel->ButtonPath.path), 1),
            4);
  Play("0.000 up 0\n");
  EXPECT_TRUE(wheel->Active);

  // Running, the wheel cannot be turned; a press pauses.
  Play(Turn(90, {0}));
  EXPECT_EQ(Value(), 150);
  PressButton();
  EXPECT_FALSE(wheel->Active);
}

TEST_F(TimerWheel, EachLookHasItsColours) {
  const XColor white = {255, 255, 255, 255};
  const XColor hidden = {255, 255, 255, 0};
  const XColor grey = {204, 204, 204, 204};
  const XColor greyHidden = {204, 204, 204, 0};
  const XColor dim = {255, 255, 255, 204};
  const XColor faint = {255, 255, 255, 187};
  const XColor glimpse = {255, 255, 255, 51};
  const XSet selected = CoreViewStateSelected;
  const XSet enabled = CoreViewStateEnabled;
  struct Case {
    const char* name;
    XInt32 value;
    XBool active;
    XSet set, clear;
    XColor ring, button;
  };
  const Case cases[] = {
      {"nothing to start", 0, 0, 0, 0, white, hidden},
      {"ready", 150, 0, 0, 0, white, white},
      {"running", 150, 1, 0, 0, white, glimpse},
      {"selected", 150, 1, selected, 0, dim, faint},
      {"disabled", 150, 1, selected, enabled, grey, greyHidden},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree.Change([&] {
      TempixTimerWheel__OnSetCurrentValue(wheel, c.value);
      TempixTimerWheel__OnSetActive(wheel, c.active);
      CoreView__ChangeViewState(wheel, c.set, c.clear);
    });
    tree.Settle();
    EXPECT_EQ(ViewsStrokePath__OnGetColor(&wheel->Wheel2), c.ring);
    EXPECT_EQ(ViewsStrokePath__OnGetColor(&wheel->WheelBackground), c.ring);
    EXPECT_EQ(ViewsStrokePath__OnGetColor(&wheel->Button), c.button);
    EXPECT_FALSE(wheel->rotating);
  }

  // Turned, the button disappears; disabled, the ring is grey.
  tree.Change([&] {
    TempixTimerWheel__OnSetActive(wheel, 0);
    CoreView__ChangeViewState(wheel, enabled, selected);
  });
  Play("0.000 down 0 " + At(90) + "\n", 100);
  EXPECT_TRUE(wheel->rotating);
  EXPECT_EQ(ViewsStrokePath__OnGetColor(&wheel->Button), hidden);
  EXPECT_EQ(ViewsStrokePath__OnGetColor(&wheel->Wheel0), white);
  Play("0.000 up 0\n");
  EXPECT_FALSE(wheel->rotating);
  EXPECT_EQ(ViewsStrokePath__OnGetColor(&wheel->Button), white);
}

} // namespace
