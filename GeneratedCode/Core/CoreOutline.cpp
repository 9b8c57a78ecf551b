/*
 * Moves and arranges a run of views in a group through one rectangle. Setting the bounds either
 * shifts the views at once, when the size is unchanged, or saves their geometry in layout contexts
 * and leaves the arranging to the owner's layout. The other setters store the value, flag the
 * outline and request that layout. The outline keeps no list of its views: NextEmbedded finds them
 * by walking the group's view chain.
 */
#include "CoreOutline.h"

#include "CoreGroup.h"
#include "CoreLayoutContext.h"
#include "vqrect.h"
#include "vqslot.h"

void CoreOutline__Init(CoreOutline _this, XObject aLink, XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_CoreOutline;
  _this->VMT = &__vmt_CoreOutline;
  // Assigned, not added, so flags set by CoreRectView__Init are replaced.
  _this->viewState =
      CoreViewStateVisible | CoreViewStateAlphaBlended | CoreViewStateIsOutline;
  _this->Formation = CoreFormationNone;
}

void CoreOutline__ReInit(CoreOutline _this) {
  CoreRectView__ReInit(_this);
}

void CoreOutline__Done(CoreOutline _this) {
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

// The outline's views: the Embedded ones above it, up to the next outline.
static CoreView NextEmbedded(CoreView aView) {
  for (CoreView view = aView->next; view; view = view->next) {
    // Tested before Embedded, so an outline ends the run even if it is itself Embedded. With A
    // embedded, B not and C embedded before the next outline, repeated calls give A, C and null.
    if (view->viewState & CoreViewStateIsOutline) return nullptr;
    if (view->viewState & CoreViewStateEmbedded) return view;
  }
  return nullptr;
}

// A pure move carries the views along; a resize gives every view that will
// be arranged a context measured against the old area.
void CoreOutline_OnSetBounds(CoreOutline _this, XRect value) {
  XRect old = _this->Bounds;
  if (!VqCompRect(old, value)) return;
  const XSet leftTop = CoreLayoutAlignToLeft | CoreLayoutAlignToTop;

  // Equal sizes mean a pure move: from (10,10) to (15,8) the offset is (5,-2).
  if (!VqCompPoint(VqGetRectSize(old), VqGetRectSize(value))) {
    XPoint offset = VqMovePointNeg(value.Point1, old.Point1);
    for (CoreView view = NextEmbedded(_this); view; view = NextEmbedded(view))
      CoreView__MoveView(view, offset,
                         (view->viewState & CoreViewStateFastReshape) != 0);
    VqPostSignal(_this->OnUpdate, _this);
    CoreRectView_OnSetBounds(_this, value);
    return;
  }

  // An old area without width or height gives nothing to scale from, so no contexts are made.
  if (VqGetRectW(old) > 0 && VqGetRectH(old) > 0) {
    XRect area = VqMoveRectPos(old, _this->ScrollOffset);
    for (CoreView view = NextEmbedded(_this); view; view = NextEmbedded(view)) {
      CoreLayoutContext context = view->layoutContext;
      // A context measured against another outline or the whole group is dropped. One already made
      // for this outline is kept, so scaling still starts from its first area.
      if (context && context->outline != _this) view->layoutContext = nullptr;
      // A view aligned just to the left and top needs no context unless a formation places it.
      if (!view->layoutContext &&
          (view->Layout != leftTop || _this->Formation != CoreFormationNone))
        CoreView__initLayoutContext(view, area, _this);
    }
    VqPostSignal(_this->OnUpdate, _this);
  }

  CoreRectView_OnSetBounds(_this, value);
  CoreGroup owner = _this->Owner;
  if (!owner) return;
  _this->viewState |= CoreViewStateUpdateLayout;
  // No new request while the owner is already updating its layout; the outline's flag is set
  // either way.
  if (!(owner->viewState & CoreViewStateUpdatingLayout))
    CoreGroup_requestLayout(owner);
}

// An arrangement setting changed: the views are rearranged at the owner's
// next update.
static void Rearrange(CoreOutline _this) {
  // An outline without an owner keeps the new value but has no group to ask for a layout.
  if (!_this->Owner) return;
  _this->viewState |= CoreViewStateUpdateLayout;
  CoreGroup_requestLayout(_this->Owner);
}

void CoreOutline_OnSetScrollOffset(CoreOutline _this, XPoint value) {
  // VqCompPoint yields zero for equal points, so an unchanged offset requests no layout.
  if (!VqCompPoint(_this->ScrollOffset, value)) return;
  _this->ScrollOffset = value;
  Rearrange(_this);
}

void CoreOutline_OnSetSpaceVert(CoreOutline _this, XInt32 value) {
  if (_this->SpaceVert == value) return;
  _this->SpaceVert = value;
  Rearrange(_this);
}

void CoreOutline_OnSetSpaceHorz(CoreOutline _this, XInt32 value) {
  if (_this->SpaceHorz == value) return;
  _this->SpaceHorz = value;
  Rearrange(_this);
}

void CoreOutline_OnSetSpace(CoreOutline _this, XInt32 value) {
  if (_this->Space == value) return;
  _this->Space = value;
  Rearrange(_this);
}

void CoreOutline_OnSetFormation(CoreOutline _this, XEnum value) {
  if (_this->Formation == value) return;
  _this->Formation = value;
  Rearrange(_this);
}

// _GCInfo 60, 60, 68, 68, 68, 68: the OnUpdate slot
const XDescriptor<_vmt_CoreOutline> __vmt_CoreOutline = {
    VqClassHead<_obj_CoreOutline, _obj_CoreRectView>("Core::Outline",
                                                     &__vmt_CoreRectView),
    VqProc<CoreOutline__Init>,
    VqProc<CoreOutline__ReInit>,
    VqProc<CoreOutline__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    CoreView_Draw,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    VqProc<CoreOutline_OnSetBounds>,
    0};
