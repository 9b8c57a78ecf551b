// The group at the top of the view tree and the one object the main loop
// talks to: it collects the dirty regions the views invalidate and draws
// them, and turns raw touches of up to ten fingers into hit tests and
// events for the view that captured each finger.
#pragma once

#include "CoreEvent.h"
#include "CoreGroup.h"
#include "CoreTimer.h"

// Redraw the whole root on every invalidation; 0 on this board.
extern XInt32 VqFullScreenUpdate;

constexpr int CoreRootFingers = 10;
constexpr int CoreRootMaxRegions = 3;

struct _obj_CoreRoot : _obj_CoreGroup {
  XSection _Objects;
  XObject keyLastTarget;
  CoreModalContext modalGroups;
  CoreView cursorCaptureView;
  CoreView cursorTargetView[CoreRootFingers];
  GraphicsCanvas canvas;
  CoreGroup VirtualKeyboard;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_CoreTimer cursorHoldTimer;
  XSection _Strings;
  XSection _Others;
  XInt32 updateLock;             // positive while UpdateCanvas draws
  XInt32 animationLock;          // positive: new presses and keys ignored
  XUInt32 currentEventTimestamp; // 0 when none
  XInt32 cursorSequelCounter[CoreRootFingers];
  XRect cursorSequelArea[CoreRootFingers];
  XInt32 cursorHoldPeriod[CoreRootFingers];
  XPoint cursorHittingPos[CoreRootFingers]; // target owner's coordinates
  XUInt32 cursorHittingTime[CoreRootFingers];
  XPoint cursorCurrentPos[CoreRootFingers]; // target owner's coordinates
  XPoint cursorHitOffset[CoreRootFingers];
  XPoint cursorLastPos[CoreRootFingers];    // root coordinates
  XPoint cursorFirstPos[CoreRootFingers];   // root coordinates
  XInt32 cursorFinger;
  XUInt32 fpsTime;
  XInt32 fpsCounter;
  XRect lastRegions[CoreRootMaxRegions];
  XInt32 noOfLastRegions;
  // The fourth slot is scratch space for merging; an area of 0 marks a
  // slot emptied by merging.
  XInt32 regionsArea[CoreRootMaxRegions + 1];
  XRect regions[CoreRootMaxRegions + 1];
  XInt32 noOfRegions;
  XInt32 CursorDragLimit;
  XInt32 CursorSequelDelay;
  XEnum keyLastCode;
  XChar keyLastCharCode;
  XBool hasRootFocus;
  XBool keyLastLocked;
};

typedef _vmt_CoreGroup _vmt_CoreRoot; // overrides, adds no slot

void CoreRoot__Init(CoreRoot _this, XObject aLink, XHandle aArg);
void CoreRoot__ReInit(CoreRoot _this);
void CoreRoot__Done(CoreRoot _this);

// Overrides.
CoreRoot CoreRoot_GetRoot(CoreRoot _this);
void CoreRoot_Draw(CoreRoot _this, GraphicsCanvas aCanvas, XRect aClip,
                   XPoint aOffset, XInt32 aOpacity, XBool aBlend);
void CoreRoot_ChangeViewState(CoreRoot _this, XSet aSetState,
                              XSet aClearState);
void CoreRoot_OnSetFocus(CoreRoot _this, CoreView value);
void CoreRoot_OnSetBuffered(CoreRoot _this, XBool value);
void CoreRoot_OnSetOpacity(CoreRoot _this, XInt32 value);
XBool CoreRoot_IsDialog(CoreRoot _this, XBool aRecursive);
XObject CoreRoot_DispatchEvent(CoreRoot _this, CoreEvent aEvent);
XObject CoreRoot_BroadcastEvent(CoreRoot _this, CoreEvent aEvent,
                                XSet aFilter);
void CoreRoot_InvalidateArea(CoreRoot _this, XRect aArea);

// Operations of the main loop.
CoreRoot CoreRoot_Initialize(CoreRoot _this, XPoint aSize);
XBool CoreRoot_DriveMultiTouchHitting(CoreRoot _this, XBool aDown,
                                      XInt32 aFinger, XPoint aPos);
XBool CoreRoot_DriveMultiTouchMovement(CoreRoot _this, XInt32 aFinger,
                                       XPoint aPos);
XBool CoreRoot_DoesNeedUpdate(CoreRoot _this);
XInt32 CoreRoot_BeginUpdate(CoreRoot _this);
XRect CoreRoot_GetUpdateRegion(CoreRoot _this, XInt32 aRegionNo);
XRect CoreRoot_UpdateCanvas(CoreRoot _this, GraphicsCanvas aCanvas,
                            XPoint aOffset);
void CoreRoot_EndUpdate(CoreRoot _this);
XRect CoreRoot_UpdateGE20(CoreRoot _this, GraphicsCanvas aCanvas);

// Handing the finger of the event being processed (cursorFinger) over.
void CoreRoot_RetargetCursorWithReason(CoreRoot _this, CoreView aNewTarget,
                                       CoreView aFallbackTarget,
                                       XSet aRetargetReason);
void CoreRoot_DeflectCursor(CoreRoot _this, CoreView aNewTarget,
                            XPoint aHitOffset);

// Slot of the hold timer.
void CoreRoot_cursorHoldTimerProc(CoreRoot _this, XObject sender);

// The main loop's entries take the root untyped.
inline CoreRoot CoreRoot__Initialize(void* _this, XPoint aSize) {
  return CoreRoot_Initialize(static_cast<CoreRoot>(_this), aSize);
}
inline XBool CoreRoot__DriveMultiTouchHitting(void* _this, XBool aDown,
                                              XInt32 aFinger, XPoint aPos) {
  return CoreRoot_DriveMultiTouchHitting(static_cast<CoreRoot>(_this), aDown,
                                         aFinger, aPos);
}
inline XBool CoreRoot__DriveMultiTouchMovement(void* _this, XInt32 aFinger,
                                               XPoint aPos) {
  return CoreRoot_DriveMultiTouchMovement(static_cast<CoreRoot>(_this),
                                          aFinger, aPos);
}
inline XBool CoreRoot__DoesNeedUpdate(void* _this) {
  return CoreRoot_DoesNeedUpdate(static_cast<CoreRoot>(_this));
}
inline XInt32 CoreRoot__BeginUpdate(void* _this) {
  return CoreRoot_BeginUpdate(static_cast<CoreRoot>(_this));
}
inline XRect CoreRoot__GetUpdateRegion(void* _this, XInt32 aRegionNo) {
  return CoreRoot_GetUpdateRegion(static_cast<CoreRoot>(_this), aRegionNo);
}
inline XRect CoreRoot__UpdateCanvas(void* _this, GraphicsCanvas aCanvas,
                                    XPoint aOffset) {
  return CoreRoot_UpdateCanvas(static_cast<CoreRoot>(_this), aCanvas,
                               aOffset);
}
inline void CoreRoot__EndUpdate(void* _this) {
  CoreRoot_EndUpdate(static_cast<CoreRoot>(_this));
}
inline XRect CoreRoot__UpdateGE20(void* _this, GraphicsCanvas aCanvas) {
  return CoreRoot_UpdateGE20(static_cast<CoreRoot>(_this), aCanvas);
}
inline void CoreRoot__RetargetCursorWithReason(CoreRoot _this,
                                               CoreView aNewTarget,
                                               CoreView aFallbackTarget,
                                               XSet aRetargetReason) {
  CoreRoot_RetargetCursorWithReason(_this, aNewTarget, aFallbackTarget,
                                    aRetargetReason);
}
inline void CoreRoot__DeflectCursor(CoreRoot _this, CoreView aNewTarget,
                                    XPoint aHitOffset) {
  CoreRoot_DeflectCursor(_this, aNewTarget, aHitOffset);
}

// In the header, so that derived roots copy it at compile time
// (VqDerivedDescriptor).
// _GCInfo 96, 156, 156, 156, 200, 200
inline constexpr XDescriptor<_vmt_CoreRoot> __vmt_CoreRoot = {
    VqClassHead<_obj_CoreRoot, _obj_CoreGroup>("Core::Root", &__vmt_CoreGroup),
    VqProc<CoreRoot__Init>,
    VqProc<CoreRoot__ReInit>,
    VqProc<CoreRoot__Done>,
    // CoreView
    VqProc<CoreRectView_initLayoutContext>,
    VqProc<CoreRoot_GetRoot>,
    VqProc<CoreRoot_Draw>,
    VqProc<CoreView_HandleEvent>,
    VqProc<CoreGroup_CursorHitTest>,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    VqProc<CoreRoot_ChangeViewState>,
    // CoreRectView
    VqProc<CoreGroup_OnSetBounds>,
    // CoreGroup
    VqProc<CoreGroup_drawContent>,
    VqProc<CoreRoot_OnSetFocus>,
    VqProc<CoreRoot_OnSetBuffered>,
    VqProc<CoreRoot_OnSetOpacity>,
    VqProc<CoreRoot_IsDialog>,
    VqProc<CoreRoot_DispatchEvent>,
    VqProc<CoreRoot_BroadcastEvent>,
    VqProc<CoreGroup_UpdateLayout>,
    VqProc<CoreGroup_UpdateViewState>,
    VqProc<CoreRoot_InvalidateArea>,
    VqProc<CoreGroup_FindSiblingView>,
    VqProc<CoreGroup_RestackTop>,
    VqProc<CoreGroup_Remove>,
    VqProc<CoreGroup_Add>,
    0};
