// The simple touch handler in a real tree, touched through the simulated
// panel: the hit test of its quadrilateral, the slots of a press, drag and
// release, the strike range, gestures of two fingers, and handing its
// finger over on a long press or a press elsewhere.
#include "CoreSimpleTouchHandler.h"

#include <gtest/gtest.h>

#include "CoreCursorHit.h"
#include "CoreRoot.h"
#include "touch_handler.h"
#include "touch_handler_fixture.h"

namespace {

// Plays finger scripts against simple touch handlers and compares the lines their slots write with
// the expected log, so a missing, extra or misplaced signal fails a test. NewHandler builds a
// handler and wires Record to its slots, Add puts it into the tree, Play moves the fingers and Log
// returns the lines. A handler added later lies in front of those added before, which the
// hand-over tests rely on. What a handler below receives is read from HandledEvents, and the hit
// test is called directly, without a panel.
enum What { Press, Hold, Drag, Enter, Leave, Release };

// "name What fF at X,Y", with the drag's movement and a hand-over.
template <What W>
void Record(XObject aThis, XObject) {
  // Indexed by What, so the order must match the enum.
  static const char* const names[] = {"Press", "Hold",  "Drag",
                                      "Enter", "Leave", "Release"};
  CoreSimpleTouchHandler h = static_cast<CoreSimpleTouchHandler>(aThis);
  std::string line = NameOf(h) + " " + names[W] + " f" +
                     std::to_string(h->Finger) + " at " +
                     std::to_string(h->CurrentPos.X) + "," +
                     std::to_string(h->CurrentPos.Y);
  // Offset is the movement since the previous position, and only the line of a drag shows it.
  if (W == Drag)
    line += " by " + std::to_string(h->Offset.X) + "," +
            std::to_string(h->Offset.Y);
  if (W == Press || W == Release) line += " x" + std::to_string(h->StrikeCount);
  // Comes last and applies to every kind of signal, so a release caused by a hand-over differs
  // from one caused by lifting the finger.
  if (h->AutoDeflected) line += " deflected";
  SignalLog().push_back(line);
}

// A handler on the quad of the four corners, every slot but OnHold logged.
CoreSimpleTouchHandler NewHandler(XPoint aP1, XPoint aP2, XPoint aP3,
                                  XPoint aP4) {
  CoreSimpleTouchHandler h = VqNewObject(CoreSimpleTouchHandler, 0);
  CoreQuadView__OnSetPoint1(h, aP1);
  CoreQuadView__OnSetPoint2(h, aP2);
  CoreQuadView__OnSetPoint3(h, aP3);
  CoreQuadView__OnSetPoint4(h, aP4);
  // OnHold stays unset because hold ticks repeat for as long as the finger is down and would fill
  // the log; a test that needs them sets the slot itself.
  h->OnPress = VqNewSlot(h, Record<Press>);
  h->OnDrag = VqNewSlot(h, Record<Drag>);
  h->OnEnter = VqNewSlot(h, Record<Enter>);
  h->OnLeave = VqNewSlot(h, Record<Leave>);
  h->OnRelease = VqNewSlot(h, Record<Release>);
  return h;
}

// A handler on the rectangle, right and bottom edges exclusive.
CoreSimpleTouchHandler NewHandler(XRect aRect) {
  const XInt32 x1 = aRect.Point1.X, y1 = aRect.Point1.Y;
  // The corners of the quad belong to it, while Point2 of a rectangle does not: Rect(50, 50, 150,
  // 150) gives corners from 50 to 149.
  const XInt32 x2 = aRect.Point2.X - 1, y2 = aRect.Point2.Y - 1;
  // The corners run round the outline from the top left; swapping two of them would make the sides
  // cross.
  return NewHandler({x1, y1}, {x2, y1}, {x2, y2}, {x1, y2});
}

using SimpleTouchHandler = TouchHandlerTest;

TEST_F(SimpleTouchHandler, APressDraggedOutAndBackEntersLeavesAndReleases) {
  Add("b", NewHandler(Rect(50, 50, 150, 150)));
  Play("0.000 down 0 100 100\n"
       "0.030 move 0 200 100\n"
       "0.060 move 0 120 110\n"
       "0.090 up 0\n");
  // The drag back is measured from the last position: 120 - 200 = -80 and 110 - 100 = 10. Lifting
  // the finger inside sends a Leave before the Release, so that each Enter is paired.
  EXPECT_EQ(Log(), "b Press f0 at 100,100 x1\n"
                   "b Enter f0 at 100,100\n"
                   "b Drag f0 at 200,100 by 100,0\n"
                   "b Leave f0 at 200,100\n"
                   "b Drag f0 at 120,110 by -80,10\n"
                   "b Enter f0 at 120,110\n"
                   "b Leave f0 at 120,110\n"
                   "b Release f0 at 120,110 x1\n");
}

TEST_F(SimpleTouchHandler, AReleaseOutsideLeavesNoLeave) {
  Add("b", NewHandler(Rect(50, 50, 150, 150)));
  Play("0.000 down 0 100 100\n"
       "0.030 move 0 200 100\n"
       "0.060 up 0\n");
  // The Leave was already sent when the finger crossed the edge, so the release does not repeat
  // it.
  EXPECT_EQ(Log(), "b Press f0 at 100,100 x1\n"
                   "b Enter f0 at 100,100\n"
                   "b Drag f0 at 200,100 by 100,0\n"
                   "b Leave f0 at 200,100\n"
                   "b Release f0 at 200,100 x1\n");
}

// The hit test of a touch area of 8 pixels around a point.
struct Hit {
  const char* name;
  XPoint touch;
  bool hits;
  XPoint offset; // that brings the touch onto the handler
};

class SimpleTouchHandlerHit : public testing::TestWithParam<Hit> {};

TEST_P(SimpleTouchHandlerHit, TriesTheAreasPointsInOrder) {
  ViewTree tree;
  // A diamond around (100, 100), and a square whose test is rectangular.
  CoreSimpleTouchHandler diamond = tree.Keep(
      NewHandler({100, 50}, {150, 100}, {100, 150}, {50, 100}));
  CoreSimpleTouchHandler square = tree.Keep(NewHandler(Rect(300, 50, 400, 150)));
  const Hit& c = GetParam();
  // Point2 is exclusive, so 8 pixels on either side plus the touched one make 17: a touch at 100
  // covers 92 to 108.
  const XRect area = {{c.touch.X - 8, c.touch.Y - 8},
                      {c.touch.X + 9, c.touch.Y + 9}};
  // The diamond ends at x 150 and the square begins at 300, so the touch's x tells which of them a
  // case means.
  CoreSimpleTouchHandler h = c.touch.X < 250 ? diamond : square;
  CoreCursorHit hit = CoreView__CursorHitTest(h, area, 0, 1, nullptr, 0);
  ASSERT_EQ(hit != nullptr, c.hits);
  // A miss has no hit object whose fields could be compared.
  if (!hit) return;
  EXPECT_EQ(hit->View, static_cast<CoreView>(h));
  EXPECT_EQ(hit->Offset.X, c.offset.X);
  EXPECT_EQ(hit->Offset.Y, c.offset.Y);
  // The deviation is the squared length of the offset: {0, 9} gives 81 and {9, 9} gives 162.
  EXPECT_EQ(hit->Deviation, c.offset.X * c.offset.X + c.offset.Y * c.offset.Y);
}

// The diamond's upper left edge is the line x + y = 150. From (68, 72) the middles of the area's
// right and lower sides reach only 149, but its corner at (77, 81) reaches 158 and hits. From (60,
// 60) that corner reaches 138 and misses. The square's last column is 399, so a touch at 405 needs
// -6, while the area around 420 begins at 412.
INSTANTIATE_TEST_SUITE_P(
    Touch, SimpleTouchHandlerHit,
    testing::Values(
        Hit{"DiamondCentre", {100, 100}, true, {0, 0}},
        // The centre misses; the lower edge's middle comes before corners.
        Hit{"AboveTheTopCorner", {100, 45}, true, {0, 9}},
        // Only the lower right corner of the area reaches the edge.
        Hit{"BesideTheUpperLeftEdge", {68, 72}, true, {9, 9}},
        Hit{"FarOffTheUpperLeftEdge", {60, 60}, false, {0, 0}},
        Hit{"SquareInside", {350, 100}, true, {0, 0}},
        Hit{"RightOfTheSquare", {405, 100}, true, {-6, 0}},
        Hit{"AboveTheSquare", {350, 44}, true, {0, 6}},
        Hit{"FarFromTheSquare", {420, 100}, false, {0, 0}}),
    [](const testing::TestParamInfo<Hit>& aInfo) {
      return std::string(aInfo.param.name);
    });

// A double tap against the strike range.
struct StrikeRange {
  const char* name;
  // Both ends belong to the range.
  XInt32 min, max;
  const char* log;
};

class SimpleTouchHandlerStrikes
    : public TouchHandlerTest,
      public testing::WithParamInterface<StrikeRange> {};

TEST_P(SimpleTouchHandlerStrikes, OnlyTapsInTheRangeArePressed) {
  CoreSimpleTouchHandler h = NewHandler(Rect(0, 0, 200, 200));
  // Empties the two slots so that the log holds only presses and releases.
  h->OnEnter = h->OnLeave = XSlot{};
  h->MinStrikeCount = GetParam().min;
  // Goes through the setter, which raises values below 1 to 1; the minimum above is written
  // straight to its field.
  CoreSimpleTouchHandler__OnSetMaxStrikeCount(h, GetParam().max);
  Add("b", h);
  // The second tap comes 60 ms after the first release and 2 pixels away, near enough in time and
  // place to count as strike 2.
  Play("0.000 down 0 100 100\n"
       "0.040 up 0\n"
       "0.100 down 0 102 100\n"
       "0.140 up 0\n");
  EXPECT_EQ(Log(), GetParam().log);
}

// A tap outside the range leaves no line at all. With 2 to 2 the first tap is refused, yet it
// still counts, so the second arrives as x2.
INSTANTIATE_TEST_SUITE_P(
    Touch, SimpleTouchHandlerStrikes,
    testing::Values(StrikeRange{"SingleTapsOnly", 1, 1,
                                "b Press f0 at 100,100 x1\n"
                                "b Release f0 at 100,100 x1\n"},
                    StrikeRange{"DoubleTapsOnly", 2, 2,
                                "b Press f0 at 102,100 x2\n"
                                "b Release f0 at 102,100 x2\n"},
                    StrikeRange{"OneOrTwo", 1, 2,
                                "b Press f0 at 100,100 x1\n"
                                "b Release f0 at 100,100 x1\n"
                                "b Press f0 at 102,100 x2\n"
                                "b Release f0 at 102,100 x2\n"}),
    [](const testing::TestParamInfo<StrikeRange>& aInfo) {
      return std::string(aInfo.param.name);
    });

// Two fingers must come down within 50 ms; the second one drives.
class TwoFingers : public TouchHandlerTest {
protected:
  CoreSimpleTouchHandler TwoFingerHandler() {
    CoreSimpleTouchHandler h = NewHandler(Rect(50, 50, 250, 200));
    h->OnEnter = h->OnLeave = XSlot{};
    h->NoOfFingers = 2;
    return Add("b", h);
  }
};

TEST_F(TwoFingers, OneFingerAloneIsHandedToTheHandlerBelow) {
  // The list is shared between tests, so events of an earlier one have to go first.
  HandledEvents().clear();
  // Added before the two-finger handler and therefore behind it; it covers the whole screen, so it
  // can take whatever the front one gives up.
  Add("below", NewTestHandler(7, Rect(0, 0, 480, 272)));
  TwoFingerHandler();
  Play("0.000 down 0 100 100\n"
       "0.120 move 0 110 100\n"
       "0.150 up 0\n");
  EXPECT_EQ(Log(), "");
  // The finger comes to the handler below with the second hold tick,
  // 100 ms after the press, before it moves.
  std::vector<std::string> below;
  // Grabs and hold ticks are left out, so the comparison covers only the press, the drag and the
  // release.
  for (const HandledEvent& e : HandledEvents())
    if (e.What != HandledEvent::Grab && e.What != HandledEvent::Ungrab &&
        e.What != HandledEvent::Hold)
      below.push_back(KindName(e.What) + (e.AutoDeflected ? " deflected" : ""));
  // Only the press carries the mark of a hand-over; the move and the lift after it arrive like
  // those of an ordinary touch.
  EXPECT_EQ(below, (std::vector<std::string>{"Press deflected", "Drag",
                                             "Release"}));
}

TEST_F(TwoFingers, OneFingerAloneWithNothingBelowIsLetGo) {
  TwoFingerHandler();
  Play("0.000 down 0 100 100\n"
       "0.150 move 0 110 100\n",
       0);
  // Finger 0 is still down here, but the root no longer has a view that receives its events.
  EXPECT_EQ(tree.Root()->cursorTargetView[0], nullptr);
  Play("0.010 down 1 150 100\n" // too late for a gesture with finger 0
       "0.030 move 1 160 100\n"
       "0.050 up 1\n"
       "0.050 up 0\n");
  EXPECT_EQ(Log(), "");
}

struct Lift {
  const char* name;
  const char* script; // after both fingers are down
  // Follows the press and drag lines that all cases share.
  const char* log;
};

class TwoFingersLift : public TwoFingers,
                       public testing::WithParamInterface<Lift> {};

TEST_P(TwoFingersLift, EitherFingerEndsTheGesture) {
  TwoFingerHandler();
  // The fingers land 30 ms apart, inside the 50 ms allowed. The move of finger 0 to 90 must add no
  // drag line, as finger 1 drives.
  Play("0.000 down 0 100 100\n"
       "0.030 down 1 150 100\n"
       "0.060 move 1 160 100\n"
       "0.070 move 0 90 100\n", // the first finger does not drive
       0);
  Play(GetParam().script, 60);
  EXPECT_EQ(Log(), std::string("b Press f1 at 150,100 x1\n"
                               "b Drag f1 at 160,100 by 10,0\n") +
                       GetParam().log);
}

// Whichever finger goes first, the release is reported once, for finger 1 and at its last
// position; lifting the remaining finger adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Touch, TwoFingersLift,
    testing::Values(
        Lift{"TheDrivingOne", "0.010 up 1\n0.100 up 0\n",
             "b Release f1 at 160,100 x1\n"},
        // The second finger's release comes with its next hold tick.
        Lift{"TheOtherOne", "0.010 up 0\n0.100 up 1\n",
             "b Release f1 at 160,100 x1\n"}),
    [](const testing::TestParamInfo<Lift>& aInfo) {
      return std::string(aInfo.param.name);
    });

TEST_F(SimpleTouchHandler, EveryFingerCountsOnItsOwnWithMultiTouch) {
  CoreSimpleTouchHandler h = NewHandler(Rect(0, 0, 300, 200));
  h->OnEnter = h->OnLeave = XSlot{};
  // Without this flag the second finger would be refused, as the next test shows.
  h->EnableMultiTouch = 1;
  Add("b", h);
  Play("0.000 down 0 50 100\n"
       "0.020 down 1 150 100\n"
       "0.040 up 0\n"
       "0.060 up 1\n");
  EXPECT_EQ(Log(), "b Press f0 at 50,100 x1\n"
                   "b Press f1 at 150,100 x1\n"
                   "b Release f0 at 50,100 x1\n"
                   "b Release f1 at 150,100 x1\n");
}

TEST_F(SimpleTouchHandler, ASecondFingerIsRefusedWhileTheFirstDrives) {
  CoreSimpleTouchHandler h = NewHandler(Rect(0, 0, 300, 200));
  h->OnEnter = h->OnLeave = XSlot{};
  Add("b", h);
  // Finger 1 lands inside the handler and is lifted first; neither may leave a line or end the
  // press of finger 0.
  Play("0.000 down 0 50 100\n"
       "0.020 down 1 150 100\n"
       "0.040 up 1\n"
       "0.060 up 0\n");
  EXPECT_EQ(Log(), "b Press f0 at 50,100 x1\n"
                   "b Release f0 at 50,100 x1\n");
}

TEST_F(SimpleTouchHandler, LimitedToAFingerItTakesNoOther) {
  CoreSimpleTouchHandler h = NewHandler(Rect(0, 0, 300, 200));
  h->OnEnter = h->OnLeave = XSlot{};
  // This is the number of a finger and not a count: finger 0 is refused, and finger 1 is accepted
  // although it comes second.
  h->LimitToFinger = 1;
  Add("b", h);
  Play("0.000 down 0 50 100\n"
       "0.020 down 1 150 100\n"
       "0.040 up 0\n"
       "0.060 up 1\n");
  EXPECT_EQ(Log(), "b Press f1 at 150,100 x1\n"
                   "b Release f1 at 150,100 x1\n");
}

TEST_F(SimpleTouchHandler, ALongPressHandsTheFingerToTheHandlerBelow) {
  HandledEvents().clear();
  Add("below", NewTestHandler(7, Rect(0, 0, 480, 272)));
  CoreSimpleTouchHandler h = NewHandler(Rect(50, 50, 250, 200));
  h->OnEnter = h->OnLeave = XSlot{};
  h->RetargetCondition = CoreRetargetReasonLongPress;
  h->RetargetDelay = 300;
  // Static because a lambda without captures can reach it; it is reset below since its initial
  // value is set only once per process.
  static XInt32 heldWhenHandedOver;
  heldWhenHandedOver = 0;
  // Each hold tick overwrites the value, so what remains is the period at the last tick the
  // handler got before it lost the finger.
  h->OnHold = VqNewSlot(h, [](XObject aThis, XObject) {
    heldWhenHandedOver = static_cast<CoreSimpleTouchHandler>(aThis)->HoldPeriod;
  });
  Add("b", h);
  Play("0.000 down 0 100 100\n"
       "0.500 up 0\n");
  // The release belongs to the hand-over, well before the finger is lifted at 500 ms, and is
  // therefore marked as deflected.
  EXPECT_EQ(Log(), "b Press f0 at 100,100 x1\n"
                   "b Release f0 at 100,100 x1 deflected\n");
  // The delay is checked at hold ticks, which come 50 ms apart, so the hand-over falls on the
  // first tick at or after 300 ms.
  EXPECT_GE(heldWhenHandedOver, 300);
  EXPECT_LT(heldWhenHandedOver, 350);
  std::vector<HandledEvent::Kind> below;
  for (const HandledEvent& e : HandledEvents())
    if (e.What == HandledEvent::Press || e.What == HandledEvent::Release)
      below.push_back(e.What);
  // The handler below gets a press of its own at the hand-over and later the finger's real
  // release, so its events are paired too.
  EXPECT_EQ(below, (std::vector<HandledEvent::Kind>{HandledEvent::Press,
                                                    HandledEvent::Release}));
}

// Finger 0 holds the back handler; finger 1 presses a button in front of
// it, inside its area.
struct ForeignPress {
  const char* name;
  // The retarget condition of the handler at the back; 0 means it never gives its finger away.
  XSet condition;
  const char* log;
};

class SimpleTouchHandlerForeignPress
    : public TouchHandlerTest,
      public testing::WithParamInterface<ForeignPress> {};

TEST_P(SimpleTouchHandlerForeignPress, LetsTheFingerGoAtItsNextHold) {
  CoreSimpleTouchHandler back = NewHandler(Rect(0, 0, 300, 200));
  back->OnEnter = back->OnLeave = XSlot{};
  back->RetargetCondition = GetParam().condition;
  Add("back", back);
  // Added second, so it lies in front and takes finger 1 at x 200, where both handlers could be
  // hit.
  CoreSimpleTouchHandler button = NewHandler(Rect(150, 50, 250, 150));
  button->OnEnter = button->OnLeave = XSlot{};
  Add("button", button);
  Play("0.000 down 0 50 100\n"
       "0.100 down 1 200 100\n"
       "0.200 up 1\n"
       "0.300 up 0\n");
  EXPECT_EQ(Log(), GetParam().log);
}

// With the condition set, the back handler's release falls between the button's press at 100 ms
// and its release at 200 ms, while finger 0 is still down. Without it the back handler keeps the
// finger until it is lifted at 300 ms, so its line comes last.
INSTANTIATE_TEST_SUITE_P(
    Touch, SimpleTouchHandlerForeignPress,
    testing::Values(ForeignPress{"WhenItsConditionSaysSo",
                                 CoreRetargetReasonForeignPress,
                                 "back Press f0 at 50,100 x1\n"
                                 "button Press f1 at 200,100 x1\n"
                                 "back Release f0 at 50,100 x1 deflected\n"
                                 "button Release f1 at 200,100 x1\n"},
                    ForeignPress{"OnlyWhenItsConditionSaysSo", 0,
                                 "back Press f0 at 50,100 x1\n"
                                 "button Press f1 at 200,100 x1\n"
                                 "button Release f1 at 200,100 x1\n"
                                 "back Release f0 at 50,100 x1\n"}),
    [](const testing::TestParamInfo<ForeignPress>& aInfo) {
      return std::string(aInfo.param.name);
    });

TEST_F(SimpleTouchHandler, ADisabledHandlerTakesNoTouch) {
  CoreSimpleTouchHandler h = Add("b", NewHandler(Rect(0, 0, 300, 200)));
  tree.Change([&] { CoreSimpleTouchHandler__OnSetEnabled(h, 0); });
  EXPECT_FALSE(CoreSimpleTouchHandler__OnGetEnabled(h));
  Play("0.000 down 0 50 100\n"
       "0.040 up 0\n");
  EXPECT_EQ(Log(), "");
  tree.Change([&] { CoreSimpleTouchHandler__OnSetEnabled(h, 1); });
  Play("0.000 down 0 150 100\n"
       "0.040 up 0\n");
  // Shows that the empty log before came from the disabled state and not from a handler that could
  // not be touched anyway.
  EXPECT_NE(Log(), "");
}

TEST(SimpleTouchHandlerSetters, KeepOffsetAndStrikeCountAtLeastOne) {
  ViewTree tree;
  CoreSimpleTouchHandler h =
      tree.Keep(VqNewObject(CoreSimpleTouchHandler, 0));
  // Pairs of the value given and the value stored: everything below 1 becomes 1, and larger values
  // are kept.
  const XInt32 values[][2] = {{-5, 1}, {0, 1}, {1, 1}, {12, 12}};
  for (const auto& v : values) {
    CoreSimpleTouchHandler__OnSetRetargetOffset(h, v[0]);
    EXPECT_EQ(h->RetargetOffset, v[1]) << v[0];
    CoreSimpleTouchHandler__OnSetMaxStrikeCount(h, v[0]);
    EXPECT_EQ(h->MaxStrikeCount, v[1]) << v[0];
  }
}

} // namespace
