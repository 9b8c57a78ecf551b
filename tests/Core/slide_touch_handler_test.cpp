// The slide touch handler in a real tree, touched through the simulated
// panel in virtual time: dragging within the limits and past them with the
// rubber band, its return, settling and flinging onto the snap grid, the
// momentum lost by a resting finger, friction, the speed limit, a press
// that stops the motion, and fingers of other handlers over it.
#include "CoreSlideTouchHandler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CoreCursorHit.h"
#include "CoreSimpleTouchHandler.h"
#include "touch_handler_fixture.h"
#include "vqextrte.h"

namespace {

// Drags and flings a slide handler by scripted touches and checks where its offset comes to rest,
// which signals it sends and how its speed develops. Slide adds a vertical handler with a range of
// 0 to -400, a test adjusts its fields, Play moves the finger and RunToRest lets the remaining
// motion run out. Offsets become negative as the finger moves up. Signals go through Record into
// the shared log, which tests compare as a whole or count by prefix. Some tests read the handler's
// internal speed and timer directly, since the signals do not show them.
enum What { Start, PrivateStart, Slide, PrivateSlide, End, PrivateEnd };

template <What W>
void Record(XObject aThis, XObject) {
  // The private names start in lower case, so that counting the prefix "Start" or "End" does not
  // catch them.
  static const char* const names[] = {"Start", "privateStart", "Slide",
                                      "privateSlide", "End", "privateEnd"};
  CoreSlideTouchHandler h = static_cast<CoreSlideTouchHandler>(aThis);
  // Only the vertical offset is logged, so a horizontal slide has to be checked through its
  // fields.
  SignalLog().push_back(std::string(names[W]) + " " +
                        std::to_string(h->Offset.Y));
}

// A vertical slide over the whole screen from 0 down to -400, logging its
// public slots.
CoreSlideTouchHandler NewSlide() {
  CoreSlideTouchHandler h = VqNewObject(CoreSlideTouchHandler, 0);
  CoreRectView__OnSetBounds(h, Rect(0, 0, 480, 272));
  h->SlideHorz = 0;
  // The offset can only go down from 0, which means the finger has to move up to leave the start.
  h->MinOffset = XPoint{0, -400};
  h->OnStart = VqNewSlot(h, Record<Start>);
  h->OnSlide = VqNewSlot(h, Record<Slide>);
  h->OnEnd = VqNewSlot(h, Record<End>);
  return h;
}

class SlideTouchHandler : public TouchHandlerTest {
protected:
  CoreSlideTouchHandler Slide() { return Add("slide", NewSlide()); }

  // Runs until the slide came to rest; false when it does not within 3 s.
  bool RunToRest(CoreSlideTouchHandler aSlide) {
    // Runs at most 300 steps of 10 ms. Both conditions are needed, since the handler has come to
    // rest only when it is no longer sliding and its timer is gone.
    for (int i = 0; i < 300 && (aSlide->Sliding || aSlide->timer); i++)
      tree.RunUntilMs(tree.NowMs() + 10);
    return !aSlide->Sliding && !aSlide->timer;
  }

  static int Count(const std::string& aPrefix) {
    int n = 0;
    // The comparison yields 1 for a line that begins with the prefix and 0 otherwise.
    for (const std::string& line : SignalLog())
      n += line.compare(0, aPrefix.size(), aPrefix) == 0;
    return n;
  }
};

TEST_F(SlideTouchHandler, NotifiesAListBeforeOrAfterThePublicSlot) {
  CoreSlideTouchHandler h = Slide();
  h->privateOnStart = VqNewSlot(h, Record<PrivateStart>);
  h->privateOnSlide = VqNewSlot(h, Record<PrivateSlide>);
  h->privateOnEnd = VqNewSlot(h, Record<PrivateEnd>);
  Play("0.000 down 0 240 200\n"
       "0.050 move 0 240 190\n"
       "0.350 up 0\n"); // after a rest: no fling
  ASSERT_TRUE(RunToRest(h));
  // At the start the public slot comes first, while for a slide and at the end the private one
  // does. The offsets show that both are called with the same state.
  EXPECT_EQ(Log(), "Start 0\n"
                   "privateStart 0\n"
                   "privateSlide -10\n"
                   "Slide -10\n"
                   "privateEnd -10\n"
                   "End -10\n");
}

// Dragging from rest at 0 within 0..-400.
struct Drag {
  const char* name;
  XBool rubberBand;
  XInt32 from;   // Offset.Y at the press
  XInt32 y, dy;  // of the finger
  XInt32 offset; // Offset.Y while the finger is down
};

class SlideDrag : public SlideTouchHandler,
                  public testing::WithParamInterface<Drag> {};

TEST_P(SlideDrag, FollowsTheFingerAndOvershootsByHalf) {
  CoreSlideTouchHandler h = Slide();
  const Drag& c = GetParam();
  h->RubberBandScrolling = c.rubberBand;
  h->Offset = XPoint{0, c.from};
  // Ten steps, so that the finger is well on its way before it arrives.
  std::string script = "0.000 down 0 240 " + std::to_string(c.y) + "\n";
  // The times run from 0.120 to 0.300, so they have three digits throughout and need no padding
  // after the point.
  for (int i = 1; i <= 10; i++)
    script += "0." + std::to_string(100 + 20 * i) + " move 0 240 " +
              std::to_string(c.y + c.dy * i / 10) + "\n";
  Play(script, 20);
  EXPECT_EQ(h->Offset.Y, GetParam().offset);
  EXPECT_EQ(h->Offset.X, 0);
  EXPECT_TRUE(h->Sliding);
}

// Past a limit only half of the way counts. The finger moves 30 beyond the maximum for an offset
// of 15; from -380 a move of -50 would reach -430, which is 30 beyond -400 and gives -415. Without
// the rubber band the offset stops at the limit itself.
INSTANTIATE_TEST_SUITE_P(
    Touch, SlideDrag,
    testing::Values(Drag{"Within", 1, 0, 250, -120, -120},
                    Drag{"PastTheMaximum", 1, 0, 200, 30, 15},
                    Drag{"ClampedAtTheMaximum", 0, 0, 200, 30, 0},
                    Drag{"PastTheMinimum", 1, -380, 250, -50, -415},
                    Drag{"ClampedAtTheMinimum", 0, -380, 250, -50, -400}),
    [](const testing::TestParamInfo<Drag>& aInfo) {
      return std::string(aInfo.param.name);
    });

// Offsets seen while the content returns, with the times of their ticks.
struct Sample {
  XInt32 offset;
  XInt32 ms; // since the return started
};

// Kept outside the test because the recording lambda has no captures; the test has to clear it
// before use.
std::vector<Sample>& Samples() {
  static std::vector<Sample> samples;
  return samples;
}

TEST_F(SlideTouchHandler, AnOvershootReturnsAlongTheElasticCurveIn500Ms) {
  CoreSlideTouchHandler h = Slide();
  Samples().clear();
  h->OnSlide = VqNewSlot(h, [](XObject aThis, XObject) {
    CoreSlideTouchHandler s = static_cast<CoreSlideTouchHandler>(aThis);
    // Skips the slides made by the finger itself, so only the return after the release is sampled.
    if (s->parkingY || !s->active)
      Samples().push_back(
          {s->Offset.Y, s->timer ? (XInt32)(s->timer->Time - s->startTimeY)
                                 : -1});
  });
  static XUInt32 endTime;
  endTime = 0;
  h->OnEnd = VqNewSlot(h, [](XObject, XObject) { endTime = VqGetTicks(); });
  // The finger goes 30 pixels past the maximum, and the rubber band turns this into the 15 from
  // which the curve starts.
  Play("0.000 down 0 240 100\n"
       "0.050 move 0 240 115\n"
       "0.100 move 0 240 130\n",
       20);
  ASSERT_EQ(h->Offset.Y, 15);
  // The long rest takes away the momentum, so the return alone moves the content.
  Play("0.300 up 0\n", 20);
  const uint64_t released = tree.NowMs();
  ASSERT_TRUE(RunToRest(h));
  // Without a minimum number of samples the loop below could pass after checking almost nothing.
  ASSERT_GE(Samples().size(), 8u);
  EXPECT_EQ(Samples().back().offset, 0);
  // 15 × (1 - t / 500 ms)^5 pixels above the limit at each tick.
  for (const Sample& s : Samples()) {
    const double left = 1.0 - s.ms / 500.0;
    // The cast cuts off the fraction: at 100 ms, 15 × 0.8^5 is 4.9 and gives 4.
    const XInt32 expected = left <= 0 ? 0 : (XInt32)(15.0 * std::pow(left, 5));
    EXPECT_EQ(s.offset, expected) << "at " << s.ms << " ms";
  }
  EXPECT_GE(endTime, released + 500);
  EXPECT_LE(endTime, released + 500 + 2 * 15 + 10);
}

// A release at rest on the grid of 40 within 0..-400, with snap zones of
// SnapLast at the minimum and SnapFirst at the maximum.
struct Settle {
  const char* name;
  // The two add up to the offset at the release, as no case leaves the limits.
  XInt32 from, dy; // Offset.Y at the press, the finger's way
  XInt32 snapLast, snapFirst;
  XInt32 rest;
};

class SlideSettle : public SlideTouchHandler,
                    public testing::WithParamInterface<Settle> {};

TEST_P(SlideSettle, GoesToTheNearerGridPointOrZoneEnd) {
  CoreSlideTouchHandler h = Slide();
  const Settle& c = GetParam();
  // Set through the setter, which does not accept a negative step; the horizontal step stays 0.
  CoreSlideTouchHandler__OnSetSnapNext(h, XPoint{0, 40});
  h->SnapLast = XPoint{0, c.snapLast};
  h->SnapFirst = XPoint{0, c.snapFirst};
  h->Offset = XPoint{0, c.from};
  // The finger covers its way in two halves and then rests for 300 ms, so the settling starts
  // without momentum.
  Play("0.000 down 0 240 250\n"
       "0.050 move 0 240 " + std::to_string(250 + c.dy / 2) + "\n" +
       "0.100 move 0 240 " + std::to_string(250 + c.dy) + "\n" +
       "0.400 up 0\n");
  ASSERT_TRUE(RunToRest(h));
  EXPECT_EQ(h->Offset.Y, c.rest) << Log();
  // Settling belongs to the same slide: the end is signalled once, after the content has arrived,
  // and not at the release as well.
  EXPECT_EQ(Count("End"), 1);
}

// Between -40 and -80 the middle is -60, so -55 goes to -40 and -65 to -80. An exact tie goes up:
// -20 ends at 0 but -21 at -40. Zones override the grid: -320 and -80 are grid points, yet inside
// a zone they move on to its edges at -300 and -100.
INSTANTIATE_TEST_SUITE_P(
    Touch, SlideSettle,
    testing::Values(Settle{"UpToTheNearer", 0, -55, 0, 0, -40},
                    Settle{"DownToTheNearer", 0, -65, 0, 0, -80},
                    Settle{"HalfWayGoesUp", 0, -20, 0, 0, 0},
                    Settle{"JustPastHalfWay", 0, -21, 0, 0, -40},
                    Settle{"OnAGridPoint", 0, -80, 0, 0, -80},
                    // Zones of 100 pixels: to whichever of their ends is
                    // nearer.
                    Settle{"MinimumZoneNearTheLimit", -300, -80, 100, 0, -400},
                    Settle{"MinimumZoneNearItsEdge", -300, -20, 100, 0, -300},
                    Settle{"MaximumZoneNearTheLimit", 0, -30, 0, 100, 0},
                    Settle{"MaximumZoneNearItsEdge", 0, -80, 0, 100, -100}),
    [](const testing::TestParamInfo<Settle>& aInfo) {
      return std::string(aInfo.param.name);
    });

TEST_F(SlideTouchHandler, AHorizontalSlideSettlesOnItsOwnGrid) {
  CoreSlideTouchHandler h = Slide();
  h->SlideHorz = 1;
  h->SlideVert = 0;
  h->MinOffset = XPoint{-400, 0};
  CoreSlideTouchHandler__OnSetSnapNext(h, XPoint{40, 0});
  // The finger also drifts 20 pixels down, which must not show in Offset.Y. Sideways it covers 55
  // pixels, and -55 settles at -40.
  Play("0.000 down 0 300 100\n"
       "0.050 move 0 270 110\n"
       "0.100 move 0 245 120\n"
       "0.400 up 0\n");
  ASSERT_TRUE(RunToRest(h));
  EXPECT_EQ(h->Offset.X, -40);
  EXPECT_EQ(h->Offset.Y, 0);
}

// A quick upward wipe of 90 pixels released at once.
const char* const Wipe = "0.000 down 0 240 250\n"
                         "0.020 move 0 240 220\n"
                         "0.040 move 0 240 190\n"
                         "0.060 move 0 240 160\n"
                         "0.070 up 0\n";

TEST_F(SlideTouchHandler, AFlingGoesOnInItsDirectionToAGridPoint) {
  CoreSlideTouchHandler h = Slide();
  CoreSlideTouchHandler__OnSetSnapNext(h, XPoint{0, 40});
  Play(Wipe, 0);
  const XInt32 released = h->Offset.Y;
  // The checks below are relative to this offset, so they make sense only if the drag itself
  // arrived exactly.
  ASSERT_EQ(released, -90);
  ASSERT_TRUE(RunToRest(h));
  // Mere settling would end at -80, the grid point nearest to -90; a rest beyond -130 can come
  // only from the fling.
  EXPECT_LT(h->Offset.Y, released - 40) << Log();
  EXPECT_GE(h->Offset.Y, -400);
  // The remainder of a negative offset is 0 as well when it lies on the grid.
  EXPECT_EQ(h->Offset.Y % 40, 0) << Log();
  // The fling continues the slide of the finger, so the whole motion has one start and one end.
  EXPECT_EQ(Count("Start"), 1);
  EXPECT_EQ(Count("End"), 1);
}

// The same wipe, with a rest of the finger before it is lifted.
struct Rest {
  const char* name;
  int restMs;
  bool flings;
};

class SlideRest : public SlideTouchHandler,
                  public testing::WithParamInterface<Rest> {};

TEST_P(SlideRest, OfAtLeast200MsLeavesNoFling) {
  CoreSlideTouchHandler h = Slide();
  Play("0.000 down 0 240 250\n"
       "0.020 move 0 240 220\n"
       "0.040 move 0 240 190\n"
       "0.060 move 0 240 160\n",
       20);
  // A rest below 100 ms needs a zero after the point: 80 becomes "0.080", whereas "0.80" would be
  // 800 ms.
  Play("0." + std::string(GetParam().restMs < 100 ? "0" : "") +
           std::to_string(GetParam().restMs) + " up 0\n",
       20);
  ASSERT_TRUE(RunToRest(h));
  // No snap grid is set, so a slide without momentum stays exactly where the finger left it, at
  // -90.
  if (GetParam().flings)
    EXPECT_LT(h->Offset.Y, -100);
  else
    EXPECT_EQ(h->Offset.Y, -90);
}

INSTANTIATE_TEST_SUITE_P(Touch, SlideRest,
                         testing::Values(Rest{"Brief", 80, true},
                                         Rest{"Long", 250, false}),
                         [](const testing::TestParamInfo<Rest>& aInfo) {
                           return std::string(aInfo.param.name);
                         });

TEST_F(SlideTouchHandler, ARestingFingerStopsTheMomentumWhileItIsDown) {
  CoreSlideTouchHandler h = Slide();
  Play("0.000 down 0 240 250\n"
       "0.020 move 0 240 220\n"
       "0.040 move 0 240 190\n",
       20);
  // Moving up gives a negative speed; this makes sure that there is momentum for the rest to take
  // away.
  EXPECT_LT(h->speedY, 0);
  // The finger reports the same position again, so the speed must fall to 0 through the time that
  // has passed.
  Play("0.250 move 0 240 190\n", 20);
  EXPECT_EQ(h->speedY, 0);
  Play("0.010 up 0\n");
}

TEST_F(SlideTouchHandler, AReleaseNearThePressCancelsTheMomentum) {
  CoreSlideTouchHandler h = Slide();
  // The wipe covers 90 pixels, which is less than 100, so its release still counts as near the
  // press and does not fling.
  h->ResetSpace = 100;
  Play(Wipe, 0);
  ASSERT_TRUE(RunToRest(h));
  EXPECT_EQ(h->Offset.Y, -90);
}

TEST_F(SlideTouchHandler, AFlingTooSlowToMoveAPixelStaysWhereItIs) {
  CoreSlideTouchHandler h = Slide();
  // About 20 pixels/s: a natural end of 400 / 10000 pixels away.
  Play("0.000 down 0 240 250\n"
       "0.050 move 0 240 249\n"
       "0.100 move 0 240 248\n"
       "0.150 move 0 240 247\n"
       "0.160 up 0\n",
       20);
  ASSERT_TRUE(RunToRest(h));
  EXPECT_EQ(h->Offset.Y, -3);
  // Speed and acceleration must be cleared even though no fling took place, and the end is still
  // signalled once.
  EXPECT_EQ(h->speedY, 0);
  EXPECT_EQ(h->accelerationY, 0);
  EXPECT_EQ(Count("End"), 1);
}

// The value given, what the handler stores after limiting it to 0 to 1, and the factor, which is
// 10000 times the stored value: 0.3 gives 3000.
struct Friction {
  XFloat value;
  XFloat stored;
  XFloat factor;
};

TEST(SlideTouchHandlerFriction, IsKeptWithin0And1) {
  ViewTree tree;
  CoreSlideTouchHandler h = tree.Keep(VqNewObject(CoreSlideTouchHandler, 0));
  const Friction cases[] = {
      {2.0f, 1.0f, 10000.0f}, {-1.0f, 0.0f, 0.0f}, {0.3f, 0.3f, 3000.0f}};
  for (const Friction& c : cases) {
    CoreSlideTouchHandler__OnSetFriction(h, c.value);
    EXPECT_FLOAT_EQ(h->Friction, c.stored) << c.value;
    EXPECT_FLOAT_EQ(h->frictFactor, c.factor) << c.value;
  }
  // A negative step is stored as 0, each axis on its own.
  CoreSlideTouchHandler__OnSetSnapNext(h, XPoint{-3, 40});
  EXPECT_EQ(h->SnapNext.X, 0);
  EXPECT_EQ(h->SnapNext.Y, 40);
}

TEST_F(SlideTouchHandler, MoreFrictionStopsAFlingSooner) {
  XInt32 rest[2];
  for (int i = 0; i < 2; i++) {
    CoreSlideTouchHandler h = Slide();
    CoreSlideTouchHandler__OnSetFriction(h, i == 0 ? 0.2f : 1.0f);
    Play(Wipe, 0);
    ASSERT_TRUE(RunToRest(h));
    rest[i] = h->Offset.Y;
    // The slide has to leave the tree before the next round adds another one over the same area.
    tree.Change([&] { CoreGroup__Remove(tree.Root(), h); });
  }
  // Less friction carries the content further, which is a more negative offset. The next check
  // makes sure that even full friction allows some fling beyond the 90 pixels of the wipe.
  EXPECT_LT(rest[0], rest[1]);
  EXPECT_LT(rest[1], -90);
}

TEST_F(SlideTouchHandler, WithoutFrictionAFlingRunsToTheLimit) {
  CoreSlideTouchHandler h = Slide();
  CoreSlideTouchHandler__OnSetFriction(h, 0.0f);
  Play(Wipe, 0);
  ASSERT_TRUE(RunToRest(h));
  // Nothing slows the content down, so only the minimum offset can stop it.
  EXPECT_EQ(h->Offset.Y, -400);
}

TEST_F(SlideTouchHandler, WithoutFrictionASettleStopsAtItsGridPoint) {
  CoreSlideTouchHandler h = Slide();
  CoreSlideTouchHandler__OnSetFriction(h, 0.0f);
  CoreSlideTouchHandler__OnSetSnapNext(h, XPoint{0, 40});
  Play("0.000 down 0 240 250\n"
       "0.050 move 0 240 200\n"
       "0.100 move 0 240 195\n"
       "0.400 up 0\n");
  ASSERT_TRUE(RunToRest(h));
  // The finger leaves the content at -55, and settling has to stop at -40 by itself, as there is
  // no friction to brake it.
  EXPECT_EQ(h->Offset.Y, -40);
}

// The speed estimate while a quick wipe is under way.
struct Limit {
  const char* name;
  XFloat limit;
  XFloat lowest, highest; // of |speedY|
};

class SlideSpeedLimit : public SlideTouchHandler,
                        public testing::WithParamInterface<Limit> {};

TEST_P(SlideSpeedLimit, BoundsTheSpeedEstimate) {
  CoreSlideTouchHandler h = Slide();
  h->SpeedLimit = GetParam().limit;
  Play("0.000 down 0 240 250\n"
       "0.020 move 0 240 220\n"
       "0.040 move 0 240 190\n",
       20);
  // The speed of an upward wipe is negative, so its sign is turned to compare it with the positive
  // bounds.
  EXPECT_GE(-h->speedY, GetParam().lowest);
  EXPECT_LE(-h->speedY, GetParam().highest);
  Play("0.010 up 0\n");
}

// The finger moves 30 pixels in 20 ms, which is 1500 pixels/s, and the estimate may stay somewhat
// below that. A limit of 0 means none. With a limit of 300 both bounds are equal, so the estimate
// has to sit exactly on the limit.
INSTANTIATE_TEST_SUITE_P(
    Touch, SlideSpeedLimit,
    testing::Values(Limit{"Unlimited", 0, 1000, 1500},
                    Limit{"Limited", 300, 300, 300}),
    [](const testing::TestParamInfo<Limit>& aInfo) {
      return std::string(aInfo.param.name);
    });

TEST_F(SlideTouchHandler, APressDuringTheFlingHoldsItWithoutANewStart) {
  CoreSlideTouchHandler h = Slide();
  Play(Wipe, 60);
  const XInt32 caught = h->Offset.Y;
  // The fling must have passed the offset of the release; otherwise the press below would not
  // interrupt a motion.
  ASSERT_LT(caught, -90);
  Play("0.000 down 0 240 150\n", 200);
  EXPECT_EQ(h->Offset.Y, caught);
  // The handler still counts as sliding under the resting finger, which is why the new press sends
  // no second start.
  EXPECT_TRUE(h->Sliding);
  Play("0.300 up 0\n");
  ASSERT_TRUE(RunToRest(h));
  EXPECT_EQ(h->Offset.Y, caught);
  EXPECT_EQ(Count("Start"), 1);
  EXPECT_EQ(Count("End"), 1);
}

// A button over the lower half of the slide.
CoreSimpleTouchHandler NewButton(XSet aCondition) {
  CoreSimpleTouchHandler b = VqNewObject(CoreSimpleTouchHandler, 0);
  // The corners belong to the quad, so 479 and 271 are the last column and row of the screen.
  CoreQuadView__OnSetPoint1(b, XPoint{0, 150});
  CoreQuadView__OnSetPoint2(b, XPoint{479, 150});
  CoreQuadView__OnSetPoint3(b, XPoint{479, 271});
  CoreQuadView__OnSetPoint4(b, XPoint{0, 271});
  b->RetargetCondition = aCondition;
  // The button writes into the same log as the slide, so a test can compare the order of their
  // signals.
  b->OnPress = VqNewSlot(b, [](XObject aThis, XObject) {
    SignalLog().push_back(
        std::string("button Press") +
        (static_cast<CoreSimpleTouchHandler>(aThis)->AutoDeflected
             ? " deflected"
             : ""));
  });
  b->OnRelease = VqNewSlot(b, [](XObject aThis, XObject) {
    SignalLog().push_back(
        std::string("button Release") +
        (static_cast<CoreSimpleTouchHandler>(aThis)->AutoDeflected
             ? " deflected"
             : ""));
  });
  return b;
}

// A fling started above the button, then a tap on the button.
struct Catch {
  const char* name;
  // How long the finger stays on the button after the fling was caught.
  int holdMs;
  bool goesOn;
};

class SlideCatch : public SlideTouchHandler,
                   public testing::WithParamInterface<Catch> {};

TEST_P(SlideCatch, AButtonPressedOverTheFlingStopsIt) {
  CoreSlideTouchHandler h = Slide();
  // Added after the slide, so it lies in front and gets the tap; the wipe starts at y 140, above
  // the button's top edge at 150, and so reaches the slide.
  Add("button", NewButton(0));
  Play("0.000 down 0 240 140\n"
       "0.020 move 0 240 110\n"
       "0.040 move 0 240 80\n"
       "0.060 move 0 240 50\n"
       "0.070 up 0\n",
       30);
  Play("0.000 down 1 240 200\n", 20);
  const XInt32 caught = h->Offset.Y;
  // The slide reacts to the finger although the button in front receives the press.
  EXPECT_TRUE(h->active);
  tree.RunUntilMs(tree.NowMs() + GetParam().holdMs);
  EXPECT_EQ(h->Offset.Y, caught);
  Play("0.000 up 1\n", 20);
  ASSERT_TRUE(RunToRest(h));
  // After a short tap the caught fling resumes and moves on, while a long hold uses up its
  // momentum and leaves it in place. Either way the slide ends once.
  if (GetParam().goesOn)
    EXPECT_LT(h->Offset.Y, caught);
  else
    EXPECT_EQ(h->Offset.Y, caught);
  EXPECT_EQ(Count("button Press"), 1);
  EXPECT_EQ(Count("End"), 1);
}

INSTANTIATE_TEST_SUITE_P(Touch, SlideCatch,
                         testing::Values(Catch{"Tapped", 40, true},
                                         Catch{"Held", 300, false}),
                         [](const testing::TestParamInfo<Catch>& aInfo) {
                           return std::string(aInfo.param.name);
                         });

TEST_F(SlideTouchHandler, TakesAButtonsVerticalWipe) {
  CoreSlideTouchHandler h = Slide();
  Add("button", NewButton(CoreRetargetReasonWipeUp |
                          CoreRetargetReasonWipeDown));
  Play("0.000 down 0 240 200\n"
       "0.030 move 0 240 196\n"
       "0.060 move 0 240 192\n", // 8 pixels up: a wipe
       20);
  // The button gives up its finger first, and only then does the slide start, still at offset 0.
  EXPECT_EQ(Log(), "button Press\n"
                   "button Release deflected\n"
                   "Start 0\n");
  EXPECT_TRUE(h->active);
  // The slide counts from where it took the finger over and not from the original press at 200, so
  // the 8 pixels of the wipe are lost: moving on to 172 gives 172 - 192 = -20.
  EXPECT_EQ(h->HittingPos.Y, 192);
  Play("0.030 move 0 240 172\n", 20);
  EXPECT_EQ(h->Offset.Y, -20);
  Play("0.300 up 0\n");
  ASSERT_TRUE(RunToRest(h));
  EXPECT_EQ(h->Offset.Y, -20);
}

TEST_F(SlideTouchHandler, LeavesAHorizontalWipeToTheButton) {
  CoreSlideTouchHandler h = Slide();
  // The button would give the finger away for this wipe, but the slide in the back moves only
  // vertically and does not take it. The button therefore keeps the finger, and its release is not
  // deflected.
  Add("button", NewButton(CoreRetargetReasonWipeLeft));
  Play("0.000 down 0 240 200\n"
       "0.030 move 0 230 200\n"
       "0.060 up 0\n");
  EXPECT_EQ(Log(), "button Press\n"
                   "button Release\n");
  EXPECT_FALSE(h->Sliding);
}

} // namespace
