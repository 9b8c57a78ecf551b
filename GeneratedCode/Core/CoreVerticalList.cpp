/*
 * Shows a long column of equal rows with few views by numbering the views and reusing them as the
 * window moves. Most property setters store a value, mark an area and ask for an update.
 * CoreVerticalList_UpdateViewState then works in a fixed order: WantedWindow picks the numbers,
 * MoveWindow makes the linked views match them, PlaceViews positions and reloads views and finds
 * the one to focus. A view's number is not stored but counted from validHead along the next links,
 * so list and window ends must change together. Slides enter through two slots that drive
 * ScrollOffset.
 */
#include "CoreVerticalList.h"

#include "CoreEvent.h"
#include "ViewsText.h"
#include "vqdebug.h"
#include "vqpoint.h"
#include "vqrect.h"
#include "vqslot.h"

// The list links its views itself; the group's list operations would break
// the window.
static constexpr XConstantString AddNotAvailable(
    u"The method Add() is not available in Core::VerticalList.");
static constexpr XConstantString RemoveNotAvailable(
    u"The method Remove() is not available in Core::VerticalList.");
static constexpr XConstantString RestackNotAvailable(
    u"The method RestackTop() is not available in Core::VerticalList.");
static constexpr XConstantString HandlerInUse(
    u"The Slide Touch Handler is already connected with a view to scroll its "
    u"content.");
static constexpr XConstantString HandlerTraceHead(u"The Slide Touch Handler:");
static constexpr XConstantString
    HandlerTraceTail(u"is already connected with a view.");

// Item views follow the list's width and keep their distance to its top.
static constexpr XSet ItemLayout =
    CoreLayoutResizeHorz | CoreLayoutAlignToLeft | CoreLayoutAlignToRight |
    CoreLayoutAlignToTop;

// Room for an endless slide: the handler's offset does not wrap.
static constexpr XInt32 EndlessSlideRange = 32000;

void CoreVerticalList__Init(CoreVerticalList _this, XObject aLink,
                            XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  // The list's table goes in after the base Init, since each Init in the chain writes its own, as
  // CoreView__Init does. Calls made from here on reach the list's overrides.
  _this->GCT = &__vmt_CoreVerticalList;
  _this->VMT = &__vmt_CoreVerticalList;
  CoreRectView__OnSetBounds(_this, XRect{{0, 0}, {170, 120}});
  // With heads of 0, tails of -1 make both ranges empty: nothing to reload and no views linked.
  _this->invalidTail = -1;
  _this->validTail = -1;
  _this->Item = -1;
  _this->SelectedItem = -1;
  _this->ItemHeight = 24;
  _this->ItemClass = VQ_CLASS(ViewsText);
}

void CoreVerticalList__ReInit(CoreVerticalList _this) {
  CoreGroup__ReInit(_this);
}

void CoreVerticalList__Done(CoreVerticalList _this) {
  // The group's table is put back first, so that the base teardown cannot dispatch into the list's
  // overrides.
  _this->VMT = &__vmt_CoreGroup;
  CoreGroup__Done(_this);
}

// ---------------------------------------------------------------------------
// Numbers and positions

// A window number as the item it stands for, 0 .. aCount - 1.
static XInt32 WrapItem(XInt32 aNumber, XInt32 aCount) {
  // C++ remainders keep the sign of the dividend, so negatives are turned round first: with 5
  // items, -1 gives 5 - 1 = 4, and -5 gives 5, which the last line folds to 0. aCount must not be
  // 0; ItemOf and GetItemAtPosition check that before calling.
  if (aNumber < 0) aNumber = aCount - (-aNumber) % aCount;
  return aNumber % aCount;
}

// The offset congruent to aOffset modulo aRange in (-aRange, 0].
static XInt32 WrapOffset(XInt32 aOffset, XInt32 aRange) {
  // With a range of 120, -130 becomes 110 here and then -10 below, while +10 becomes -110.
  // Multiples of the range end at 0.
  if (aOffset < 0) aOffset = aRange - (-aOffset) % aRange;
  if (aOffset > 0) {
    aOffset %= aRange;
    if (aOffset) aOffset -= aRange;
  }
  return aOffset;
}

static bool Wraps(CoreVerticalList _this) {
  // An endless list without items does not wrap, which keeps a zero count out of the remainders.
  return _this->Endless && _this->NoOfItems > 0;
}

static XInt32 ItemOf(CoreVerticalList _this, XInt32 aNumber) {
  return Wraps(_this) ? WrapItem(aNumber, _this->NoOfItems) : aNumber;
}

// Space above item 0; an endless column has none.
static XInt32 TopPadding(CoreVerticalList _this) {
  return _this->Endless ? 0 : _this->PaddingTop;
}

static XPoint Size(CoreVerticalList _this) {
  return VqGetRectSize(_this->Bounds);
}

static void InvalidateWholeArea(CoreVerticalList _this) {
  CoreGroup__InvalidateArea(_this, XRect{{0, 0}, Size(_this)});
}

// Floor division, for positions above the column.
static XInt32 FloorDiv(XInt32 aValue, XInt32 aDivisor) {
  // Division truncates toward zero, so a negative remainder needs one less: -5 / 24 gives 0, but
  // the row above the column is -1.
  XInt32 q = aValue / aDivisor;
  return (aValue % aDivisor < 0) ? q - 1 : q;
}

// ---------------------------------------------------------------------------
// The window's ends

static void Load(CoreVerticalList _this, CoreView aView, XInt32 aItem) {
  // Item and View are the only way the receiver of OnLoadItem learns what to fill, so both are set
  // before the signal and cleared right after it.
  _this->Item = aItem;
  _this->View = aView;
  VqSignal(_this->OnLoadItem, _this);
  _this->View = nullptr;
  _this->Item = -1;
}

static CoreView TakeView(CoreVerticalList _this) {
  if (_this->itemsPoolSize > 0) {
    // The slot is cleared so that the pool no longer refers to a view that is in use. Pooled views
    // come back with their old content and position; Load and PlaceViews replace these.
    XInt32 top = --_this->itemsPoolSize;
    CoreView view = _this->itemsPool[top];
    _this->itemsPool[top] = nullptr;
    return view;
  }
  CoreView view =
      static_cast<CoreView>(VqNewObjectIndirect(_this->ItemClass, 0));
  // The layout is set once per view, while it has no owner yet, so CoreView_OnSetLayout merely
  // stores it. Pooled views already have it.
  CoreView__OnSetLayout(view, ItemLayout);
  return view;
}

static void Release(CoreVerticalList _this, CoreView aView) {
  // The layout context belongs to the place the view is leaving. A view that finds the pool full
  // is simply dropped.
  aView->layoutContext = nullptr;
  if (_this->itemsPoolSize < CoreVerticalListPoolSize)
    _this->itemsPool[_this->itemsPoolSize++] = aView;
}

// One end of the group's view list: the end itself, the other end, and a
// view's links away from and toward the rest of the list.
struct End {
  CoreView _obj_CoreGroup::*outer;
  CoreView _obj_CoreGroup::*opposite;
  CoreView _obj_CoreView::*outward;
  CoreView _obj_CoreView::*inward;
};

// With these two tables LinkAt and UnlinkAt need one body for both ends. At the head a new view's
// next is the old first view; at the tail its prev is the old last one.
static constexpr End Head = {&_obj_CoreGroup::first, &_obj_CoreGroup::last,
                             &_obj_CoreView::prev, &_obj_CoreView::next};
static constexpr End Tail = {&_obj_CoreGroup::last, &_obj_CoreGroup::first,
                             &_obj_CoreView::next, &_obj_CoreView::prev};

// The views are linked directly: none of the group's bookkeeping of Add.
static void LinkAt(CoreVerticalList _this, End aEnd, CoreView aView) {
  CoreView end = _this->*aEnd.outer;
  aView->*aEnd.inward = end;
  aView->*aEnd.outward = nullptr;
  // Without an old end the list was empty, so the view becomes the opposite end too.
  if (end)
    end->*aEnd.outward = aView;
  else
    _this->*aEnd.opposite = aView;
  _this->*aEnd.outer = aView;
  aView->Owner = _this;
}

static CoreView UnlinkAt(CoreVerticalList _this, End aEnd) {
  CoreView view = _this->*aEnd.outer;
  if (!view) return nullptr;
  // The focus is given up while the view is still linked, so that Focus never points to a view
  // outside the list.
  if (_this->Focus == view) CoreGroup__OnSetFocus(_this, nullptr);
  CoreView rest = view->*aEnd.inward;
  _this->*aEnd.outer = rest;
  if (rest)
    rest->*aEnd.outward = nullptr;
  else
    _this->*aEnd.opposite = nullptr;
  view->*aEnd.inward = nullptr;
  view->Owner = nullptr;
  return view;
}

CoreView CoreVerticalList_releaseHeadItem(CoreVerticalList _this) {
  CoreView view = UnlinkAt(_this, Head);
  if (!view) return nullptr;
  // The number moves only when a view really left. Releasing the last view leaves validHead one
  // above validTail, such as 7 and 6, which is an empty window that still remembers its place.
  _this->validHead++;
  Release(_this, view);
  return view;
}

CoreView CoreVerticalList_releaseTailItem(CoreVerticalList _this) {
  CoreView view = UnlinkAt(_this, Tail);
  if (!view) return nullptr;
  _this->validTail--;
  Release(_this, view);
  return view;
}

static void ReleaseAll(CoreVerticalList _this) {
  // Ends when the head release returns null. The numbers are not reset: the next update renumbers
  // from whatever empty window remains.
  while (CoreVerticalList_releaseHeadItem(_this)) {
  }
}

// A view for window number aNumber, loaded before it is linked.
static void Confirm(CoreVerticalList _this, End aEnd, XInt32 aNumber) {
  CoreView view = TakeView(_this);
  // The caller has already moved validHead or validTail to aNumber, so between that step and
  // LinkAt the numbers do not match the linked views. UpdateViewState sets loading to keep
  // GetViewForItem from searching in that state.
  XInt32 item = ItemOf(_this, aNumber);
  Load(_this, view, item);
  LinkAt(_this, aEnd, view);
  // In an endless column several views can show the selected item, so this focus is provisional;
  // PlaceViews settles which of them gets it.
  if (item == _this->SelectedItem) CoreGroup__OnSetFocus(_this, view);
}

void CoreVerticalList_confirmHeadItem(CoreVerticalList _this) {
  Confirm(_this, Head, --_this->validHead);
}

void CoreVerticalList_confirmTailItem(CoreVerticalList _this) {
  Confirm(_this, Tail, ++_this->validTail);
}

// ---------------------------------------------------------------------------
// Properties

void CoreVerticalList_OnSetEndless(CoreVerticalList _this, XBool value) {
  if (_this->Endless == value) return;
  _this->Endless = value;
  // Switching the mode changes what the numbers mean and whether PaddingTop counts, so no view can
  // be kept.
  ReleaseAll(_this);
  CoreGroup_InvalidateViewState(_this);
  InvalidateWholeArea(_this);
}

void CoreVerticalList_OnSetItemHeight(CoreVerticalList _this, XInt32 value) {
  // A height of at least 1 keeps every division by ItemHeight defined.
  if (value <= 0) value = 1;
  if (_this->ItemHeight == value) return;
  _this->ItemHeight = value;
  // PlaceViews moves views but does not set their height, so all are released and pass through
  // OnLoadItem again.
  ReleaseAll(_this);
  CoreGroup_InvalidateViewState(_this);
  InvalidateWholeArea(_this);
}

// A normal column only changes between its old and its new end.
void CoreVerticalList_OnSetNoOfItems(CoreVerticalList _this, XInt32 value) {
  if (value < 0) value = 0;
  XInt32 old = _this->NoOfItems;
  if (old == value) return;
  if (_this->Endless) {
    // A new count changes the item behind a number: 7 stands for item 2 of 5 but for item 1 of 6.
    ReleaseAll(_this);
    InvalidateWholeArea(_this);
  } else {
    XInt32 top = _this->PaddingTop + _this->ScrollOffset;
    XInt32 h = _this->ItemHeight;
    // Going from 5 to 8 items of height 24 with no offset marks only the rows from 120 to 192.
    // Views past a smaller count stay linked until the next update clamps the window.
    XInt32 lower = old < value ? old : value;
    XInt32 upper = old < value ? value : old;
    CoreGroup__InvalidateArea(
        _this, XRect{{0, top + lower * h}, {Size(_this).X, top + upper * h}});
  }
  _this->NoOfItems = value;
  CoreGroup_InvalidateViewState(_this);
}

// The views stay: the next update moves them.
void CoreVerticalList_OnSetScrollOffset(CoreVerticalList _this, XInt32 value) {
  // Wrapping comes before the comparison, so an offset that differs by whole turns of the column
  // counts as unchanged.
  if (Wraps(_this))
    value = WrapOffset(value, _this->NoOfItems * _this->ItemHeight);
  if (_this->ScrollOffset == value) return;
  _this->ScrollOffset = value;
  CoreGroup_InvalidateViewState(_this);
  InvalidateWholeArea(_this);
}

void CoreVerticalList_OnSetSlideHandler(CoreVerticalList _this,
                                        CoreSlideTouchHandler value) {
  // This test must come first: the list's own handler has its slot taken and would otherwise be
  // refused as in use.
  if (_this->SlideHandler == value) return;
  if (value && value->privateOnSlide.Object) {
    VqTrace("%s%*%s", HandlerTraceHead.String(), value,
            HandlerTraceTail.String());
    VqThrow(HandlerInUse.String());
  }
  // The old handler is disconnected so that it no longer scrolls this list and can be connected
  // elsewhere.
  if (CoreSlideTouchHandler old = _this->SlideHandler) {
    old->privateOnStart = XSlot{};
    old->privateOnSlide = XSlot{};
  }
  _this->SlideHandler = value;
  if (!value) return;
  value->privateOnStart =
      VqNewSlot(_this, VqProc<CoreVerticalList_onStartSlideSlot>);
  value->privateOnSlide =
      VqNewSlot(_this, VqProc<CoreVerticalList_onSlideSlot>);
}

// ---------------------------------------------------------------------------
// The update of the window

struct Window {
  XInt32 head;
  XInt32 tail;
};

// The items covering the first and the last pixel row, widened by a cache
// ahead in the direction of movement and a smaller one behind.
static Window WantedWindow(CoreVerticalList _this) {
  XInt32 p = TopPadding(_this);
  XInt32 s = _this->ScrollOffset;
  XInt32 h = _this->ItemHeight;
  XInt32 height = Size(_this).Y;
  // The last pixel row is height - 1. With height 120, rows of 24, no padding and offset -49, the
  // numbers are 49 / 24 = 2 and 168 / 24 = 7.
  Window w = {(-p - s) / h, (height - p - s - 1) / h};
  XInt32 cache = (height + h - 1) / h;
  if (cache < 1) cache = 1;
  XInt32 ahead = cache / 2 > 1 ? cache / 2 : 1;
  XInt32 behind = cache / 3 > 1 ? cache / 3 : 1;
  // The cache is taken only when a needed row lies outside the present window. With the window at
  // 0 .. 6, offset -49 needs row 7; five rows fit, so the tail gains 5 / 2 = 2 and the head 5 / 3
  // = 1, giving 1 .. 9.
  if (w.head < _this->validHead) {
    w.head -= ahead;
    w.tail += behind;
  } else if (_this->validTail < w.tail) {
    w.tail += ahead;
    w.head -= behind;
  } else {
    // Every needed row already has a view, so the window stays and a small scroll loads nothing.
    w = {_this->validHead, _this->validTail};
  }

  if (_this->Endless) {
    // Endless numbers are not clamped, as ItemOf maps them to items later; only an empty column
    // needs the empty window.
    if (_this->NoOfItems < 1) w = {0, -1};
  } else if (w.tail < 0 || w.head >= _this->NoOfItems) {
    w = {0, -1};
  } else {
    // The clamp also applies to a window that was kept, which is how views beyond a reduced
    // NoOfItems get released.
    if (w.head < 0) w.head = 0;
    if (w.tail > _this->NoOfItems - 1) w.tail = _this->NoOfItems - 1;
  }
  return w;
}

// Keeps the views of window numbers both windows share; returns the last
// number whose view was renumbered and must be reloaded, or -1.
static XInt32 MoveWindow(CoreVerticalList _this, Window w) {
  XInt32 oldHead = _this->validHead;
  XInt32 oldTail = _this->validTail;
  // The windows share no number, so the linked views stay and just get new numbers: 0 .. 6 moved
  // to a head of 20 becomes 20 .. 26. Their content is stale until PlaceViews reloads them.
  // Surplus views are then released and lacking ones confirmed.
  if (w.tail < oldHead || w.head > oldTail) {
    _this->validHead = w.head;
    _this->validTail = oldTail + w.head - oldHead;
    XInt32 renumbered = _this->validTail;
    while (_this->validTail > w.tail)
      CoreVerticalList_releaseTailItem(_this);
    while (_this->validTail < w.tail)
      CoreVerticalList_confirmTailItem(_this);
    return renumbered;
  }

  // a and b bound the shared part, whose views must stay linked. From 1 .. 7 to 3 .. 9 they are 3
  // and 7: view 1 leaves and 8 joins, then 2 leaves and 9 joins. Releasing before confirming lets
  // the pool supply the view.
  XInt32 a = w.head > oldHead ? w.head : oldHead;
  XInt32 b = w.tail < oldTail ? w.tail : oldTail;
  // Reuse in the scrolling direction: what leaves one end joins the other.
  while (_this->validTail < w.tail && _this->validHead < a) {
    CoreVerticalList_releaseHeadItem(_this);
    CoreVerticalList_confirmTailItem(_this);
  }
  while (w.head < _this->validHead && _this->validTail > b) {
    CoreVerticalList_releaseTailItem(_this);
    CoreVerticalList_confirmHeadItem(_this);
  }
  // What the paired steps left over is a window that shrinks or grows, for instance after a change
  // of the list's height.
  while (_this->validHead < w.head)
    CoreVerticalList_releaseHeadItem(_this);
  while (_this->validTail > w.tail)
    CoreVerticalList_releaseTailItem(_this);
  while (w.head < _this->validHead)
    CoreVerticalList_confirmHeadItem(_this);
  while (_this->validTail < w.tail)
    CoreVerticalList_confirmTailItem(_this);
  return -1;
}

static XInt32 VisibleArea(XRect aExtent, XPoint aSize) {
  XRect inside = VqIntersectRect(aExtent, XRect{{0, 0}, aSize});
  if (VqIsRectEmpty(inside)) return 0;
  XPoint size = VqGetRectSize(inside);
  return size.X * size.Y;
}

// Moves every view to its row and reloads the views that need it, the
// visible ones first; returns the view of SelectedItem, or null.
static CoreView PlaceViews(CoreVerticalList _this, Window w,
                           XInt32 aRenumbered) {
  XInt32 h = _this->ItemHeight;
  XInt32 top = TopPadding(_this) + _this->ScrollOffset;
  XPoint size = Size(_this);
  // An item needs loading if it lies in the invalid range or if its view was merely renumbered.
  // Views added by Confirm have higher numbers than aRenumbered after a jump, as their content is
  // already fresh.
  auto needsLoad = [&](XInt32 aNumber, XInt32 aItem) {
    return (aItem >= _this->invalidHead && aItem <= _this->invalidTail) ||
           (aNumber >= w.head && aNumber <= aRenumbered);
  };
  auto isVisible = [&](XInt32 y) { return y + h > 0 && y < size.Y; };

  XInt32 number = _this->validHead;
  for (CoreView view = _this->first; view; view = view->next, number++) {
    XInt32 y = top + number * h;
    // The move is the difference between the row's corner and the present one, so a view already
    // in place is left alone.
    XPoint corner = CoreView__GetExtent(view).Point1;
    XPoint offset = {-corner.X, y - corner.Y};
    if (offset.X || offset.Y) CoreView__MoveView(view, offset, 1);
    XInt32 item = ItemOf(_this, number);
    if (isVisible(y) && needsLoad(number, item)) Load(_this, view, item);
  }

  CoreView selected = nullptr;
  XInt32 selectedArea = -1;
  number = _this->validHead;
  for (CoreView view = _this->first; view; view = view->next, number++) {
    XInt32 y = top + number * h;
    XInt32 item = ItemOf(_this, number);
    if (!isVisible(y) && needsLoad(number, item)) Load(_this, view, item);
    // A normal column has one view per item, so the first match is enough. An endless one compares
    // all matches and takes the one with the largest visible part.
    if (item != _this->SelectedItem || (selected && !_this->Endless)) continue;
    XInt32 area = VisibleArea(CoreView__GetExtent(view), size);
    // Starting from -1 lets a view in the cache, with a visible area of 0, still win when there is
    // no better one.
    if (area > selectedArea) {
      selected = view;
      selectedArea = area;
    }
  }
  return selected;
}

void CoreVerticalList_UpdateViewState(CoreVerticalList _this, XSet) {
  if (_this->ItemClass) {
    _this->loading = 1;
    Window w = WantedWindow(_this);
    XInt32 renumbered = MoveWindow(_this, w);
    CoreView selected = PlaceViews(_this, w, renumbered);
    // The invalid range is emptied only after PlaceViews has used it.
    _this->invalidHead = 0;
    _this->invalidTail = -1;
    _this->Item = -1;
    _this->View = nullptr;
    // Null is passed when the selected item has no view. That leaves the list without a focus, the
    // state in which DispatchEvent brings in a temporary view.
    CoreGroup__OnSetFocus(_this, selected);
    _this->loading = 0;
  }
  // OnUpdate is posted even without an ItemClass, when the window was left as it was.
  VqPostSignal(_this->OnUpdate, _this);
}

// ---------------------------------------------------------------------------
// Queries

CoreView CoreVerticalList_GetViewForItem(CoreVerticalList _this, XInt32 aItem) {
  if (_this->loading || aItem < 0 || aItem >= _this->NoOfItems) return nullptr;
  XInt32 number = _this->validHead;
  // In an endless column the match nearest the head is returned, even if another view of the item
  // is more visible. Null also means that the item is outside the window.
  for (CoreView view = _this->first; view; view = view->next, number++)
    if (ItemOf(_this, number) == aItem) return view;
  return nullptr;
}

XInt32 CoreVerticalList_GetItemAtPosition(CoreVerticalList _this, XPoint aPos) {
  XInt32 count = _this->NoOfItems;
  XRect bounds = _this->Bounds;
  if (count <= 0 || aPos.X < bounds.Point1.X || aPos.X >= bounds.Point2.X)
    return -1;
  // Only X is tested against the bounds; Y may lie outside them. With the list's top at 0, offset
  // -30 and rows of 24, Y 20 gives 50 and thus item 2.
  XInt32 d = aPos.Y - bounds.Point1.Y - _this->ScrollOffset;
  if (_this->Endless) return WrapItem(FloorDiv(d, _this->ItemHeight), count);
  d -= _this->PaddingTop;
  // Without this test a point just above item 0 would truncate to 0 and count as a hit.
  if (d < 0) return -1;
  XInt32 item = d / _this->ItemHeight;
  return item < count ? item : -1;
}

XRect CoreVerticalList_GetItemsArea(CoreVerticalList _this, XInt32 aFirstItem,
                                    XInt32 aLastItem) {
  if (aLastItem > _this->NoOfItems - 1) aLastItem = _this->NoOfItems - 1;
  if (aFirstItem < 0) aFirstItem = 0;
  // An empty column ends here too, as its last item becomes -1, so the wrap below never gets a
  // range of 0.
  if (aLastItem < aFirstItem) return XRect{{0, 0}, {0, 0}};
  XInt32 h = _this->ItemHeight;
  XInt32 offset = _this->Endless
                      ? WrapOffset(_this->ScrollOffset, _this->NoOfItems * h)
                      : _this->ScrollOffset + _this->PaddingTop;
  XRect bounds = _this->Bounds;
  // With the list's top at 10, offset -30, padding 6 and rows of 24, items 2 to 3 start at 10 - 24
  // + 48 = 34 and end at 82. The result is not clipped to the list.
  XInt32 y1 = bounds.Point1.Y + offset + aFirstItem * h;
  return XRect{{bounds.Point1.X, y1},
               {bounds.Point2.X, y1 + (aLastItem - aFirstItem + 1) * h}};
}

// ---------------------------------------------------------------------------
// Sliding

void CoreVerticalList_onStartSlideSlot(CoreVerticalList _this, XObject) {
  // A running scroll effect would compete with the finger for ScrollOffset, so it is disabled and
  // cut off from its outlet and its finish slot before it is forgotten.
  if (EffectsInt32Effect effect = _this->scrollEffect) {
    EffectsEffect__OnSetEnabled(effect, 0);
    effect->Outlet = XRef{};
    effect->privateOnFinished = XSlot{};
    _this->scrollEffect = nullptr;
  }
  CoreSlideTouchHandler handler = _this->SlideHandler;
  if (!handler) return;
  XInt32 s = _this->ScrollOffset;
  // The handler starts from the present offset, so the first slide signal does not make the
  // content jump.
  handler->Offset = {0, s};
  if (_this->Endless) {
    XInt32 h = _this->ItemHeight;
    // The limit is rounded down to whole rows: with a height of 24 it is 24 * 1333 = 31992 in
    // either direction.
    XInt32 range = h * (EndlessSlideRange / h);
    handler->MinOffset = {0, s - range};
    handler->MaxOffset = {0, s + range};
    return;
  }
  // From the content's top at the list's top to its bottom at the bottom.
  XRect items = CoreVerticalList_GetItemsArea(_this, 0, _this->NoOfItems - 1);
  XInt32 contentTop = items.Point1.Y - _this->PaddingTop;
  XInt32 contentHeight = items.Point2.Y + _this->PaddingBottom - contentTop;
  XInt32 listTop = _this->Bounds.Point1.Y;
  XInt32 top = contentTop < listTop ? contentTop : listTop;
  // e is how far the content's top is above the list's. With a list of 120, ten rows of 24, no
  // padding and offset -50, e is 50 and spare -120, so the offset may run from -120 to 0. Content
  // that fits has no spare deficit, so both limits are equal.
  XInt32 e = listTop - top;
  XInt32 spare = Size(_this).Y - contentHeight;
  handler->MaxOffset = {0, s + e};
  handler->MinOffset = {0, s + e + (spare < 0 ? spare : 0)};
}

void CoreVerticalList_onSlideSlot(CoreVerticalList _this, XObject) {
  // The setter wraps the offset of an endless list, but the handler's own Offset is not written
  // back and runs on unwrapped between its limits.
  if (_this->SlideHandler)
    CoreVerticalList_OnSetScrollOffset(_this, _this->SlideHandler->Offset.Y);
}

// ---------------------------------------------------------------------------
// Events and the group's list operations

// The selected item scrolled out of the window still takes the keys: a
// fresh view stands in for it while the event is handled.
XObject CoreVerticalList_DispatchEvent(CoreVerticalList _this,
                                       CoreEvent aEvent) {
  XInt32 selected = _this->SelectedItem;
  if (selected >= 0 && selected < _this->NoOfItems && !_this->Focus &&
      _this->ItemClass) {
    CoreView view =
        static_cast<CoreView>(VqNewObjectIndirect(_this->ItemClass, 0));
    CoreView__OnSetLayout(view, ItemLayout);
    // The temporary view is linked so that it has an Owner while it handles the event. It gets no
    // window number: validTail stays, and UnlinkAt is used instead of a release so that the count
    // is not changed.
    LinkAt(_this, Tail, view);
    Load(_this, view, selected);
    // A group passes the event on through its own dispatch; a plain view handles it directly. A
    // null result lets the list's normal dispatch have the event as well.
    CoreGroup group = VqCastObjectTo(view, CoreGroup);
    XObject result = group ? CoreGroup__DispatchEvent(group, aEvent)
                           : CoreView__HandleEvent(view, aEvent);
    UnlinkAt(_this, Tail);
    if (result) return result;
  }
  return CoreGroup_DispatchEvent(_this, aEvent);
}

// CoreView_ChangeViewState asks the owner for a sibling when the focused view can no longer hold
// the focus. Null means the focus does not wander to a neighbouring item; SelectedItem decides it.
CoreView CoreVerticalList_FindSiblingView(CoreVerticalList, CoreView, XSet) {
  return nullptr;
}

// Order in the view list is the item order, so a restacked, removed or added view would shift the
// number of every view after it.
void CoreVerticalList_RestackTop(CoreVerticalList, CoreView) {
  VqThrow(RestackNotAvailable.String());
}

void CoreVerticalList_Remove(CoreVerticalList, CoreView) {
  VqThrow(RemoveNotAvailable.String());
}

void CoreVerticalList_Add(CoreVerticalList, CoreView, XInt32) {
  VqThrow(AddNotAvailable.String());
}

// Starts from the group's table and replaces only the entries below. constinit requires the table
// to be built at compile time, so it is ready before any dynamic initialisation runs.
constinit const XDescriptor<_vmt_CoreVerticalList> __vmt_CoreVerticalList = [] {
  auto vmt = VqDerivedDescriptor<_vmt_CoreVerticalList>(
      __vmt_CoreGroup,
      VqClassHead<_obj_CoreVerticalList, _obj_CoreGroup>("Core::VerticalList",
                                                         &__vmt_CoreGroup),
      VqProc<CoreVerticalList__Init>, VqProc<CoreVerticalList__ReInit>,
      VqProc<CoreVerticalList__Done>);
  vmt.DispatchEvent = VqProc<CoreVerticalList_DispatchEvent>;
  vmt.UpdateViewState = VqProc<CoreVerticalList_UpdateViewState>;
  vmt.FindSiblingView = VqProc<CoreVerticalList_FindSiblingView>;
  vmt.RestackTop = VqProc<CoreVerticalList_RestackTop>;
  vmt.Remove = VqProc<CoreVerticalList_Remove>;
  vmt.Add = VqProc<CoreVerticalList_Add>;
  return vmt;
}();
