/*
 * Fills a path with the corner colours, either straight onto the canvas or through a coverage mask
 * kept in the view. The setters for bounds, path and offset hand their change to helpers shared by
 * the path views, together with a slot for updateBuffer; updatePath does the same when the path
 * itself changes. updateBuffer replaces the mask, and Draw picks the way by Buffered.
 */
#include "ViewsFillPath.h"

#include "ViewsPathView.h"

void ViewsFillPath__Init(ViewsFillPath _this, XObject aLink, XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ViewsFillPath;
  _this->VMT = &__vmt_ViewsFillPath;
  ViewsWhiteCorners(_this);
  // Even-odd: a contour nested inside another cuts a hole, whichever direction it runs.
  _this->FillRule = GraphicsFillRuleEvenOdd;
  _this->Quality = 1;
}

void ViewsFillPath__ReInit(ViewsFillPath _this) {
  CoreRectView__ReInit(_this);
}

void ViewsFillPath__Done(ViewsFillPath _this) {
  // The mask belongs to this view and the base knows nothing of it, so it goes before the base
  // teardown.
  ViewsFreeMask(_this);
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

static XSlot UpdateBuffer(ViewsFillPath _this) {
  return VqNewSlot(_this, VqProc<ViewsFillPath_updateBuffer>);
}

void ViewsFillPath_Draw(ViewsFillPath _this, GraphicsCanvas aCanvas,
                        XRect aClip, XPoint aOffset, XInt32 aOpacity, XBool) {
  if (!_this->Path) return;
  // With aOpacity 127 the factor is 128, and an alpha of 255 becomes 255 * 128 >> 8 = 127; at 255
  // the colours pass unchanged.
  XCorners c = ViewsScaleByOwners(ViewsCornersOf(_this), aOpacity);
  if (_this->Buffered) {
    ViewsDrawMask(_this, aCanvas, aClip, aOffset, c);
    return;
  }
  GraphicsCanvas__FillPath(aCanvas, aClip, _this->Path,
                           VqMoveRectPos(_this->Bounds, aOffset), _this->FlipY,
                           _this->Offset, c.TL, c.TR, c.BR, c.BL, 1,
                           _this->Quality, _this->FillRule);
}

void ViewsFillPath_OnSetBounds(ViewsFillPath _this, XRect value) {
  ViewsSetPathBounds(_this, value, UpdateBuffer(_this));
}

void ViewsFillPath_OnSetPath(ViewsFillPath _this, GraphicsPath value) {
  ViewsSetPath(_this, value, VqNewSlot(_this, VqProc<ViewsFillPath_updatePath>),
               UpdateBuffer(_this));
}

void ViewsFillPath_OnSetColor(ViewsFillPath _this, XColor value) {
  // Takes no buffer slot: the mask holds coverage only, and the colours are applied when it is
  // drawn.
  ViewsSetPathColor(_this, value);
}

void ViewsFillPath_OnSetOffset(ViewsFillPath _this, XPoint value) {
  ViewsSetPathOffset(_this, value, UpdateBuffer(_this));
}

void ViewsFillPath_updatePath(ViewsFillPath _this, XObject) {
  ViewsPathChanged(_this, UpdateBuffer(_this));
}

void ViewsFillPath_updateBuffer(ViewsFillPath _this, XObject) {
  // Freed ahead of the checks, so a view without a path or no longer buffered keeps no old mask.
  ViewsFreeMask(_this);
  if (!_this->Buffered || !_this->Path) return;
  // Only the size of Bounds goes in, so a mere move leaves the coverage the same, while flip,
  // offset, quality and fill rule are baked in.
  _this->buffer = reinterpret_cast<XHandle>(VqGetBitmapFromFillPath(
      VqGetRectSize(_this->Bounds), reinterpret_cast<XPath*>(_this->Path->path),
      _this->FlipY, _this->Offset, _this->Quality,
      _this->FillRule == GraphicsFillRuleNonZero));
}

// The entries are positional and must keep the order of _vmt_CoreRectView. Draw and OnSetBounds
// are this class's own.
const XDescriptor<_vmt_ViewsFillPath> __vmt_ViewsFillPath = {
    VqClassHead<_obj_ViewsFillPath, _obj_CoreRectView>("Views::FillPath",
                                                       &__vmt_CoreRectView),
    VqProc<ViewsFillPath__Init>,
    VqProc<ViewsFillPath__ReInit>,
    VqProc<ViewsFillPath__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<ViewsFillPath_Draw>,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    VqProc<ViewsFillPath_OnSetBounds>,
    0};
