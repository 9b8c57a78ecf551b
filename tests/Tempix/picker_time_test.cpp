// The time picker: two-digit hours, minutes and seconds in endless
// columns, the middle row lit, and OnChange once the last slide ends.
#include "TempixTimePicker.h"

#include "TempixPickerColumn.h"
#include "picker_fixture.h"

namespace {

// Drives a time picker placed on the panel, either by centring items directly or by touch scripts,
// then reads back the middle rows. SetUp builds the picker, Show gives a starting time, Play
// slides the columns and Shown joins what they display. The signal count is static and outlives a
// test, so the base SetUp has to clear it.
class TimePicker : public PickerTest {
protected:
  void SetUp() override {
    PickerTest::SetUp();
    picker = tree.Keep(VqNewObject(TempixTimePicker, 0));
    tree.Change([&] {
      CoreRectView__OnSetBounds(picker, XRect{{289, 39}, {461, 189}});
      picker->OnChange = VqNewSlot(picker, CountSignal);
      CoreGroup__Add(tree.Root(), picker, 0);
    });
    tree.Settle();
  }

  void Show(int aHour, int aMinute, int aSecond) {
    tree.Change([&] {
      PickerColumnCentre(&picker->ListHour, aHour);
      PickerColumnCentre(&picker->ListMinute, aMinute);
      PickerColumnCentre(&picker->ListSecond, aSecond);
    });
    tree.Settle();
  }

  std::string Shown() {
    return CentreText(&picker->ListHour) + ":" +
           CentreText(&picker->ListMinute) + ":" +
           CentreText(&picker->ListSecond);
  }

  // Panel coordinates, the picker's left and top edges plus an offset: 320, 375 and 429 across,
  // 114 down. The raw scripts below use the same three columns.
  static constexpr int HourX = 289 + 31, MinuteX = 289 + 86,
                       SecondX = 289 + 140, MiddleY = 39 + 75;

  TempixTimePicker picker = nullptr;
};

TEST_F(TimePicker, ColumnsShowTwoDigitsAndWrapRound) {
  struct Case {
    int hour, minute, second;
    const char* shown;
  } cases[] = {{12, 24, 56, "12:24:56"}, {0, 0, 0, "00:00:00"},
               {23, 59, 59, "23:59:59"}, {7, 5, 9, "07:05:09"}};
  for (const Case& c : cases) {
    Show(c.hour, c.minute, c.second);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(PickerColumnCentreItem(&picker->ListHour), c.hour);
    EXPECT_EQ(PickerColumnCentreItem(&picker->ListSecond), c.second);
  }
}

TEST_F(TimePicker, TheMiddleRowIsLitInEveryColumn) {
  Show(12, 24, 56);
  for (CoreVerticalList list :
       {&picker->ListHour, &picker->ListMinute, &picker->ListSecond}) {
    Highlight h = Highlighted(list);
    EXPECT_EQ(h.centre, 255);
    // A set of just 68 means that the other text views all have that alpha and that there is at
    // least one.
    EXPECT_EQ(h.others, std::set<int>{68});
  }
  EXPECT_EQ(Text(picker->Separator1.String), ":");
  EXPECT_EQ(picker->Line6.Color1.Red, 225);
}

TEST_F(TimePicker, SlidesSnapToWholeItemsAcrossTheWrap) {
  Show(23, 0, 59);
  // Rows are 50 pixels high: 50 up takes 23 and 59 on to 00, and 100 down takes the minutes back
  // two items, from 00 to 58. Each slide ends before the next begins, so each is signalled.
  Play(SlowDrag(0, HourX, MiddleY + 20, -50));
  Play(SlowDrag(0, SecondX, MiddleY + 20, -50));
  Play(SlowDrag(0, MinuteX, MiddleY - 40, 100));
  EXPECT_EQ(Shown(), "00:58:00");
  EXPECT_EQ(Highlighted(&picker->ListMinute).centre, 255);
  EXPECT_EQ(Counted().count, 3);
  EXPECT_EQ(Counted().sender, picker);
}

TEST_F(TimePicker, AFlungColumnComesToRestOnAnItem) {
  Show(12, 0, 0);
  // The finger travels 90 pixels, less than two rows, and lifts while moving fast, so an item
  // above 2 is due to momentum.
  Play("0.000 down 0 375 170\n"
       "0.020 move 0 375 140\n"
       "0.040 move 0 375 110\n"
       "0.060 move 0 375 80\n"
       "0.070 up 0\n",
       4000);
  EXPECT_FALSE(picker->TouchHandlerMinute.Sliding);
  EXPECT_EQ(picker->ListMinute.ScrollOffset % 50, 0);
  EXPECT_GT(PickerColumnCentreItem(&picker->ListMinute), 2)
      << "the column ran on past the finger";
  EXPECT_EQ(Counted().count, 1);
}

TEST_F(TimePicker, OnChangeWaitsForTheLastColumnToStop) {
  Show(12, 24, 56);
  // Both columns move up one row, but contact 0 still holds the hours when the count is first
  // read.
  Play("0.000 down 0 320 134\n"
       "0.000 down 1 429 134\n"
       "0.050 move 0 320 84\n"
       "0.050 move 1 429 84\n"
       "0.400 up 1\n",
       1000);
  EXPECT_EQ(Counted().count, 0);
  EXPECT_TRUE(picker->sliding);
  Play("0.000 up 0\n");
  EXPECT_EQ(Counted().count, 1);
  EXPECT_FALSE(picker->sliding);
  EXPECT_EQ(Shown(), "13:24:57");
}

} // namespace
