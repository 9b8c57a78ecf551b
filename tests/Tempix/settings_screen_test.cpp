// The settings screen as a dialog of the root: the current time loaded
// into the pickers, "Confirm" writing the picked instant to the real-time
// clock, the guard that lets only the active dialog act.
#include "TempixSettingsScreen.h"

#include "CoreDialogContext.h"
#include "TempixClockScreen.h"
#include "TempixPickerColumn.h"
#include "picker_fixture.h"
#include "sim_probe.h"
#include "vq_bsp_clock.h"

namespace {

// Opens the settings screen as a dialog, sets its pickers directly and calls its button handlers,
// then checks the simulated clock and the dialog on top. A test that wants another time shown sets
// the clock before Open, because the pickers are loaded as the screen opens. Pick only moves the
// columns; its callers wrap it in tree.Change together with the handler under test.
class SettingsScreen : public PickerTest {
protected:
  // The screen, presented at once, showing the clock's time.
  void Open() {
    screen = tree.Keep(VqNewObject(TempixSettingsScreen, 0));
    tree.Change([&] {
      CoreGroup__PresentDialog(tree.Root(), screen, 0, 0, 0, 0, 0, 0, {}, {},
                               0);
    });
    tree.Settle();
  }

  void Pick(int aYear, int aMonth, int aDay, int aHour, int aMinute,
            int aSecond) {
    // The day goes last, once the year and month that decide the length of its column are in
    // place: 29 items for February 2024.
    TempixDatePicker__OnSetYear(&screen->DatePicker, aYear);
    TempixDatePicker__OnSetMonth(&screen->DatePicker, aMonth);
    TempixDatePicker__OnSetDay(&screen->DatePicker, aDay);
    PickerColumnCentre(&screen->TimePicker.ListHour, aHour);
    PickerColumnCentre(&screen->TimePicker.ListMinute, aMinute);
    PickerColumnCentre(&screen->TimePicker.ListSecond, aSecond);
  }

  std::string Shown() {
    TempixDatePicker date = &screen->DatePicker;
    TempixTimePicker time = &screen->TimePicker;
    return CentreText(&date->ListYear) + " " + CentreText(&date->ListMonth) +
           " " + CentreText(&date->ListDay) + " " +
           CentreText(&time->ListHour) + ":" + CentreText(&time->ListMinute) +
           ":" + CentreText(&time->ListSecond);
  }

  // The group at the head of the root's dialog stack, or null when no dialog is open.
  CoreGroup TopDialog() {
    CoreDialogContext top = tree.Root()->dialogStack;
    return top ? top->group : nullptr;
  }

  TempixSettingsScreen screen = nullptr;
};

TEST_F(SettingsScreen, OpensAtTheClocksTime) {
  // The board starts at 2024-02-29 12:24:56.
  Open();
  EXPECT_EQ(Shown(), "2024 Feb 29 12:24:56");
  EXPECT_EQ(screen->DatePicker.ListDay.NoOfItems, 29);
}

TEST_F(SettingsScreen, AYearPastTheColumnOpensAt2036) {
  // Beyond the range of a signed 32-bit count of seconds, hence the unsigned literal.
  VqBspClockSetTime(2224281600u); // 2040-06-26 00:00:00
  Open();
  EXPECT_EQ(Shown(), "2036 Jun 26 00:00:00");
}

TEST_F(SettingsScreen, ConfirmWritesThePickedInstantToTheClock) {
  Open();
  // Clears the clock after the pickers are loaded, so the instant found below has to come from the
  // confirm.
  VqBspClockSetTime(0);
  tree.Change([&] {
    Pick(2024, 2, 29, 12, 24, 56);
    TempixSettingsScreen_onConfirm(screen, nullptr);
    // Midnight of that day is 1709164800, and 12:24:56 adds 44696 seconds. Reading inside the
    // change shows that the clock is written before the handler returns.
    EXPECT_EQ(sim::RtcSeconds(), 1709209496u);
  });
  tree.Settle();
  EXPECT_NE(TopDialog(), screen);
  EXPECT_NE(VqCastObjectTo(TopDialog(), TempixClockScreen), nullptr);
}

TEST_F(SettingsScreen, ConfirmAfterAYearPastTheColumnSetsADateIn2036) {
  VqBspClockSetTime(2224281600u); // 2040-06-26 00:00:00
  Open();
  tree.Change([&] { TempixSettingsScreen_onConfirm(screen, nullptr); });
  // This is 1461 days before the time loaded: a confirm without a pick writes the year the column
  // shows, not the clock's 2040.
  EXPECT_EQ(sim::RtcSeconds(), 2098051200u); // 2036-06-26 00:00:00
}

TEST_F(SettingsScreen, OnlyTheActiveDialogActs) {
  Open();
  tree.Change([&] { TempixSettingsScreen_onCancel(screen, nullptr); });
  CoreGroup clock = TopDialog();
  ASSERT_NE(VqCastObjectTo(clock, TempixClockScreen), nullptr);
  const uint32_t before = sim::RtcSeconds();
  tree.Change([&] {
    // A date years away from the clock's, so that a write by the dismissed screen would show.
    Pick(2030, 1, 1, 0, 0, 0);
    TempixSettingsScreen_onConfirm(screen, nullptr);
    TempixSettingsScreen_onCancel(screen, nullptr);
  });
  tree.Settle();
  EXPECT_EQ(sim::RtcSeconds(), before);
  // Compares the object, not just its class, so a second clock screen opened by the late cancel
  // would fail here too.
  EXPECT_EQ(TopDialog(), clock);
}

TEST_F(SettingsScreen, ButtonsAndPickersLieWhereTheScreenPutsThem) {
  Open();
  struct Case {
    CoreRectView view;
    XRect bounds;
  } cases[] = {{&screen->PushButtonConfirm, {{348, 200}, {468, 250}}},
               {&screen->PushButtonCancel, {{12, 200}, {132, 250}}},
               {&screen->TimePicker, {{289, 39}, {461, 189}}},
               {&screen->DatePicker, {{19, 39}, {279, 189}}},
               {&screen->ImageUp, {{0, 0}, {480, 18}}}};
  // A failure names the row by its index, from 0 for the confirm button to 4 for the image.
  for (const Case& c : cases)
    EXPECT_EQ(VqCompRect(c.view->Bounds, c.bounds), 0)
        << "view " << &c - cases;
  EXPECT_EQ(Text(screen->PushButtonConfirm.Label), "Confirm");
  EXPECT_EQ(Text(screen->PushButtonCancel.Label), "Cancel");
}

} // namespace
