/*
 * Strokes a path inside the view's bounds, with the behaviour shared by path views taken from the
 * templates in ViewsPathView.h. An unbuffered view strokes the path on each draw. A buffered one
 * copies a coverage mask, which updateBuffer makes anew when a posted signal reaches it after a
 * change of path, size, offset, width or join. Colours are applied while drawing, so they never
 * need a new mask.
 */
#include "ViewsStrokePath.h"

#include "ViewsPathView.h"

void ViewsStrokePath__Init(ViewsStrokePath _this, XObject aLink, XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ViewsStrokePath;
  _this->VMT = &__vmt_ViewsStrokePath;
  ViewsWhiteCorners(_this);
  // The defaults give a white stroke of width 1 with flat caps and bevelled joins.
  _this->MiterLimit = 3.0f;
  _this->Width = 1.0f;
  _this->StartCap = GraphicsPathCapFlat;
  _this->EndCap = GraphicsPathCapFlat;
  _this->JoinPoints = GraphicsPathJoinBevel;
  _this->Quality = 1;
}

void ViewsStrokePath__ReInit(ViewsStrokePath _this) {
  CoreRectView__ReInit(_this);
}

void ViewsStrokePath__Done(ViewsStrokePath _this) {
  // The mask belongs to the view and must be freed here, before the base is torn down.
  ViewsFreeMask(_this);
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

// Names the slot that rebuilds the mask; the setters post it instead of rebuilding at once.
static XSlot UpdateBuffer(ViewsStrokePath _this) {
  return VqNewSlot(_this, VqProc<ViewsStrokePath_updateBuffer>);
}

void ViewsStrokePath_Draw(ViewsStrokePath _this, GraphicsCanvas aCanvas,
                          XRect aClip, XPoint aOffset, XInt32 aOpacity, XBool) {
  if (!_this->Path) return;
  XCorners c = ViewsScaleByOwners(ViewsCornersOf(_this), aOpacity);
  // Between a geometry change and the posted rebuild the previous mask is still copied; with no
  // mask yet, nothing is drawn.
  if (_this->Buffered) {
    ViewsDrawMask(_this, aCanvas, aClip, aOffset, c);
    return;
  }
  // The caller's blend flag is ignored: the stroke is blended in either case, as the mask copy is.
  GraphicsCanvas__StrokePath(
      aCanvas, aClip, _this->Path, VqMoveRectPos(_this->Bounds, aOffset),
      _this->FlipY, _this->Offset, _this->Width, _this->StartCap, _this->EndCap,
      _this->JoinPoints, _this->MiterLimit, c.TL, c.TR, c.BR, c.BL, 1,
      _this->Quality);
}

void ViewsStrokePath_OnSetBounds(ViewsStrokePath _this, XRect value) {
  // Moving the view keeps the mask; a new size has it rebuilt.
  ViewsSetPathBounds(_this, value, UpdateBuffer(_this));
}

void ViewsStrokePath_OnSetPath(ViewsStrokePath _this, GraphicsPath value) {
  // The path is observed through updatePath, so edits inside the same path object are noticed too.
  ViewsSetPath(_this, value,
               VqNewSlot(_this, VqProc<ViewsStrokePath_updatePath>),
               UpdateBuffer(_this));
}

void ViewsStrokePath_OnSetColor(ViewsStrokePath _this, XColor value) {
  ViewsSetPathColor(_this, value);
}

XColor ViewsStrokePath_OnGetColor(ViewsStrokePath _this) {
  // Reads one corner only; a gradient's other colours are not reported.
  return _this->ColorTL;
}

void ViewsStrokePath_OnSetOffset(ViewsStrokePath _this, XPoint value) {
  ViewsSetPathOffset(_this, value, UpdateBuffer(_this));
}

void ViewsStrokePath_OnSetWidth(ViewsStrokePath _this, XFloat value) {
  // Clamped before the comparison, so a negative value on a width of 0 changes nothing.
  if (value < 0) value = 0;
  if (value == _this->Width) return;
  _this->Width = value;
  ViewsPathChanged(_this, UpdateBuffer(_this));
}

void ViewsStrokePath_OnSetJoinPoints(ViewsStrokePath _this, XEnum value) {
  if (value == _this->JoinPoints) return;
  _this->JoinPoints = value;
  ViewsPathChanged(_this, UpdateBuffer(_this));
}

void ViewsStrokePath_updatePath(ViewsStrokePath _this, XObject) {
  ViewsPathChanged(_this, UpdateBuffer(_this));
}

void ViewsStrokePath_updateBuffer(ViewsStrokePath _this, XObject) {
  // Freed first, so a view no longer buffered or without a path ends up with no mask.
  ViewsFreeMask(_this);
  if (!_this->Buffered || !_this->Path) return;
  // The mask has the size of the bounds but not their position, which is why it survives a move.
  _this->buffer = reinterpret_cast<XHandle>(VqGetBitmapFromStrokePath(
      VqGetRectSize(_this->Bounds), reinterpret_cast<XPath*>(_this->Path->path),
      _this->FlipY, _this->Offset, _this->Width,
      GraphicsCanvas_strokeStyle(_this->StartCap, _this->EndCap,
                                 _this->JoinPoints),
      _this->MiterLimit, _this->Quality));
}

// Positional entries; OnSetBounds is replaced so that a resize can renew the mask.
const XDescriptor<_vmt_ViewsStrokePath> __vmt_ViewsStrokePath = {
    VqClassHead<_obj_ViewsStrokePath, _obj_CoreRectView>("Views::StrokePath",
                                                         &__vmt_CoreRectView),
    VqProc<ViewsStrokePath__Init>,
    VqProc<ViewsStrokePath__ReInit>,
    VqProc<ViewsStrokePath__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<ViewsStrokePath_Draw>,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    VqProc<ViewsStrokePath_OnSetBounds>,
    0};
