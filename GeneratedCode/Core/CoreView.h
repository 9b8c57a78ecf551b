// The abstract view: its place in the owner's list, its state and layout
// flags, and the virtual operations every view of the tree answers.
#pragma once

#include "CoreTypes.h"
#include "vqclass.h"

// viewState bits.
enum : XSet {
  CoreViewStateVisible = 1,
  CoreViewStateAlphaBlended = 2,
  CoreViewStateFocusable = 4,
  CoreViewStateTouchable = 8,
  CoreViewStateEnabled = 16,
  CoreViewStateSelected = 32,
  CoreViewStateFocused = 64,
  CoreViewStateModal = 128,
  CoreViewStateFastReshape = 256,
  CoreViewStateIsOutline = 512,
  CoreViewStateEmbedded = 1024,
  CoreViewStateRequestLayout = 2048,
  CoreViewStateUpdateLayout = 4096,
  CoreViewStateUpdatingLayout = 8192,
  CoreViewStatePendingLayout = 16384,
  CoreViewStatePendingViewState = 32768,
  CoreViewStateDialog = 65536,
  CoreViewStatePendingFader = 131072,
  CoreViewStateRunningFader = 262144
};

// Layout bits: what keeps its distance or follows the reference area when
// that area changes size.
enum : XSet {
  CoreLayoutResizeHorz = 1,
  CoreLayoutResizeVert = 2,
  CoreLayoutAlignToLeft = 4,
  CoreLayoutAlignToRight = 8,
  CoreLayoutAlignToTop = 16,
  CoreLayoutAlignToBottom = 32
};

struct _obj_CoreView : _obj_XObject {
  XSection _Objects;
  CoreView next; // toward the front
  CoreView prev; // toward the back
  CoreGroup Owner;
  CoreLayoutContext layoutContext;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XSet viewState;
  XInt32 StackingPriority;
  XSet Layout;
};

struct _vmt_CoreView : _vmt_XObject {
  void (*initLayoutContext)(CoreView _this, XRect aBounds,
                            CoreOutline aOutline);
  CoreRoot (*GetRoot)(CoreView _this);
  void (*Draw)(CoreView _this, GraphicsCanvas aCanvas, XRect aClip,
               XPoint aOffset, XInt32 aOpacity, XBool aBlend);
  XObject (*HandleEvent)(CoreView _this, CoreEvent aEvent);
  CoreCursorHit (*CursorHitTest)(CoreView _this, XRect aArea, XInt32 aFinger,
                                 XInt32 aStrikeCount, CoreView aDedicatedView,
                                 XSet aRetargetReason);
  XPoint (*ArrangeView)(CoreView _this, XRect aBounds, XEnum aFormation);
  void (*MoveView)(CoreView _this, XPoint aOffset, XBool aFastMove);
  XRect (*GetExtent)(CoreView _this);
  void (*ChangeViewState)(CoreView _this, XSet aSetState, XSet aClearState);
};

extern const XDescriptor<_vmt_CoreView> __vmt_CoreView;

void CoreView__Init(CoreView _this, XObject aLink, XHandle aArg);
void CoreView__ReInit(CoreView _this);
void CoreView__Done(CoreView _this);

void CoreView_initLayoutContext(CoreView _this, XRect aBounds,
                                CoreOutline aOutline);
CoreRoot CoreView_GetRoot(CoreView _this);
void CoreView_Draw(CoreView _this, GraphicsCanvas aCanvas, XRect aClip,
                   XPoint aOffset, XInt32 aOpacity, XBool aBlend);
XObject CoreView_HandleEvent(CoreView _this, CoreEvent aEvent);
CoreCursorHit CoreView_CursorHitTest(CoreView _this, XRect aArea,
                                     XInt32 aFinger, XInt32 aStrikeCount,
                                     CoreView aDedicatedView,
                                     XSet aRetargetReason);
XPoint CoreView_ArrangeView(CoreView _this, XRect aBounds, XEnum aFormation);
void CoreView_MoveView(CoreView _this, XPoint aOffset, XBool aFastMove);
XRect CoreView_GetExtent(CoreView _this);
void CoreView_ChangeViewState(CoreView _this, XSet aSetState, XSet aClearState);
void CoreView_OnSetLayout(CoreView _this, XSet value);

// Asks the owner to rearrange the outline the view belongs to: the view
// gets RequestLayout, the owner PendingLayout and one posted update.
void CoreView_requestLayout(CoreView _this);

// The geometry setters' pattern around storing a new value: the extent is
// invalidated before and after (when owned and Visible), and an Embedded
// view asks for its outline to be rearranged unless the owner is
// rearranging now.
void CoreView_invalidateExtent(CoreView _this);
void CoreView_reshaped(CoreView _this);

// The whole pattern for one corner point of a line or quad view.
void CoreView_setPoint(CoreView _this, XPoint* aPoint, XPoint value);

inline void CoreView__initLayoutContext(CoreView _this, XRect aBounds,
                                        CoreOutline aOutline) {
  VqVmt<_vmt_CoreView>(_this)->initLayoutContext(_this, aBounds, aOutline);
}

inline CoreRoot CoreView__GetRoot(CoreView _this) {
  return VqVmt<_vmt_CoreView>(_this)->GetRoot(_this);
}

inline void CoreView__Draw(CoreView _this, GraphicsCanvas aCanvas, XRect aClip,
                           XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  VqVmt<_vmt_CoreView>(_this)->Draw(_this, aCanvas, aClip, aOffset, aOpacity,
                                    aBlend);
}

inline XObject CoreView__HandleEvent(CoreView _this, CoreEvent aEvent) {
  return VqVmt<_vmt_CoreView>(_this)->HandleEvent(_this, aEvent);
}

inline CoreCursorHit CoreView__CursorHitTest(CoreView _this, XRect aArea,
                                             XInt32 aFinger,
                                             XInt32 aStrikeCount,
                                             CoreView aDedicatedView,
                                             XSet aRetargetReason) {
  return VqVmt<_vmt_CoreView>(_this)->CursorHitTest(
      _this, aArea, aFinger, aStrikeCount, aDedicatedView, aRetargetReason);
}

inline XPoint CoreView__ArrangeView(CoreView _this, XRect aBounds,
                                    XEnum aFormation) {
  return VqVmt<_vmt_CoreView>(_this)->ArrangeView(_this, aBounds, aFormation);
}

inline void CoreView__MoveView(CoreView _this, XPoint aOffset,
                               XBool aFastMove) {
  VqVmt<_vmt_CoreView>(_this)->MoveView(_this, aOffset, aFastMove);
}

inline XRect CoreView__GetExtent(CoreView _this) {
  return VqVmt<_vmt_CoreView>(_this)->GetExtent(_this);
}

inline void CoreView__ChangeViewState(CoreView _this, XSet aSetState,
                                      XSet aClearState) {
  VqVmt<_vmt_CoreView>(_this)->ChangeViewState(_this, aSetState, aClearState);
}

inline void CoreView__OnSetLayout(CoreView _this, XSet value) {
  CoreView_OnSetLayout(_this, value);
}
