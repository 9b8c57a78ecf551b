// The date picker: month lengths, the day column following the month and
// year, the clamps of its setters, what its columns show and how they are
// lit, and slides on the simulated panel that end in OnChange.
#include "TempixDatePicker.h"

#include "ResourcesFont.h"
#include "TempixPickerColumn.h"
#include "TempixRes.h"
#include "picker_fixture.h"

namespace {

// Puts one date picker into a view tree on the simulated board and checks it through what its
// three columns display. A test first brings the picker to a known date with Show, then calls a
// setter or plays a touch script, and compares the text from Shown with the expected date. Signals
// from OnChange go to CountSignal and are read back through Counted. SetUp has to run the base's
// set-up before it builds the picker, as the tree and the counter are used from then on.
class DatePicker : public PickerTest {
protected:
  void SetUp() override {
    PickerTest::SetUp();
    picker = tree.Keep(VqNewObject(TempixDatePicker, 0));
    tree.Change([&] {
      // 260 wide and 150 high, which leaves room for three rows of 50 with the chosen one in the
      // middle.
      CoreRectView__OnSetBounds(picker, XRect{{19, 39}, {279, 189}});
      picker->OnChange = VqNewSlot(picker, CountSignal);
      CoreGroup__Add(tree.Root(), picker, 0);
    });
    tree.Settle();
  }

  // The day goes last because it is clamped to the month and year in force. Going from 2023 Apr 30
  // to Jan 31, a day set first would be cut to April's 30.
  void Show(int aYear, int aMonth, int aDay) {
    tree.Change([&] {
      TempixDatePicker__OnSetYear(picker, aYear);
      TempixDatePicker__OnSetMonth(picker, aMonth);
      TempixDatePicker__OnSetDay(picker, aDay);
    });
    tree.Settle();
  }

  // "2023 Feb 28 of 28": the middle rows and the day column's length.
  std::string Shown() {
    // Reads the displayed rows, not the picker's own values, so a column left at the wrong offset
    // shows up as a wrong date.
    return CentreText(&picker->ListYear) + " " +
           CentreText(&picker->ListMonth) + " " +
           CentreText(&picker->ListDay) + " of " +
           std::to_string(picker->ListDay.NoOfItems);
  }

  // Screen x of the middle of each column, and of the middle row.
  static constexpr int DayX = 19 + 38, MonthX = 19 + 114, YearX = 19 + 205;
  // The middle row spans y 89 to 139, so drags starting 20 above or below 114 still begin inside
  // it.
  static constexpr int MiddleY = 39 + 75;

  TempixDatePicker picker = nullptr;
};

// 2100 is no leap year although 2000 is, since a century must divide by 400. Months outside 1 to
// 12 count as 31 days.
TEST_F(DatePicker, MonthLengthsFollowTheLeapYearRule) {
  struct Case {
    int month, year, days;
  } cases[] = {{1, 2023, 31}, {2, 2023, 28},  {2, 2024, 29}, {2, 2000, 29},
               {2, 2100, 28}, {2, 2036, 29},  {3, 2023, 31}, {4, 2023, 30},
               {6, 2023, 30}, {9, 2023, 30},  {11, 2023, 30}, {12, 2023, 31},
               {0, 2023, 31}, {13, 2023, 31}, {-1, 2024, 31}};
  for (const Case& c : cases)
    EXPECT_EQ(TempixDatePicker__getDaysInMonth(picker, c.month, c.year),
              c.days)
        << c.month << "/" << c.year;
}

TEST_F(DatePicker, SettersPutTheirClampedValueIntoTheMiddleRow) {
  struct Case {
    int year, month, day;
    const char* shown;
  } cases[] = {
      {2024, 2, 29, "2024 Feb 29 of 29"}, {2023, 2, 29, "2023 Feb 28 of 28"},
      {2023, 2, 31, "2023 Feb 28 of 28"}, {2000, 2, 30, "2000 Feb 29 of 29"},
      {2036, 2, 29, "2036 Feb 29 of 29"}, {2040, 12, 31, "2036 Dec 31 of 31"},
      {1999, 0, 0, "2000 Jan 01 of 31"},  {2024, 13, 1, "2024 Dec 01 of 31"},
      {2023, 4, 31, "2023 Apr 30 of 30"}, {2023, 1, 31, "2023 Jan 31 of 31"},
      {2025, 7, -4, "2025 Jul 01 of 31"}};
  // The cases share one picker, so each also starts from the date the one before it left behind.
  for (const Case& c : cases) {
    Show(c.year, c.month, c.day);
    EXPECT_EQ(Shown(), c.shown) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST_F(DatePicker, ChangingTheYearOrMonthCutsTheDayToTheMonthsLength) {
  Show(2024, 2, 29);
  tree.Change([&] { TempixDatePicker__OnSetYear(picker, 2023); });
  tree.Settle();
  EXPECT_EQ(Shown(), "2023 Feb 28 of 28");
  // The cut is lasting: the 29th chosen at first does not come back once March has room for it.
  tree.Change([&] { TempixDatePicker__OnSetMonth(picker, 3); });
  tree.Settle();
  EXPECT_EQ(Shown(), "2023 Mar 28 of 31") << "a longer month keeps the day";
}

TEST_F(DatePicker, OnlyTheMiddleRowIsLitAndTheLinesDoNotSlide) {
  Show(2024, 2, 29);
  for (CoreVerticalList list :
       {&picker->ListYear, &picker->ListMonth, &picker->ListDay}) {
    Highlight h = Highlighted(list);
    EXPECT_EQ(h.centre, 255);
    // A set with the single value 68 means that the rows around the middle one are all equally
    // dim.
    EXPECT_EQ(h.others, std::set<int>{68});
  }
  EXPECT_EQ(picker->Line3.Color1.Red, 225);
  EXPECT_FALSE(picker->sliding);
  EXPECT_TRUE(picker->enabled);
}

TEST_F(DatePicker, ItemsAreTextsOfOneItemSizeWithTheFontOfTheClock) {
  Show(2024, 2, 29);
  ViewsText year = CentreView(&picker->ListYear);
  // Stops the test here, as the lines below read through the pointer.
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(VqGetRectW(year->Bounds), 90);
  EXPECT_EQ(VqGetRectH(year->Bounds), 50);
  EXPECT_EQ(year->Alignment, ViewsTextAlignmentAlignHorzCenter |
                                 ViewsTextAlignmentAlignVertCenter);
  EXPECT_EQ(year->ScrollOffset.Y, -3);
  EXPECT_EQ(year->Font, VqLoadResourceOf(&TempixFontXXL, ResourcesFont));
  EXPECT_EQ(picker->ListMonth.ItemHeight, 50);
  // The snap step equals the row height, so a released column comes to rest with a whole row in
  // the middle.
  EXPECT_EQ(picker->TouchHandlerMonth.SnapNext.Y, 50);
}

TEST_F(DatePicker, SlidingTheMonthFromJanuaryTheThirtyFirstCutsTheDay) {
  Show(2023, 1, 31);
  Play(SlowDrag(0, MonthX, MiddleY + 20, -50));
  EXPECT_EQ(Shown(), "2023 Feb 28 of 28");
  // One slide gives one signal, even though it changes the month and cuts the day as well.
  EXPECT_EQ(Counted().count, 1);
  EXPECT_EQ(Counted().sender, picker);
  EXPECT_EQ(Highlighted(&picker->ListDay).centre, 255);
}

// The list keeps its offset when its count changes: read against the new
// count the middle row would show another day unless it is put back.
TEST_F(DatePicker, AShorterMonthKeepsADayItHas) {
  for (int day : {1, 2, 15, 28}) {
    Show(2023, 1, day);
    Play(SlowDrag(0, MonthX, MiddleY + 20, -50));
    char expected[32];
    snprintf(expected, sizeof expected, "2023 Feb %02d of 28", day);
    EXPECT_EQ(Shown(), expected);
  }
}

TEST_F(DatePicker, SlidingTheYearFromALeapDayCutsItToTheTwentyEighth) {
  Show(2024, 2, 29);
  Play(SlowDrag(0, YearX, MiddleY + 20, -50));
  EXPECT_EQ(Shown(), "2025 Feb 28 of 28");
}

TEST_F(DatePicker, TheColumnsAreEndless) {
  // Each column stands on its last item, so one row further wraps it: 2036 to 2000, Dec to Jan, 31
  // to 01. Both months have 31 days, so the day is not cut on the way.
  Show(2036, 12, 31);
  Play(SlowDrag(0, YearX, MiddleY + 20, -50));
  Play(SlowDrag(0, MonthX, MiddleY + 20, -50));
  Play(SlowDrag(0, DayX, MiddleY + 20, -50));
  EXPECT_EQ(Shown(), "2000 Jan 01 of 31");
  // Dragging 100 down goes two rows back, from 01 over 31 to 30.
  Play(SlowDrag(0, DayX, MiddleY - 20, 100));
  EXPECT_EQ(Shown(), "2000 Jan 30 of 31");
}

TEST_F(DatePicker, LinesShowWhileAColumnSlides) {
  Show(2024, 2, 29);
  Play("0.000 down 0 133 134\n"
       "0.050 move 0 133 120\n",
       100);
  // The script has no up event yet, so the finger still holds the month column.
  EXPECT_TRUE(picker->sliding);
  EXPECT_EQ(picker->Line.Color1.Red, 193);
  EXPECT_EQ(picker->Line5.Color1.Red, 193);
  Play("0.000 up 0\n");
  EXPECT_FALSE(picker->sliding);
  EXPECT_EQ(picker->Line.Color1.Red, 225);
}

TEST_F(DatePicker, OnChangeWaitsForTheLastColumnToStop) {
  Show(2024, 2, 10);
  // The day column is let go and snaps while the year is still held.
  Play("0.000 down 0 57 134\n"
       "0.000 down 1 224 134\n"
       "0.050 move 0 57 84\n"
       "0.050 move 1 224 84\n"
       "0.400 up 0\n",
       1000);
  EXPECT_FALSE(picker->TouchHandlerDay.Sliding);
  EXPECT_TRUE(picker->TouchHandlerYear.Sliding);
  EXPECT_EQ(Counted().count, 0);
  Play("0.000 up 1\n");
  EXPECT_EQ(Counted().count, 1);
  // Both columns moved one row: the day from 10 to 11 and the year from 2024 to 2025, which also
  // shortens February from 29 to 28 rows.
  EXPECT_EQ(Shown(), "2025 Feb 11 of 28");
}

} // namespace
