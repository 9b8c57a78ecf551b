// Touch input from the simulated touch panel, through the board's touch
// driver and the main loop, to the views of a tree: each test plays a list
// of timed panel events in the simulator's script format and reads what
// the test handlers received. The panel reports at most five contacts, so
// the tenth finger and those beyond it are driven through the root's
// entries directly, from inside a pass.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CoreCursorHit.h"
#include "CoreGroup.h"
#include "CoreRoot.h"
#include "touch_handler.h"
#include "touch_script.h"
#include "view_tree_fixture.h"

namespace {

XRect Rect(int aX1, int aY1, int aX2, int aY2) {
  return XRect{{aX1, aY1}, {aX2, aY2}};
}

// Hold events are left out unless asked for: their number follows from
// the timing, which the hold test checks on its own.
std::string Transcript(bool aWithHolds = false) {
  std::ostringstream text;
  for (const HandledEvent& e : HandledEvents()) {
    if (e.What == HandledEvent::Hold && !aWithHolds) continue;
    text << e.Handler << " " << KindName(e.What) << " f" << e.Finger;
    switch (e.What) {
    case HandledEvent::Grab:
    case HandledEvent::Ungrab:
      text << " of " << e.Target;
      break;
    case HandledEvent::Drag:
      text << " by " << e.Offset.X << "," << e.Offset.Y << " to "
           << e.CurrentPos.X << "," << e.CurrentPos.Y;
      break;
    default:
      text << " x" << e.StrikeCount << " at " << e.CurrentPos.X << ","
           << e.CurrentPos.Y << " from " << e.HittingPos.X << ","
           << e.HittingPos.Y;
    }
    if (e.AutoDeflected) text << " deflected";
    text << "\n";
  }
  return text.str();
}

class TouchDispatch : public testing::Test {
protected:
  void SetUp() override { HandledEvents().clear(); }

  // A handler in the root, or in aGroup.
  TestHandler Handler(int aId, XRect aBounds, CoreGroup aGroup = nullptr) {
    TestHandler handler = tree.Keep(NewTestHandler(aId, aBounds));
    tree.Change(
        [&] { CoreGroup__Add(aGroup ? aGroup : tree.Root(), handler, 0); });
    return handler;
  }

  // Plays aScript from now; see TouchScript.
  void Play(const std::string& aScript, uint64_t aTailMs = 20) {
    touches.Play(aScript, aTailMs);
  }

  ViewTree tree;
  TouchScript touches{tree};
};

TEST_F(TouchDispatch, PressMoveAndReleaseReachTheTargetInItsOwnersSpace) {
  CoreGroup group = tree.Keep(VqNewObject(CoreGroup, 0));
  tree.Change([&] {
    CoreRectView__OnSetBounds(group, Rect(20, 10, 300, 250));
    CoreGroup__Add(tree.Root(), group, 0);
  });
  Handler(1, Rect(50, 50, 200, 200), group);
  Play("0.000 down 0 100 100\n"
       "0.100 move 0 110 105\n"
       "0.200 up 0\n");
  EXPECT_EQ(Transcript(), "1 Grab f0 of 1\n"
                          "1 Press f0 x1 at 80,90 from 80,90\n"
                          "1 Drag f0 by 10,5 to 90,95\n"
                          "1 Release f0 x1 at 90,95 from 80,90\n"
                          "1 Ungrab f0 of 1\n");
  EXPECT_EQ(tree.TakeConsole().find("ERROR"), std::string::npos);
}

TEST_F(TouchDispatch, AHeldFingerGetsAPressEveryFiftyMilliseconds) {
  Handler(1, Rect(0, 0, 480, 272));
  Play("0.000 down 0 100 100\n"
       "0.230 up 0\n");
  std::vector<int> periods;
  for (const HandledEvent& e : HandledEvents())
    if (e.What == HandledEvent::Hold) periods.push_back(e.HoldPeriod);
  ASSERT_EQ(periods.size(), 4u) << Transcript(true);
  EXPECT_GE(periods[0], 10);
  for (size_t i = 1; i < periods.size(); i++)
    EXPECT_EQ(periods[i] - periods[i - 1], 50) << Transcript(true);
  // The release reports how long the finger was held, as last reported.
  EXPECT_EQ(HandledEvents()[HandledEvents().size() - 2].HoldPeriod,
            periods.back());
}

TEST_F(TouchDispatch, QuickTapsCountUpAndALateOneStartsAgain) {
  Handler(1, Rect(0, 0, 480, 272));
  Play("0.000 down 0 100 100\n"
       "0.040 up 0\n"
       "0.100 down 0 103 98\n"
       "0.140 up 0\n"
       "0.200 down 0 100 104\n"
       "0.240 up 0\n"
       "0.600 down 0 100 100\n" // 400 ms after the last press
       "0.640 up 0\n"
       "0.700 down 0 130 100\n" // soon, but too far away
       "0.740 up 0\n");
  std::vector<int> strikes;
  for (const HandledEvent& e : HandledEvents())
    if (e.What == HandledEvent::Press) strikes.push_back(e.StrikeCount);
  EXPECT_EQ(strikes, (std::vector<int>{1, 2, 3, 1, 1})) << Transcript();
}

TEST_F(TouchDispatch, APressThatHitsNothingDeliversNothing) {
  Handler(1, Rect(0, 0, 100, 100));
  Play("0.000 down 0 300 200\n"
       "0.050 move 0 310 200\n"
       "0.100 up 0\n");
  EXPECT_EQ(Transcript(true), "");
}

TEST_F(TouchDispatch, FiveFingersOfThePanelEachKeepTheirTarget) {
  for (int i = 0; i < 5; i++)
    Handler(i, Rect(i * 90, 0, i * 90 + 80, 100));
  Play("0.000 down 1 10 10\n"
       "0.000 down 2 100 10\n"
       "0.000 down 3 190 10\n"
       "0.000 down 4 280 10\n"
       "0.000 down 5 370 10\n"
       "0.020 down 6 20 50\n" // a sixth contact: the panel has no room
       "0.050 up 3\n"
       "0.060 move 5 375 20\n"
       "0.100 up 1\n"
       "0.100 up 2\n"
       "0.100 up 4\n"
       "0.100 up 5\n"
       "0.100 up 6\n");
  // The driver numbers the fingers as it finds room for them; each keeps
  // its number, and so its target, from press to release.
  int presses[5] = {}, releases[5] = {}, finger[5] = {-1, -1, -1, -1, -1};
  for (const HandledEvent& e : HandledEvents()) {
    if (e.What == HandledEvent::Grab || e.What == HandledEvent::Ungrab)
      continue;
    presses[e.Handler] += e.What == HandledEvent::Press;
    releases[e.Handler] += e.What == HandledEvent::Release;
    if (finger[e.Handler] < 0) finger[e.Handler] = e.Finger;
    EXPECT_EQ(e.Finger, finger[e.Handler]) << Transcript();
  }
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(presses[i], 1) << i;
    EXPECT_EQ(releases[i], 1) << i;
    for (int j = 0; j < i; j++)
      EXPECT_NE(finger[i], finger[j]);
  }
}

TEST_F(TouchDispatch, TenFingersAreDrivenAndAnEleventhIsIgnored) {
  for (int i = 0; i < 10; i++) {
    Handler(i, Rect(i * 48, 0, i * 48 + 40, 100));
  }
  XBool delivered[12] = {};
  tree.Change([&] {
    for (int finger = 0; finger < 10; finger++)
      delivered[finger] = CoreRoot__DriveMultiTouchHitting(
          tree.Root(), 1, finger, XPoint{finger * 48 + 20, 50});
    delivered[10] =
        CoreRoot__DriveMultiTouchHitting(tree.Root(), 1, 10, XPoint{20, 50});
    delivered[11] =
        CoreRoot__DriveMultiTouchHitting(tree.Root(), 1, -1, XPoint{20, 50});
  });
  for (int finger = 0; finger < 10; finger++)
    EXPECT_TRUE(delivered[finger]) << finger;
  EXPECT_FALSE(delivered[10]);
  EXPECT_FALSE(delivered[11]);
  int presses = 0;
  for (const HandledEvent& e : HandledEvents()) {
    if (e.What != HandledEvent::Press) continue;
    EXPECT_EQ(e.Finger, e.Handler);
    presses++;
  }
  EXPECT_EQ(presses, 10);
}

// A target taken out of the tree while it holds a finger is released at
// its last known place by the next movement, the next hold tick or the
// release itself, whichever comes first; out of the tree, it no longer
// hears the grab notices.
struct Removal {
  const char* name;
  const char* afterwards; // played once the target is out of the tree
  XPoint global;          // where the release says the finger is
};

class RemovedTarget : public TouchDispatch,
                      public testing::WithParamInterface<Removal> {};

TEST_P(RemovedTarget, IsReleasedAtItsLastPlace) {
  TestHandler handler = Handler(1, Rect(50, 50, 200, 200));
  Play("0.000 down 0 100 100\n"
       "0.020 move 0 104 100\n",
       0);
  tree.Change([&] { CoreGroup__Remove(tree.Root(), handler); });
  Play(GetParam().afterwards);
  EXPECT_EQ(Transcript(), "1 Grab f0 of 1\n"
                          "1 Press f0 x1 at 100,100 from 100,100\n"
                          "1 Drag f0 by 4,0 to 104,100\n"
                          "1 Release f0 x1 at 104,100 from 100,100\n");
  const XPoint global = HandledEvents().back().GlobalPos;
  EXPECT_EQ(global.X, GetParam().global.X);
  EXPECT_EQ(global.Y, GetParam().global.Y);
}

INSTANTIATE_TEST_SUITE_P(
    Touch, RemovedTarget,
    testing::Values(Removal{"Moving",
                            "0.010 move 0 120 110\n"
                            "0.020 up 0\n",
                            {120, 110}},
                    Removal{"Releasing", "0.001 up 0\n", {104, 100}},
                    // The hold tick comes first and releases it where the
                    // finger last was.
                    Removal{"Holding",
                            "0.100 move 0 120 110\n"
                            "0.150 up 0\n",
                            {104, 100}}),
    [](const testing::TestParamInfo<Removal>& aInfo) {
      return std::string(aInfo.param.name);
    });

TEST_F(TouchDispatch, ADeflectedFingerMovesToTheOtherHandler) {
  TestHandler first = Handler(1, Rect(0, 0, 200, 200));
  TestHandler second = Handler(2, Rect(240, 0, 440, 200));
  first->DeflectTo = second;
  Play("0.000 down 0 100 100\n"
       "0.050 move 0 110 100\n"
       "0.100 move 0 115 102\n"
       "0.150 up 0\n");
  // The grab notices go from the front view to the back.
  EXPECT_EQ(Transcript(), "2 Grab f0 of 1\n"
                          "1 Grab f0 of 1\n"
                          "1 Press f0 x1 at 100,100 from 100,100\n"
                          "1 Drag f0 by 10,0 to 110,100\n"
                          "1 Release f0 x1 at 110,100 from 100,100 deflected\n"
                          "2 Ungrab f0 of 1 deflected\n"
                          "1 Ungrab f0 of 1 deflected\n"
                          "2 Grab f0 of 2 deflected\n"
                          "1 Grab f0 of 2 deflected\n"
                          "2 Press f0 x1 at 110,100 from 110,100 deflected\n"
                          "2 Drag f0 by 5,2 to 115,102\n"
                          "2 Release f0 x1 at 115,102 from 110,100\n"
                          "2 Ungrab f0 of 2\n"
                          "1 Ungrab f0 of 2\n");
}

TEST_F(TouchDispatch, RetargetingHandsTheFingerToAHandlerBelow) {
  // The front handler refuses wipes to the left and hands such a finger on.
  Handler(2, Rect(0, 0, 300, 200));
  TestHandler front = Handler(1, Rect(50, 50, 250, 150));
  front->Refused = CoreRetargetReasonWipeLeft;
  front->RetargetReason = CoreRetargetReasonWipeLeft;
  Play("0.000 down 0 100 100\n"
       "0.050 move 0 90 100\n"
       "0.100 up 0\n");
  EXPECT_EQ(Transcript(), "1 Grab f0 of 1\n"
                          "2 Grab f0 of 1\n"
                          "1 Press f0 x1 at 100,100 from 100,100\n"
                          "1 Drag f0 by -10,0 to 90,100\n"
                          "1 Release f0 x1 at 90,100 from 100,100 deflected\n"
                          "1 Ungrab f0 of 1 deflected\n"
                          "2 Ungrab f0 of 1 deflected\n"
                          "1 Grab f0 of 2 deflected\n"
                          "2 Grab f0 of 2 deflected\n"
                          "2 Press f0 x1 at 90,100 from 90,100 deflected\n"
                          "2 Release f0 x1 at 90,100 from 90,100\n"
                          "1 Ungrab f0 of 2\n"
                          "2 Ungrab f0 of 2\n");
}

} // namespace
