// The selected item's view gets the list's focus: found in the window, the
// larger copy when an endless list shows it twice, none once it scrolls
// out; and an event while it is out goes to a stand-in view loaded for it.
#include "vertical_list_fixture.h"

#include "CoreEvent.h"

namespace list_test {
namespace {

class VerticalListFocus : public VerticalListTest {
protected:
  // Groups take the focus; texts do not.
  CoreVerticalList NewGroupList(XInt32 aCount, XInt32 aHeight, bool aEndless) {
    CoreVerticalList list = tree.Keep(VqNewObject(CoreVerticalList, 0));
    tree.Change([&] {
      list->ItemClass = VQ_CLASS(CoreGroup);
      list->SelectedItem = 2 % aCount;
      CoreRectView__OnSetBounds(list, XRect{{0, 0}, {100, 150}});
      list->OnLoadItem = VqNewSlot(list, LoadItem);
      CoreVerticalList__OnSetEndless(list, aEndless);
      CoreVerticalList__OnSetItemHeight(list, aHeight);
      CoreVerticalList__OnSetNoOfItems(list, aCount);
      CoreGroup__Add(tree.Root(), list, 0);
    });
    tree.Settle();
    return list;
  }
};

TEST_F(VerticalListFocus, SelectedItemHasTheFocusWhileInTheWindow) {
  CoreVerticalList list = NewGroupList(100, 50, false);
  ASSERT_NE(list->Focus, nullptr);
  EXPECT_EQ(list->Focus, CoreVerticalList__GetViewForItem(list, 2));
  EXPECT_TRUE(list->Focus->viewState & CoreViewStateSelected);
  Scroll(list, -2000);
  EXPECT_EQ(list->Focus, nullptr);
  Scroll(list, -50);
  EXPECT_EQ(list->Focus, CoreVerticalList__GetViewForItem(list, 2));
}

TEST_F(VerticalListFocus, EndlessListFocusesTheCopyShownMost) {
  CoreVerticalList list = NewGroupList(1, 100, true);
  Scroll(list, -60); // copies at -60 (40 rows shown) and 40 (110 rows)
  ASSERT_NE(list->Focus, nullptr);
  EXPECT_EQ(static_cast<CoreRectView>(list->Focus)->Bounds.Point1.Y, 40);
  Scroll(list, -40); // at -40 (60 rows) and 60 (90 rows)
  EXPECT_EQ(static_cast<CoreRectView>(list->Focus)->Bounds.Point1.Y, 60);
}

TEST_F(VerticalListFocus, EventForTheScrolledOutItemGoesToAStandIn) {
  CoreVerticalList list = NewGroupList(100, 50, false);
  Scroll(list, -2000);
  ASSERT_EQ(list->Focus, nullptr);
  std::vector<Row> before = Column(list);
  CoreView last = list->last;
  TakeLoads();

  tree.Change([&] {
    CoreKeyEvent key = VqNewObject(CoreKeyEvent, 0);
    CoreKeyEvent__Initialize(key, CoreKeyCodeEnter, 0, 1);
    CoreGroup__DispatchEvent(list, key);
  });
  EXPECT_EQ(TakeLoads(), std::vector<XInt32>{2});
  EXPECT_EQ(Column(list), before) << "the stand-in is gone again";
  EXPECT_EQ(list->last, last);
  EXPECT_EQ(last->next, nullptr);
  CoreView standIn = LoadLog().views.back();
  EXPECT_EQ(standIn->Owner, nullptr);
  EXPECT_EQ(standIn->prev, nullptr);
}

} // namespace
} // namespace list_test
