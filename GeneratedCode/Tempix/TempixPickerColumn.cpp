/*
 * Sets up and reads one picker column, a list driven by a slide handler. The scroll offset is the
 * column's only record of its choice: PickerColumnCentre writes it and PickerColumnCentreItem
 * turns it back into an item. Both count on the middle row being the second one, one item height
 * below the top.
 */
#include "TempixPickerColumn.h"

#include "ResourcesFont.h"
#include "TempixRes.h"
#include "ViewsText.h"

static const XPoint TextScrollOffset = {0, -3};

void PickerColumnInit(CoreSlideTouchHandler aHandler, CoreVerticalList aList,
                      XRect aBounds, XInt32 aItems, XSlot aOnStart,
                      XSlot aOnEnd, XSlot aOnLoadItem, XSlot aOnUpdate) {
  CoreRectView__OnSetBounds(aHandler, aBounds);
  CoreSlideTouchHandler__OnSetSnapNext(aHandler, VqNewPoint(0, 80));
  CoreSlideTouchHandler__OnSetFriction(aHandler, 0.2f);
  aHandler->OnStart = aOnStart;
  aHandler->OnEnd = aOnEnd;

  CoreRectView__OnSetBounds(aList, aBounds);
  CoreVerticalList__OnSetEndless(aList, 1);
  // An offset of one item height puts item 0 in the second row. The snap distance above must equal
  // the item height, or slides would stop between items.
  CoreVerticalList__OnSetScrollOffset(aList, 80);
  CoreVerticalList__OnSetItemHeight(aList, 80);
  CoreVerticalList__OnSetNoOfItems(aList, aItems);
  aList->OnLoadItem = aOnLoadItem;
  aList->OnUpdate = aOnUpdate;
  CoreVerticalList__OnSetSlideHandler(aList, aHandler);
}

void PickerColumnLayout(CoreSlideTouchHandler aHandler, CoreVerticalList aList,
                        XInt32 aItemHeight) {
  CoreVerticalList__OnSetItemHeight(aList, aItemHeight);
  // Leaves item 0 in the middle row, whichever item was there before.
  CoreVerticalList__OnSetScrollOffset(aList, aItemHeight);
  CoreSlideTouchHandler__OnSetSnapNext(aHandler, VqNewPoint(0, aItemHeight));
}

XInt32 PickerColumnCentreItem(CoreVerticalList aList) {
  XInt32 h = aList->ItemHeight;
  // The inverse of PickerColumnCentre: with a height of 80, item 5 has offset -320, and 320 / 80 +
  // 1 = 5. The checks avoid dividing by a zero height or count.
  XInt32 item = (h ? -aList->ScrollOffset / h : 0) + 1;
  if (aList->NoOfItems)
    item %= aList->NoOfItems;
  return item;
}

void PickerColumnCentre(CoreVerticalList aList, XInt32 aItem) {
  CoreVerticalList__OnSetScrollOffset(aList, (1 - aItem) * aList->ItemHeight);
}

void PickerColumnLoadItem(CoreVerticalList aList, XString aText) {
  ViewsText text = VqCastObjectTo(aList->View, ViewsText);
  if (!text)
    return;
  ViewsText__OnSetString(text, aText);
  ViewsText__OnSetFont(text, VqLoadResourceOf(&TempixFontXXL, ResourcesFont));
  ViewsText__OnSetColor(text, VqNewColor(255, 255, 255, 255));
  ViewsText__OnSetAlignment(text, ViewsTextAlignmentAlignHorzCenter |
                                      ViewsTextAlignmentAlignVertCenter);
  ViewsText__OnSetScrollOffset(text, TextScrollOffset);
  XPoint origin = text->Bounds.Point1;
  // The row keeps its corner, taking the list's width and item height.
  XPoint size = {VqGetRectW(aList->Bounds), aList->ItemHeight};
  CoreRectView__OnSetBounds(
      text, VqNewRect2Point(origin, VqMovePointPos(origin, size)));
}

void PickerColumnHighlight(CoreVerticalList aList, XColor aSelected,
                           XColor aUnselected) {
  // Every text is reset first, so the item that has left the middle loses its highlight.
  for (CoreView view = aList->first; view; view = view->next)
    if (ViewsText text = VqCastObjectTo(view, ViewsText))
      ViewsText__OnSetColor(text, aUnselected);

  XPoint centre = VqGetRectCenter(aList->Bounds);
  XInt32 item = CoreVerticalList__GetItemAtPosition(aList, centre);
  CoreView view = CoreVerticalList__GetViewForItem(aList, item);
  if (ViewsText text = VqCastObjectTo(view, ViewsText))
    ViewsText__OnSetColor(text, aSelected);
}

void PickerLineInit(ViewsLine aLine, XPoint aPoint1, XPoint aPoint2) {
  CoreLineView__OnSetPoint1(aLine, aPoint1);
  CoreLineView__OnSetPoint2(aLine, aPoint2);
  ViewsLine__OnSetWidth(aLine, 3);
}
