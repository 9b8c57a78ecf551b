// The vertical list's window: which item views exist and where, wrapping
// in endless mode, reuse of views while scrolling, the reload of a window
// that jumps, and the corrections of out-of-range properties.
#include "vertical_list_fixture.h"

namespace list_test {
namespace {

using VerticalListWindow = VerticalListTest;

TEST_F(VerticalListWindow, FirstWindowHoldsTheVisibleItemsAndOneAhead) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 100, 50);
  EXPECT_EQ(Column(list),
            (std::vector<Row>{{0, 0}, {1, 50}, {2, 100}, {3, 150}}));
  EXPECT_EQ(TakeLoads(), (std::vector<XInt32>{0, 1, 2, 3}));
  for (CoreView v = list->first; v; v = v->next) {
    EXPECT_EQ(v->Owner, list);
    EXPECT_EQ(v->Layout, 29u);
    EXPECT_EQ(static_cast<CoreRectView>(v)->Bounds.Point1.X, 0);
  }
  EXPECT_EQ(list->Item, -1);
  EXPECT_EQ(list->View, nullptr);
}

TEST_F(VerticalListWindow, PaddingTopShiftsTheColumnInNormalModeOnly) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 10, 50);
  tree.Change([&] {
    list->PaddingTop = 30;
    CoreVerticalList__OnSetScrollOffset(list, -20); // both add up to 10
  });
  tree.Settle();
  EXPECT_EQ(Column(list).front(), (Row{0, 10}));

  CoreVerticalList endless = NewList(XRect{{0, 0}, {100, 150}}, 10, 50, true);
  endless->PaddingTop = 30;
  Scroll(endless, -20);
  CoreView zero = CoreVerticalList__GetViewForItem(endless, 0);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(static_cast<CoreRectView>(zero)->Bounds.Point1.Y, -20);
  EXPECT_EQ(CoreVerticalList__GetItemAtPosition(endless, XPoint{5, 0}), 0);
}

// The Part's own example: 24 items of 50, offset 50 wraps to -1150.
TEST_F(VerticalListWindow, EndlessColumnWrapsRound) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 24, 50, true);
  Scroll(list, 50);
  EXPECT_EQ(list->ScrollOffset, -1150);

  std::vector<Row> visible;
  for (const Row& row : Column(list))
    if (row.y + 50 > 0 && row.y < 150) visible.push_back(row);
  EXPECT_EQ(visible, (std::vector<Row>{{23, 0}, {0, 50}, {1, 100}}));
  EXPECT_EQ(CoreVerticalList__GetItemAtPosition(list, XPoint{50, 75}), 0);
  EXPECT_EQ(CoreVerticalList__GetViewForItem(list, 23), list->first->next);
}

struct Wrap {
  XInt32 set;
  XInt32 stored;
};

class EndlessOffset : public VerticalListTest,
                      public testing::WithParamInterface<Wrap> {};

TEST_P(EndlessOffset, IsStoredInTheRangeBelowZero) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 24, 50, true);
  Scroll(list, GetParam().set);
  EXPECT_EQ(list->ScrollOffset, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Range1200, EndlessOffset,
                         testing::Values(Wrap{80, -1120}, Wrap{-1200, 0},
                                         Wrap{-1250, -50}, Wrap{-1199, -1199},
                                         Wrap{1200, 0}, Wrap{2450, -1150},
                                         Wrap{-3650, -50}));

TEST_F(VerticalListWindow, NormalOffsetIsNotWrapped) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 24, 50);
  Scroll(list, 80);
  EXPECT_EQ(list->ScrollOffset, 80);
  EXPECT_EQ(Column(list).front(), (Row{0, 80}));
}

// Scrolling in small steps: what leaves one end joins the other, so no
// view is made beyond the first window and the pool, and every item is
// loaded once, when it enters the window.
TEST_F(VerticalListWindow, ScrollingWithinTheWindowReusesViews) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 100, 50);
  TakeLoads();
  for (XInt32 offset = -10; offset >= -1000; offset -= 10)
    Scroll(list, offset);

  EXPECT_LE(LoadLog().views.size(), 6u);
  std::vector<XInt32> loads = TakeLoads();
  std::vector<XInt32> entering;
  for (XInt32 item = 4; item <= 23; item++)
    entering.push_back(item);
  EXPECT_EQ(loads, entering);
  std::vector<Row> column = Column(list);
  EXPECT_EQ(column.front().item, list->validHead);
  for (size_t i = 0; i < column.size(); i++)
    EXPECT_EQ(column[i].y, -1000 + (list->validHead + XInt32(i)) * 50);

  for (XInt32 offset = -990; offset <= 0; offset += 10)
    Scroll(list, offset);
  EXPECT_LE(LoadLog().views.size(), 6u);
  EXPECT_EQ(Column(list).front(), (Row{0, 0}));
}

// A jump past the window renumbers every view: the view that joins the
// window is loaded as it joins, then the visible ones, then the cached.
TEST_F(VerticalListWindow, JumpReloadsEveryViewVisibleFirst) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 100, 50);
  TakeLoads();
  Scroll(list, -2000);
  EXPECT_EQ(TakeLoads(), (std::vector<XInt32>{43, 40, 41, 42, 39}));
  EXPECT_EQ(
      Column(list),
      (std::vector<Row>{{39, -50}, {40, 0}, {41, 50}, {42, 100}, {43, 150}}));
  EXPECT_EQ(LoadLog().views.size(), 5u);
}

TEST_F(VerticalListWindow, ColumnEndsLimitTheWindowInNormalMode) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 5, 50);
  Scroll(list, -100);
  EXPECT_EQ(Column(list).back(), (Row{4, 100}));
  Scroll(list, -500); // past the end: nothing to show
  EXPECT_TRUE(Column(list).empty());
  Scroll(list, 200); // the column starts below the list: item 0 is cached
  EXPECT_EQ(Column(list), (std::vector<Row>{{0, 200}}));
}

TEST_F(VerticalListWindow, OneEndlessItemIsShownByEveryView) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 1, 50, true);
  std::vector<Row> column = Column(list);
  ASSERT_GE(column.size(), 3u);
  for (const Row& row : column)
    EXPECT_EQ(row.item, 0);
  EXPECT_EQ(CoreVerticalList__GetViewForItem(list, 0), list->first);
}

TEST_F(VerticalListWindow, OutOfRangePropertiesAreCorrected) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 10, 50);
  for (XInt32 height : {0, -5}) {
    tree.Change([&] { CoreVerticalList__OnSetItemHeight(list, height); });
    EXPECT_EQ(list->ItemHeight, 1);
  }
  tree.Change([&] { CoreVerticalList__OnSetNoOfItems(list, -3); });
  tree.Settle();
  EXPECT_EQ(list->NoOfItems, 0);
  EXPECT_EQ(list->first, nullptr);
  EXPECT_EQ(CoreVerticalList__GetItemAtPosition(list, XPoint{5, 5}), -1);
  XRect area = CoreVerticalList__GetItemsArea(list, 0, -1);
  EXPECT_EQ(VqCompRect(area, XRect{{0, 0}, {0, 0}}), 0);
}

// Changing the item height or the mode throws the views away and loads a
// new window; views beyond the pool's eight are dropped.
TEST_F(VerticalListWindow, HeightChangeRebuildsTheWindowFromThePool) {
  CoreVerticalList list = NewList(XRect{{0, 0}, {100, 150}}, 100, 10);
  ASSERT_GT(Column(list).size(), 8u);
  CoreVerticalList__OnSetItemHeight(list, 50);
  EXPECT_EQ(list->first, nullptr);
  EXPECT_EQ(list->itemsPoolSize, 8);
  tree.Settle();
  EXPECT_EQ(Column(list),
            (std::vector<Row>{{0, 0}, {1, 50}, {2, 100}, {3, 150}}));
  EXPECT_EQ(list->itemsPoolSize, 4);
}

TEST_F(VerticalListWindow, UpdatePostsOnUpdateAfterTheLoads) {
  static std::vector<std::string> order;
  order.clear();
  CoreVerticalList list = tree.Keep(VqNewObject(CoreVerticalList, 0));
  tree.Change([&] {
    list->OnLoadItem =
        VqNewSlot(list, [](XObject, XObject) { order.push_back("load"); });
    list->OnUpdate = VqNewSlot(list, [](XObject aList, XObject) {
      order.push_back(CoreVerticalList__GetViewForItem(
                          static_cast<CoreVerticalList>(aList), 0)
                          ? "update, item 0 shown"
                          : "update");
    });
    CoreVerticalList__OnSetNoOfItems(list, 1);
    CoreGroup__Add(tree.Root(), list, 0);
  });
  tree.Settle();
  EXPECT_EQ(order, (std::vector<std::string>{"load", "update, item 0 shown"}));
}

} // namespace
} // namespace list_test
