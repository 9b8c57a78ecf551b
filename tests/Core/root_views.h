// A touchable rectangle view for the root's tests: it accepts touches that
// meet its bounds (unless the retarget reason is one it refuses) with a
// given deviation and hit offset, logs every event it gets, and can
// invalidate its own area while it is drawn.
#pragma once

#include <string>
#include <vector>

#include "CoreCursorHit.h"
#include "CoreEvent.h"
#include "CoreGroup.h"
#include "CoreRectView.h"
#include "vqrect.h"

namespace core_test {

// Builds a view class by hand on the Core object model, for tests that watch how touches are
// routed. The method table at the end swaps in an own draw, event handler and hit test and takes
// the rest from the parent classes. Events a view receives are appended to one shared list,
// Deliveries, which a test empties with TakeDeliveries and then narrows with Of or shortens with
// Kinds. NewTouchView makes a view ready to be added to a tree.
struct _obj_TestTouchView;
typedef _obj_TestTouchView* TestTouchView;

struct _obj_TestTouchView : _obj_CoreRectView {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // Keep it nonzero: a logged grab uses target 0 for no target.
  XInt32 Id;
  XInt32 Deviation;
  XPoint HitOffset;
  XSet Refuses;            // retarget reasons it refuses
  XBool InvalidatesOnDraw;
};

typedef _vmt_CoreRectView _vmt_TestTouchView;
// Declared ahead of its definition because Init needs its address, while the table itself needs
// the addresses of Init and the other methods.
extern inline const XDescriptor<_vmt_TestTouchView> __vmt_TestTouchView;

inline void TestTouchView__Init(TestTouchView _this, XObject aLink,
                                XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  // Set after the parent's Init, so that the view ends up with its own table whatever the parent
  // stored there.
  _this->GCT = &__vmt_TestTouchView;
  _this->VMT = &__vmt_TestTouchView;
  _this->viewState |= CoreViewStateTouchable | CoreViewStateEnabled;
}

inline void TestTouchView__ReInit(TestTouchView _this) {
  CoreRectView__ReInit(_this);
}

inline void TestTouchView__Done(TestTouchView _this) {
  // The parent's table goes back in first, so that virtual calls during the parent's Done no
  // longer reach this class.
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

// One logged event: the view's id, its kind and its fields.
struct Delivery {
  XInt32 view;
  std::string kind; // "press", "hold", "release", "drag", "grab", "ungrab"
  XInt32 finger = 0;
  XInt32 strikes = 0;
  XInt32 hold = 0;
  XPoint current = {};
  XPoint hitting = {};
  XPoint global = {};
  XPoint globalHitting = {};
  XPoint offset = {};
  XBool deflected = 0;
  XInt32 target = 0; // grab events: the id of the target view
};

// One list for all views and all files that include this header; entries stay until TakeDeliveries
// swaps them out.
inline std::vector<Delivery> Deliveries;

inline std::vector<Delivery> TakeDeliveries() {
  std::vector<Delivery> taken;
  taken.swap(Deliveries);
  return taken;
}

// What one view got.
inline std::vector<Delivery> Of(const std::vector<Delivery>& aLog,
                                XInt32 aView) {
  std::vector<Delivery> own;
  for (const Delivery& d : aLog)
    if (d.view == aView)
      own.push_back(d);
  return own;
}

// Gives one short string per event in log order, so a press on view 3 becomes "3 press".
inline std::vector<std::string> Kinds(const std::vector<Delivery>& aLog) {
  std::vector<std::string> kinds;
  for (const Delivery& d : aLog)
    kinds.push_back(std::to_string(d.view) + " " + d.kind);
  return kinds;
}

inline XObject TestTouchView_HandleEvent(TestTouchView _this,
                                         CoreEvent aEvent) {
  Delivery d = {_this->Id, ""};
  if (CoreCursorEvent e = VqCastObjectTo(aEvent, CoreCursorEvent)) {
    // Down is tested first, so letting go after a long hold counts as a release; a hold is a
    // finger still down with a nonzero HoldPeriod.
    d.kind = !e->Down ? "release" : e->HoldPeriod ? "hold" : "press";
    // Filled by position, so the order must follow the fields of Delivery.
    d = {d.view,       d.kind,       e->Finger,         e->StrikeCount,
         e->HoldPeriod, e->CurrentPos, e->HittingPos,     e->GlobalCurrentPos,
         e->GlobalHittingPos, {},    e->AutoDeflected, 0};
  } else if (CoreDragEvent e = VqCastObjectTo(aEvent, CoreDragEvent)) {
    d = {d.view,       "drag",       e->Finger,         e->StrikeCount,
         e->HoldPeriod, e->CurrentPos, e->HittingPos,     e->GlobalCurrentPos,
         e->GlobalHittingPos, e->Offset, 0, 0};
  } else if (CoreCursorGrabEvent e = VqCastObjectTo(aEvent, CoreCursorGrabEvent)) {
    d.kind = e->Down ? "grab" : "ungrab";
    d.finger = e->Finger;
    d.strikes = e->StrikeCount;
    d.global = e->GlobalCurrentPos;
    d.deflected = e->AutoDeflected;
    // The cast is unchecked: a grabbing view has to be a TestTouchView.
    d.target = e->Target ? static_cast<TestTouchView>(e->Target)->Id : 0;
    Deliveries.push_back(d);
    return nullptr; // every view hears of a grab
  } else {
    d.kind = "other";
  }
  Deliveries.push_back(d);
  return _this;
}

inline CoreCursorHit TestTouchView_CursorHitTest(TestTouchView _this,
                                                 XRect aArea, XInt32,
                                                 XInt32, CoreView,
                                                 XSet aRetargetReason) {
  // A reason of 0 shares no bit with Refuses, so a plain press passes.
  if (aRetargetReason & _this->Refuses)
    return nullptr;
  // One shared pixel is enough; the centre of the area may lie outside the view.
  if (VqIsRectEmpty(VqIntersectRect(aArea, _this->Bounds)))
    return nullptr;
  CoreCursorHit hit = VqNewObject(CoreCursorHit, 0);
  return CoreCursorHit__Initialize(hit, _this, _this->Deviation,
                                   _this->HitOffset);
}

inline void TestTouchView_Draw(TestTouchView _this, GraphicsCanvas, XRect,
                               XPoint, XInt32, XBool) {
  if (_this->InvalidatesOnDraw)
    CoreGroup__InvalidateArea(_this->Owner, _this->Bounds);
}

// The entries are positional: a method in the wrong place would be called for another slot.
inline const XDescriptor<_vmt_TestTouchView> __vmt_TestTouchView = {
    VqClassHead<_obj_TestTouchView, _obj_CoreRectView>("Test::TouchView",
                                                       &__vmt_CoreRectView),
    VqProc<TestTouchView__Init>,
    VqProc<TestTouchView__ReInit>,
    VqProc<TestTouchView__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    VqProc<CoreView_GetRoot>,
    VqProc<TestTouchView_Draw>,
    VqProc<TestTouchView_HandleEvent>,
    VqProc<TestTouchView_CursorHitTest>,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    VqProc<CoreView_ChangeViewState>,
    VqProc<CoreRectView_OnSetBounds>,
    0};

// A view with its bounds set before it is added anywhere.
inline TestTouchView NewTouchView(XInt32 aId, XRect aBounds) {
  TestTouchView view = VqNewObject(TestTouchView, 0);
  view->Id = aId;
  // Written straight to the field, so OnSetBounds does not run.
  view->Bounds = aBounds;
  return view;
}

} // namespace core_test
