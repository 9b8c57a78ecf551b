// What the date and the time picker share: a column is an endless list
// under a slide touch handler of the same bounds, three items high, whose
// picked value is the item in the middle row; item views are text views.
#pragma once

#include "CoreSlideTouchHandler.h"
#include "CoreVerticalList.h"
#include "TemplatesPickerControl.h"
#include "ViewsLine.h"
#include "vqcolor.h"
#include "vqpoint.h"
#include "vqrect.h"
#include "vqslot.h"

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

// ---------------------------------------------------------------------------
// A picker as a whole: its columns and marker lines are tables of its
// fields, which its lifecycle, layout and look walk in table order.

// A column among the picker's fields: the handler and the list it drives,
// their bounds, the item count and the picker's slots for the list.
template <typename Picker>
struct PickerColumnFields {
  _obj_CoreSlideTouchHandler Picker::*handler;
  _obj_CoreVerticalList Picker::*list;
  XRect bounds;
  XInt32 noOfItems;
  XSlotProc onLoadItem;
  XSlotProc onUpdate;
};

// A marker line of the middle row among the picker's fields.
template <typename Picker>
struct PickerLineFields {
  _obj_ViewsLine Picker::*view;
  XPoint point1;
  XPoint point2;
};

// The steps a picker's other views take part in, each time after the
// columns and before the lines.
enum class PickerStep { Make, SetUp, Add, ReInit, Done };

// What a picker is made of, in the order its views are made and added.
template <typename Picker, int NoOfColumns, int NoOfLines>
struct PickerParts {
  const XDescriptor<_vmt_TemplatesPickerControl>* vmt;
  XRect bounds;
  XSlotProc onStartSlide;
  XSlotProc onEndSlide;
  PickerColumnFields<Picker> columns[NoOfColumns];
  PickerLineFields<Picker> lines[NoOfLines];
  // The views beside the columns and lines, or null.
  void (*otherViews)(Picker* aPicker, PickerStep aStep);
};

template <typename Picker, int C, int L>
void PickerOtherViews(Picker* _this, const PickerParts<Picker, C, L>& aParts,
                      PickerStep aStep) {
  if (aParts.otherViews)
    aParts.otherViews(_this, aStep);
}

template <typename Picker, int C, int L>
void PickerMakeViews(Picker* _this, const PickerParts<Picker, C, L>& aParts) {
  for (const auto& column : aParts.columns)
    CoreSlideTouchHandler__Init(&(_this->*column.handler), _this, 0);
  for (const auto& column : aParts.columns)
    CoreVerticalList__Init(&(_this->*column.list), _this, 0);
  PickerOtherViews(_this, aParts, PickerStep::Make);
  for (const auto& line : aParts.lines)
    ViewsLine__Init(&(_this->*line.view), _this, 0);
}

template <typename Picker, int C, int L>
void PickerSetUpViews(Picker* _this, const PickerParts<Picker, C, L>& aParts) {
  XSlot onStart = VqNewSlot(_this, aParts.onStartSlide);
  XSlot onEnd = VqNewSlot(_this, aParts.onEndSlide);
  for (const auto& column : aParts.columns)
    PickerColumnInit(&(_this->*column.handler), &(_this->*column.list),
                     column.bounds, column.noOfItems, onStart, onEnd,
                     VqNewSlot(_this, column.onLoadItem),
                     VqNewSlot(_this, column.onUpdate));
  PickerOtherViews(_this, aParts, PickerStep::SetUp);
  for (const auto& line : aParts.lines)
    PickerLineInit(&(_this->*line.view), line.point1, line.point2);
}

template <typename Picker, int C, int L>
void PickerAddViews(Picker* _this, const PickerParts<Picker, C, L>& aParts) {
  for (const auto& column : aParts.columns)
    CoreGroup__Add(_this, &(_this->*column.handler), 0);
  for (const auto& column : aParts.columns)
    CoreGroup__Add(_this, &(_this->*column.list), 0);
  PickerOtherViews(_this, aParts, PickerStep::Add);
  for (const auto& line : aParts.lines)
    CoreGroup__Add(_this, &(_this->*line.view), 0);
}

template <typename Picker, int C, int L>
void PickerInit(Picker* _this, XObject aLink, XHandle aArg,
                const PickerParts<Picker, C, L>& aParts) {
  TemplatesPickerControl__Init(_this, aLink, aArg);
  _this->GCT = aParts.vmt;
  PickerMakeViews(_this, aParts);
  _this->VMT = aParts.vmt;

  _this->ColorSelected = VqNewColor(255, 255, 255, 255);
  _this->ColorUnselected = VqNewColor(255, 255, 255, 68);
  _this->ColorLineSliding = VqNewColor(193, 193, 193, 255);
  _this->ColorLineNotSliding = VqNewColor(225, 225, 225, 255);
  CoreRectView__OnSetBounds(_this, aParts.bounds);

  PickerSetUpViews(_this, aParts);
  PickerAddViews(_this, aParts);
}

template <typename Picker, int C, int L>
void PickerReInit(Picker* _this, const PickerParts<Picker, C, L>& aParts) {
  TemplatesPickerControl__ReInit(_this);
  for (const auto& column : aParts.columns) {
    CoreSlideTouchHandler__ReInit(&(_this->*column.handler));
    CoreVerticalList__ReInit(&(_this->*column.list));
  }
  PickerOtherViews(_this, aParts, PickerStep::ReInit);
  for (const auto& line : aParts.lines)
    ViewsLine__ReInit(&(_this->*line.view));
}

template <typename Picker, int C, int L>
void PickerDone(Picker* _this, const PickerParts<Picker, C, L>& aParts) {
  _this->VMT = &__vmt_TemplatesPickerControl;
  for (const auto& column : aParts.columns) {
    CoreSlideTouchHandler__Done(&(_this->*column.handler));
    CoreVerticalList__Done(&(_this->*column.list));
  }
  PickerOtherViews(_this, aParts, PickerStep::Done);
  for (const auto& line : aParts.lines)
    ViewsLine__Done(&(_this->*line.view));
  TemplatesPickerControl__Done(_this);
}

// Every column three items of a third of the picker's height.
template <typename Picker, int C, int L>
void PickerUpdateLayout(Picker* _this, const PickerParts<Picker, C, L>& aParts,
                        XPoint aSize) {
  XInt32 h = aSize.Y / 3;
  for (const auto& column : aParts.columns)
    PickerColumnLayout(&(_this->*column.handler), &(_this->*column.list), h);
}

template <typename Picker, int C, int L>
XBool PickerAnySliding(Picker* _this, const PickerParts<Picker, C, L>& aParts) {
  for (const auto& column : aParts.columns)
    if ((_this->*column.handler).Sliding)
      return 1;
  return 0;
}

// The lines take the sliding colour while any column slides.
template <typename Picker, int C, int L>
void PickerUpdateViewState(Picker* _this,
                           const PickerParts<Picker, C, L>& aParts,
                           XSet aState) {
  CoreGroup_UpdateViewState(_this, aState);
  XBool sliding = PickerAnySliding(_this, aParts);
  XColor color = sliding ? _this->ColorLineSliding : _this->ColorLineNotSliding;
  for (const auto& line : aParts.lines)
    ViewsLine__OnSetColor(&(_this->*line.view), color);
  _this->enabled = (aState & CoreViewStateEnabled) != 0;
  _this->selected = (aState & CoreViewStateSelected) != 0;
  _this->sliding = sliding;
}

// A column has come to rest: the view state follows it (the lines' colour).
// 1 when no column slides any more, 0 while another one slides on.
template <typename Picker, int C, int L>
XBool PickerOnEndSlide(Picker* _this, const PickerParts<Picker, C, L>& aParts) {
  CoreGroup_InvalidateViewState(_this);
  return !PickerAnySliding(_this, aParts);
}

// The column's middle row lit in the picker's colours.
template <typename Picker>
void PickerHighlight(Picker* _this, CoreVerticalList aList) {
  PickerColumnHighlight(aList, _this->ColorSelected, _this->ColorUnselected);
}
