// Effects in virtual time: the first frame with the first signal delivery,
// the values at fixed times (passes at least one 15 ms tick apart, so that
// each one fires the shared timer), the final frame and one OnFinished,
// endless, symmetric and reversed runs, delays before and between cycles,
// values written through the outlet, and the one shared timer behind them all.
#include <algorithm>

#include "effects_fixture.h"
#include "vqextrte.h"
#include "vqref.h"

namespace effects_test {
namespace {

// Times are absolute ticks, and the runs here start at 1000. The defaulted comparison is what lets
// EXPECT_EQ compare whole vectors of frames.
struct Frame {
  XUInt32 time;
  XInt32 value;
  bool operator==(const Frame&) const = default;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of Frame. It makes a failed comparison list ticks and values instead of raw bytes.
void PrintTo(const Frame& a, std::ostream* aOut) {
  *aOut << "{" << a.time << ", " << a.value << "}";
}

// Global because a slot procedure gets only objects and cannot reach the fixture. It outlives a
// single test, so the fixture empties it.
std::vector<Frame> Frames;

// The slot is made with the effect as its object, so aThis is the effect itself. The cast is
// unchecked: connect this only to an EffectsInt32Effect.
void RecordFrame(XObject aThis, XObject) {
  Frames.push_back(
      {VqGetTicks(), static_cast<EffectsInt32Effect>(aThis)->Value});
}

class EffectRun : public EffectsTest {
protected:
  // GoogleTest builds a new fixture object for each test, so no test sees the frames of the one
  // before.
  EffectRun() { Frames.clear(); }

  // A one-second linear effect from 0 to 255 that notes its frames.
  void SetUp() override {
    finished = Locked(VqNewObject(SlotProbe, 0));
    effect = Locked(VqNewObject(EffectsInt32Effect, 0));
    effect->OnAnimate = VqNewSlot(effect, RecordFrame);
    effect->OnFinished = SlotOf(finished);
  }

  // Enables the effect at the current tick and delivers its first frame.
  void Start() {
    // Enabling alone notes nothing yet. The first frame comes with the signals that Settle
    // delivers, so it carries the tick of the start and not that of the next timer tick.
    EffectsEffect__OnSetEnabled(effect, 1);
    Settle();
  }

  // Returns every frame noted since the test began, those of Start included, and not just the
  // frames of aTimes. A second call in the same test therefore expects the earlier frames again.
  // The times must rise, as each one becomes the current tick.
  static std::vector<Frame> FramesAt(std::initializer_list<XUInt32> aTimes) {
    for (XUInt32 t : aTimes)
      PassAt(t);
    return Frames;
  }

  SlotProbe finished = nullptr;
  EffectsInt32Effect effect = nullptr;
};

// Both setters get the same input but have different lower limits: 0 for the cycles and 15 for the
// duration. So 10 stays 10 cycles but becomes 15 ms. The inverse duration must follow the clamped
// value, 1/15 and not 1/10.
TEST_F(EffectRun, DefaultsAndClampingSetters) {
  EXPECT_EQ(effect->Value1, 0);
  EXPECT_EQ(effect->Value2, 255);
  EXPECT_EQ(effect->CycleDuration, 1000);
  EXPECT_FLOAT_EQ(effect->invCycleDuration, 0.001f);
  EXPECT_EQ(effect->Timing, EffectsTimingLinear);
  EXPECT_FALSE(effect->Enabled);

  struct Case {
    XInt32 value, cycles, duration;
  };
  const Case cases[] = {
      {-1, 0, 15}, {10, 10, 15}, {15, 15, 15}, {500, 500, 500}};
  for (const Case& c : cases) {
    EffectsEffect__OnSetNoOfCycles(effect, c.value);
    EffectsEffect__OnSetCycleDuration(effect, c.value);
    EXPECT_EQ(effect->NoOfCycles, c.cycles) << c.value;
    EXPECT_EQ(effect->CycleDuration, c.duration) << c.value;
    EXPECT_FLOAT_EQ(effect->invCycleDuration, 1.0f / c.duration) << c.value;
  }

  EffectsPointEffect point = Locked(VqNewObject(EffectsPointEffect, 0));
  EXPECT_EQ(point->Value2, (XPoint{100, 100}));
  EffectsFloatEffect real = Locked(VqNewObject(EffectsFloatEffect, 0));
  EXPECT_EQ(real->Value2, 1.0f);
}

// Values are rounded to the nearest integer: a quarter of 255 is 63.75 and gives 64, a half is
// 127.5 and gives 128, and 985 ms give 251.175 and so 251. The passes at 2015 and 3000 add no
// frame and no second OnFinished, because the finished effect has let go of the timer.
TEST_F(EffectRun, OneCycleRunsFromValue1ToValue2AndFinishesOnce) {
  EffectsEffect__OnSetNoOfCycles(effect, 1);
  Start();
  EXPECT_EQ(Frames, (std::vector<Frame>{{1000, 0}}));
  EXPECT_TRUE(effect->Enabled);

  EXPECT_EQ(FramesAt({1250, 1500, 1750, 1985, 2000, 2015, 3000}),
            (std::vector<Frame>{{1000, 0},
                                {1250, 64},
                                {1500, 128},
                                {1750, 191},
                                {1985, 251},
                                {2000, 255}}));
  EXPECT_EQ(finished->Calls, 1);
  EXPECT_EQ(finished->Sender, effect);
  EXPECT_FALSE(effect->Enabled);
  EXPECT_EQ(effect->timer, nullptr);
}

// A cycle of 150 ms holds ten 15 ms steps, so frames fall on 1000 to 1135 and the last on 1150. At
// 1015 the formula gives 15 * 255 / 150 + 0.5 = 26. The passes after 1150 must add nothing.
TEST_F(EffectRun, TicksEvery15MsGiveOneFramePerTick) {
  EffectsEffect__OnSetNoOfCycles(effect, 1);
  EffectsEffect__OnSetCycleDuration(effect, 150);
  Start();
  for (XUInt32 t = 1015; t <= 1200; t += 15)
    PassAt(t);
  std::vector<Frame> expected;
  for (XUInt32 t = 1000; t < 1150; t += 15)
    expected.push_back({t, (XInt32)((t - 1000) * 255 / 150.0f + 0.5f)});
  expected.push_back({1150, 255});
  EXPECT_EQ(Frames, expected);
  EXPECT_EQ(finished->Calls, 1);
}

// The end of a cycle is also the start of the next, and the start wins: 2000 shows 0 and not 255.
// The jump from 2500 to 5000 skips whole cycles at once, with 4000 ms being four full cycles, and
// 5250 is a quarter into the fifth.
TEST_F(EffectRun, EndlessRunStartsAgainAfterEachCycleAndNeverFinishes) {
  Start();
  EXPECT_EQ(FramesAt({1500, 2000, 2500, 5000, 5250}),
            (std::vector<Frame>{{1000, 0},
                                {1500, 128},
                                {2000, 0},
                                {2500, 128},
                                {5000, 0},
                                {5250, 64}}));
  EXPECT_EQ(finished->Calls, 0);
  EXPECT_TRUE(effect->Enabled);
}

// During the delay not even the frame of Start is noted, so the list is still empty at 1485. The
// run then begins at 1000 + 500 with Value1, and 2000 is its middle.
TEST_F(EffectRun, InitialDelayAppliesNothingUntilItEnds) {
  EffectsEffect__OnSetNoOfCycles(effect, 1);
  effect->InitialDelay = 500;
  Start();
  EXPECT_EQ(FramesAt({1250, 1485}), std::vector<Frame>{});
  EXPECT_EQ(FramesAt({1500, 2000, 2500}),
            (std::vector<Frame>{{1500, 0}, {2000, 128}, {2500, 255}}));
  EXPECT_EQ(finished->Calls, 1);
}

// The first cycle runs from 1000 to 2000, the delay lasts until 2200 and the second cycle ends at
// 3200. With a delay, 2000 does show Value2, unlike the endless run without one. The passes at
// 2100 and 2185 note no frame, since the value is held.
TEST_F(EffectRun, InterCycleDelayHoldsValue2BetweenCycles) {
  EffectsEffect__OnSetNoOfCycles(effect, 2);
  effect->InterCycleDelay = 200;
  Start();
  EXPECT_EQ(FramesAt({1500, 2000, 2100, 2185, 2200, 2700, 3185, 3200}),
            (std::vector<Frame>{{1000, 0},
                                {1500, 128},
                                {2000, 255},
                                {2200, 0},
                                {2700, 128},
                                {3185, 251},
                                {3200, 255}}));
  EXPECT_EQ(finished->Calls, 1);
}

// The way there and the way back share one cycle duration, 500 ms each. At 1250 half of the way
// there is done, which gives 128. At 1800, 200 of the 500 ms back are left, and 0.4 * 255 is 102.
// The run ends on Value1.
TEST_F(EffectRun, SymmetricCycleGoesThereAndBack) {
  EffectsEffect__OnSetNoOfCycles(effect, 1);
  effect->Symmetric = 1;
  Start();
  EXPECT_EQ(FramesAt({1250, 1500, 1800, 2000}),
            (std::vector<Frame>{
                {1000, 0}, {1250, 128}, {1500, 255}, {1800, 102}, {2000, 0}}));
  EXPECT_EQ(finished->Calls, 1);
}

TEST_F(EffectRun, ReversedRunGoesFromValue2ToValue1) {
  EffectsEffect__OnSetNoOfCycles(effect, 1);
  EffectsEffect__OnSetReversed(effect, 1);
  Start();
  EXPECT_EQ(
      FramesAt({1500, 1750, 2000}),
      (std::vector<Frame>{{1000, 255}, {1500, 128}, {1750, 64}, {2000, 0}}));
  EXPECT_EQ(finished->Calls, 1);
}

// The way back takes only the 500 ms already spent, so it ends at 2000 and not at 2500. At 1999
// one millisecond is left, and 0.255 rounds to 0: the end value shows while the run is still
// going, and OnFinished comes with the pass at 2015.
TEST_F(EffectRun, ReversingHalfwayReturnsInTheTimeSpentThenFinishes) {
  EffectsEffect__OnSetNoOfCycles(effect, 1);
  Start();
  PassAt(1500);
  EffectsEffect__OnSetReversed(effect, 1);
  EXPECT_EQ(
      FramesAt({1750, 1999}),
      (std::vector<Frame>{{1000, 0}, {1500, 128}, {1750, 64}, {1999, 0}}));
  EXPECT_EQ(finished->Calls, 0);
  PassAt(2015);
  EXPECT_EQ(finished->Calls, 1);
  EXPECT_EQ(effect->Value, 0);
  EXPECT_FALSE(effect->Enabled);
}

// Turning at 2600 leaves 1600 ms to go back through: 500 of the second cycle, the delay of 100 and
// the 1000 of the first cycle. That puts the end at 4200, and the pass at 4201 is just beyond it.
// The third cycle is never entered.
TEST_F(EffectRun, ReversingBackThroughCyclesEndsAtTheStartOfTheFirst) {
  EffectsEffect__OnSetNoOfCycles(effect, 3);
  effect->InterCycleDelay = 100;
  Start();
  PassAt(2600); // second cycle, 500 ms into its run
  EXPECT_EQ(effect->Value, 128);
  EffectsEffect__OnSetReversed(effect, 1);
  PassAt(3100); // back at the start of the second cycle's run
  EXPECT_EQ(effect->Value, 0);
  PassAt(3150); // in its delay: the end of the first cycle
  EXPECT_EQ(effect->Value, 255);
  PassAt(3700); // the first cycle, halfway
  EXPECT_EQ(effect->Value, 128);
  EXPECT_EQ(finished->Calls, 0);
  PassAt(4201);
  EXPECT_EQ(finished->Calls, 1);
  EXPECT_EQ(effect->Value, 0);
}

// Turned forward again at 1250, the run has 250 ms to win back. At 1375 half of that is left, and
// 0.875 * 255 gives 223. At 1500 the value is already 255, but OnFinished waits for the next pass.
TEST_F(EffectRun, ReversingAReversedRunEndsOnValue2) {
  EffectsEffect__OnSetNoOfCycles(effect, 1);
  EffectsEffect__OnSetReversed(effect, 1);
  Start();
  PassAt(1250);
  EXPECT_EQ(effect->Value, 191);
  EffectsEffect__OnSetReversed(effect, 0);
  PassAt(1375);
  EXPECT_EQ(effect->Value, 223);
  PassAt(1500);
  EXPECT_EQ(effect->Value, 255);
  EXPECT_EQ(finished->Calls, 0);
  PassAt(1515);
  EXPECT_EQ(finished->Calls, 1);
}

TEST_F(EffectRun, DisablingStopsWithoutOnFinishedAndStartEffectRestarts) {
  EffectsEffect__OnSetNoOfCycles(effect, 1);
  Start();
  PassAt(1500);
  EffectsEffect__OnSetEnabled(effect, 0);
  EXPECT_EQ(FramesAt({1750, 2500}),
            (std::vector<Frame>{{1000, 0}, {1500, 128}}));
  EXPECT_EQ(finished->Calls, 0);

  // Moves the clock first, so that the new run starts at 2600. It adds the frames at 2600 and
  // 3100, which makes four. The last one is 128 because the run starts over from Value1 and does
  // not go on from the middle.
  PassAt(2600);
  EffectsEffect__StartEffect(effect, nullptr);
  Settle();
  PassAt(2600 + 500);
  EXPECT_EQ(Frames.size(), 4u);
  EXPECT_EQ(Frames[3], (Frame{3100, 128}));
}

// Serves as the OnFinished slot of the effect it restarts, so aThis is that effect.
void Restart(XObject aThis, XObject) {
  EffectsEffect__StartEffect(static_cast<EffectsEffect>(aThis), nullptr);
}

// Tick 1300 appears twice: the last frame of the first run and, within the same pass, the first
// frame of the next. Settle delivers signals until none are left, so the restart needs no further
// tick. The console must stay empty.
TEST_F(EffectRun, RestartedFromItsOwnOnFinishedItRunsAgainAtOnce) {
  EffectsEffect__OnSetNoOfCycles(effect, 1);
  EffectsEffect__OnSetCycleDuration(effect, 300);
  effect->OnFinished = VqNewSlot(effect, Restart);
  Start();
  EXPECT_EQ(FramesAt({1150, 1300, 1450}),
            (std::vector<Frame>{
                {1000, 0}, {1150, 128}, {1300, 255}, {1300, 0}, {1450, 128}}));
  EXPECT_TRUE(effect->Enabled);
  EXPECT_EQ(console.Take(), "");
}

// Both effects start at the same tick, so their values must agree after the same ticks. With the
// period of 15, nothing reaches the observer at 1014, and 1015 and 1030 bring one call each.
TEST_F(EffectRun, AllEffectsFollowTheOneSharedTimer) {
  EffectsInt32Effect other = Locked(VqNewObject(EffectsInt32Effect, 0));
  Start();
  EffectsEffect__OnSetEnabled(other, 1);
  Settle();
  EffectsEffectTimerClass timer = EffectsEffectTimer();
  EXPECT_EQ(effect->timer, timer);
  EXPECT_EQ(other->timer, timer);
  EXPECT_EQ(timer->Period, 15);
  EXPECT_TRUE(timer->Enabled);

  // Observers hear every tick, whatever else they are.
  SlotProbe ticks = Locked(VqNewObject(SlotProbe, 0));
  VqAttachObjObserver(SlotOf(ticks), timer, 0);
  PassAt(1014);
  EXPECT_EQ(ticks->Calls, 0);
  PassAt(1015);
  PassAt(1030);
  EXPECT_EQ(ticks->Calls, 2);
  EXPECT_EQ(timer->Time, 1030u);
  EXPECT_EQ(effect->Value, other->Value);
  VqDetachObjObserver(SlotOf(ticks), timer, 0);
}

// Filled by the outlet's procedure, which cannot reach the fixture. The test that uses it clears
// it first.
std::vector<XPoint> Written;

// Passed to VqNewRef through a reinterpret_cast, so the compiler does not check this signature. It
// must keep taking the target and the point by value.
void WritePoint(XObject, XPoint aValue) {
  Written.push_back(aValue);
}

// Each coordinate moves on its own, also downwards: after a quarter, X is 10 - 20 / 4 = 5 and Y is
// 20 + 100 / 4 = 45.
TEST_F(EffectRun, OutletReceivesEachNewValue) {
  Written.clear();
  SlotProbe target = Locked(VqNewObject(SlotProbe, 0));
  EffectsPointEffect point = Locked(VqNewObject(EffectsPointEffect, 0));
  point->Outlet =
      VqNewRef(target, nullptr, reinterpret_cast<XRefProc>(WritePoint));
  point->Value1 = {10, 20};
  point->Value2 = {-10, 120};
  EffectsEffect__OnSetNoOfCycles(point, 1);
  EffectsEffect__OnSetEnabled(point, 1);
  Settle();
  PassAt(1250);
  PassAt(2000);
  EXPECT_EQ(Written, (std::vector<XPoint>{{10, 20}, {5, 45}, {-10, 120}}));
  EXPECT_EQ(point->Value, (XPoint{-10, 120}));
}

// Calls run directly with the progress, so neither the clock nor the timer takes part. With Noise
// at 1 the middle value must stay within 0.1 of 0.5, and among 50 calls at least two must differ.
// At progress 0 and 1 the value has to be exact, so that a run still starts and ends on its
// limits.
TEST_F(EffectRun, NoiseJittersOnlyBetweenTheEnds) {
  EffectsFloatEffect real = Locked(VqNewObject(EffectsFloatEffect, 0));
  real->Noise = 1.0f;
  std::vector<XFloat> middle;
  for (int i = 0; i < 50; i++) {
    EffectsEffect__run(real, 0.5f);
    EXPECT_GE(real->Value, 0.4f);
    EXPECT_LE(real->Value, 0.6f);
    middle.push_back(real->Value);
  }
  EXPECT_NE(*std::min_element(middle.begin(), middle.end()),
            *std::max_element(middle.begin(), middle.end()));
  EffectsEffect__run(real, 0.0f);
  EXPECT_EQ(real->Value, 0.0f);
  EffectsEffect__run(real, 1.0f);
  EXPECT_EQ(real->Value, 1.0f);
}

} // namespace
} // namespace effects_test
