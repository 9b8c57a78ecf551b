// What the fill and the stroke path views share: the observed path, the
// offset, and the coverage mask of a buffered view, rebuilt by the posted
// updateBuffer after a geometry change and copied with the colours on
// every draw. Both classes name their fields alike.
#pragma once

#include "CoreRectView.h"
#include "GraphicsCanvas.h"
#include "GraphicsPath.h"
#include "ViewsCorners.h"
#include "vqgfx.h"
#include "vqpoint.h"
#include "vqrect.h"
#include "vqslot.h"

template <typename View>
void ViewsFreeMask(View _this) {
  if (_this->buffer) VqFreeBitmap(reinterpret_cast<XBitmap*>(_this->buffer));
  _this->buffer = 0;
}

// Invalidates when a path is shown and has the mask rebuilt when buffered.
template <typename View>
void ViewsPathChanged(View _this, XSlot aUpdateBuffer) {
  if (_this->Path) CoreView_invalidateExtent(_this);
  if (_this->Buffered) VqPostSignal(aUpdateBuffer, _this);
}

template <typename View>
void ViewsSetPath(View _this, GraphicsPath value, XSlot aUpdatePath,
                  XSlot aUpdateBuffer) {
  if (value == _this->Path) return;
  if (_this->Path) VqDetachObjObserver(aUpdatePath, _this->Path, 0);
  if (value) VqAttachObjObserver(aUpdatePath, value, 0);
  _this->Path = value;
  CoreView_invalidateExtent(_this);
  if (_this->Buffered) VqPostSignal(aUpdateBuffer, _this);
}

// The mask carries no colour, so a colour change only redraws.
template <typename View>
void ViewsSetPathColor(View _this, XColor value) {
  if (ViewsSetCorners(_this, value) && _this->Path)
    CoreView_invalidateExtent(_this);
}

template <typename View>
void ViewsSetPathOffset(View _this, XPoint value, XSlot aUpdateBuffer) {
  if (!VqCompPoint(value, _this->Offset)) return;
  _this->Offset = value;
  ViewsPathChanged(_this, aUpdateBuffer);
}

template <typename View>
void ViewsSetPathBounds(View _this, XRect value, XSlot aUpdateBuffer) {
  if (_this->Buffered &&
      VqCompPoint(VqGetRectSize(value), VqGetRectSize(_this->Bounds)))
    VqPostSignal(aUpdateBuffer, _this);
  CoreRectView_OnSetBounds(_this, value);
}

// A buffered view copies its mask through a canvas lent the mask for the
// length of the copy.
template <typename View>
void ViewsDrawMask(View _this, GraphicsCanvas aCanvas, XRect aClip,
                   XPoint aOffset, XCorners aColors) {
  if (!_this->buffer) return;
  GraphicsCanvas mask = VqNewObject(GraphicsCanvas, 0);
  GraphicsCanvas__AttachBitmap(mask, _this->buffer);
  GraphicsCanvas__CopyBitmap(aCanvas, aClip, mask, 0,
                             VqMoveRectPos(_this->Bounds, aOffset), {0, 0},
                             aColors.TL, aColors.TR, aColors.BR, aColors.BL, 1);
  GraphicsCanvas__DetachBitmap(mask);
}
