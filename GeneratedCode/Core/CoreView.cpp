/*
 * Supplies the neutral base of the view tree: virtual operations that draw nothing, occupy nothing
 * and handle nothing, plus the shared handling of state, layout and geometry changes. Such a
 * change is stored in the view and then reported to its Owner, which keeps the focus, collects
 * areas to redraw and is asked for a new layout. A view without an Owner just stores the value.
 */
#include "CoreView.h"

#include "CoreGroup.h"
#include "CoreLayoutContext.h"
#include "CoreOutline.h"
#include "vqrect.h"

void CoreView__Init(CoreView _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreView;
  _this->VMT = &__vmt_CoreView;
  _this->viewState = CoreViewStateVisible | CoreViewStateAlphaBlended |
                     CoreViewStateFastReshape;
  _this->Layout = CoreLayoutAlignToLeft | CoreLayoutAlignToTop;
}

void CoreView__ReInit(CoreView _this) {
  XObject__ReInit(_this);
}

void CoreView__Done(CoreView _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

void CoreView_initLayoutContext(CoreView, XRect, CoreOutline) {}

// The first owner up the chain that is a root answers for itself.
CoreRoot CoreView_GetRoot(CoreView _this) {
  // The call goes up through the virtual method, so a view in a detached branch gets null.
  return _this->Owner ? CoreView__GetRoot(_this->Owner) : nullptr;
}

void CoreView_Draw(CoreView, GraphicsCanvas, XRect, XPoint, XInt32, XBool) {}

// Null means the event was not handled, so a dispatcher such as the list's can offer it elsewhere.
XObject CoreView_HandleEvent(CoreView, CoreEvent) {
  return nullptr;
}

CoreCursorHit CoreView_CursorHitTest(CoreView, XRect, XInt32, XInt32, CoreView,
                                     XSet) {
  return nullptr;
}

XPoint CoreView_ArrangeView(CoreView, XRect, XEnum) {
  return {0, 0};
}

void CoreView_MoveView(CoreView, XPoint, XBool) {}

// Redraw requests use the extent, so a view with an area must override this or its changes mark
// nothing.
XRect CoreView_GetExtent(CoreView) {
  return {{0, 0}, {0, 0}};
}

void CoreView_ChangeViewState(CoreView _this, XSet aSetState,
                              XSet aClearState) {
  const XSet focusable = CoreViewStateFocusable | CoreViewStateEnabled;
  XSet old = _this->viewState;
  // An outline cannot become Embedded through this call.
  if (old & CoreViewStateIsOutline) aSetState &= ~CoreViewStateEmbedded;
  // Clearing comes first, so a bit in both sets ends up set: old 1 with 4 in both gives 5.
  XSet state = (old & ~aClearState) | aSetState;
  _this->viewState = state;

  CoreGroup owner = _this->Owner;
  if (!owner) return;
  XSet changed = old ^ state;

  if (changed & focusable) {
    // Holding the focus takes both bits; losing either hands it to a sibling or to nobody.
    if ((state & focusable) != focusable) {
      if (owner->Focus == _this)
        CoreGroup__OnSetFocus(
            owner, CoreGroup__FindSiblingView(owner, _this, focusable));
    } else if (!owner->Focus) {
      CoreGroup__OnSetFocus(owner, _this);
    }
    // Changing the focus may have moved the view to another owner or none, and the rest concerns
    // only the old one.
    if (_this->Owner != owner) return;
  }

  // Tests what changed, not the new state, so a view that was just hidden still has its area
  // redrawn.
  if (changed & (CoreViewStateVisible | CoreViewStateAlphaBlended |
                 CoreViewStateEmbedded))
    CoreGroup__InvalidateArea(owner, CoreView__GetExtent(_this));

  if (_this->layoutContext && (state & CoreViewStateEmbedded) &&
      (changed & CoreViewStateVisible))
    CoreView_requestLayout(_this);

  if (changed & CoreViewStateEmbedded) {
    _this->layoutContext = nullptr;
    CoreView_requestLayout(_this);
  }
}

void CoreView_OnSetLayout(CoreView _this, XSet value) {
  if (_this->Layout == value) return;
  _this->Layout = value;
  CoreGroup owner = _this->Owner;
  CoreLayoutContext context = _this->layoutContext;
  // Without a context or an owner no arrangement depends on the flags yet, so storing them is
  // enough.
  if (!context || !owner) return;

  if (_this->viewState & CoreViewStateEmbedded) {
    if (context->outline)
      context->outline->viewState |= CoreViewStateUpdateLayout;
    CoreGroup_requestLayout(owner);
    return;
  }
  owner->viewState |= CoreViewStateUpdateLayout;
  CoreGroup_requestLayout(owner);
  CoreGroup__InvalidateArea(owner, VqGetRectORect(owner->Bounds));
}

void CoreView_requestLayout(CoreView _this) {
  // Owner must be set; the callers here check it.
  _this->viewState |= CoreViewStateRequestLayout;
  CoreGroup_requestLayout(_this->Owner);
}

void CoreView_invalidateExtent(CoreView _this) {
  if (_this->Owner && (_this->viewState & CoreViewStateVisible))
    CoreGroup__InvalidateArea(_this->Owner, CoreView__GetExtent(_this));
}

void CoreView_reshaped(CoreView _this) {
  CoreView_invalidateExtent(_this);
  CoreGroup owner = _this->Owner;
  if (owner && (_this->viewState & CoreViewStateEmbedded) &&
      !(owner->viewState & CoreViewStateUpdatingLayout))
    CoreView_requestLayout(_this);
}

void CoreView_setPoint(CoreView _this, XPoint* aPoint, XPoint value) {
  if (!VqCompPoint(*aPoint, value)) return;
  // The extent is read from the present geometry, so the old area must be marked before the point
  // is overwritten.
  CoreView_invalidateExtent(_this);
  _this->layoutContext = nullptr;
  *aPoint = value;
  CoreView_reshaped(_this);
}

// _GCInfo 16, 32, 32, 32, 32, 32
const XDescriptor<_vmt_CoreView> __vmt_CoreView = {
    VqClassHead<_obj_CoreView, _obj_XObject>("Core::View", &__vmt_XObject),
    VqProc<CoreView__Init>,
    VqProc<CoreView__ReInit>,
    VqProc<CoreView__Done>,
    CoreView_initLayoutContext,
    CoreView_GetRoot,
    CoreView_Draw,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    CoreView_ArrangeView,
    CoreView_MoveView,
    CoreView_GetExtent,
    CoreView_ChangeViewState,
    0};
