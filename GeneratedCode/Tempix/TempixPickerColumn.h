// What the date and the time picker share: a column is an endless list
// under a slide touch handler of the same bounds, three items high, whose
// picked value is the item in the middle row; item views are text views.
#pragma once

#include "CoreSlideTouchHandler.h"
#include "CoreVerticalList.h"
#include "ViewsLine.h"
#include "vqcolor.h"
#include "vqpoint.h"
#include "vqrect.h"
#include "vqslot.h"

// A picker's column among its fields: the handler and the list it drives.
template <typename Picker>
struct PickerColumnFields {
  _obj_CoreSlideTouchHandler Picker::*handler;
  _obj_CoreVerticalList Picker::*list;
};

// Bounds, snapping and friction of the handler, an endless list of aItems
// connected to it, the picker's slots for its gestures and its list.
void PickerColumnInit(CoreSlideTouchHandler aHandler, CoreVerticalList aList,
                      XRect aBounds, XInt32 aItems, XSlot aOnStart,
                      XSlot aOnEnd, XSlot aOnLoadItem, XSlot aOnUpdate);

// The item height, and the snap grid with it, of a column three items high.
void PickerColumnLayout(CoreSlideTouchHandler aHandler, CoreVerticalList aList,
                        XInt32 aItemHeight);

// The item in the middle row: (-ScrollOffset / ItemHeight) + 1, wrapped to
// the item count.
XInt32 PickerColumnCentreItem(CoreVerticalList aList);

// Scrolls aItem into the middle row; the list wraps the offset.
void PickerColumnCentre(CoreVerticalList aList, XInt32 aItem);

// Fills the list's item view, if it is a text view, with aText sized to
// one item of the column.
void PickerColumnLoadItem(CoreVerticalList aList, XString aText);

// Dims every item view of the list and lights the one in the middle row.
void PickerColumnHighlight(CoreVerticalList aList, XColor aSelected,
                           XColor aUnselected);

// A marker line of the middle row.
void PickerLineInit(ViewsLine aLine, XPoint aPoint1, XPoint aPoint2);

inline XInt32 PickerClamp(XInt32 aValue, XInt32 aMin, XInt32 aMax) {
  return aValue < aMin ? aMin : aValue > aMax ? aMax : aValue;
}
