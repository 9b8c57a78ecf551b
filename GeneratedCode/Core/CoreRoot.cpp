/*
 * Collects the areas to redraw, draws them in an update cycle and turns finger input into events
 * for the views of the tree. InvalidateArea puts areas into a few region slots; BeginUpdate
 * prepares them, UpdateCanvas draws them while updateLock bars further invalidation, and EndUpdate
 * empties the list. Press, movement, release and the hold timer share arrays indexed by finger,
 * where a non-null cursorTargetView marks a finger as captured. Dispatched events go to the
 * virtual keyboard first, then to the modal group if there is one, else to the ordinary tree.
 */
#include "CoreRoot.h"

#include "CoreCursorHit.h"
#include "CoreModalContext.h"
#include "GraphicsCanvas.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfx.h"
#include "vqpoint.h"
#include "vqrect.h"
#include "vqslot.h"

// Non-zero widens invalidated areas to the whole root; the previous update's regions and the
// clearing in CoreRoot_Draw are then left out.
XInt32 VqFullScreenUpdate = 0;

static constexpr XSet TouchableAndEnabled =
    CoreViewStateTouchable | CoreViewStateEnabled;
// One slot more than the regions allowed: the spare one holds a new area while MergeCheapestPair
// decides what to join.
static constexpr int RegionSlots = CoreRootMaxRegions + 1;
static constexpr XConstantString RecursiveInvalidate(
    u"Recursive invalidate during active update cycle.");

// ---------------------------------------------------------------------------
// Construction

void CoreRoot__Init(CoreRoot _this, XObject aLink, XHandle aArg) {
  CoreGroup__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreRoot;
  CoreTimer__Init(&_this->cursorHoldTimer, _this, 0);
  _this->VMT = &__vmt_CoreRoot;
  _this->viewState = CoreViewStateVisible | CoreViewStateAlphaBlended |
                     CoreViewStateFocusable | CoreViewStateTouchable |
                     CoreViewStateEnabled | CoreViewStateSelected |
                     CoreViewStateFocused;
  _this->hasRootFocus = 1;
  _this->CursorDragLimit = 8;
  _this->CursorSequelDelay = 250;
  // The timer is not started here: Capture enables it, and cursorHoldTimerProc disables it once no
  // finger is held.
  CoreTimer__OnSetPeriod(&_this->cursorHoldTimer, 50);
  _this->cursorHoldTimer.OnTrigger =
      VqNewSlot(_this, VqProc<CoreRoot_cursorHoldTimerProc>);
}

void CoreRoot__ReInit(CoreRoot _this) {
  CoreGroup__ReInit(_this);
  CoreTimer__ReInit(&_this->cursorHoldTimer);
}

void CoreRoot__Done(CoreRoot _this) {
  _this->VMT = &__vmt_CoreGroup;
  CoreTimer__Done(&_this->cursorHoldTimer);
  CoreGroup__Done(_this);
}

// ---------------------------------------------------------------------------
// Geometry helpers

// The root's own area: from (0, 0) with the size of Bounds.
static XRect WholeArea(CoreRoot _this) {
  return XRect{{0, 0}, VqGetRectSize(_this->Bounds)};
}

// The touch area around a point: CursorDragLimit on each side of it.
static XRect TouchArea(CoreRoot _this, XPoint aPos) {
  // The + 1 makes up for the exclusive right and bottom edges. With the limit of 8 from Init, the
  // point (100, 50) gives x 92..109 and y 42..59, an area of 17 by 17.
  const XInt32 d = _this->CursorDragLimit;
  return XRect{{aPos.X - d, aPos.Y - d}, {aPos.X + d + 1, aPos.Y + d + 1}};
}

// Follows the Owner chain upwards, so it also notices a view whose enclosing group was removed.
// aView must not be null.
static XBool IsInTree(CoreRoot _this, CoreView aView) {
  if (aView == _this)
    return 1;
  for (CoreGroup group = aView->Owner; group; group = group->Owner)
    if (group == _this)
      return 1;
  return 0;
}

// A root position in the coordinates of the view's owner: the origins of
// all groups between the view and the root are subtracted.
static XPoint OwnerPosition(CoreRoot _this, CoreView aView, XPoint aPos) {
  // The walk stops at the root, whose own origin is not subtracted. With groups at (10, 20) and
  // (5, 5) in between, (100, 100) becomes (85, 75).
  for (CoreGroup group = aView->Owner; group && group != _this;
       group = group->Owner)
    aPos = VqMovePointNeg(aPos, group->Bounds.Point1);
  return aPos;
}

// ---------------------------------------------------------------------------
// Dirty regions

static XInt32 Area(XRect aRect) {
  // An empty rectangle has to give 0, since an area of 0 is what marks a slot as free.
  return VqIsRectEmpty(aRect) ? 0 : VqGetRectArea(aRect);
}

[[noreturn]] static void IndexOutOfBounds(int aLine, int aIndex, int aSize) {
  VqPrint("[FATAL ERROR in %s:%d] Array index %d out of bounds %d\n",
          "CoreRoot.cpp", aLine, aIndex, aSize);
  VqPanic();
}

// Writes a region and its area together, as the search for slots in use relies on the area alone.
// MergeOverlaps frees a slot by setting just the area to 0.
static void SetRegion(CoreRoot _this, int aSlot, XRect aRect) {
  if (aSlot < 0 || aSlot >= RegionSlots)
    IndexOutOfBounds(__LINE__, aSlot, RegionSlots);
  _this->regions[aSlot] = aRect;
  _this->regionsArea[aSlot] = Area(aRect);
}

// The slot of the n-th region in use, skipping slots emptied by merging;
// -1 when there is none.
static int RegionSlot(CoreRoot _this, XInt32 aRegionNo) {
  // With areas 50, 0, 70 and two regions in use, number 0 is slot 0 and number 1 is slot 2. The
  // check against noOfRegions is needed because EndUpdate leaves old areas behind in the slots.
  if (aRegionNo < 0 || aRegionNo >= _this->noOfRegions)
    return -1;
  for (int slot = 0, n = 0; slot < RegionSlots; slot++)
    if (_this->regionsArea[slot] > 0 && n++ == aRegionNo)
      return slot;
  return -1;
}

// Moves the regions in use to the front slots; only needed when an area is
// invalidated between BeginUpdate and EndUpdate.
static void CompactRegions(CoreRoot _this) {
  XRect kept[RegionSlots];
  const XInt32 count = _this->noOfRegions;
  // The regions are copied out completely before the first one is written back, since writing a
  // slot would change the numbering that RegionSlot counts by.
  for (XInt32 n = 0; n < count; n++)
    kept[n] = _this->regions[RegionSlot(_this, n)];
  for (XInt32 n = 0; n < count; n++)
    SetRegion(_this, n, kept[n]);
}

// cost = area(union) * 256 / (area j + area k): how much the union would
// redraw beyond the two regions.
static XInt32 MergeCost(CoreRoot _this, int aJ, int aK) {
  const XRect joined = VqUnionRect(_this->regions[aJ], _this->regions[aK]);
  const int64_t sum = _this->regionsArea[aJ] + _this->regionsArea[aK];
  // 256 means that the union adds nothing. Two 10 by 10 areas side by side give 200 * 256 / 200 =
  // 256; with a gap of 10 between them it is 300 * 256 / 200 = 384. The product is taken in 64
  // bits, as an area of 4096 by 2048 times 256 no longer fits a signed 32-bit number.
  return (XInt32)((int64_t)Area(joined) * 256 / sum);
}

// Three regions and a new disjoint area: the cheapest pair of the four
// merges, the first pair found winning ties, so three regions remain.
static void MergeCheapestPair(CoreRoot _this, XRect aArea) {
  // In the spare slot the new area competes on equal terms, so that two old regions may be joined
  // instead of one with the new area.
  SetRegion(_this, CoreRootMaxRegions, aArea);

  int bestJ = 0, bestK = 1;
  XInt32 bestCost = MergeCost(_this, 0, 1);
  for (int j = 0; j < RegionSlots - 1; j++)
    for (int k = j + 1; k < RegionSlots; k++) {
      const XInt32 cost = MergeCost(_this, j, k);
      if (cost < bestCost) {
        bestCost = cost;
        bestJ = j;
        bestK = k;
      }
    }

  SetRegion(_this, bestJ,
            VqUnionRect(_this->regions[bestJ], _this->regions[bestK]));
  // If the spare slot was part of the best pair, the union already covers the new area. Otherwise
  // two old regions were joined, and the new area moves into the slot this freed: for the pair 0
  // and 2, slot 0 holds the union and slot 2 the new area.
  if (bestK != CoreRootMaxRegions)
    SetRegion(_this, bestK, _this->regions[CoreRootMaxRegions]);
}

static void AddRegion(CoreRoot _this, XRect aArea) {
  // The last region's slot equals its number just when no freed slot lies before it. With no
  // regions both sides are -1, and nothing is moved.
  if (RegionSlot(_this, _this->noOfRegions - 1) != _this->noOfRegions - 1)
    CompactRegions(_this);

  for (XInt32 n = 0; n < _this->noOfRegions; n++)
    if (!VqIsRectEmpty(VqIntersectRect(_this->regions[n], aArea))) {
      // The area joins the first region it overlaps. The grown region may now overlap others; that
      // is left to MergeOverlaps in BeginUpdate.
      SetRegion(_this, n, VqUnionRect(_this->regions[n], aArea));
      return;
    }

  if (_this->noOfRegions < CoreRootMaxRegions)
    SetRegion(_this, _this->noOfRegions++, aArea);
  else
    MergeCheapestPair(_this, aArea);
}

// A buffered root keeps its own invalid area as every buffered group does;
// it still needs the screen regions to show the buffer.
static XBool InvalidateBuffer(CoreRoot _this, XRect aArea) {
  // A root with an owner acts as a nested group: the area goes to the group's code, and 0 tells
  // InvalidateArea to add no screen region.
  if (_this->Owner) {
    CoreGroup_InvalidateArea(_this, VqFullScreenUpdate ? WholeArea(_this)
                                                       : aArea);
    return 0;
  }

  GraphicsCanvas buffer = _this->buffer;
  // Observers are told when the buffer's invalid area stops being empty; further areas just widen
  // it until it is emptied.
  if (VqIsRectEmpty(buffer->InvalidArea)) {
    VqNotifyObjObservers(_this, 0);
    VqNotifyObjObservers(buffer, 0);
  }
  buffer->InvalidArea =
      VqFullOffScreenBufferUpdate
          ? WholeArea(_this)
          : VqUnionRect(buffer->InvalidArea, aArea);
  return 1;
}

void CoreRoot_InvalidateArea(CoreRoot _this, XRect aArea) {
  // UpdateCanvas is walking the region list at this time, and a new area could merge or move the
  // regions under it. So this is checked before anything is changed.
  if (_this->updateLock > 0)
    VqThrow(RecursiveInvalidate.String());

  if (_this->buffer && !InvalidateBuffer(_this, aArea))
    return;
  if (VqFullScreenUpdate)
    aArea = WholeArea(_this);
  if (_this->Owner) {
    CoreGroup_InvalidateArea(_this, aArea);
    return;
  }

  // Callers give the area relative to the root's own origin, whereas the regions are kept in the
  // coordinates of Bounds. Clipping also ensures that no empty or outlying area takes up a slot.
  aArea = VqIntersectRect(VqMoveRectPos(aArea, _this->Bounds.Point1),
                          _this->Bounds);
  if (!VqIsRectEmpty(aArea))
    AddRegion(_this, aArea);
}

// Double buffering: the other buffer still shows the state before the
// previous update in that update's regions, so they are redrawn too.
static void AddPreviousRegions(CoreRoot _this) {
  // The current regions are saved before the old ones are added, because adding may merge them.
  // lastRegions must receive this update's own areas alone, or old areas would be carried on from
  // update to update.
  XRect current[CoreRootMaxRegions];
  const XInt32 count = _this->noOfRegions;
  for (XInt32 n = 0; n < count; n++)
    current[n] = _this->regions[RegionSlot(_this, n)];

  for (XInt32 n = 0; n < _this->noOfLastRegions; n++)
    CoreGroup__InvalidateArea(_this, _this->lastRegions[n]);

  for (XInt32 n = 0; n < count; n++)
    _this->lastRegions[n] = current[n];
  _this->noOfLastRegions = count;
}

// Regions that overlap by more than their union adds are drawn as one.
static void MergeOverlaps(CoreRoot _this) {
  const XInt32 count = _this->noOfRegions;
  XInt32* area = _this->regionsArea;

  for (XInt32 i = 0; i < count - 1; i++)
    for (XInt32 k = i + 1; k < count && area[i] > 0; k++) {
      if (area[k] <= 0)
        continue;
      const XRect joined = VqUnionRect(_this->regions[i], _this->regions[k]);
      // True when the union is smaller than the two areas counted separately. Two 10 by 10 regions
      // shifted by 2 in x have a union of 120 against 200 and are joined; shifted by 8 in both
      // directions it is 324, and they stay apart.
      if (Area(joined) - area[i] - area[k] < 0) {
        SetRegion(_this, i, joined);
        // The slot is freed but not closed up, so region numbers and slot numbers can differ from
        // here on and regions have to be looked up through RegionSlot.
        area[k] = 0;
      }
    }

  for (XInt32 i = 0; i < count; i++)
    if (area[i] == 0)
      _this->noOfRegions--;
}

XInt32 CoreRoot_BeginUpdate(CoreRoot _this) {
  // Without new regions nothing is added, so an idle screen stays idle. The step comes before
  // MergeOverlaps so that the added areas take part in the merging.
  if (!VqPreserveFramebufferContent && !VqFullScreenUpdate &&
      _this->noOfRegions > 0)
    AddPreviousRegions(_this);
  MergeOverlaps(_this);
  return _this->noOfRegions;
}

XRect CoreRoot_GetUpdateRegion(CoreRoot _this, XInt32 aRegionNo) {
  // A number out of range gives an empty rectangle. Numbers taken before BeginUpdate do not hold
  // after it, as merging can renumber the regions.
  const int slot = RegionSlot(_this, aRegionNo);
  return slot < 0 ? XRect{} : _this->regions[slot];
}

XRect CoreRoot_UpdateCanvas(CoreRoot _this, GraphicsCanvas aCanvas,
                            XPoint aOffset) {
  // aOffset is the place of the canvas's top left corner on the screen. With an offset of x 90, a
  // region at 100..120 is drawn at 10..30, and the root's origin lies at -90 on the canvas. The
  // result is given in canvas coordinates too.
  const XRect canvasArea = {aOffset,
                            VqMovePointPos(aOffset, aCanvas->FrameSize)};
  XRect drawn = {};

  // Raised for the whole loop, so that a view invalidating something from its drawing code runs
  // into the check in InvalidateArea.
  _this->updateLock++;
  for (XInt32 n = 0; n < _this->noOfRegions; n++) {
    const XRect region = _this->regions[RegionSlot(_this, n)];
    CoreView__Draw(_this, aCanvas, VqMoveRectNeg(region, aOffset),
                   VqNegPoint(aOffset), 255, 1);
    // The part of a region beyond the canvas is left out of the result.
    drawn = VqUnionRect(drawn, VqIntersectRect(region, canvasArea));
  }
  _this->updateLock--;

  return VqIsRectEmpty(drawn) ? XRect{} : VqMoveRectNeg(drawn, aOffset);
}

void CoreRoot_EndUpdate(CoreRoot _this) {
  // An update without regions does not count as a frame. Otherwise resetting the count is enough
  // to drop the regions, although their slots keep the old values.
  if (_this->noOfRegions <= 0)
    return;
  _this->noOfRegions = 0;
  _this->fpsCounter++;
}

XRect CoreRoot_UpdateGE20(CoreRoot _this, GraphicsCanvas aCanvas) {
  CoreRoot_BeginUpdate(_this);
  const XRect drawn = CoreRoot_UpdateCanvas(_this, aCanvas, XPoint{0, 0});
  CoreRoot_EndUpdate(_this);
  return drawn;
}

XBool CoreRoot_DoesNeedUpdate(CoreRoot _this) {
  return _this->noOfRegions > 0;
}

// ---------------------------------------------------------------------------
// Overrides of the group

CoreRoot CoreRoot_GetRoot(CoreRoot _this) { return _this; }

// Each region starts from transparent, so that nothing of the previous
// frame in this buffer shows through translucent views.
void CoreRoot_Draw(CoreRoot _this, GraphicsCanvas aCanvas, XRect aClip,
                   XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  if (!VqFullScreenUpdate) {
    const XColor clear = {0, 0, 0, 0};
    GraphicsCanvas__FillRectangle(aCanvas, aClip,
                                  VqMoveRectPos(_this->Bounds, aOffset), clear,
                                  clear, clear, clear, 0);
  }
  CoreGroup_Draw(_this, aCanvas, aClip, aOffset, aOpacity, aBlend);
}

void CoreRoot_ChangeViewState(CoreRoot _this, XSet aSetState,
                              XSet aClearState) {
  CoreGroup_ChangeViewState(_this, aSetState, aClearState);
  if (_this->Owner)
    return;

  // These are the bits asked for, not those that flipped, so setting a bit that was already set
  // redraws as well. Hiding also needs the redraw, to remove the old picture.
  const XSet changed = aSetState | aClearState;
  if (changed & CoreViewStateVisible)
    CoreGroup__InvalidateArea(_this, WholeArea(_this));
  if (changed & CoreViewStateAlphaBlended)
    CoreGroup__InvalidateArea(_this, WholeArea(_this));
}

void CoreRoot_OnSetFocus(CoreRoot _this, CoreView value) {
  // The keyboard serves the view that has the focus, so an attempt to focus it is ignored and the
  // focus stays where it is.
  if (value && value == _this->VirtualKeyboard)
    return;
  CoreGroup_OnSetFocus(_this, value);
}

// A change of the whole root's look is a redraw of the whole screen.
static void InvalidateWholeIfShown(CoreRoot _this) {
  if (!_this->Owner && (_this->viewState & CoreViewStateVisible))
    CoreGroup__InvalidateArea(_this, WholeArea(_this));
}

void CoreRoot_OnSetBuffered(CoreRoot _this, XBool value) {
  const XBool old = CoreGroup__OnGetBuffered(_this);
  CoreGroup_OnSetBuffered(_this, value);
  // Compares the values read before and after the group's setter, so the redraw depends on what
  // was stored and not on what was asked for.
  if (CoreGroup__OnGetBuffered(_this) != old)
    InvalidateWholeIfShown(_this);
}

void CoreRoot_OnSetOpacity(CoreRoot _this, XInt32 value) {
  const XInt32 old = _this->Opacity;
  CoreGroup_OnSetOpacity(_this, value);
  if (_this->Opacity != old)
    InvalidateWholeIfShown(_this);
}

XBool CoreRoot_IsDialog(CoreRoot, XBool) { return 1; }

// The event's time is the external time stamp when one was supplied.
static void StampEvent(CoreRoot _this, CoreEvent aEvent) {
  // A time stamp of 0 counts as none: the event is marked as not exact and keeps the time it
  // already has.
  aEvent->IsTimeExact = _this->currentEventTimestamp != 0;
  if (aEvent->IsTimeExact)
    aEvent->Time = _this->currentEventTimestamp;
}

XObject CoreRoot_DispatchEvent(CoreRoot _this, CoreEvent aEvent) {
  XObject result = nullptr;
  // A running animation lock holds back key events alone; other events are still dispatched. New
  // presses are refused separately in Press.
  const XBool locked = _this->animationLock > 0 &&
                       VqCastObjectTo(aEvent, CoreKeyEvent) != nullptr;

  if (aEvent && !locked) {
    StampEvent(_this, aEvent);
    if (_this->VirtualKeyboard)
      result = CoreGroup__DispatchEvent(_this->VirtualKeyboard, aEvent);
    // With a modal group the ordinary dispatch into the tree is skipped, and the root itself takes
    // part only through HandleEvent and its key handlers, if the modal group gave no result.
    if (!result && !_this->modalGroups)
      result = CoreGroup_DispatchEvent(_this, aEvent);
    if (!result && _this->modalGroups) {
      result = CoreGroup__DispatchEvent(_this->modalGroups->group, aEvent);
      if (!result)
        result = CoreView__HandleEvent(_this, aEvent);
      if (!result)
        result = CoreGroup_processKeyHandlers(_this, aEvent);
    }
  }
  // Also cleared when the event was null or locked out, so that a time stamp does not carry over
  // to a later event.
  _this->currentEventTimestamp = 0;
  return result;
}

XObject CoreRoot_BroadcastEvent(CoreRoot _this, CoreEvent aEvent,
                                XSet aFilter) {
  XObject result = nullptr;
  if (aEvent) {
    StampEvent(_this, aEvent);
    result = CoreGroup_BroadcastEvent(_this, aEvent, aFilter);
  }
  _this->currentEventTimestamp = 0;
  return result;
}

// ---------------------------------------------------------------------------
// Main-loop operations

CoreRoot CoreRoot_Initialize(CoreRoot _this, XPoint aSize) {
  // The bounds come first, as WholeArea takes its size from them.
  CoreRectView__OnSetBounds(_this, XRect{{0, 0}, aSize});
  const XSet focus = _this->hasRootFocus ? XSet(CoreViewStateFocused) : 0;
  CoreView__ChangeViewState(_this, CoreViewStateSelected | focus, 0);
  CoreGroup__InvalidateArea(_this, WholeArea(_this));
  return _this;
}

// ---------------------------------------------------------------------------
// Touch input

static XInt32 StrikeCount(CoreRoot _this, XInt32 aFinger) {
  // The counter is 0 for a single press, so strikes are counted from 1.
  return _this->cursorSequelCounter[aFinger] + 1;
}

static void BroadcastGrab(CoreRoot _this, CoreView aTarget, XInt32 aFinger,
                          XBool aDown, XBool aAutoDeflected,
                          XInt32 aStrikeCount, XPoint aGlobalPos) {
  CoreCursorGrabEvent grab = VqNewObject(CoreCursorGrabEvent, 0);
  CoreCursorGrabEvent__Initialize(grab, aTarget, aFinger, aDown,
                                  aAutoDeflected, aStrikeCount, aGlobalPos);
  CoreGroup__BroadcastEvent(_this, grab, TouchableAndEnabled);
}

// A press (repeated while held) or a release for the finger's target, with
// positions in its owner's coordinates before the hit offset.
static void SendCursorEvent(CoreRoot _this, CoreView aTarget, XInt32 aFinger,
                            XBool aDown, XBool aAutoDeflected,
                            XPoint aCurrentPos, XPoint aGlobalPos) {
  // Added to the current and to the press position alike, so the distance between the two remains
  // the way the finger has gone.
  const XPoint offset = _this->cursorHitOffset[aFinger];
  CoreCursorEvent event = VqNewObject(CoreCursorEvent, 0);
  CoreCursorEvent__Initialize(
      event, aFinger, aDown, aAutoDeflected,
      VqMovePointPos(aCurrentPos, offset),
      VqMovePointPos(_this->cursorHittingPos[aFinger], offset),
      _this->cursorHoldPeriod[aFinger], StrikeCount(_this, aFinger),
      aGlobalPos, _this->cursorFirstPos[aFinger]);
  CoreView__HandleEvent(aTarget, event);
}

static void SendPress(CoreRoot _this, CoreView aTarget, XInt32 aFinger,
                      XBool aAutoDeflected, XPoint aGlobalPos) {
  CoreCursorEvent event = VqNewObject(CoreCursorEvent, 0);
  CoreCursorEvent__InitializeDown(
      event, aFinger, _this->cursorHittingPos[aFinger],
      StrikeCount(_this, aFinger), _this->cursorHitOffset[aFinger],
      aAutoDeflected, aGlobalPos);
  CoreView__HandleEvent(aTarget, event);
}

// The finger's target left the tree: it gets its release at its last known
// local position, and the finger is free.
static void ReleaseLostTarget(CoreRoot _this, XInt32 aFinger,
                              XPoint aGlobalPos) {
  CoreView target = _this->cursorTargetView[aFinger];
  // Cleared before the events go out: a handler that calls DeflectCursor then finds the finger
  // without a target, and nothing is released twice.
  _this->cursorTargetView[aFinger] = nullptr;
  _this->cursorFinger = aFinger;
  SendCursorEvent(_this, target, aFinger, 0, 0,
                  _this->cursorCurrentPos[aFinger], aGlobalPos);
  if (_this->cursorCaptureView == target)
    _this->cursorCaptureView = nullptr;
  BroadcastGrab(_this, target, aFinger, 0, 0, StrikeCount(_this, aFinger),
                aGlobalPos);
}

// Starts the finger's capture by aTarget at the root position aPos.
static void Capture(CoreRoot _this, XInt32 aFinger, CoreView aTarget,
                    XPoint aHitOffset, XPoint aPos) {
  const XPoint local = OwnerPosition(_this, aTarget, aPos);
  _this->cursorTargetView[aFinger] = aTarget;
  _this->cursorHitOffset[aFinger] = aHitOffset;
  // This position stays fixed until the finger is captured again, while cursorCurrentPos follows
  // the movement.
  _this->cursorHittingPos[aFinger] = local;
  _this->cursorCurrentPos[aFinger] = local;
  _this->cursorHoldPeriod[aFinger] = 0;
  CoreTimer__OnSetEnabled(&_this->cursorHoldTimer, 1);
  _this->cursorFinger = aFinger;
}

// The hit test of a new press: the on-screen keyboard first, then a view
// that captures all presses, else the tree below the root.
static CoreCursorHit HitPress(CoreRoot _this, XInt32 aFinger, XPoint aPos,
                              XInt32 aStrikeCount, XBool* aDropped) {
  CoreGroup keyboard = _this->VirtualKeyboard;
  // Both state bits have to be set, hence the comparison with the full mask. If the keyboard is
  // not hit, the search goes on below.
  if (keyboard && keyboard->Owner &&
      (keyboard->viewState & TouchableAndEnabled) == TouchableAndEnabled) {
    const XPoint local = CoreGroup__LocalPosition(keyboard->Owner, aPos);
    CoreCursorHit hit = CoreView__CursorHitTest(
        keyboard, TouchArea(_this, local), aFinger, aStrikeCount, nullptr, 0);
    if (hit)
      return hit;
  }

  CoreView capture = _this->cursorCaptureView;
  if (capture && capture->Owner) {
    // A capturing view that is disabled or not touchable still keeps the press from other views:
    // nothing is hit, and the tree is not searched.
    if ((capture->viewState & TouchableAndEnabled) != TouchableAndEnabled) {
      *aDropped = 1;
      return nullptr;
    }
    const XPoint local = CoreGroup__LocalPosition(capture->Owner, aPos);
    // The result stands even when it is a miss; the press does not fall through to the tree.
    return CoreView__CursorHitTest(capture, TouchArea(_this, local), aFinger,
                                   aStrikeCount, nullptr, 0);
  }

  CoreView dedicated =
      _this->modalGroups ? _this->modalGroups->group : nullptr;
  return CoreView__CursorHitTest(_this, TouchArea(_this, aPos), aFinger,
                                 aStrikeCount, dedicated, 0);
}

static XBool Press(CoreRoot _this, XInt32 aFinger, XPoint aPos,
                   XUInt32 aTime) {
  _this->cursorFirstPos[aFinger] = aPos;
  // A finger that already has a target cannot be pressed again before its release; repeats while
  // held come from the hold timer.
  if (_this->cursorTargetView[aFinger] || _this->animationLock > 0)
    return 0;

  XInt32& sequel = _this->cursorSequelCounter[aFinger];
  // The area and time are those of the finger's previous press. With a delay of 250 and presses at
  // 1000, 1200 and 1500 on one spot, the strike counts are 1, 2 and 1. The unsigned difference
  // stays right when the tick counter wraps round.
  const XBool inSequel =
      VqIsPointInRect(_this->cursorSequelArea[aFinger], aPos) &&
      aTime - _this->cursorHittingTime[aFinger] <=
          (XUInt32)_this->CursorSequelDelay;
  sequel = inSequel ? sequel + 1 : 0;
  _this->cursorSequelArea[aFinger] = TouchArea(_this, aPos);
  _this->cursorHittingTime[aFinger] = aTime;
  const XInt32 strikes = StrikeCount(_this, aFinger);

  XBool dropped = 0;
  CoreCursorHit hit = HitPress(_this, aFinger, aPos, strikes, &dropped);
  // The sequence was updated before the hit test, so a press that hits nothing still counts as a
  // strike for the next one.
  if (!hit) {
    _this->cursorTargetView[aFinger] = nullptr;
    _this->cursorHitOffset[aFinger] = XPoint{0, 0};
    return 0;
  }

  CoreView target = hit->View;
  BroadcastGrab(_this, target, aFinger, 1, 0, strikes, aPos);
  // Has to precede SendPress, which reads the hitting position and the hit offset stored here. It
  // also sets the finger and target that DeflectCursor needs if the press handler hands the finger
  // over.
  Capture(_this, aFinger, target, hit->Offset, aPos);
  SendPress(_this, target, aFinger, 0, aPos);
  return 1;
}

static XBool Release(CoreRoot _this, XInt32 aFinger, XPoint aPos) {
  CoreView target = _this->cursorTargetView[aFinger];
  if (!target)
    return 0;

  // Once the target has left the tree, its owner chain no longer leads to this root, so the last
  // known local position is used.
  const XPoint local = IsInTree(_this, target)
                           ? OwnerPosition(_this, target, aPos)
                           : _this->cursorCurrentPos[aFinger];
  _this->cursorFinger = aFinger;
  // Done before the events, so that a handler reacting to the release cannot deflect or release
  // this finger again.
  _this->cursorTargetView[aFinger] = nullptr;
  SendCursorEvent(_this, target, aFinger, 0, 0, local, aPos);
  BroadcastGrab(_this, target, aFinger, 0, 0, StrikeCount(_this, aFinger),
                aPos);
  return 1;
}

static XBool IsFinger(XInt32 aFinger) {
  return aFinger >= 0 && aFinger < CoreRootFingers;
}

XBool CoreRoot_DriveMultiTouchHitting(CoreRoot _this, XBool aDown,
                                      XInt32 aFinger, XPoint aPos) {
  XBool delivered = 0;
  if (IsFinger(aFinger)) {
    // Read before the movement call below, which resets the time stamp to 0.
    const XUInt32 time = _this->currentEventTimestamp
                             ? _this->currentEventTimestamp
                             : VqGetTicks();
    // Brings the finger to its new place first: a target being released still gets a drag for the
    // last stretch, and a free finger just has its last position updated.
    CoreRoot_DriveMultiTouchMovement(_this, aFinger, aPos);
    const XPoint pos = _this->cursorLastPos[aFinger];
    delivered = aDown ? Press(_this, aFinger, pos, time)
                      : Release(_this, aFinger, pos);
  }
  _this->currentEventTimestamp = 0;
  return delivered;
}

static XBool Move(CoreRoot _this, XInt32 aFinger, XPoint aPos) {
  // The difference has to be taken before the last position is overwritten. The position is stored
  // even without a target, as the press that follows reads it.
  const XPoint offset = VqMovePointNeg(aPos, _this->cursorLastPos[aFinger]);
  _this->cursorLastPos[aFinger] = aPos;

  CoreView target = _this->cursorTargetView[aFinger];
  if (!target || (offset.X == 0 && offset.Y == 0))
    return 0;
  // Checked before each drag, since the view may have been removed since the last event; the event
  // then is a release instead.
  if (!IsInTree(_this, target)) {
    ReleaseLostTarget(_this, aFinger, aPos);
    return 1;
  }

  const XPoint hitOffset = _this->cursorHitOffset[aFinger];
  // Stored without the hit offset, which is added when an event is built; storing the sum would
  // add it twice.
  _this->cursorCurrentPos[aFinger] = OwnerPosition(_this, target, aPos);
  _this->cursorFinger = aFinger;
  CoreDragEvent drag = VqNewObject(CoreDragEvent, 0);
  CoreDragEvent__Initialize(
      drag, aFinger, offset,
      VqMovePointPos(_this->cursorCurrentPos[aFinger], hitOffset),
      VqMovePointPos(_this->cursorHittingPos[aFinger], hitOffset),
      _this->cursorHoldPeriod[aFinger], StrikeCount(_this, aFinger), aPos,
      _this->cursorFirstPos[aFinger]);
  CoreView__HandleEvent(target, drag);
  return 1;
}

XBool CoreRoot_DriveMultiTouchMovement(CoreRoot _this, XInt32 aFinger,
                                       XPoint aPos) {
  const XBool delivered = IsFinger(aFinger) && Move(_this, aFinger, aPos);
  _this->currentEventTimestamp = 0;
  return delivered;
}

void CoreRoot_cursorHoldTimerProc(CoreRoot _this, XObject) {
  XBool anyHeld = 0;
  for (XInt32 f = 0; f < CoreRootFingers; f++) {
    CoreView target = _this->cursorTargetView[f];
    if (!target)
      continue;
    if (!IsInTree(_this, target)) {
      ReleaseLostTarget(_this, f, _this->cursorLastPos[f]);
      continue;
    }

    anyHeld = 1;
    const XInt32 held =
        (XInt32)(_this->cursorHoldTimer.Time - _this->cursorHittingTime[f]);
    // At least 10, so that a repeat differs from the first press, whose period is 0. A press at
    // 1000 gives 10 at timer time 1005 and 50 at 1050; a difference below zero also becomes 10.
    _this->cursorHoldPeriod[f] = held > 10 ? held : 10;
    _this->cursorFinger = f;
    SendCursorEvent(_this, target, f, 1, 0,
                    OwnerPosition(_this, target, _this->cursorLastPos[f]),
                    _this->cursorLastPos[f]);
  }
  // Fingers whose target was lost in this round do not count as held, so the timer stops with the
  // last of them.
  if (!anyHeld)
    CoreTimer__OnSetEnabled(&_this->cursorHoldTimer, 0);
}

// ---------------------------------------------------------------------------
// Handing a finger over

void CoreRoot_DeflectCursor(CoreRoot _this, CoreView aNewTarget,
                            XPoint aHitOffset) {
  // cursorFinger is set before a press, drag, hold or release event is sent, so a call from a
  // handler acts on the finger whose event is being handled.
  const XInt32 f = _this->cursorFinger;
  if (!IsFinger(f))
    return;
  CoreView old = _this->cursorTargetView[f];
  if (!old || old == aNewTarget)
    return;

  const XPoint pos = _this->cursorLastPos[f];
  // The old target is let go completely before the new one is considered. With a null target or
  // one outside the tree it ends there, and the finger stays free until its next press.
  _this->cursorTargetView[f] = nullptr;
  SendCursorEvent(_this, old, f, 0, 1, _this->cursorCurrentPos[f], pos);
  BroadcastGrab(_this, old, f, 0, 1, StrikeCount(_this, f), pos);

  if (!aNewTarget || !IsInTree(_this, aNewTarget))
    return;

  // The new target is to see a first press: the strike count is 1 again, and the press time and
  // first position restart here, so the hold period does not include the time spent on the old
  // target.
  _this->cursorSequelCounter[f] = 0;
  BroadcastGrab(_this, aNewTarget, f, 1, 1, StrikeCount(_this, f), pos);
  Capture(_this, f, aNewTarget, aHitOffset, pos);
  _this->cursorHittingTime[f] = VqGetTicks();
  _this->cursorFirstPos[f] = pos;
  SendPress(_this, aNewTarget, f, 1, pos);
}

void CoreRoot_RetargetCursorWithReason(CoreRoot _this, CoreView aNewTarget,
                                       CoreView aFallbackTarget,
                                       XSet aRetargetReason) {
  const XInt32 f = _this->cursorFinger;
  if (!IsFinger(f) || !_this->cursorTargetView[f])
    return;

  // Passing the root itself means no particular view, so the hit test then runs without a
  // dedicated one.
  CoreView dedicated = aNewTarget == _this ? nullptr : aNewTarget;
  CoreCursorHit hit =
      CoreView__CursorHitTest(_this, TouchArea(_this, _this->cursorLastPos[f]),
                              f, 1, dedicated, aRetargetReason);
  if (hit) {
    // A hit on the view that already holds the finger changes nothing, and it gets no release.
    if (hit->View != _this->cursorTargetView[f])
      CoreRoot_DeflectCursor(_this, hit->View, hit->Offset);
  } else if (aFallbackTarget != _this->cursorTargetView[f]) {
    // With a null fallback this still releases the current target and leaves the finger free.
    CoreRoot_DeflectCursor(_this, aFallbackTarget, XPoint{0, 0});
  }
}
