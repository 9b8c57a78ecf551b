// Touch input at the root, driven by direct calls: capture of a finger by
// the view it hit, positions in the target's owner coordinates with the
// hit offset, hold events on the 50 ms timer, drags, multi-tap counting,
// fingers out of range, targets removed while captured, and handing a
// finger over to another view.
#include <vector>

#include "CoreRoot.h"
#include "root_fixture.h"
#include "root_views.h"

namespace core_test {
namespace {

using Kinds_ = std::vector<std::string>;

class RootTouchTest : public CoreTest {
protected:
  // The group starts at (200, 50) and the front view ends at x = 110, so the two do not overlap on
  // the screen. A press at (230, 90) hits the inner view, one at (50, 50) the front view.
  RootTouchTest() {
    Deliveries.clear();
    CoreRoot__Initialize(root, XPoint{480, 272});
    CoreRectView__OnSetBounds(group, Rect(200, 50, 400, 250));
    CoreGroup__Add(root, group, 0);
    CoreGroup__Add(group, inner, 0);
    CoreGroup__Add(root, front, 0);
  }

  // The three helpers pass on the root's result, which the tests read as whether the call had an
  // effect on a captured finger.
  XBool Down(XInt32 aFinger, XInt32 aX, XInt32 aY) {
    return CoreRoot__DriveMultiTouchHitting(root, 1, aFinger, XPoint{aX, aY});
  }
  XBool Up(XInt32 aFinger, XInt32 aX, XInt32 aY) {
    return CoreRoot__DriveMultiTouchHitting(root, 0, aFinger, XPoint{aX, aY});
  }
  XBool Move(XInt32 aFinger, XInt32 aX, XInt32 aY) {
    return CoreRoot__DriveMultiTouchMovement(root, aFinger, XPoint{aX, aY});
  }

  CoreRoot root = Locked(VqNewObject(CoreRoot, 0));
  CoreGroup group = VqNewObject(CoreGroup, 0);
  // At (220, 70) - (280, 130) on the screen, inside the group.
  TestTouchView inner = NewTouchView(1, Rect(20, 20, 80, 80));
  TestTouchView front = NewTouchView(2, Rect(10, 10, 110, 110));
};

TEST_F(RootTouchTest, APressCapturesTheFingerUntilItsRelease) {
  // A hit offset shifts the local positions but not the global ones. The press at (230, 90) is
  // (30, 40) in the group, and (3, -2) makes it (33, 38).
  inner->HitOffset = XPoint{3, -2};
  ASSERT_TRUE(Down(4, 230, 90));
  // Grab and ungrab go to the other views as well, so the log is narrowed to those view 1
  // received.
  std::vector<Delivery> log = Of(TakeDeliveries(), 1);
  ASSERT_EQ(Kinds(log), (Kinds_{"1 grab", "1 press"}));
  EXPECT_EQ(log[0].target, 1);
  EXPECT_EQ(log[0].finger, 4);
  EXPECT_EQ(log[0].global, (XPoint{230, 90}));
  const Delivery& press = log[1];
  EXPECT_EQ(press.finger, 4);
  EXPECT_EQ(press.strikes, 1);
  EXPECT_EQ(press.hold, 0);
  EXPECT_EQ(press.current, (XPoint{33, 38}));
  EXPECT_EQ(press.hitting, (XPoint{33, 38}));
  EXPECT_EQ(press.global, (XPoint{230, 90}));
  EXPECT_EQ(press.globalHitting, (XPoint{230, 90}));
  EXPECT_FALSE(press.deflected);
  EXPECT_EQ(root->cursorFinger, 4);

  // The finger stays with its target even outside it.
  ASSERT_TRUE(Move(4, 10, 20));
  log = TakeDeliveries();
  ASSERT_EQ(Kinds(log), (Kinds_{"1 drag"}));
  // The offset is the way from the press: 10 - 230 = -220 and 20 - 90 = -70. Added to (33, 38) it
  // gives the current position (-187, -32), while the hitting positions stay where the press was.
  EXPECT_EQ(log[0].offset, (XPoint{-220, -70}));
  EXPECT_EQ(log[0].current, (XPoint{-187, -32}));
  EXPECT_EQ(log[0].hitting, (XPoint{33, 38}));
  EXPECT_EQ(log[0].global, (XPoint{10, 20}));
  EXPECT_EQ(log[0].globalHitting, (XPoint{230, 90}));

  // The release is 2 pixels from the last position, so a drag comes first and the release then
  // reports x = -185.
  ASSERT_TRUE(Up(4, 12, 20));
  log = Of(TakeDeliveries(), 1);
  ASSERT_EQ(Kinds(log), (Kinds_{"1 drag", "1 release", "1 ungrab"}));
  EXPECT_EQ(log[1].current, (XPoint{-185, -32}));
  EXPECT_EQ(log[1].hitting, (XPoint{33, 38}));
  EXPECT_EQ(log[1].global, (XPoint{12, 20}));
  EXPECT_EQ(log[1].globalHitting, (XPoint{230, 90}));
  EXPECT_EQ(root->cursorTargetView[4], nullptr);

  // The capture is over, so a late release or movement has no target and reports false.
  EXPECT_FALSE(Up(4, 12, 20));
  EXPECT_FALSE(Move(4, 30, 30));
  EXPECT_TRUE(TakeDeliveries().empty());
}

TEST_F(RootTouchTest, TheFrontViewTakesThePressAndEveryViewHearsTheGrab) {
  ASSERT_TRUE(Down(0, 50, 50));
  const std::vector<Delivery> log = TakeDeliveries();
  // Two views hear the grab and one gets the press, which comes last; both grabs name view 2 as
  // the target.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(Kinds(log).back(), "2 press");
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(log[i].kind, "grab");
    EXPECT_EQ(log[i].target, 2);
  }
}

TEST_F(RootTouchTest, AHeldFingerGetsAPressEveryFiftyMilliseconds) {
  inner->HitOffset = XPoint{-1, 2};
  ASSERT_TRUE(Down(0, 230, 90));
  // The second finger goes down 45 ms into the first one's period. It must not restart the timer,
  // as the next tick is still expected at 1050.
  SetTicks(1045);
  ASSERT_TRUE(Down(1, 240, 100));
  TakeDeliveries();

  struct Tick {
    XUInt32 at;
    std::vector<XInt32> holds; // per finger in order
  };
  // At 1050 the second finger has been down for 5 ms but reports 10, the least a hold tick gives
  // here. From then on the real time shows: 1100 - 1045 = 55 and 1150 - 1045 = 105.
  const Tick ticks[] = {
      {1049, {}}, {1050, {50, 10}}, {1100, {100, 55}}, {1150, {150, 105}}};
  for (const Tick& t : ticks) {
    PassAt(t.at);
    std::vector<XInt32> holds;
    for (const Delivery& d : TakeDeliveries()) {
      EXPECT_EQ(d.kind, "hold");
      // One tick serves the fingers in ascending order, so the number of holds seen so far is the
      // next finger's number.
      EXPECT_EQ(d.finger, (XInt32)holds.size());
      if (d.finger == 0) {
        // The hit offset applies to hold events too: (30, 40) plus (-1, 2) is (29, 42).
        EXPECT_EQ(d.current, (XPoint{29, 42}));
        EXPECT_EQ(d.hitting, (XPoint{29, 42}));
        EXPECT_EQ(d.global, (XPoint{230, 90}));
      }
      holds.push_back(d.hold);
    }
    EXPECT_EQ(holds, t.holds) << "at " << t.at;
  }

  // The hold period goes on with the drag and the release.
  ASSERT_TRUE(Move(0, 231, 90));
  ASSERT_TRUE(Up(0, 231, 90));
  const std::vector<Delivery> log = Of(TakeDeliveries(), 1);
  ASSERT_EQ(Kinds(log), (Kinds_{"1 drag", "1 release", "1 ungrab"}));
  EXPECT_EQ(log[0].hold, 150);
  EXPECT_EQ(log[1].hold, 150);
}

TEST_F(RootTouchTest, TheHoldTimerStopsAtTheFirstTickWithoutACapture) {
  ASSERT_TRUE(Down(0, 230, 90));
  EXPECT_TRUE(root->cursorHoldTimer.Enabled);
  // The release leaves the timer running. The tick at 1050 finds no captured finger and switches
  // it off, after which no timer is waiting.
  ASSERT_TRUE(Up(0, 230, 90));
  PassAt(1050);
  EXPECT_FALSE(root->cursorHoldTimer.Enabled);
  EXPECT_EQ(VqNextTimerExpiration(), 0x7FFFFFFF);
}

TEST_F(RootTouchTest, TapsCloseInTimeAndPlaceCountUp) {
  struct Tap {
    XUInt32 at;
    XInt32 x, y;
    XInt32 strikes;
  };
  // The time runs from the previous tap, not from the first: the third tap comes 450 ms after the
  // first and still counts 3. The place may differ by 8 pixels in each direction, so 244 to 252
  // continues the sequence and 252 to 261 starts a new one. All points lie inside the inner view,
  // which leaves time and distance as the reasons for a count.
  const Tap taps[] = {
      {1000, 240, 100, 1}, // first tap
      {1200, 240, 100, 2}, // 200 ms later
      {1450, 244, 96, 3},  // 250 ms later, within the area
      {1751, 244, 96, 1},  // 301 ms later: a new sequence
      {1800, 252, 104, 2}, // 8 pixels off in x and y
      {1850, 261, 104, 1}, // 9 pixels off
      {2000, 261, 104, 2},
  };
  for (const Tap& t : taps) {
    SetTicks(t.at);
    ASSERT_TRUE(Down(2, t.x, t.y));
    ASSERT_TRUE(Up(2, t.x, t.y));
    const std::vector<Delivery> log = Of(TakeDeliveries(), 1);
    // Press and release share one position, so no drag appears between them, and the four events
    // carry the same count.
    ASSERT_EQ(Kinds(log), (Kinds_{"1 grab", "1 press", "1 release", "1 ungrab"}));
    for (const Delivery& d : log)
      EXPECT_EQ(d.strikes, t.strikes) << "tap at " << t.at << ", " << d.kind;
  }
}

TEST_F(RootTouchTest, FingersOutsideZeroToNineAreIgnored) {
  // -1 and 10 are the direct neighbours of the valid range, and finger 9 below must still work.
  // The number also indexes per-finger arrays such as cursorTargetView, so it has to be checked
  // before use.
  for (XInt32 finger : {-1, 10, 11, 1000}) {
    EXPECT_FALSE(Down(finger, 230, 90)) << finger;
    EXPECT_FALSE(Move(finger, 231, 90)) << finger;
    EXPECT_FALSE(Up(finger, 231, 90)) << finger;
  }
  EXPECT_TRUE(Down(9, 230, 90));
  EXPECT_TRUE(TakeDeliveries().size() > 0);
}

TEST_F(RootTouchTest, APressOnNothingDeliversNothing) {
  // The point is right of the group, which ends at x = 400, and far from the front view. Without a
  // capture the hold timer must not start either.
  EXPECT_FALSE(Down(0, 450, 250));
  EXPECT_FALSE(Up(0, 450, 250));
  EXPECT_TRUE(TakeDeliveries().empty());
  EXPECT_FALSE(root->cursorHoldTimer.Enabled);
}

TEST_F(RootTouchTest, ASecondPressOfACapturedFingerIsIgnored) {
  ASSERT_TRUE(Down(0, 230, 90));
  TakeDeliveries();
  // The second press lies on the front view. It reports false and captures nothing new, but its
  // position still counts as a movement of the finger, so the inner view gets a drag.
  EXPECT_FALSE(Down(0, 50, 50));
  const std::vector<Delivery> log = TakeDeliveries();
  EXPECT_EQ(Kinds(log), (Kinds_{"1 drag"}));
  EXPECT_EQ(root->cursorTargetView[0], inner);
}

TEST_F(RootTouchTest, MovingToTheSamePositionDeliversNothing) {
  ASSERT_TRUE(Down(0, 230, 90));
  TakeDeliveries();
  // The first call repeats the press position; the next two change y alone and then x alone, and
  // each is enough for a drag.
  EXPECT_FALSE(Move(0, 230, 90));
  EXPECT_TRUE(Move(0, 230, 91));
  EXPECT_TRUE(Move(0, 229, 91));
  EXPECT_EQ(Kinds(TakeDeliveries()), (Kinds_{"1 drag", "1 drag"}));
}

TEST_F(RootTouchTest, ATargetRemovedWhileCapturedIsReleasedWhereItWasLast) {
  struct Case {
    const char* what;
    bool tickFirst;
    bool moveFirst;
    bool releaseDelivers;
  };
  // In each case the removed view gets exactly one release and no ungrab. What differs is who
  // sends it: the finger's own release, or a hold tick or movement before it, and then Up finds no
  // capture and reports false.
  const Case cases[] = {
      {"released at once", false, false, true},
      {"a hold tick releases it first", true, false, false},
      {"a movement releases it first", false, true, false},
  };
  XUInt32 now = 1000;
  for (const Case& c : cases) {
    // A full second between the rounds keeps a press from counting as a repeated tap of the round
    // before.
    SetTicks(now += 1000);
    // Each round removes the inner view, so from the second round on it has to be added again.
    if (!inner->Owner)
      CoreGroup__Add(group, inner, 0);
    ASSERT_TRUE(Down(0, 230, 90));
    ASSERT_TRUE(Move(0, 232, 91));
    TakeDeliveries();
    CoreGroup__Remove(group, inner);

    if (c.tickFirst)
      PassAt(now + 50);
    if (c.moveFirst) {
      EXPECT_TRUE(Move(0, 300, 200));
    }
    EXPECT_EQ(Up(0, c.moveFirst ? 300 : 232, c.moveFirst ? 200 : 91),
              c.releaseDelivers)
        << c.what;

    const std::vector<Delivery> log = Of(TakeDeliveries(), 1);
    ASSERT_EQ(Kinds(log), (Kinds_{"1 release"})) << c.what;
    // The release reports the last position in the old owner, (232, 91) less (200, 50), even when
    // the finger has since moved to (300, 200). A removed view has no owner left to convert a
    // newer position.
    EXPECT_EQ(log[0].current, (XPoint{32, 41})) << c.what;
    EXPECT_EQ(log[0].hitting, (XPoint{30, 40})) << c.what;
    EXPECT_EQ(root->cursorTargetView[0], nullptr) << c.what;
    // Gives the hold timer a tick without a capture, so that it stops and does not fire into the
    // next round.
    PassAt(now + 100);
  }
}

TEST_F(RootTouchTest, ACaptureViewThatIsNotTouchableDropsEveryPress) {
  // With a capture view set, the rest of the tree is not searched. The press at (230, 90) would
  // hit the inner view but is dropped while the front view is disabled. Once enabled, the front
  // view still has to be hit: (300, 200) misses it and (50, 50) does not.
  root->cursorCaptureView = front;
  CoreView__ChangeViewState(front, 0, CoreViewStateEnabled);
  EXPECT_FALSE(Down(0, 230, 90));
  EXPECT_TRUE(TakeDeliveries().empty());

  CoreView__ChangeViewState(front, CoreViewStateEnabled, 0);
  EXPECT_FALSE(Down(1, 300, 200));
  EXPECT_TRUE(Down(2, 50, 50));
  EXPECT_EQ(Kinds(TakeDeliveries()).back(), "2 press");
}

TEST_F(RootTouchTest, TheVirtualKeyboardIsAskedBeforeTheTree) {
  CoreGroup keyboard = VqNewObject(CoreGroup, 0);
  CoreRectView__OnSetBounds(keyboard, Rect(0, 0, 480, 272));
  TestTouchView key = NewTouchView(3, Rect(200, 60, 300, 140));
  CoreGroup__Add(keyboard, key, 0);
  CoreGroup__Add(root, keyboard, -1);
  root->VirtualKeyboard = keyboard;

  // The point lies on the keyboard's key as well as on the inner view; the key takes the press.
  ASSERT_TRUE(Down(0, 230, 90));
  EXPECT_EQ(Kinds(TakeDeliveries()).back(), "3 press");
}

TEST_F(RootTouchTest, AnExternalTimeStampServesOnePressOnly) {
  root->currentEventTimestamp = 5000;
  ASSERT_TRUE(Down(0, 230, 90));
  // The tick stands at 1000, so 5000 can only come from the stamp, which is zero again afterwards.
  EXPECT_EQ(root->cursorHittingTime[0], 5000u);
  EXPECT_EQ(root->currentEventTimestamp, 0u);
}

TEST_F(RootTouchTest, DeflectingMovesTheFingerToAnotherView) {
  ASSERT_TRUE(Down(0, 230, 90));
  ASSERT_TRUE(Move(0, 240, 95));
  SetTicks(1200);
  TakeDeliveries();

  // The target is given, not searched for: the finger at (240, 95) is well outside the front view
  // and still goes to it.
  CoreRoot__DeflectCursor(root, front, XPoint{1, 1});
  std::vector<Delivery> log = TakeDeliveries();
  // The old target is released and the ungrab announced before the grab and the new press, so at
  // no point do two views hold the finger.
  ASSERT_EQ(Kinds(log),
            (Kinds_{"1 release", "2 ungrab", "1 ungrab", "2 grab", "1 grab",
                    "2 press"}));
  EXPECT_TRUE(log[0].deflected);
  // The release is in the group's coordinates, (240, 95) less (200, 50). The new press is in the
  // root's, plus the offset (1, 1) handed over. It starts afresh, with the current position as
  // hitting position, one strike and the tick 1200 as hitting time.
  EXPECT_EQ(log[0].current, (XPoint{40, 45}));
  EXPECT_EQ(log[5].current, (XPoint{241, 96}));
  EXPECT_EQ(log[5].globalHitting, (XPoint{240, 95}));
  EXPECT_EQ(log[5].strikes, 1);
  EXPECT_TRUE(log[5].deflected);
  EXPECT_EQ(root->cursorHittingTime[0], 1200u);

  // Deflecting to the current target changes nothing; to none frees it.
  CoreRoot__DeflectCursor(root, front, XPoint{});
  EXPECT_TRUE(TakeDeliveries().empty());
  CoreRoot__DeflectCursor(root, nullptr, XPoint{});
  EXPECT_EQ(Kinds(TakeDeliveries()).front(), "2 release");
  EXPECT_FALSE(Up(0, 240, 95));
}

TEST_F(RootTouchTest, RetargetingSkipsViewsThatRefuseTheReason) {
  TestTouchView below = NewTouchView(3, Rect(0, 0, 480, 272));
  // With -2 the full-screen view goes behind the two views added before it, so at (50, 50) it is
  // the next one found once the front view is skipped.
  CoreGroup__Add(root, below, -2);
  front->Refuses = CoreRetargetReasonLongPress;

  struct Case {
    XSet reason;
    CoreView fallback;
    const char* newTarget;
  };
  // Front refuses the long press but not the wipe. For the wipe the search finds front again,
  // which already holds the finger, so nothing is sent.
  const Case cases[] = {
      {CoreRetargetReasonWipeUp, nullptr, "2"},   // the front view again
      {CoreRetargetReasonLongPress, nullptr, "3"}, // the next view below
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Down(0, 50, 50));
    TakeDeliveries();
    CoreRoot__RetargetCursorWithReason(root, nullptr, c.fallback, c.reason);
    const std::vector<std::string> kinds = Kinds(TakeDeliveries());
    if (std::string(c.newTarget) == "2")
      EXPECT_TRUE(kinds.empty());
    else
      EXPECT_EQ(kinds.back(), std::string(c.newTarget) + " press");
    Up(0, 50, 50);
    TakeDeliveries();
  }

  // Nothing accepts: the fallback target gets the finger.
  below->Refuses = CoreRetargetReasonLongPress;
  ASSERT_TRUE(Down(0, 50, 50));
  TakeDeliveries();
  // The fallback is not hit-tested: (50, 50) is outside the inner view, and it gets the press all
  // the same.
  CoreRoot__RetargetCursorWithReason(root, nullptr, inner,
                                     CoreRetargetReasonLongPress);
  EXPECT_EQ(Kinds(TakeDeliveries()).back(), "1 press");
  EXPECT_EQ(root->cursorTargetView[0], inner);
}

} // namespace
} // namespace core_test
