// A vertical list in a real tree on the simulated board, its OnLoadItem
// answered by the test: every load is logged with its item, the view that
// took it is remembered, and the column can be read back top to bottom as
// the items the views show and where they stand.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "CoreVerticalList.h"
#include "view_tree_fixture.h"
#include "vqrect.h"
#include "vqslot.h"

namespace list_test {

struct Row {
  XInt32 item;
  XInt32 y; // top of the view in the list's coordinates
  bool operator==(const Row&) const = default;
};

inline std::ostream& operator<<(std::ostream& aOut, const Row& aRow) {
  return aOut << "{" << aRow.item << ", " << aRow.y << "}";
}

struct Loads {
  std::vector<XInt32> items;          // in the order loaded
  std::map<CoreView, XInt32> shownBy; // what each view shows now
  std::vector<CoreView> views;        // every view ever loaded, once
};

inline Loads& LoadLog() {
  static Loads loads;
  return loads;
}

// The owner's part: sizes the view to the list's width and one item,
// keeping the place the list gave it.
inline void LoadItem(XObject aList, XObject) {
  CoreVerticalList list = static_cast<CoreVerticalList>(aList);
  CoreRectView view = static_cast<CoreRectView>(list->View);
  XPoint corner = view->Bounds.Point1;
  CoreRectView__OnSetBounds(view,
                            XRect{corner,
                                  {corner.X + VqGetRectSize(list->Bounds).X,
                                   corner.Y + list->ItemHeight}});
  Loads& log = LoadLog();
  log.items.push_back(list->Item);
  if (!log.shownBy.count(list->View)) log.views.push_back(list->View);
  log.shownBy[list->View] = list->Item;
}

class VerticalListTest : public testing::Test {
protected:
  void SetUp() override { LoadLog() = Loads{}; }

  // A list at aBounds in the root with aCount items of aHeight, its first
  // window filled.
  CoreVerticalList NewList(XRect aBounds, XInt32 aCount, XInt32 aHeight,
                           bool aEndless = false) {
    CoreVerticalList list = tree.Keep(VqNewObject(CoreVerticalList, 0));
    tree.Change([&] {
      CoreRectView__OnSetBounds(list, aBounds);
      list->OnLoadItem = VqNewSlot(list, LoadItem);
      CoreVerticalList__OnSetEndless(list, aEndless);
      CoreVerticalList__OnSetItemHeight(list, aHeight);
      CoreVerticalList__OnSetNoOfItems(list, aCount);
      CoreGroup__Add(tree.Root(), list, 0);
    });
    tree.Settle();
    return list;
  }

  void Scroll(CoreVerticalList aList, XInt32 aOffset) {
    tree.Change([&] { CoreVerticalList__OnSetScrollOffset(aList, aOffset); });
    tree.Settle();
  }

  // The views from first to last: the item each shows and its top.
  static std::vector<Row> Column(CoreVerticalList aList) {
    std::vector<Row> rows;
    for (CoreView v = aList->first; v; v = v->next)
      rows.push_back({LoadLog().shownBy.at(v),
                      static_cast<CoreRectView>(v)->Bounds.Point1.Y});
    return rows;
  }

  static std::vector<XInt32> TakeLoads() {
    std::vector<XInt32> items = LoadLog().items;
    LoadLog().items.clear();
    return items;
  }

  ViewTree tree;
};

} // namespace list_test
