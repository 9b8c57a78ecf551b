// What the vertical list shows after each change equals the list drawn
// from scratch: scrolling moves its views without invalidating them, so
// the list itself must redraw what they cover, as it must for the band a
// changed item count adds or takes away, a new item height and a change of
// mode.
#include "test_views.h"
#include "vertical_list_fixture.h"

namespace list_test {
namespace {

// Each item a colour of its own, one item high and as wide as the list.
void LoadColour(XObject aList, XObject aSender) {
  LoadItem(aList, aSender);
  CoreVerticalList list = static_cast<CoreVerticalList>(aList);
  XInt32 n = list->Item;
  TestRect__OnSetColor(static_cast<TestRect>(list->View),
                       XColor{XUInt8(40 + n * 37 % 200),
                              XUInt8(255 - n * 23 % 200), XUInt8(n * 61 % 256),
                              255});
}

struct Step {
  const char* name;
  void (*change)(CoreVerticalList aList);
};

const Step Steps[] = {
    {"ScrollBy7",
     [](CoreVerticalList l) {
       CoreVerticalList__OnSetScrollOffset(l, l->ScrollOffset - 7);
     }},
    {"ScrollByAWindow",
     [](CoreVerticalList l) {
       CoreVerticalList__OnSetScrollOffset(l, l->ScrollOffset - 260);
     }},
    {"ScrollBack",
     [](CoreVerticalList l) {
       CoreVerticalList__OnSetScrollOffset(l, l->ScrollOffset + 90);
     }},
    {"FewerItems",
     [](CoreVerticalList l) {
       CoreVerticalList__OnSetNoOfItems(l, l->NoOfItems - 3);
     }},
    {"MoreItems",
     [](CoreVerticalList l) {
       CoreVerticalList__OnSetNoOfItems(l, l->NoOfItems + 5);
     }},
    {"TallerItems",
     [](CoreVerticalList l) {
       CoreVerticalList__OnSetItemHeight(l, l->ItemHeight + 9);
     }},
    {"Endless",
     [](CoreVerticalList l) {
       CoreVerticalList__OnSetEndless(l, !l->Endless);
     }},
    {"WrapAround",
     [](CoreVerticalList l) {
       CoreVerticalList__OnSetScrollOffset(l, l->ScrollOffset + 400);
     }},
};

using VerticalListRedraw = VerticalListTest;

TEST_F(VerticalListRedraw, EveryChangeShowsWhatAFullRedrawShows) {
  CoreVerticalList list = tree.Keep(VqNewObject(CoreVerticalList, 0));
  tree.Change([&] {
    list->ItemClass = VQ_CLASS(TestRect);
    list->OnLoadItem = VqNewSlot(list, LoadColour);
    CoreRectView__OnSetBounds(list, XRect{{60, 30}, {260, 250}});
    CoreVerticalList__OnSetItemHeight(list, 30);
    CoreVerticalList__OnSetNoOfItems(list, 12);
    CoreGroup__Add(tree.Root(), list, 0);
  });
  tree.Settle();
  EXPECT_EQ(ScreenDifference(tree.Redrawn(), tree.Shown()), "");
  for (int round = 0; round < 2; round++)
    for (const Step& step : Steps) {
      tree.Change([&] { step.change(list); });
      tree.Settle();
      EXPECT_EQ(ScreenDifference(tree.Redrawn(), tree.Shown()), "")
          << step.name << " in round " << round;
    }
}

} // namespace
} // namespace list_test
