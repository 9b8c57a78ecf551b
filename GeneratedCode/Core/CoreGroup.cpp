/*
 * Keeps a group's views in a doubly linked list, bottom view at first and top view at last, and
 * does layout, drawing, touch, focus and events by walking it. Changes of size or list set bits in
 * viewState and post a signal; CoreGroup_updateComponent later does the layout and then the view
 * state update. An outline governs the Embedded views above it up to the next outline, so list
 * order decides layout, clipping and touch areas as well as what covers what. Redraw requests
 * climb through the owners to the root.
 */
#include "CoreGroup.h"

#include "CoreCursorHit.h"
#include "CoreDialogContext.h"
#include "CoreEvent.h"
#include "CoreKeyPressHandler.h"
#include "CoreLayoutContext.h"
#include "CoreOutline.h"
#include "CoreTaskQueue.h"
#include "GraphicsCanvas.h"
#include "vqdebug.h"
#include "vqgfx.h"
#include "vqrect.h"
#include "vqslot.h"

// A view needs both bits to take the focus, so tests compare the masked state with this whole mask
// and not with zero.
static const XSet FocusableEnabled =
    CoreViewStateFocusable | CoreViewStateEnabled;

// Misuse of the list and focus operations stops the system.
static constexpr XConstantString NoViewToAdd(u"No view to add");
static constexpr XConstantString ViewAlreadyInGroup(u"View already in a group");
static constexpr XConstantString NoViewToRemove(u"No view to remove");
static constexpr XConstantString NotInThisGroup(u"View is not in this group");
static constexpr XConstantString NoViewToRestack(u"No view to restack");
static constexpr XConstantString
    FocusOfOtherGroup(u"The view does not belong to this group");

// Has to be asked before a view is cast to CoreGroup, since a plain view offers only HandleEvent
// and no dispatch or broadcast of its own.
static bool IsGroup(CoreView aView) {
  return VqCastObject(aView, VQ_CLASS(CoreGroup)) != nullptr;
}

void CoreGroup__Init(CoreGroup _this, XObject aLink, XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreGroup;
  _this->VMT = &__vmt_CoreGroup;
  _this->viewState = CoreViewStateVisible | CoreViewStateAlphaBlended |
                     CoreViewStateFocusable | CoreViewStateTouchable |
                     CoreViewStateEnabled;
  _this->Opacity = 255;
  // Queues a first UpdateViewState call, so a derived class can set itself up from the initial
  // state without waiting for a change.
  CoreGroup_InvalidateViewState(_this);
}

void CoreGroup__ReInit(CoreGroup _this) {
  CoreRectView__ReInit(_this);
}

void CoreGroup__Done(CoreGroup _this) {
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

// ---------------------------------------------------------------------------
// The deferred update

void CoreGroup_requestLayout(CoreGroup _this) {
  // The bit, not the signal, carries the request: several requests before the update lead to one
  // layout, because the first run clears the bit and later runs find nothing to do.
  _this->viewState |= CoreViewStatePendingLayout;
  VqPostSignal(VqNewSlot(_this, VqProc<CoreGroup_updateComponent>), _this);
}

void CoreGroup_InvalidateViewState(CoreGroup _this) {
  _this->viewState |= CoreViewStatePendingViewState;
  VqPostSignal(VqNewSlot(_this, VqProc<CoreGroup_updateComponent>), _this);
}

static void RecalculateLayout(CoreGroup _this);

// Layout comes first because it may set PendingViewState, which the second test reads from the
// fresh viewState and so handles in the same run. The copy in state keeps the bits as they were on
// entry: RecalculateLayout clears UpdateLayout, yet a resize must still lead to UpdateViewState.
void CoreGroup_updateComponent(CoreGroup _this, XObject) {
  XSet state = _this->viewState;
  if (state & CoreViewStatePendingLayout) {
    // Cleared before the work starts, so a request made during the layout sets the bit again and
    // is not lost.
    _this->viewState &= ~CoreViewStatePendingLayout;
    RecalculateLayout(_this);
  }
  if ((_this->viewState & CoreViewStatePendingViewState) ||
      (state & CoreViewStateUpdateLayout)) {
    _this->viewState &= ~CoreViewStatePendingViewState;
    CoreGroup__UpdateViewState(_this, _this->viewState);
  }
}

// A hook for derived classes, called at the end of RecalculateLayout with the group's size.
void CoreGroup_UpdateLayout(CoreGroup, XPoint) {}

// A hook for derived classes, called from the deferred update with the current state bits.
void CoreGroup_UpdateViewState(CoreGroup, XSet) {}

// ---------------------------------------------------------------------------
// Layout

// Outlines whose views asked for a rearrangement: a request counts for the
// nearest outline below the view that made it.
static void MarkOutlines(CoreGroup _this) {
  // Walking from the top collects requests until an outline takes them. In the list O1, A, B, O2,
  // C from bottom to top, a request on B passes A and reaches O1, while O2 stays unmarked. An
  // outline's own request counts for itself, because it is read before the outline test.
  bool requested = false;
  for (CoreView view = _this->last; view; view = view->prev) {
    if (view->viewState & CoreViewStateRequestLayout) {
      view->viewState &= ~CoreViewStateRequestLayout;
      requested = true;
    }
    if (!(view->viewState & CoreViewStateIsOutline)) continue;
    // A request alone does not rearrange an outline without a formation; it is dropped.
    if (requested &&
        static_cast<CoreOutline>(view)->Formation != CoreFormationNone)
      view->viewState |= CoreViewStateUpdateLayout;
    // Reset even if the outline ignored the request, so that it cannot reach the next outline
    // further down.
    requested = false;
  }
}

// One outline's arrangement while the list is walked.
struct Arrangement {
  CoreOutline outline; // the current outline, or null
  // False for an outline that needs no arrangement; the outline field still names it, so that
  // outdated layout contexts can be recognised.
  bool running;        // its views are being arranged
  XRect area;          // arrangement area
  // Distance from the area, or from the current line's strip, to the place of the next view.
  XPoint offset;       // running offset
  XInt32 gapH, gapV;
  // 1 runs down, 2 up, 3 to the right and 4 to the left.
  XEnum direction;  // of the views along a line, 0 for none
  XRect line;       // two-dimensional formations: the current line
  // Zero makes the next Embedded view start a new line.
  XInt32 lineViews; // views of the current line still to place
};

// The table is indexed by the formation's number and has to follow the order of that enumeration.
// Two-dimensional formations give the direction within a line: entries 5 and 6 give 1, downwards.
// Numbers from 13 up give 0.
static XEnum LineDirection(XEnum aFormation) {
  static const XEnum directions[] = {0, 1, 2, 3, 4, 1, 1, 2, 2, 3, 3, 4, 4};
  return aFormation < 13 ? directions[aFormation] : 0;
}

// Relies on the two-dimensional formations being numbered without a gap between these two.
static bool IsTwoDimensional(XEnum aFormation) {
  return aFormation >= CoreFormationTopToBottom_LeftToRight &&
         aFormation <= CoreFormationRightToLeft_BottomToTop;
}

// Collects the views of the line that starts at aFirst: as many as fit,
// at least one, never past the next outline; sets the line's strip.
static void StartLine(Arrangement* a, CoreView aFirst) {
  XEnum formation = a->outline->Formation;
  bool horizontal = a->direction == 3 || a->direction == 4;
  XInt32 remaining = horizontal ? VqGetRectW(a->area) : VqGetRectH(a->area);
  XInt32 thickness = 0;
  a->lineViews = 0;
  for (CoreView view = aFirst;
       view && !(view->viewState & CoreViewStateIsOutline); view = view->next) {
    // Hidden Embedded views are counted as well, because ArrangeEmbedded counts them down too;
    // both must agree or lines would end at the wrong view.
    if (!(view->viewState & CoreViewStateEmbedded)) continue;
    XRect extent = CoreView__GetExtent(view);
    XInt32 w = VqGetRectW(extent), h = VqGetRectH(extent);
    if (horizontal) {
      // With a width of 100, a gap of 10 and views 40 wide, the remainder goes 100, 50, 0, and the
      // third view starts the next line. The first view is taken whatever its width, so lineViews
      // is at least 1 when ArrangeEmbedded counts it down.
      if (a->lineViews && remaining < w) break;
      remaining -= w + a->gapH;
      if (h > thickness) thickness = h;
    } else {
      // The height is taken off before the test, so a view that fills the rest exactly still fits;
      // the gap follows afterwards because none is needed behind the last view.
      remaining -= h;
      if (a->lineViews && remaining < 0) break;
      remaining -= a->gapV;
      if (w > thickness) thickness = w;
    }
    a->lineViews++;
  }

  // The strip keeps the area's full length along the line and is as thick as the thickest view. It
  // lies at the edge where the formation starts; the running offset moves later strips away from
  // there.
  XRect r = a->area;
  switch (formation) {
  case CoreFormationTopToBottom_LeftToRight:
  case CoreFormationBottomToTop_LeftToRight:
    r.Point2.X = r.Point1.X + thickness;
    break;
  case CoreFormationTopToBottom_RightToLeft:
  case CoreFormationBottomToTop_RightToLeft:
    r.Point1.X = r.Point2.X - thickness;
    break;
  case CoreFormationLeftToRight_TopToBottom:
  case CoreFormationRightToLeft_TopToBottom:
    r.Point2.Y = r.Point1.Y + thickness;
    break;
  default:
    r.Point1.Y = r.Point2.Y - thickness;
    break;
  }
  a->line = r;
}

// After the last view of a line the offset moves to the next line.
static void EndLine(Arrangement* a) {
  // Clears the part of the offset along the line and moves the part across it. For columns from
  // left to right, a strip 30 wide and a gap of 10 turn the offset (0, 120) into (40, 0).
  XInt32 w = VqGetRectW(a->line), h = VqGetRectH(a->line);
  switch (a->outline->Formation) {
  case CoreFormationTopToBottom_LeftToRight:
  case CoreFormationBottomToTop_LeftToRight:
    a->offset = {a->offset.X + w + a->gapH, 0};
    break;
  case CoreFormationTopToBottom_RightToLeft:
  case CoreFormationBottomToTop_RightToLeft:
    a->offset = {a->offset.X - w - a->gapH, 0};
    break;
  case CoreFormationLeftToRight_TopToBottom:
  case CoreFormationRightToLeft_TopToBottom:
    a->offset = {0, a->offset.Y + h + a->gapV};
    break;
  default:
    a->offset = {0, a->offset.Y - h - a->gapV};
    break;
  }
}

// Running down with views 20 high and a gap of 5, the offsets are 0, 25 and 50. Direction 0 leaves
// the offset alone, so views of an outline without a formation are all placed against the same
// area.
static void Advance(Arrangement* a, XPoint aSize) {
  switch (a->direction) {
  case 1:
    a->offset.Y += aSize.Y + a->gapV;
    break;
  case 2:
    a->offset.Y -= aSize.Y + a->gapV;
    break;
  case 3:
    a->offset.X += aSize.X + a->gapH;
    break;
  case 4:
    a->offset.X -= aSize.X + a->gapH;
    break;
  }
}

// Called when the next outline starts and again after the walk. Only an outline that was really
// arranged signals OnUpdate, and clearing running keeps it from signalling twice.
static void FinishOutline(Arrangement* a) {
  if (a->running) VqPostSignal(a->outline->OnUpdate, a->outline);
  a->running = false;
}

static void StartOutline(CoreGroup _this, Arrangement* a,
                         CoreOutline aOutline) {
  FinishOutline(a);
  // Recorded even if the outline needs no arrangement, because RecalculateLayout compares the
  // contexts of the following views with it.
  a->outline = aOutline;
  if (!(aOutline->viewState & CoreViewStateUpdateLayout)) return;
  aOutline->viewState &= ~CoreViewStateUpdateLayout;
  a->area = VqMoveRectPos(aOutline->Bounds, aOutline->ScrollOffset);
  a->gapH = aOutline->SpaceHorz + aOutline->Space;
  a->gapV = aOutline->SpaceVert + aOutline->Space;
  a->offset = {0, 0};
  a->direction = LineDirection(aOutline->Formation);
  a->lineViews = 0;
  // The request bit is already cleared, so an outline with an empty area is skipped until
  // something asks for it again.
  if (VqIsRectEmpty(a->area)) return;
  a->running = true;
  // The whole outline is redrawn, since views may leave any place within it.
  CoreGroup__InvalidateArea(_this, aOutline->Bounds);
}

static void ArrangeEmbedded(Arrangement* a, CoreView aView) {
  const XSet leftTop = CoreLayoutAlignToLeft | CoreLayoutAlignToTop;
  XEnum formation = a->outline->Formation;
  // Without a formation, a view aligned to the left and top keeps its place, so there is nothing
  // to compute.
  if (formation == CoreFormationNone && aView->Layout == leftTop) return;
  bool lines = IsTwoDimensional(formation);
  if (lines && !a->lineViews) StartLine(a, aView);
  XRect area = lines ? a->line : a->area;
  // An existing context is kept; those that belong to another outline were removed by
  // RecalculateLayout just before.
  if (!aView->layoutContext)
    CoreView__initLayoutContext(aView, area, a->outline);
  XPoint size = CoreView__ArrangeView(aView, VqMoveRectPos(area, a->offset),
                                      a->direction);
  // A hidden view is arranged but takes no room: the next view gets the same offset.
  if (aView->viewState & CoreViewStateVisible) Advance(a, size);
  // Every view counts down the line, hidden or not, to match the count made by StartLine.
  if (lines && !--a->lineViews) EndLine(a);
}

// One walk from bottom to top: an outline opens a run, Embedded views are arranged within it, and
// other views with a context follow the group's size after a resize. MarkOutlines must come first,
// as StartOutline acts only on the bits it or others have set.
static void RecalculateLayout(CoreGroup _this) {
  MarkOutlines(_this);
  bool resize = false;
  XRect area = VqGetRectORect(_this->Bounds);
  if (_this->viewState & CoreViewStateUpdateLayout) {
    _this->viewState &= ~CoreViewStateUpdateLayout;
    // With an empty size the views outside outlines are left alone; their contexts remain for the
    // next resize.
    resize = !VqIsRectEmpty(area);
  }
  // Marks the group while its views are being placed; it is cleared before the UpdateLayout hook,
  // which thus runs outside the pass.
  _this->viewState |= CoreViewStateUpdatingLayout;

  Arrangement a = {};
  for (CoreView view = _this->first; view; view = view->next) {
    if (view->viewState & CoreViewStateIsOutline) {
      StartOutline(_this, &a, static_cast<CoreOutline>(view));
    } else if (view->viewState & CoreViewStateEmbedded) {
      // A context measured against a different outline no longer fits once the view has changed
      // runs. It is dropped even if the present outline is not being arranged now.
      CoreLayoutContext context = view->layoutContext;
      if (context && context->outline != a.outline)
        view->layoutContext = nullptr;
      if (a.running) ArrangeEmbedded(&a, view);
    } else if (view->layoutContext && resize) {
      CoreView__ArrangeView(view, area, CoreFormationNone);
    }
  }
  // The last outline has no successor to finish it.
  FinishOutline(&a);

  _this->viewState &= ~CoreViewStateUpdatingLayout;
  CoreGroup__UpdateLayout(_this, VqGetRectSize(_this->Bounds));
}

// A resize makes contexts for the views that follow the group's size,
// measured against the old size, and rearranges them at the next update.
void CoreGroup_OnSetBounds(CoreGroup _this, XRect value) {
  XRect old = _this->Bounds;
  // The comparison functions return nonzero for a difference, so the negated form means equal.
  if (!VqCompRect(old, value)) return;
  XPoint oldSize = VqGetRectSize(old);
  XPoint newSize = VqGetRectSize(value);
  // A pure move needs no layout and leaves the buffer's content as it is, since the views are
  // placed relative to the group.
  if (!VqCompPoint(oldSize, newSize)) {
    CoreRectView_OnSetBounds(_this, value);
    return;
  }

  // The buffer holds the group's content at full size and has to follow it.
  if (_this->buffer) {
    ResourcesBitmap__OnSetFrameSize(_this->buffer, newSize);
    VqNotifyObjObservers(_this, 0);
    VqNotifyObjObservers(_this->buffer, 0);
  }
  CoreRectView_OnSetBounds(_this, value);

  const XSet leftTop = CoreLayoutAlignToLeft | CoreLayoutAlignToTop;
  // An empty old size cannot serve as a reference. The contexts must be made now, because Bounds
  // already holds the new size when the deferred layout runs. Existing contexts stay: going from
  // width 100 to 120 and then 150 before the update still measures against 100.
  if (oldSize.X > 0 && oldSize.Y > 0) {
    XRect reference = {{0, 0}, oldSize};
    for (CoreView view = _this->first; view; view = view->next)
      if (!view->layoutContext && view->Layout != leftTop &&
          !(view->viewState & CoreViewStateEmbedded))
        CoreView__initLayoutContext(view, reference, nullptr);
  }
  _this->viewState |= CoreViewStateUpdateLayout;
  CoreGroup_requestLayout(_this);
}

// ---------------------------------------------------------------------------
// The list

static void LinkBelow(CoreGroup _this, CoreView aView, CoreView aAbove) {
  // aAbove must not be null; a view that goes on top is linked with LinkAbove.
  aView->next = aAbove;
  aView->prev = aAbove->prev;
  if (aAbove->prev)
    aAbove->prev->next = aView;
  else
    _this->first = aView;
  aAbove->prev = aView;
}

// aBelow may be null only for an empty list, where aView becomes both first and last; with views
// present, the list would lose them.
static void LinkAbove(CoreGroup _this, CoreView aView, CoreView aBelow) {
  aView->prev = aBelow;
  aView->next = aBelow ? aBelow->next : nullptr;
  if (aView->next)
    aView->next->prev = aView;
  else
    _this->last = aView;
  if (aBelow)
    aBelow->next = aView;
  else
    _this->first = aView;
}

static void Unlink(CoreGroup _this, CoreView aView) {
  if (aView->prev)
    aView->prev->next = aView->next;
  else
    _this->first = aView->next;
  if (aView->next)
    aView->next->prev = aView->prev;
  else
    _this->last = aView->prev;
  // Cleared last, since the neighbours are joined through these links. A walk whose view may be
  // removed must fetch the following view beforehand.
  aView->next = nullptr;
  aView->prev = nullptr;
}

// The view that aView goes directly below, or null to go on top: never
// across a priority boundary; a negative order counts down from the top of
// the view's priority class.
static CoreView PlaceBelow(CoreGroup _this, XInt32 aPriority, XInt32 aOrder) {
  // With A, B, C of equal priority from bottom to top, order 0 returns null and the view goes on
  // top, -1 places it below C, -2 below B, and -10 stops at the end of the list and places it
  // below A.
  CoreView v = _this->last;
  if (aOrder >= 0 || !v || aPriority > v->StackingPriority) {
    if (!v || aPriority >= v->StackingPriority) return nullptr;
  } else {
    for (XInt32 steps = -aOrder - 1; steps > 0; steps--) {
      if (!v->prev || v->prev->StackingPriority < aPriority) break;
      v = v->prev;
    }
  }
  // Goes down past views of higher priority. With priorities 0, 0, 5 and a new view of priority 0
  // and order 0, the walk stays at the 5, and the view lands directly below it.
  while (v->prev && v->prev->StackingPriority > aPriority)
    v = v->prev;
  return v;
}

static bool IsEmbeddedAndVisible(CoreView aView) {
  const XSet both = CoreViewStateVisible | CoreViewStateEmbedded;
  return (aView->viewState & both) == both;
}

// The Embedded views above an outline, up to the next one, are drawn
// clipped to it. When an outline comes, goes or moves in the list, those
// views change outline where they stand: their extents are invalidated so
// that neither the old outline's area nor the new one keeps stale pixels.
static void InvalidateOutlineRun(CoreGroup _this, CoreView aOutline) {
  for (CoreView view = aOutline->next;
       view && !(view->viewState & CoreViewStateIsOutline); view = view->next)
    if (IsEmbeddedAndVisible(view))
      CoreGroup__InvalidateArea(_this, CoreView__GetExtent(view));
}

void CoreGroup_Add(CoreGroup _this, CoreView aView, XInt32 aOrder) {
  if (!aView) VqThrow(NoViewToAdd.String());
  // The links belong to one list at a time, so a view that still has an owner would damage that
  // owner's list.
  if (aView->Owner) VqThrow(ViewAlreadyInGroup.String());

  CoreView above = PlaceBelow(_this, aView->StackingPriority, aOrder);
  if (above)
    LinkBelow(_this, aView, above);
  else
    LinkAbove(_this, aView, _this->last);
  // Must precede the focus change, because CoreGroup_OnSetFocus throws for a view whose Owner is
  // not this group.
  aView->Owner = _this;

  XSet state = aView->viewState;
  if (state & CoreViewStateVisible)
    CoreGroup__InvalidateArea(_this, CoreView__GetExtent(aView));
  // The first view that can be focused becomes the focus of a group without one. Dialogs are left
  // out, as they are reached through the dialog stack.
  if (!_this->Focus && (state & FocusableEnabled) == FocusableEnabled &&
      !(state & CoreViewStateDialog))
    CoreGroup__OnSetFocus(_this, aView);
  if (IsEmbeddedAndVisible(aView) ||
      (aView->viewState & CoreViewStateIsOutline))
    CoreView_requestLayout(aView);
  if (aView->viewState & CoreViewStateIsOutline)
    InvalidateOutlineRun(_this, aView);
}

// Taking a view out of an outline's run, or an outline out of the list,
// makes the view below it ask for a rearrangement.
static void RequestBelow(CoreGroup _this, CoreView aView) {
  // The leaving view cannot carry the request itself. The view below it belongs to the same
  // outline or is that outline, so MarkOutlines brings the request to the right place.
  if (IsEmbeddedAndVisible(aView) && aView->prev && aView->layoutContext) {
    aView->prev->viewState |= CoreViewStateRequestLayout;
    CoreGroup_requestLayout(_this);
  }
  // With O1, A, O2, B from bottom to top, taking O2 out marks A, and the request reaches O1, which
  // now has to arrange B too.
  if (aView->viewState & CoreViewStateIsOutline) {
    if (aView->prev) aView->prev->viewState |= CoreViewStateRequestLayout;
    CoreGroup_requestLayout(_this);
  }
}

void CoreGroup_Remove(CoreGroup _this, CoreView aView) {
  if (!aView) VqThrow(NoViewToRemove.String());
  if (aView->Owner != _this) VqThrow(NotInThisGroup.String());

  // Has to run while the view is still linked and has its layout context, as it tests both.
  RequestBelow(_this, aView);
  if (aView->viewState & CoreViewStateIsOutline)
    InvalidateOutlineRun(_this, aView);
  aView->layoutContext = nullptr;
  // The replacement is chosen before Unlink, because FindSiblingView needs the view's neighbours
  // and its Owner.
  if (_this->Focus == aView)
    CoreGroup__OnSetFocus(
        _this, CoreGroup__FindSiblingView(_this, aView, FocusableEnabled));
  Unlink(_this, aView);
  aView->Owner = nullptr;
  if (aView->viewState & CoreViewStateVisible)
    CoreGroup__InvalidateArea(_this, CoreView__GetExtent(aView));
}

void CoreGroup_RestackTop(CoreGroup _this, CoreView aView) {
  if (!aView) VqThrow(NoViewToRestack.String());
  if (aView->Owner != _this) VqThrow(NotInThisGroup.String());
  if (_this->last == aView) return;

  // Finds the topmost view whose priority is not above that of aView, ending at aView at the
  // latest. With A and B at 0 and C at 5, restacking A finds B, so A goes between B and C.
  CoreView v = _this->last;
  while (v->StackingPriority > aView->StackingPriority)
    v = v->prev;
  if (v == aView) return;

  // Both runs may change: the view below asks for the outline that is left, the view itself for
  // the one it joins.
  if (IsEmbeddedAndVisible(aView)) {
    if (aView->prev && aView->layoutContext)
      aView->prev->viewState |= CoreViewStateRequestLayout;
    CoreView_requestLayout(aView);
  }
  bool outline = aView->viewState & CoreViewStateIsOutline;
  if (outline) {
    if (aView->prev) aView->prev->viewState |= CoreViewStateRequestLayout;
    CoreGroup_requestLayout(_this);
    // Covers the views that lose this outline; the second call after relinking covers those that
    // gain it.
    InvalidateOutlineRun(_this, aView);
  }
  // v is not aView, so it is still in the list when aView is linked above it.
  Unlink(_this, aView);
  LinkAbove(_this, aView, v);
  if (aView->viewState & CoreViewStateVisible)
    CoreGroup__InvalidateArea(_this, CoreView__GetExtent(aView));
  if (outline) InvalidateOutlineRun(_this, aView);
}

// All bits of the filter are required. A dialog passes only if the filter names the Dialog bit,
// which keeps an ordinary focus search from landing on one.
static bool Accepts(CoreView aView, XSet aFilter) {
  return (aView->viewState & aFilter) == aFilter &&
         (!(aView->viewState & CoreViewStateDialog) ||
          (aFilter & CoreViewStateDialog));
}

// Nearest first, the view above before the one below at equal distance.
CoreView CoreGroup_FindSiblingView(CoreGroup _this, CoreView aView,
                                   XSet aFilter) {
  if (!aView || aView->Owner != _this) return nullptr;
  // The two directions take turns: from B in A, B, C, D, E the order is C, A, D, E. When one side
  // runs out, the other continues alone.
  CoreView up = aView->next;
  CoreView down = aView->prev;
  while (up || down) {
    if (up) {
      if (Accepts(up, aFilter)) return up;
      up = up->next;
    }
    if (down) {
      if (Accepts(down, aFilter)) return down;
      down = down->prev;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Focus and state

void CoreGroup_OnSetFocus(CoreGroup _this, CoreView value) {
  if (value && value->Owner != _this) VqThrow(FocusOfOtherGroup.String());
  // A view that cannot take the focus counts as null, so asking for it clears the present focus
  // and does not keep it.
  if (value && ((value->viewState & FocusableEnabled) != FocusableEnabled ||
                (value->viewState & CoreViewStateDialog)))
    value = nullptr;
  if (value == _this->Focus) return;

  if (_this->Focus)
    CoreView__ChangeViewState(_this->Focus, 0,
                              CoreViewStateSelected | CoreViewStateFocused);
  _this->Focus = value;
  if (!value) return;
  // A view gets Focused only if its group has it; otherwise it is merely Selected, and
  // CoreGroup_ChangeViewState passes Focused on when the group receives it.
  if (_this->viewState & CoreViewStateFocused)
    CoreView__ChangeViewState(value,
                              CoreViewStateSelected | CoreViewStateFocused, 0);
  else
    CoreView__ChangeViewState(value, CoreViewStateSelected, 0);
}

// The Focused bit runs down the focus path and to the top dialog, which
// takes it only when it can be focused.
void CoreGroup_ChangeViewState(CoreGroup _this, XSet aSetState,
                               XSet aClearState) {
  XSet old = _this->viewState;
  CoreView_ChangeViewState(_this, aSetState, aClearState);
  XSet state = _this->viewState;

  // The exclusive or leaves the bits that really changed, so setting Focused on a group that has
  // it already does not run down the path again.
  if (((old ^ state) & CoreViewStateFocused) && _this->Focus) {
    if (state & CoreViewStateFocused)
      CoreView__ChangeViewState(_this->Focus, CoreViewStateFocused, 0);
    else
      CoreView__ChangeViewState(_this->Focus, 0, CoreViewStateFocused);
  }
  if (((old ^ state) & CoreViewStateFocused) && _this->dialogStack) {
    CoreGroup dialog = _this->dialogStack->group;
    if ((state & CoreViewStateFocused) &&
        (dialog->viewState & FocusableEnabled) == FocusableEnabled)
      CoreView__ChangeViewState(dialog, CoreViewStateFocused, 0);
    else
      CoreView__ChangeViewState(dialog, 0, CoreViewStateFocused);
  }
  // Compared after the parent's function has run, so a call that changes no bit requests no update
  // here.
  if (old != state) CoreGroup_InvalidateViewState(_this);
}

// The recursive form requires each owner up the chain to answer yes. This version answers 0 for a
// group without an Owner, so a result of 1 depends on an override further up.
XBool CoreGroup_IsDialog(CoreGroup _this, XBool aRecursive) {
  if (!(_this->viewState & CoreViewStateDialog) || !_this->Owner) return 0;
  return !aRecursive || CoreGroup__IsDialog(_this->Owner, 1);
}

// Takes off the position of each group up to the top: for a group at (20, 10) in an owner at (5,
// 5), with the root at (0, 0), the point (100, 100) becomes (75, 85).
XPoint CoreGroup_LocalPosition(CoreGroup _this, XPoint aPoint) {
  for (CoreGroup group = _this; group; group = group->Owner)
    aPoint = VqMovePointNeg(aPoint, group->Bounds.Point1);
  return aPoint;
}

// ---------------------------------------------------------------------------
// Properties

void CoreGroup_OnSetOpacity(CoreGroup _this, XInt32 value) {
  // Clamped before the comparison, so 300 on a group already at 255 changes nothing and causes no
  // redraw.
  if (value < 0) value = 0;
  if (value > 255) value = 255;
  if (value == _this->Opacity) return;
  _this->Opacity = value;
  // Bounds is in the owner's coordinates, so the owner is invalidated. The group's buffer stays
  // valid, because opacity is applied only when it is copied to the screen.
  if (_this->Owner && (_this->viewState & CoreViewStateVisible))
    CoreGroup__InvalidateArea(_this->Owner, _this->Bounds);
}

XInt32 CoreGroup_OnGetOpacity(CoreGroup _this) {
  return _this->Opacity;
}

void CoreGroup_OnSetBuffered(CoreGroup _this, XBool value) {
  // The negations reduce both sides to yes or no, so setting the present mode again does not
  // replace the buffer.
  if (!value == !_this->buffer) return;
  if (value) {
    GraphicsCanvas canvas = VqNewObject(GraphicsCanvas, 0);
    ResourcesBitmap__OnSetFrameSize(canvas, VqGetRectSize(_this->Bounds));
    // The canvas gets its content through this slot, which draws the group's views into it.
    canvas->OnDraw = VqNewSlot(_this, VqProc<CoreGroup_updateBufferSlot>);
    _this->buffer = canvas;
  } else {
    // The canvas may outlive this reference, so its slot is emptied first to keep it from drawing
    // the group again.
    _this->buffer->OnDraw = VqNewSlot(nullptr, nullptr);
    ResourcesBitmap__OnSetFrameSize(_this->buffer, {0, 0});
    _this->buffer = nullptr;
  }
  if (_this->Owner && (_this->viewState & CoreViewStateVisible))
    CoreGroup__InvalidateArea(_this->Owner, _this->Bounds);
  VqNotifyObjObservers(_this, 0);
}

XBool CoreGroup_OnGetBuffered(CoreGroup _this) {
  return _this->buffer != nullptr;
}

void CoreGroup_OnSetVisible(CoreGroup _this, XBool value) {
  if (value)
    CoreView__ChangeViewState(_this, CoreViewStateVisible, 0);
  else
    CoreView__ChangeViewState(_this, 0, CoreViewStateVisible);
}

XBool CoreGroup_OnGetVisible(CoreGroup _this) {
  return (_this->viewState & CoreViewStateVisible) != 0;
}

// ---------------------------------------------------------------------------
// Invalidation and drawing

// Up the chain, clipped to every group on the way; a hidden group ends it,
// a buffered one also notes the area in its buffer, and the top of the
// tree (the root) takes what is left.
void CoreGroup_InvalidateArea(CoreGroup _this, XRect aArea) {
  for (CoreGroup g = _this; g; g = g->Owner) {
    if (VqIsRectEmpty(aArea)) return;
    // Hands over to the top group's own method, which may be an override. The test against _this
    // prevents endless recursion when the top group itself starts the walk.
    if (!g->Owner && g != _this) {
      CoreGroup__InvalidateArea(g, aArea);
      return;
    }
    if (GraphicsCanvas buffer = g->buffer) {
      XRect old = buffer->InvalidArea;
      buffer->InvalidArea = VqFullOffScreenBufferUpdate
                                ? VqGetRectORect(g->Bounds)
                                : VqUnionRect(old, aArea);
      // Observers are told only if the noted area has really grown.
      if (VqCompRect(old, buffer->InvalidArea)) {
        VqNotifyObjObservers(g, 0);
        VqNotifyObjObservers(buffer, 0);
      }
    }
    // Tested after the buffer has noted the area, so a hidden group's buffer still knows what to
    // redraw once it is shown.
    if (!(g->viewState & CoreViewStateVisible)) return;
    // Converts to the owner's coordinates: (10, 10) to (30, 30) in a group at (100, 50) becomes
    // (110, 60) to (130, 80), cut to the group's bounds.
    aArea = VqIntersectRect(VqMoveRectPos(aArea, g->Bounds.Point1), g->Bounds);
  }
}

static const XColor Transparent = {0, 0, 0, 0};

void CoreGroup_Draw(CoreGroup _this, GraphicsCanvas aCanvas, XRect aClip,
                    XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  // Adding 1 keeps full opacity exact: 256 * 255 >> 8 is 255, where 255 * 255 >> 8 would be 254.
  // Opacity 127 from outside with 128 here gives 64.
  XInt32 opacity = ((aOpacity + 1) * _this->Opacity) >> 8;
  XBool blend = aBlend && (_this->viewState & CoreViewStateAlphaBlended);
  if (!_this->buffer) {
    CoreGroup__drawContent(_this, aCanvas, aClip,
                           VqMovePointPos(aOffset, _this->Bounds.Point1),
                           opacity, blend);
    return;
  }
  // Brings the buffer up to date before it is copied.
  ResourcesBitmap__Update(_this->buffer);
  XColor white = {255, 255, 255, (XUInt8)opacity};
  GraphicsCanvas__CopyBitmap(aCanvas, aClip, _this->buffer, 0,
                             VqMoveRectPos(_this->Bounds, aOffset), {0, 0},
                             white, white, white, white, blend);
}

// Back to front; Embedded views are clipped to their outline and vanish
// with it, and those with no outline below them are not drawn.
void CoreGroup_drawContent(CoreGroup _this, GraphicsCanvas aCanvas, XRect aClip,
                           XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  XRect outlineClip = {{0, 0}, {0, 0}};
  bool outlineVisible = true;
  for (CoreView view = _this->first; view; view = view->next) {
    XSet state = view->viewState;
    // Handled before the visibility test, so a hidden outline still ends the run of the one below
    // and hides its own views.
    if (state & CoreViewStateIsOutline) {
      outlineClip = VqIntersectRect(
          aClip,
          VqMoveRectPos(static_cast<CoreOutline>(view)->Bounds, aOffset));
      outlineVisible = state & CoreViewStateVisible;
    }
    if (!(state & CoreViewStateVisible)) continue;
    XRect extent = VqMoveRectPos(CoreView__GetExtent(view), aOffset);
    XRect area;
    if (state & CoreViewStateEmbedded) {
      if (!outlineVisible) continue;
      area = VqIntersectRect(extent, outlineClip);
    } else {
      area = VqIntersectRect(extent, aClip);
    }
    if (VqIsRectEmpty(area)) continue;
    CoreView__Draw(view, aCanvas, area, aOffset, aOpacity, aBlend);
  }
}

void CoreGroup_updateBufferSlot(CoreGroup _this, XObject) {
  GraphicsCanvas buffer = _this->buffer;
  // Buffering may have been switched off since the slot was set up.
  if (!buffer) return;
  XRect area = buffer->InvalidArea;
  // Blending is off for this fill, so transparent pixels replace the old ones; with blending they
  // would leave the old content in place.
  if (!VqFullOffScreenBufferUpdate)
    GraphicsCanvas__FillRectangle(buffer, area, area, Transparent, Transparent,
                                  Transparent, Transparent, 0);
  // Drawn at the origin with full opacity, because position and opacity are applied when the
  // buffer is copied and would otherwise count twice.
  CoreGroup__drawContent(_this, buffer, area, {0, 0}, 255, 1);
}

// ---------------------------------------------------------------------------
// Touch and events

// The area an Embedded view is tested with: the touch area within the
// nearest outline below it, empty when there is none.
static XRect OutlineArea(CoreView aView, XRect aArea) {
  for (CoreView view = aView->prev; view; view = view->prev)
    if (view->viewState & CoreViewStateIsOutline)
      return VqIntersectRect(aArea, CoreView__GetExtent(view));
  return {{0, 0}, {0, 0}};
}

// While a fader waits or runs, the dialogs are changing and neither take
// touches nor events.
static bool IsBusy(CoreGroup _this) {
  CoreTaskQueue queue = _this->fadersQueue;
  return queue && (queue->current || queue->first);
}

static CoreGroup TopDialog(CoreGroup _this) {
  return _this->dialogStack ? _this->dialogStack->group : nullptr;
}

// Dialog views are candidates only as the top of the group's dialog stack
// while the group is not busy.
static bool IsCandidate(CoreGroup _this, CoreView aView, bool aBusy) {
  const XSet touchable = CoreViewStateTouchable | CoreViewStateEnabled;
  const XSet fading = CoreViewStatePendingFader | CoreViewStateRunningFader;
  const XSet state = aView->viewState;
  // A view that is fading or waiting to fade takes no touch, even if it is no dialog.
  if ((state & touchable) != touchable || (state & fading)) return false;
  return !(state & CoreViewStateDialog) ||
         (aView == TopDialog(_this) && !aBusy);
}

// Front to back; the closest hit wins and a direct hit ends the search.
CoreCursorHit CoreGroup_CursorHitTest(CoreGroup _this, XRect aArea,
                                      XInt32 aFinger, XInt32 aStrikeCount,
                                      CoreView aDedicatedView,
                                      XSet aRetargetReason) {
  if (VqIsRectEmpty(VqIntersectRect(aArea, _this->Bounds))) return nullptr;
  // From here on the area is relative to the group, like the extents of its views.
  XRect area = VqMoveRectNeg(aArea, _this->Bounds.Point1);
  CoreCursorHit best = nullptr;
  bool haveOutlineArea = false;
  XRect outlineArea = {{0, 0}, {0, 0}};
  const bool busy = IsBusy(_this);

  for (CoreView view = _this->last; view; view = view->prev) {
    XSet state = view->viewState;
    // Embedded views of one run share the same clipped area, so it is computed once for each run
    // and forgotten when the walk passes an outline.
    if (state & CoreViewStateIsOutline) haveOutlineArea = false;
    XRect viewArea = area;
    if (state & CoreViewStateEmbedded) {
      if (!haveOutlineArea) outlineArea = OutlineArea(view, area);
      haveOutlineArea = true;
      viewArea = outlineArea;
    }
    if (!IsCandidate(_this, view, busy)) continue;
    if (VqIsRectEmpty(VqIntersectRect(CoreView__GetExtent(view), viewArea)))
      continue;
    // The dedicated view itself is tested without the restriction; other views receive it and can
    // apply it to their own content.
    CoreView dedicated = view == aDedicatedView ? nullptr : aDedicatedView;
    CoreCursorHit hit = CoreView__CursorHitTest(
        view, viewArea, aFinger, aStrikeCount, dedicated, aRetargetReason);
    if (!hit || hit->Deviation < 0) continue;
    // Only a smaller deviation replaces the best hit, so at equal distance the view in front wins:
    // with 25, 9 and 9 the first 9 stays.
    if (!best || hit->Deviation < best->Deviation) best = hit;
    if (!hit->Deviation) break;
  }
  return best;
}

// Along the focus path; the top dialog, while no fader changes the dialogs,
// comes first.
XObject CoreGroup_DispatchEvent(CoreGroup _this, CoreEvent aEvent) {
  CoreGroup dialog = IsBusy(_this) ? nullptr : TopDialog(_this);
  if (dialog)
    if (XObject result = CoreGroup__DispatchEvent(dialog, aEvent))
      return result;
  CoreView focus = _this->Focus;
  const XSet fading = CoreViewStatePendingFader | CoreViewStateRunningFader;
  // A focused view that fades is passed over, and the event goes on to the group itself.
  if (focus && !(focus->viewState & (CoreViewStateDialog | fading))) {
    XObject result =
        IsGroup(focus)
            ? CoreGroup__DispatchEvent(static_cast<CoreGroup>(focus), aEvent)
            : CoreView__HandleEvent(focus, aEvent);
    if (result) return result;
  }
  // The group is asked after its focus, so the innermost view has the first say; the key handlers
  // come last.
  if (XObject result = CoreView__HandleEvent(_this, aEvent)) return result;
  return CoreGroup_processKeyHandlers(_this, aEvent);
}

XObject CoreGroup_BroadcastEvent(CoreGroup _this, CoreEvent aEvent,
                                 XSet aFilter) {
  for (CoreView view = _this->last, below; view; view = below) {
    // Read before the event is delivered, because a handler may remove the view, and Unlink clears
    // its links.
    below = view->prev;
    // A filter of 0 lets every view pass. A group that fails the test is skipped together with all
    // its content.
    if ((view->viewState & aFilter) != aFilter) continue;
    XObject result =
        IsGroup(view) ? CoreGroup__BroadcastEvent(static_cast<CoreGroup>(view),
                                                  aEvent, aFilter)
                      : CoreView__HandleEvent(view, aEvent);
    if (result) return result;
  }
  if (XObject result = CoreView__HandleEvent(_this, aEvent)) return result;
  return CoreGroup_processKeyHandlers(_this, aEvent);
}

// The group's key handlers, the one created last first; the first enabled
// handler that takes the key event is the result.
XObject CoreGroup_processKeyHandlers(CoreGroup _this, CoreEvent aEvent) {
  // Other kinds of event end here, so the handlers are given key events only.
  if (!VqCastObjectTo(aEvent, CoreKeyEvent)) return nullptr;
  for (CoreKeyPressHandler handler = _this->keyHandlers; handler;
       handler = handler->next)
    if (handler->Enabled && CoreKeyPressHandler__HandleEvent(handler, aEvent))
      return handler;
  return nullptr;
}
