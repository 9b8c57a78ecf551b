/*
 * Puts simulated contacts on the touch panel and checks the events the driver derives from them.
 * Each read compares the controller's contacts with the fingers remembered from earlier reads and
 * reports the differences as down, move and up. A contact id comes from the controller, while the
 * finger number in an event is the driver's slot, so the two usually differ. The tests cover how
 * slots are given out, kept and taken back, and what happens at the limits and on errors.
 */
#include <ostream>
#include <vector>

#include "board_fixture.h"
#include "sim_probe.h"
#include "sim_soc.h"
#include "soc_lpi2c.h"
#include "vq_bsp_touch.h"

namespace {

struct Event {
  int x, y, finger, state;
  bool operator==(const Event&) const = default;
};

void PrintTo(const Event& aEvent, std::ostream* aOut) {
  // Indexed by the state, so the order has to match the values of the touch constants.
  static const char* const names[] = {"?", "down", "move", "up"};
  *aOut << names[aEvent.state] << " finger " << aEvent.finger << " at ("
        << aEvent.x << ", " << aEvent.y << ")";
}

using Events = std::vector<Event>;

const int Down = VQ_BSP_TOUCH_DOWN;
const int Move = VQ_BSP_TOUCH_MOVE;
const int Up = VQ_BSP_TOUCH_UP;

class TouchTest : public BoardTest {
protected:
  TouchTest() { VqBspTouchInit(480, 272); }

  // One call is one poll and moves the driver's state on: without a change on the panel, a second
  // read gives nothing. The events are copied into a vector so that a test can compare them as a
  // whole.
  static Events Read() {
    XTouchEvent* array = nullptr;
    const int count = VqBspTouchGetEvents(&array);
    Events events;
    for (int i = 0; i < count; i++)
      events.push_back(
          {array[i].XPos, array[i].YPos, array[i].Finger, array[i].State});
    return events;
  }

  // Two fingers down and lifted again at one moment: finger 0 at `aFirst`,
  // finger 1 at (200, 100).
  void LiftTwoFingers(XPoint aFirst) {
    sim::TouchDown(1, aFirst.X, aFirst.Y);
    sim::TouchDown(2, 200, 100);
    // Contact ids 1 and 2 land in slots 0 and 1. After the lift both slots are free, but the
    // driver still knows where and when each was released.
    ASSERT_EQ(Read(),
              (Events{{aFirst.X, aFirst.Y, 0, Down}, {200, 100, 1, Down}}));
    sim::TouchUp(1);
    sim::TouchUp(2);
    ASSERT_EQ(Read(), (Events{{aFirst.X, aFirst.Y, 0, Up}, {200, 100, 1, Up}}));
  }
};

TEST_F(TouchTest, NothingTouchedGivesNoEvents) {
  EXPECT_EQ(Read(), Events{});
}

TEST_F(TouchTest, FingerGoesDownHoldsMovesAndLifts) {
  sim::TouchDown(3, 100, 50);
  EXPECT_EQ(Read(), (Events{{100, 50, 0, Down}}));
  AdvanceMs(20);
  EXPECT_EQ(Read(), Events{}) << "holding still";
  EXPECT_EQ(Read(), Events{});

  sim::TouchMove(3, 101, 50);
  EXPECT_EQ(Read(), (Events{{101, 50, 0, Move}}));
  sim::TouchMove(3, 101, 49);
  EXPECT_EQ(Read(), (Events{{101, 49, 0, Move}}));
  EXPECT_EQ(Read(), Events{});

  sim::TouchUp(3);
  EXPECT_EQ(Read(), (Events{{101, 49, 0, Up}}));
  EXPECT_EQ(Read(), Events{});
}

TEST_F(TouchTest, PanelAxesAreExchanged) {
  // The controller's x runs along the screen's y.
  const sim::RawTouch raw = {kTouch_Down, 4, 30, 400};
  sim::TouchSetRaw(&raw, 1);
  // The raw record holds x 30 and y 400, which must come out as screen position (400, 30).
  EXPECT_EQ(Read(), (Events{{400, 30, 0, Down}}));
}

TEST_F(TouchTest, FingersTakeSlotsInContactOrderAndKeepThem) {
  sim::TouchDown(7, 30, 30);
  sim::TouchDown(2, 300, 200);
  EXPECT_EQ(Read(), (Events{{30, 30, 0, Down}, {300, 200, 1, Down}}));

  sim::TouchUp(7);
  sim::TouchMove(2, 310, 200);
  // Events are listed by slot. A lifted finger is reported at its last known position.
  EXPECT_EQ(Read(), (Events{{30, 30, 0, Up}, {310, 200, 1, Move}}));
}

TEST_F(TouchTest, IdMatchWinsOverReturningFreeSlot) {
  sim::TouchDown(1, 100, 100);
  sim::TouchDown(2, 300, 200);
  Read();
  sim::TouchUp(1);
  EXPECT_EQ(Read(), (Events{{100, 100, 0, Up}}));

  // Finger 1 moves to where finger 0 was lifted a moment ago.
  sim::TouchMove(2, 105, 100);
  // The position is only 5 pixels from where slot 0 was released, but id 2 is still held in slot 1
  // and must stay there.
  EXPECT_EQ(Read(), (Events{{105, 100, 1, Move}}));
}

struct ReturnCase {
  const char* name;
  XPoint firstFinger; // where finger 0 was lifted
  uint32_t afterMs;
  XPoint touch;
  int finger;
};

void PrintTo(const ReturnCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class ReturningFingerTest : public TouchTest,
                            public ::testing::WithParamInterface<ReturnCase> {};

// A new contact gets a released slot back if it lands less than 16 pixels away on both axes and
// less than 500 ms after the lift; otherwise it takes the first free slot. So (215, 85) after 499
// ms returns to slot 1, while (216, 100) goes to slot 0. At (198, 100) both slots are in reach, 3
// and 2 pixels away, and slot 1 is expected.
TEST_P(ReturningFingerTest, ChoosesSlot) {
  const ReturnCase& c = GetParam();
  LiftTwoFingers(c.firstFinger);
  AdvanceMs(c.afterMs);

  sim::TouchDown(9, c.touch.X, c.touch.Y);
  EXPECT_EQ(Read(), (Events{{c.touch.X, c.touch.Y, c.finger, Down}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturningFingerTest,
    ::testing::Values(
        ReturnCase{"NearAndSoon", {20, 20}, 0, {200, 100}, 1},
        ReturnCase{"FifteenPixelsAway", {20, 20}, 499, {215, 85}, 1},
        ReturnCase{"SixteenPixelsInX", {20, 20}, 100, {216, 100}, 0},
        ReturnCase{"SixteenPixelsInY", {20, 20}, 100, {200, 84}, 0},
        ReturnCase{"After500Ms", {20, 20}, 500, {200, 100}, 0},
        ReturnCase{"LastOfTwoNearSlots", {195, 100}, 10, {198, 100}, 1},
        ReturnCase{"NearFirstSlotOnly", {20, 20}, 10, {25, 30}, 0}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(TouchTest, ReturningFingerIsRecognisedWhenTickCounterWraps) {
  // The lift happens 300 ticks before the maximum, so a deadline computed as lift time plus 500
  // would already wrap to 199. Only the unsigned difference between now and the lift works on both
  // sides of the wrap.
  VeQaSystemTicks = UINT32_MAX - 300; // 49 days of uptime
  LiftTwoFingers({20, 20});
  AdvanceMs(200); // 100 ms before the counter wraps
  sim::TouchDown(9, 200, 100);
  EXPECT_EQ(Read(), (Events{{200, 100, 1, Down}}));

  sim::TouchUp(9);
  Read();
  AdvanceMs(200); // past the wrap
  sim::TouchDown(9, 200, 100);
  // The counter now stands at 99, and its unsigned difference to the lift is still 200.
  EXPECT_EQ(Read(), (Events{{200, 100, 1, Down}}));
}

struct AreaCase {
  const char* name;
  int x, y;
  bool accepted;
};

void PrintTo(const AreaCase& aCase, std::ostream* aOut) {
  *aOut << aCase.name;
}

class TouchAreaTest : public TouchTest,
                      public ::testing::WithParamInterface<AreaCase> {};

TEST_P(TouchAreaTest, BoundaryIsInclusive) {
  const AreaCase& c = GetParam();
  sim::TouchDown(1, c.x, c.y);
  // Coordinates equal to the width or height are accepted, so x = 480 gives an event and x = 481
  // is dropped without one.
  EXPECT_EQ(Read(), (c.accepted ? Events{{c.x, c.y, 0, Down}} : Events{}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchAreaTest,
    ::testing::Values(AreaCase{"LeftEdge", 0, 100, true},
                      AreaCase{"TopEdge", 100, 0, true},
                      AreaCase{"RightEdge", 480, 10, true},
                      AreaCase{"BeyondRight", 481, 10, false},
                      AreaCase{"BottomEdge", 10, 272, true},
                      AreaCase{"BeyondBottom", 10, 273, false}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(TouchTest, SixthFingerIsIgnoredUntilASlotIsFree) {
  for (int id = 1; id <= 5; id++)
    sim::TouchDown(id, 50 * id, 10);
  EXPECT_EQ(Read().size(), 5u);

  // One finger lifts while a new one lands: the slot is only free once the
  // lift has been reported.
  sim::TouchUp(5);
  sim::TouchDown(6, 400, 200);
  // Id 6 is already on the panel in this read but produces no event. It gets slot 4 in the next
  // one.
  EXPECT_EQ(Read(), (Events{{250, 10, 4, Up}}));
  EXPECT_EQ(Read(), (Events{{400, 200, 4, Down}}));
}

TEST_F(TouchTest, ContactBeyondFiveRecordsIsNotRead) {
  sim::RawTouch raw[5];
  for (int i = 0; i < 5; i++)
    raw[i] = {kTouch_Down, uint8_t(i), 10, uint16_t(20 * i)};
  // The reported count of 7 is larger than the five records that exist, so the driver has to limit
  // the number it processes.
  sim::TouchSetRaw(raw, 7);
  EXPECT_EQ(Read().size(), 5u);
}

TEST_F(TouchTest, IdReportedTwiceInOneReadCountsOnce) {
  // The first record of the id wins, whatever the finger's state.
  const sim::RawTouch twice[] = {{kTouch_Down, 3, 40, 100},
                                 {kTouch_Contact, 3, 90, 300},
                                 {kTouch_Down, 4, 150, 200}};
  sim::TouchSetRaw(twice, 3);
  // The second record of id 3 would be at (300, 90). It must neither open another slot nor move
  // the finger.
  EXPECT_EQ(Read(), (Events{{100, 40, 0, Down}, {200, 150, 1, Down}}));
  sim::TouchSetRaw(twice, 3);
  EXPECT_EQ(Read(), Events{}) << "both hold still";

  const sim::RawTouch moved[] = {{kTouch_Contact, 3, 41, 100},
                                 {kTouch_Contact, 3, 40, 100}};
  sim::TouchSetRaw(moved, 2);
  // The second record repeats the old position, so using it would hide the move. Id 4 is absent
  // from this read, which counts as its lift.
  EXPECT_EQ(Read(), (Events{{100, 41, 0, Move}, {200, 150, 1, Up}}));
}

TEST_F(TouchTest, IdReusedWithoutReleaseIsTheSameFingerJumping) {
  sim::TouchDown(5, 20, 20);
  Read();
  // The controller missed the lift: the next contact with that id lands
  // far away and is a move of the finger that is down.
  sim::TouchMove(5, 450, 250);
  EXPECT_EQ(Read(), (Events{{450, 250, 0, Move}}));
  sim::TouchUp(5);
  EXPECT_EQ(Read(), (Events{{450, 250, 0, Up}}));
}

TEST_F(TouchTest, ReadErrorReportsAndKeepsFingers) {
  sim::TouchDown(1, 60, 70);
  Read();
  sim::TouchFail(true);
  sim::TouchMove(1, 80, 70);

  XTouchEvent sentinel;
  // Points at a known object to show that a failed read leaves the caller's pointer unchanged.
  XTouchEvent* array = &sentinel;
  EXPECT_EQ(VqBspTouchGetEvents(&array), 0);
  EXPECT_EQ(array, &sentinel);
  EXPECT_EQ(console.Take(),
            "VqBspTouchGetEvents: error reading touch controller\n");

  // The finger kept its slot: it moves on, no second down.
  sim::TouchFail(false);
  // The move made during the failure is not lost: the next good read compares with the last
  // position that was read, (60, 70).
  EXPECT_EQ(Read(), (Events{{80, 70, 0, Move}}));
  EXPECT_EQ(console.Take(), "");
}

TEST_F(TouchTest, EventsCanBeCountedWithoutArray) {
  sim::TouchDown(1, 60, 70);
  EXPECT_EQ(VqBspTouchGetEvents(nullptr), 1);
  sim::TouchUp(1);
  // Counting without an array still updates the fingers: this up can only be reported because the
  // call before registered the down.
  EXPECT_EQ(VqBspTouchGetEvents(nullptr), 1);
}

TEST_F(TouchTest, InitSetsUpBusAndClearsFingers) {
  EXPECT_EQ(LPI2C1->baudRate_Hz, 100000u);
  // The bus clock is expected to be 480 MHz divided by 48, which is 10 MHz.
  EXPECT_EQ(LPI2C1->sourceClock_Hz, 480000000u / 48);

  sim::TouchDown(1, 60, 70);
  Read();
  // Initialises a second time while the finger is still down.
  VqBspTouchInit(480, 272);
  // The held finger is news again: no slot remembers it.
  EXPECT_EQ(Read(), (Events{{60, 70, 0, Down}}));
}

} // namespace
