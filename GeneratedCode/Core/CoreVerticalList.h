// A column of equally high items that keeps views only for a window of
// consecutive item numbers plus a small cache: its owner fills a view for
// an item through OnLoadItem whenever one enters the window. In Endless
// mode the item numbers wrap round and the column repeats without end.
#pragma once

#include "CoreGroup.h"
#include "CoreSlideTouchHandler.h"
#include "EffectsInt32Effect.h"

// Released views kept for reuse.
constexpr int CoreVerticalListPoolSize = 8;

struct _obj_CoreVerticalList : _obj_CoreGroup {
  XSection _Objects;
  CoreView itemsPool[CoreVerticalListPoolSize]; // a stack
  EffectsInt32Effect scrollEffect; // animates ScrollOffset; a slide stops it
  CoreView View;                   // being loaded, only during OnLoadItem
  CoreSlideTouchHandler SlideHandler;
  XSection _Slots;
  XSlot OnUpdate;   // posted after every update of the window
  XSlot OnLoadItem; // signalled to fill View for Item
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // Items to reload at the next update; empty (0, -1) after each.
  XInt32 invalidTail;
  XInt32 invalidHead;
  // The window: numbers of the last and first view (unwrapped when
  // Endless); tail < head means no views.
  XInt32 validTail;
  XInt32 validHead;
  XInt32 itemsPoolSize;
  XInt32 Item; // being loaded, only during OnLoadItem
  XInt32 PaddingBottom;
  XInt32 ScrollOffset;
  XInt32 SelectedItem; // its view gets the focus; -1: none
  XInt32 PaddingTop;
  XInt32 ItemHeight; // at least 1
  XInt32 NoOfItems;  // at least 0
  XClass ItemClass;  // of the item views
  XBool Endless;
  XBool loading; // the window is being updated
};

typedef _vmt_CoreGroup _vmt_CoreVerticalList;

extern const XDescriptor<_vmt_CoreVerticalList> __vmt_CoreVerticalList;

void CoreVerticalList__Init(CoreVerticalList _this, XObject aLink,
                            XHandle aArg);
void CoreVerticalList__ReInit(CoreVerticalList _this);
void CoreVerticalList__Done(CoreVerticalList _this);

// Overrides of the group. Add, Remove and RestackTop halt: the list links
// its views itself.
XObject CoreVerticalList_DispatchEvent(CoreVerticalList _this,
                                       CoreEvent aEvent);
void CoreVerticalList_UpdateViewState(CoreVerticalList _this, XSet aState);
CoreView CoreVerticalList_FindSiblingView(CoreVerticalList _this,
                                          CoreView aView, XSet aFilter);
void CoreVerticalList_RestackTop(CoreVerticalList _this, CoreView aView);
void CoreVerticalList_Remove(CoreVerticalList _this, CoreView aView);
void CoreVerticalList_Add(CoreVerticalList _this, CoreView aView,
                          XInt32 aOrder);

// Properties with side effects; PaddingTop, PaddingBottom, SelectedItem
// and ItemClass are plain fields.
void CoreVerticalList_OnSetEndless(CoreVerticalList _this, XBool value);
void CoreVerticalList_OnSetItemHeight(CoreVerticalList _this, XInt32 value);
void CoreVerticalList_OnSetNoOfItems(CoreVerticalList _this, XInt32 value);
void CoreVerticalList_OnSetScrollOffset(CoreVerticalList _this, XInt32 value);
// Halts when the handler already scrolls another view.
void CoreVerticalList_OnSetSlideHandler(CoreVerticalList _this,
                                        CoreSlideTouchHandler value);

// Queries. Positions and areas are in the owner's coordinates.
CoreView CoreVerticalList_GetViewForItem(CoreVerticalList _this, XInt32 aItem);
XInt32 CoreVerticalList_GetItemAtPosition(CoreVerticalList _this, XPoint aPos);
XRect CoreVerticalList_GetItemsArea(CoreVerticalList _this, XInt32 aFirstItem,
                                    XInt32 aLastItem);

// One view leaves or joins the window at its head or tail.
CoreView CoreVerticalList_releaseHeadItem(CoreVerticalList _this);
CoreView CoreVerticalList_releaseTailItem(CoreVerticalList _this);
void CoreVerticalList_confirmHeadItem(CoreVerticalList _this);
void CoreVerticalList_confirmTailItem(CoreVerticalList _this);

// Slots for the connected slide handler.
void CoreVerticalList_onStartSlideSlot(CoreVerticalList _this, XObject sender);
void CoreVerticalList_onSlideSlot(CoreVerticalList _this, XObject sender);

inline void CoreVerticalList__OnSetEndless(CoreVerticalList _this,
                                           XBool value) {
  CoreVerticalList_OnSetEndless(_this, value);
}
inline void CoreVerticalList__OnSetItemHeight(CoreVerticalList _this,
                                              XInt32 value) {
  CoreVerticalList_OnSetItemHeight(_this, value);
}
inline void CoreVerticalList__OnSetNoOfItems(CoreVerticalList _this,
                                             XInt32 value) {
  CoreVerticalList_OnSetNoOfItems(_this, value);
}
inline void CoreVerticalList__OnSetScrollOffset(CoreVerticalList _this,
                                                XInt32 value) {
  CoreVerticalList_OnSetScrollOffset(_this, value);
}
inline void CoreVerticalList__OnSetSlideHandler(CoreVerticalList _this,
                                                CoreSlideTouchHandler value) {
  CoreVerticalList_OnSetSlideHandler(_this, value);
}
inline CoreView CoreVerticalList__GetViewForItem(CoreVerticalList _this,
                                                 XInt32 aItem) {
  return CoreVerticalList_GetViewForItem(_this, aItem);
}
inline XInt32 CoreVerticalList__GetItemAtPosition(CoreVerticalList _this,
                                                  XPoint aPos) {
  return CoreVerticalList_GetItemAtPosition(_this, aPos);
}
inline XRect CoreVerticalList__GetItemsArea(CoreVerticalList _this,
                                            XInt32 aFirstItem,
                                            XInt32 aLastItem) {
  return CoreVerticalList_GetItemsArea(_this, aFirstItem, aLastItem);
}
