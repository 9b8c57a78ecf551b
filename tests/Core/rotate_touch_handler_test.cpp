// The rotate touch handler in a real tree, touched through the simulated
// panel: the finger's angle around the centre counter-clockwise from the
// right, its change the short way round, and the dead zone at the centre.
#include "CoreRotateTouchHandler.h"

#include <gtest/gtest.h>

#include "touch_handler_fixture.h"

namespace {

// The handler's centre on the panel.
constexpr int Cx = 240, Cy = 136;

// The values index the names in Record, so both must keep the same order.
enum What { Start, Rotate, End };

// The signal's kind is a template argument because a slot procedure gets only two objects, neither
// of which tells which slot fired.
template <What W>
void Record(XObject aThis, XObject) {
  static const char* const names[] = {"Start", "Rotate", "End"};
  CoreRotateTouchHandler h = static_cast<CoreRotateTouchHandler>(aThis);
  SignalLog().push_back(std::string(names[W]) + " angle " +
                        std::to_string(h->Angle) + " delta " +
                        std::to_string(h->Delta) + " relative " +
                        std::to_string(h->Relative) + " radius " +
                        std::to_string(h->Radius));
}

class RotateTouchHandler : public TouchHandlerTest {
protected:
  CoreRotateTouchHandler Wheel() {
    CoreRotateTouchHandler h = VqNewObject(CoreRotateTouchHandler, 0);
    // The square reaches equally far to all sides, which puts the handler's centre at (Cx, Cy),
    // the point At measures from.
    CoreRectView__OnSetBounds(h, Rect(Cx - 100, Cy - 100, Cx + 100, Cy + 100));
    h->OnStart = VqNewSlot(h, Record<Start>);
    h->OnRotate = VqNewSlot(h, Record<Rotate>);
    h->OnEnd = VqNewSlot(h, Record<End>);
    return Add("wheel", h);
  }

  // A script line for the finger at (dx, dy) from the centre.
  static std::string At(const char* aTime, const char* aWhat, int aDx,
                        int aDy) {
    // At("0.000", "down", 10, 0) gives "0.000 down 0 250 136"; the 0 after the action is the
    // finger.
    return std::string(aTime) + " " + aWhat + " 0 " + std::to_string(Cx + aDx) +
           " " + std::to_string(Cy + aDy) + "\n";
  }
};

// Screen y grows downwards, so a finger above the centre has a negative Y: {0, -10} is 90 degrees.
struct Angle {
  const char* name;
  XPoint finger; // from the centre
  XInt32 angle;
};

class RotateAngle : public RotateTouchHandler,
                    public testing::WithParamInterface<Angle> {};

TEST_P(RotateAngle, RunsCounterClockwiseFromTheRight) {
  CoreRotateTouchHandler h = Wheel();
  const XPoint f = GetParam().finger;
  // The finger stays down while the fields are checked and is lifted by the second script, whose
  // times start again from zero.
  Play(At("0.000", "down", f.X, f.Y), 20);
  EXPECT_EQ(h->Angle, GetParam().angle);
  EXPECT_TRUE(h->Down);
  EXPECT_TRUE(h->Inside);
  Play("0.010 up 0\n");
}

INSTANTIATE_TEST_SUITE_P(
    Touch, RotateAngle,
    testing::Values(Angle{"Right", {10, 0}, 0}, Angle{"Up", {0, -10}, 90},
                    Angle{"Left", {-10, 0}, 180}, Angle{"Down", {0, 10}, 270},
                    Angle{"UpRight", {10, -10}, 45},
                    Angle{"DownLeft", {-10, 10}, 225},
                    // 0.6 degrees below the right-hand axis: the arc cosine
                    // truncates to 0, and the angle is 0, not 360.
                    Angle{"JustBelowTheRight", {100, 1}, 0}),
    [](const testing::TestParamInfo<Angle>& aInfo) {
      // GoogleTest builds the test's name from this, so it must be unique in the suite and free of
      // spaces and punctuation.
      return std::string(aInfo.param.name);
    });

TEST_F(RotateTouchHandler, SignalsStartRotationsAndEnd) {
  Wheel();
  Play(At("0.000", "down", 20, 0) + At("0.030", "move", 0, -30) +
       "0.060 up 0\n");
  // A Rotate with delta 0 follows Start at once. At the end Delta falls back to 0, while Relative
  // keeps the whole turn since the press.
  EXPECT_EQ(Log(), "Start angle 0 delta 0 relative 0 radius 20\n"
                   "Rotate angle 0 delta 0 relative 0 radius 20\n"
                   "Rotate angle 90 delta 90 relative 90 radius 30\n"
                   "End angle 90 delta 0 relative 90 radius 30\n");
}

struct Step {
  const char* name;
  XPoint from, to;
  XInt32 fromAngle, toAngle, delta;
};

class RotateStep : public RotateTouchHandler,
                   public testing::WithParamInterface<Step> {};

TEST_P(RotateStep, GoesTheShortWayRound) {
  CoreRotateTouchHandler h = Wheel();
  const Step& s = GetParam();
  Play(At("0.000", "down", s.from.X, s.from.Y), 20);
  // The expected delta holds only from this starting angle, so the test stops here if it is wrong.
  ASSERT_EQ(h->Angle, s.fromAngle);
  Play(At("0.010", "move", s.to.X, s.to.Y), 20);
  EXPECT_EQ(h->Angle, s.toAngle);
  EXPECT_EQ(h->Delta, s.delta);
  // With a single move since the press, the total turn equals the last change.
  EXPECT_EQ(h->Relative, s.delta);
  Play("0.010 up 0\n");
}

// From 350 to 10 the plain difference is -340, and the short way is -340 + 360 = 20. Exactly half
// a turn is a tie and comes out as +180.
INSTANTIATE_TEST_SUITE_P(
    Touch, RotateStep,
    testing::Values(
        // 10.4 degrees above and below the right-hand axis.
        Step{"From350To10", {98, 18}, {98, -18}, 350, 10, 20},
        Step{"From10To350", {98, -18}, {98, 18}, 10, 350, -20},
        Step{"AQuarterBack", {0, -50}, {50, 0}, 90, 0, -90},
        Step{"HalfWayRound", {50, 0}, {-50, 0}, 0, 180, 180}),
    [](const testing::TestParamInfo<Step>& aInfo) {
      return std::string(aInfo.param.name);
    });

TEST_F(RotateTouchHandler, NearTheCentreTheFingerChangesNothing) {
  CoreRotateTouchHandler h = Wheel();
  Play(At("0.000", "down", 20, 0), 20);
  // Drops the Start and the first Rotate, so the log at the end shows only what the moves caused.
  SignalLog().clear();
  // This point is about 5.8 pixels from the centre, inside the dead zone; the angle cases above,
  // at 10 pixels, are outside it.
  Play(At("0.010", "move", 3, -5), 20);
  EXPECT_EQ(h->Angle, 0);
  EXPECT_EQ(h->Radius, 20);
  EXPECT_EQ(h->Delta, 0);
  // The change counts from the last accepted angle, 0, and not from the ignored position at about
  // 59 degrees, so the delta is the full 90.
  Play(At("0.010", "move", 0, -20), 20);
  EXPECT_EQ(h->Angle, 90);
  EXPECT_EQ(h->Relative, 90);
  Play("0.010 up 0\n");
  EXPECT_EQ(Log(), "Rotate angle 90 delta 90 relative 90 radius 20\n"
                   "End angle 90 delta 0 relative 90 radius 20\n");
}

} // namespace
