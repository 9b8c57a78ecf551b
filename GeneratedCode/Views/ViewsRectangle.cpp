/*
 * Fills the view's bounds with a colour per corner. Draw scales the corner colours by the opacity
 * handed down and fills the bounds moved by the owner's offset, while OnSetColor redraws only when
 * a colour changed.
 */
#include "ViewsRectangle.h"

#include "GraphicsCanvas.h"
#include "ViewsCorners.h"
#include "vqrect.h"

void ViewsRectangle__Init(ViewsRectangle _this, XObject aLink, XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ViewsRectangle;
  _this->VMT = &__vmt_ViewsRectangle;
  ViewsWhiteCorners(_this);
}

void ViewsRectangle__ReInit(ViewsRectangle _this) {
  CoreRectView__ReInit(_this);
}

void ViewsRectangle__Done(ViewsRectangle _this) {
  // From here on virtual calls reach the base's methods, as this class's part is finished.
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

void ViewsRectangle_Draw(ViewsRectangle _this, GraphicsCanvas aCanvas,
                         XRect aClip, XPoint aOffset, XInt32 aOpacity,
                         XBool aBlend) {
  XCorners c = ViewsScaleByOwners(ViewsCornersOf(_this), aOpacity);
  // Blending needs both the caller's consent and the view's own alpha blended state.
  XBool blend = aBlend && (_this->viewState & CoreViewStateAlphaBlended);
  GraphicsCanvas__FillRectangle(aCanvas, aClip,
                                VqMoveRectPos(_this->Bounds, aOffset), c.TL,
                                c.TR, c.BR, c.BL, blend);
}

void ViewsRectangle_OnSetColor(ViewsRectangle _this, XColor value) {
  // The bounds do not depend on the colour, so one invalidation after the change is enough.
  if (ViewsSetCorners(_this, value)) CoreView_invalidateExtent(_this);
}

// Positional entries; Draw is the one drawing method this class replaces.
const XDescriptor<_vmt_ViewsRectangle> __vmt_ViewsRectangle = {
    VqClassHead<_obj_ViewsRectangle, _obj_CoreRectView>("Views::Rectangle",
                                                        &__vmt_CoreRectView),
    VqProc<ViewsRectangle__Init>,
    VqProc<ViewsRectangle__ReInit>,
    VqProc<ViewsRectangle__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<ViewsRectangle_Draw>,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    CoreRectView_OnSetBounds,
    0};
