/*
 * Implements a view that answers the root's hit tests and records what the root then sends it. The
 * hit test decides from the bounds and the retarget reason whether the view takes a finger and how
 * far off the touch was. The event handler turns cursor, drag and grab events into records and
 * appends them to one log shared by all handlers, which nothing here empties. A drag may also make
 * the handler pass its finger on through the root. The handler returns itself for events it
 * consumes and null for the rest.
 */
#include "touch_handler.h"

#include "CoreCursorHit.h"
#include "CoreEvent.h"
#include "CoreRoot.h"

void TestHandler__Init(TestHandler _this, XObject aLink, XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  // Set after the base class's Init, so that this class's table is the one that stays.
  _this->GCT = &__vmt_TestHandler;
  _this->VMT = &__vmt_TestHandler;
}

void TestHandler__ReInit(TestHandler _this) {
  CoreRectView__ReInit(_this);
}

void TestHandler__Done(TestHandler _this) {
  // From here on virtual calls reach the base class's functions, as this class's part is finished.
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

static int Clamp(int aValue, int aLow, int aHigh) {
  return aValue < aLow ? aLow : aValue > aHigh ? aHigh : aValue;
}

CoreCursorHit TestHandler_CursorHitTest(TestHandler _this, XRect aArea, XInt32,
                                        XInt32, CoreView,
                                        XSet aRetargetReason) {
  const XRect& b = _this->Bounds;
  // One reason in common is enough to refuse; a reason of 0 is never refused.
  if (aRetargetReason & _this->Refused) return nullptr;
  // Point2 lies just outside a rectangle, so areas that only share an edge do not meet: bounds
  // from X 10 to 20 miss an area that starts at 20.
  if (aArea.Point2.X <= b.Point1.X || aArea.Point1.X >= b.Point2.X ||
      aArea.Point2.Y <= b.Point1.Y || aArea.Point1.Y >= b.Point2.Y)
    return nullptr;
  const XPoint centre = {(aArea.Point1.X + aArea.Point2.X) / 2,
                         (aArea.Point1.Y + aArea.Point2.Y) / 2};
  // The offset leads from the centre to the nearest pixel inside, the last one being Point2 - 1.
  // With bounds from X 10 to 20 and a centre at X 23, Y inside, it is 19 - 23 = -4, and the hit's
  // distance is 16. A centre inside gives 0 for both.
  const XPoint offset = {Clamp(centre.X, b.Point1.X, b.Point2.X - 1) - centre.X,
                         Clamp(centre.Y, b.Point1.Y, b.Point2.Y - 1) -
                             centre.Y};
  return CoreCursorHit__Initialize(VqNewObject(CoreCursorHit, 0), _this,
                                   offset.X * offset.X + offset.Y * offset.Y,
                                   offset);
}

static int IdOf(CoreView aView) {
  TestHandler handler = VqCastObjectTo(aView, TestHandler);
  // A target that is not a TestHandler has no Id and is logged as -1.
  return handler ? handler->Id : -1;
}

// The first drag hands the finger on, once.
static void HandOver(TestHandler _this) {
  // The flag is set before the root is called, so a drag arriving during that call would not hand
  // over again. DeflectTo wins when both fields are set; with neither set the flag stays clear and
  // the next drag looks again.
  if (_this->HandedOver) return;
  CoreRoot root = CoreView__GetRoot(_this);
  if (_this->DeflectTo) {
    _this->HandedOver = 1;
    CoreRoot__DeflectCursor(root, _this->DeflectTo, XPoint{0, 0});
  } else if (_this->RetargetReason) {
    _this->HandedOver = 1;
    CoreRoot__RetargetCursorWithReason(root, root, nullptr,
                                       _this->RetargetReason);
  }
}

// What cursor and drag events have in common.
template <typename Event>
static HandledEvent Recorded(TestHandler aHandler, HandledEvent::Kind aWhat,
                             Event aEvent) {
  // Fields that not every event has start at zero. Target becomes -1 instead, because 0 could be a
  // handler's Id.
  HandledEvent record = {};
  record.Handler = aHandler->Id;
  record.What = aWhat;
  record.Finger = aEvent->Finger;
  record.StrikeCount = aEvent->StrikeCount;
  record.HoldPeriod = aEvent->HoldPeriod;
  record.CurrentPos = aEvent->CurrentPos;
  record.HittingPos = aEvent->HittingPos;
  record.GlobalPos = aEvent->GlobalCurrentPos;
  record.Target = -1;
  return record;
}

XObject TestHandler_HandleEvent(TestHandler _this, CoreEvent aEvent) {
  if (CoreCursorEvent cursor = VqCastObjectTo(aEvent, CoreCursorEvent)) {
    // Down is tested first, so a release after a long hold counts as Release although its
    // HoldPeriod may be above 0.
    const HandledEvent::Kind what = !cursor->Down ? HandledEvent::Release
                                    : cursor->HoldPeriod > 0
                                        ? HandledEvent::Hold
                                        : HandledEvent::Press;
    HandledEvent record = Recorded(_this, what, cursor);
    record.AutoDeflected = cursor->AutoDeflected;
    HandledEvents().push_back(record);
    return _this;
  }
  if (CoreDragEvent drag = VqCastObjectTo(aEvent, CoreDragEvent)) {
    HandledEvent record = Recorded(_this, HandledEvent::Drag, drag);
    record.Offset = drag->Offset;
    // Logged before the hand-over, so that events it sets off come after this drag in the log.
    HandledEvents().push_back(record);
    HandOver(_this);
    return _this;
  }
  if (CoreCursorGrabEvent grab = VqCastObjectTo(aEvent, CoreCursorGrabEvent)) {
    HandledEvent record = {};
    record.Handler = _this->Id;
    record.What = grab->Down ? HandledEvent::Grab : HandledEvent::Ungrab;
    record.Finger = grab->Finger;
    record.StrikeCount = grab->StrikeCount;
    record.GlobalPos = grab->GlobalCurrentPos;
    record.AutoDeflected = grab->AutoDeflected;
    record.Target = IdOf(grab->Target);
    HandledEvents().push_back(record);
  }
  // Every handler hears of every grab.
  return nullptr;
}

// Entries go by position as in _vmt_CoreRectView. Besides the lifecycle functions, only
// HandleEvent and CursorHitTest are this class's own; drawing is left to CoreView_Draw.
const XDescriptor<_vmt_TestHandler> __vmt_TestHandler = {
    VqClassHead<_obj_TestHandler, _obj_CoreRectView>("Test::Handler",
                                                     &__vmt_CoreRectView),
    VqProc<TestHandler__Init>,
    VqProc<TestHandler__ReInit>,
    VqProc<TestHandler__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    CoreView_Draw,
    VqProc<TestHandler_HandleEvent>,
    VqProc<TestHandler_CursorHitTest>,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    CoreRectView_OnSetBounds,
    0};

TestHandler NewTestHandler(XInt32 aId, XRect aBounds) {
  TestHandler handler = VqNewObject(TestHandler, 0);
  handler->Id = aId;
  CoreView__ChangeViewState(handler,
                            CoreViewStateTouchable | CoreViewStateEnabled, 0);
  CoreRectView__OnSetBounds(handler, aBounds);
  return handler;
}

// The log is created on the first call and lives until the process ends. It is returned by
// reference so that a test can clear it.
std::vector<HandledEvent>& HandledEvents() {
  static std::vector<HandledEvent> events;
  return events;
}

std::string KindName(HandledEvent::Kind aKind) {
  // The order must follow HandledEvent::Kind, whose value is the index: Drag is 3 and names[3] is
  // "Drag".
  static const char* const names[] = {"Press", "Hold", "Release",
                                      "Drag",  "Grab", "Ungrab"};
  return names[aKind];
}
