// A view that contains other views: a z-ordered list from first (back) to
// last (front), focus, opacity, an optional off-screen buffer, and the
// deferred update of its layout and state.
#pragma once

#include "CoreRectView.h"

// Gives a view the state and calls it needs to own child views. The struct extends the rectangular
// view, the class table extends that view's table, and the inline functions at the end are what
// callers use. A call such as CoreGroup__Add reads the object's table and lands in CoreGroup_Add
// or in a derived class's replacement. Functions outside the table are reached directly. Layout
// and view state are requested first and brought up to date later through the UpdateLayout and
// UpdateViewState slots.
struct _obj_CoreGroup : _obj_CoreRectView {
  // The XSection members mark where a kind of field begins. The eight references lie between
  // _Objects and _Slots, which gives the offsets noted at the descriptor: 60 + 8 * 4 = 92 with
  // four-byte pointers. A new reference belongs inside this range, and the noted offsets and count
  // change with it.
  XSection _Objects;
  // The group holds just the two ends of the list. With a single child, first and last are the
  // same view, so taking that child out has to change both.
  CoreView first;                  // bottom-most
  CoreView last;                   // top-most
  // Since the newest handler is the head, a walk from here meets later handlers before earlier
  // ones.
  CoreKeyPressHandler keyHandlers; // head: the handler created last
  // Null is itself the unbuffered state; this struct keeps no separate flag that could disagree
  // with it.
  GraphicsCanvas buffer;           // off-screen image, null unbuffered
  CoreDialogContext dialogStack;   // top dialog
  CoreTaskQueue fadersQueue;
  EffectsFader pendingFader;
  // Change this through CoreGroup__OnSetFocus. A direct write skips the slot, and with it whatever
  // a derived group does when the focus moves.
  CoreView Focus;
  // This marker and the four after it share offset 92, because the sections between them are empty
  // and a marker adds no size.
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // A plain number, so it stands after _Others and outside the reference range. The type does not
  // enforce the range; a value written here directly bypasses the OnSetOpacity slot.
  XInt32 Opacity; // 0..255
};

// The inherited slots come first, so code that knows just the base view can use a group's table.
// The descriptor at the end of the header fills this struct by position: a slot added, removed or
// moved here needs the same change there and in the tables of derived groups.
struct _vmt_CoreGroup : _vmt_CoreRectView {
  // Has the same parameters as the Draw override but a slot of its own, so a derived group can
  // replace the drawing of the content and keep CoreGroup_Draw, or the reverse.
  void (*drawContent)(CoreGroup _this, GraphicsCanvas aCanvas, XRect aClip,
                      XPoint aOffset, XInt32 aOpacity, XBool aBlend);
  void (*OnSetFocus)(CoreGroup _this, CoreView value);
  void (*OnSetBuffered)(CoreGroup _this, XBool value);
  void (*OnSetOpacity)(CoreGroup _this, XInt32 value);
  XBool (*IsDialog)(CoreGroup _this, XBool aRecursive);
  // The group leaves the inherited HandleEvent slot at CoreView_HandleEvent; passing events on is
  // the work of this separate slot and of BroadcastEvent, which also takes a filter.
  XObject (*DispatchEvent)(CoreGroup _this, CoreEvent aEvent);
  XObject (*BroadcastEvent)(CoreGroup _this, CoreEvent aEvent, XSet aFilter);
  void (*UpdateLayout)(CoreGroup _this, XPoint aSize);
  void (*UpdateViewState)(CoreGroup _this, XSet aState);
  void (*InvalidateArea)(CoreGroup _this, XRect aArea);
  CoreView (*FindSiblingView)(CoreGroup _this, CoreView aView, XSet aFilter);
  // RestackTop, Remove and OnSetFocus have identical signatures. Swapping two of them in the
  // descriptor would compile without complaint and call the wrong function at run time.
  void (*RestackTop)(CoreGroup _this, CoreView aView);
  void (*Remove)(CoreGroup _this, CoreView aView);
  void (*Add)(CoreGroup _this, CoreView aView, XInt32 aOrder);
};

// Init, ReInit and Done break the naming rule of this header: despite the double underscore they
// are the implementations placed in the descriptor, not wrappers that look up a slot.
void CoreGroup__Init(CoreGroup _this, XObject aLink, XHandle aArg);
void CoreGroup__ReInit(CoreGroup _this);
void CoreGroup__Done(CoreGroup _this);

// Overrides of the view slots.
void CoreGroup_Draw(CoreGroup _this, GraphicsCanvas aCanvas, XRect aClip,
                    XPoint aOffset, XInt32 aOpacity, XBool aBlend);
// Replaces a slot inherited from the view, so its parameters must match that slot. The descriptor
// casts it with VqProc, since _this is a CoreGroup here, and the cast can hide a mismatch from the
// compiler.
CoreCursorHit CoreGroup_CursorHitTest(CoreGroup _this, XRect aArea,
                                      XInt32 aFinger, XInt32 aStrikeCount,
                                      CoreView aDedicatedView,
                                      XSet aRetargetReason);
void CoreGroup_ChangeViewState(CoreGroup _this, XSet aSetState,
                               XSet aClearState);
// The fourth and last view slot that the group replaces, after Draw, CursorHitTest and
// ChangeViewState. Arranging, moving and measuring stay with the CoreRectView functions.
void CoreGroup_OnSetBounds(CoreGroup _this, XRect value);

// The group's own slots.
void CoreGroup_drawContent(CoreGroup _this, GraphicsCanvas aCanvas, XRect aClip,
                           XPoint aOffset, XInt32 aOpacity, XBool aBlend);
// Names with a single underscore are the group's own implementations. Calling one directly on a
// derived object skips its override, which is useful when an override wants the group's behaviour
// as part of its own.
void CoreGroup_OnSetFocus(CoreGroup _this, CoreView value);
void CoreGroup_OnSetBuffered(CoreGroup _this, XBool value);
void CoreGroup_OnSetOpacity(CoreGroup _this, XInt32 value);
XBool CoreGroup_IsDialog(CoreGroup _this, XBool aRecursive);
XObject CoreGroup_DispatchEvent(CoreGroup _this, CoreEvent aEvent);
XObject CoreGroup_BroadcastEvent(CoreGroup _this, CoreEvent aEvent,
                                 XSet aFilter);
void CoreGroup_UpdateLayout(CoreGroup _this, XPoint aSize);
void CoreGroup_UpdateViewState(CoreGroup _this, XSet aState);
void CoreGroup_InvalidateArea(CoreGroup _this, XRect aArea);
CoreView CoreGroup_FindSiblingView(CoreGroup _this, CoreView aView,
                                   XSet aFilter);
void CoreGroup_RestackTop(CoreGroup _this, CoreView aView);
void CoreGroup_Remove(CoreGroup _this, CoreView aView);
void CoreGroup_Add(CoreGroup _this, CoreView aView, XInt32 aOrder);

// Methods no class overrides.
XInt32 CoreGroup_OnGetOpacity(CoreGroup _this);
XBool CoreGroup_OnGetBuffered(CoreGroup _this);
void CoreGroup_OnSetVisible(CoreGroup _this, XBool value);
XBool CoreGroup_OnGetVisible(CoreGroup _this);
// Not a slot, while UpdateViewState is one: a derived group can change how the state is updated,
// but not how an update is requested.
void CoreGroup_InvalidateViewState(CoreGroup _this);
XPoint CoreGroup_LocalPosition(CoreGroup _this, XPoint aPoint);
XObject CoreGroup_processKeyHandlers(CoreGroup _this, CoreEvent aEvent);

// Marks a pending layout and posts the deferred update.
void CoreGroup_requestLayout(CoreGroup _this);

// Signal slots (receivers of posted signals).
void CoreGroup_updateComponent(CoreGroup _this, XObject sender);
// Takes the object and the sender, like updateComponent. Neither is in the class table, so a
// derived group cannot replace them through its descriptor.
void CoreGroup_updateBufferSlot(CoreGroup _this, XObject sender);

// The pattern for the slot wrappers below: the table is taken from the object itself, so the most
// derived version runs. The object must be a group or derived from one, because the table of a
// plain rectangular view ends before these slots.
inline void CoreGroup__drawContent(CoreGroup _this, GraphicsCanvas aCanvas,
                                   XRect aClip, XPoint aOffset, XInt32 aOpacity,
                                   XBool aBlend) {
  VqVmt<_vmt_CoreGroup>(_this)->drawContent(_this, aCanvas, aClip, aOffset,
                                            aOpacity, aBlend);
}

inline void CoreGroup__OnSetFocus(CoreGroup _this, CoreView value) {
  VqVmt<_vmt_CoreGroup>(_this)->OnSetFocus(_this, value);
}

inline void CoreGroup__OnSetBuffered(CoreGroup _this, XBool value) {
  VqVmt<_vmt_CoreGroup>(_this)->OnSetBuffered(_this, value);
}

inline void CoreGroup__OnSetOpacity(CoreGroup _this, XInt32 value) {
  VqVmt<_vmt_CoreGroup>(_this)->OnSetOpacity(_this, value);
}

inline XBool CoreGroup__IsDialog(CoreGroup _this, XBool aRecursive) {
  return VqVmt<_vmt_CoreGroup>(_this)->IsDialog(_this, aRecursive);
}

inline XObject CoreGroup__DispatchEvent(CoreGroup _this, CoreEvent aEvent) {
  return VqVmt<_vmt_CoreGroup>(_this)->DispatchEvent(_this, aEvent);
}

inline XObject CoreGroup__BroadcastEvent(CoreGroup _this, CoreEvent aEvent,
                                         XSet aFilter) {
  return VqVmt<_vmt_CoreGroup>(_this)->BroadcastEvent(_this, aEvent, aFilter);
}

inline void CoreGroup__UpdateLayout(CoreGroup _this, XPoint aSize) {
  VqVmt<_vmt_CoreGroup>(_this)->UpdateLayout(_this, aSize);
}

inline void CoreGroup__UpdateViewState(CoreGroup _this, XSet aState) {
  VqVmt<_vmt_CoreGroup>(_this)->UpdateViewState(_this, aState);
}

inline void CoreGroup__InvalidateArea(CoreGroup _this, XRect aArea) {
  VqVmt<_vmt_CoreGroup>(_this)->InvalidateArea(_this, aArea);
}

inline CoreView CoreGroup__FindSiblingView(CoreGroup _this, CoreView aView,
                                           XSet aFilter) {
  return VqVmt<_vmt_CoreGroup>(_this)->FindSiblingView(_this, aView, aFilter);
}

inline void CoreGroup__RestackTop(CoreGroup _this, CoreView aView) {
  VqVmt<_vmt_CoreGroup>(_this)->RestackTop(_this, aView);
}

inline void CoreGroup__Remove(CoreGroup _this, CoreView aView) {
  VqVmt<_vmt_CoreGroup>(_this)->Remove(_this, aView);
}

inline void CoreGroup__Add(CoreGroup _this, CoreView aView, XInt32 aOrder) {
  VqVmt<_vmt_CoreGroup>(_this)->Add(_this, aView, aOrder);
}

// From here the wrappers call a fixed function with no table lookup. Callers write the same
// double-underscore form for both kinds, so they need not know which functions are slots.
inline XInt32 CoreGroup__OnGetOpacity(CoreGroup _this) {
  return CoreGroup_OnGetOpacity(_this);
}

inline XBool CoreGroup__OnGetBuffered(CoreGroup _this) {
  return CoreGroup_OnGetBuffered(_this);
}

inline void CoreGroup__OnSetVisible(CoreGroup _this, XBool value) {
  CoreGroup_OnSetVisible(_this, value);
}

inline XBool CoreGroup__OnGetVisible(CoreGroup _this) {
  return CoreGroup_OnGetVisible(_this);
}

inline void CoreGroup__InvalidateViewState(CoreGroup _this) {
  CoreGroup_InvalidateViewState(_this);
}

inline XPoint CoreGroup__LocalPosition(CoreGroup _this, XPoint aPoint) {
  return CoreGroup_LocalPosition(_this, aPoint);
}

// Dialogs and faders (CoreGroupDialogs.cpp). Null transitions are allowed
// everywhere; a missing present transition shows the dialog centred.
void CoreGroup_FadeGroup(CoreGroup _this, CoreGroup aGroup,
                         EffectsFader aFader, XSlot aComplete, XSlot aCancel,
                         XBool aCombine);
// The six transitions are adjacent and share one type, as do the two slots, so the compiler cannot
// catch swapped arguments. Pass null to leave a transition out, but keep its position.
void CoreGroup_PresentDialog(
    CoreGroup _this, CoreGroup aDialogGroup,
    EffectsTransition aPresentTransition, EffectsTransition aDismissTransition,
    EffectsTransition aOverlayTransition, EffectsTransition aRestoreTransition,
    EffectsTransition aOverrideOverlayTransition,
    EffectsTransition aOverrideRestoreTransition, XSlot aComplete,
    XSlot aCancel, XBool aCombine);
// Takes one transition more than PresentDialog: aOverrideDismissTransition, the seventh argument
// counting _this. A call adapted from PresentDialog must insert it, or null, after
// aRestoreTransition and before the other two overrides.
void CoreGroup_SwitchToDialog(
    CoreGroup _this, CoreGroup aDialogGroup,
    EffectsTransition aPresentTransition, EffectsTransition aDismissTransition,
    EffectsTransition aOverlayTransition, EffectsTransition aRestoreTransition,
    EffectsTransition aOverrideDismissTransition,
    EffectsTransition aOverrideOverlayTransition,
    EffectsTransition aOverrideRestoreTransition, XSlot aComplete,
    XSlot aCancel, XBool aCombine);

inline void CoreGroup__FadeGroup(CoreGroup _this, CoreGroup aGroup,
                                 EffectsFader aFader, XSlot aComplete,
                                 XSlot aCancel, XBool aCombine) {
  CoreGroup_FadeGroup(_this, aGroup, aFader, aComplete, aCancel, aCombine);
}

// Passes its eleven arguments on unchanged and in the same order. A parameter added to
// CoreGroup_PresentDialog has to be added here in the same place.
inline void CoreGroup__PresentDialog(
    CoreGroup _this, CoreGroup aDialogGroup,
    EffectsTransition aPresentTransition, EffectsTransition aDismissTransition,
    EffectsTransition aOverlayTransition, EffectsTransition aRestoreTransition,
    EffectsTransition aOverrideOverlayTransition,
    EffectsTransition aOverrideRestoreTransition, XSlot aComplete,
    XSlot aCancel, XBool aCombine) {
  CoreGroup_PresentDialog(_this, aDialogGroup, aPresentTransition,
                          aDismissTransition, aOverlayTransition,
                          aRestoreTransition, aOverrideOverlayTransition,
                          aOverrideRestoreTransition, aComplete, aCancel,
                          aCombine);
}

inline void CoreGroup__SwitchToDialog(
    CoreGroup _this, CoreGroup aDialogGroup,
    EffectsTransition aPresentTransition, EffectsTransition aDismissTransition,
    EffectsTransition aOverlayTransition, EffectsTransition aRestoreTransition,
    EffectsTransition aOverrideDismissTransition,
    EffectsTransition aOverrideOverlayTransition,
    EffectsTransition aOverrideRestoreTransition, XSlot aComplete,
    XSlot aCancel, XBool aCombine) {
  CoreGroup_SwitchToDialog(_this, aDialogGroup, aPresentTransition,
                           aDismissTransition, aOverlayTransition,
                           aRestoreTransition, aOverrideDismissTransition,
                           aOverrideOverlayTransition,
                           aOverrideRestoreTransition, aComplete, aCancel,
                           aCombine);
}

// In the header, so that derived groups copy it at compile time
// (VqDerivedDescriptor).
// _GCInfo 60, 92, 92, 92, 92, 92: eight references
inline constexpr XDescriptor<_vmt_CoreGroup> __vmt_CoreGroup = {
    VqClassHead<_obj_CoreGroup, _obj_CoreRectView>("Core::Group",
                                                   &__vmt_CoreRectView),
    VqProc<CoreGroup__Init>,
    VqProc<CoreGroup__ReInit>,
    VqProc<CoreGroup__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<CoreGroup_Draw>,
    CoreView_HandleEvent,
    VqProc<CoreGroup_CursorHitTest>,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    VqProc<CoreGroup_ChangeViewState>,
    VqProc<CoreGroup_OnSetBounds>,
    CoreGroup_drawContent,
    CoreGroup_OnSetFocus,
    CoreGroup_OnSetBuffered,
    CoreGroup_OnSetOpacity,
    CoreGroup_IsDialog,
    CoreGroup_DispatchEvent,
    CoreGroup_BroadcastEvent,
    CoreGroup_UpdateLayout,
    CoreGroup_UpdateViewState,
    CoreGroup_InvalidateArea,
    CoreGroup_FindSiblingView,
    CoreGroup_RestackTop,
    CoreGroup_Remove,
    CoreGroup_Add,
    0};
