/*
 * Draws a line between two points with a colour at each end, either thin or as a quad with its own
 * width at each end. IsThick makes that choice for both Draw and GetExtent, so the area reported
 * matches the way the line is drawn. OnSetWidth also loads or drops the white bitmap and observes
 * it when it is mutable, so that a change there redraws the line.
 */
#include "ViewsLine.h"

#include <math.h>

#include "GraphicsCanvas.h"
#include "ResourcesBitmap.h"
#include "ResourcesRes.h"
#include "ViewsCorners.h"
#include "vqpoint.h"
#include "vqresource.h"
#include "vqslot.h"

void ViewsLine__Init(ViewsLine _this, XObject aLink, XHandle aArg) {
  CoreLineView__Init(_this, aLink, aArg);
  // Set after the base's init, so that this class's table stays in force.
  _this->GCT = &__vmt_ViewsLine;
  _this->VMT = &__vmt_ViewsLine;
  _this->Width2 = 1;
  _this->Width1 = 1;
  const XColor white = {255, 255, 255, 255};
  _this->Color2 = white;
  _this->Color1 = white;
}

void ViewsLine__ReInit(ViewsLine _this) {
  CoreLineView__ReInit(_this);
}

void ViewsLine__Done(ViewsLine _this) {
  _this->VMT = &__vmt_CoreLineView;
  CoreLineView__Done(_this);
}

static bool IsThick(ViewsLine _this) {
  // One width other than 1 is enough: a line tapering from 1 to 5 is drawn as a quad.
  return _this->Width1 != 1 || _this->Width2 != 1;
}

void ViewsLine_Draw(ViewsLine _this, GraphicsCanvas aCanvas, XRect aClip,
                    XPoint aOffset, XInt32 aOpacity, XBool aBlend) {
  XPoint p1 = VqMovePointPos(_this->Point1, aOffset);
  XPoint p2 = VqMovePointPos(_this->Point2, aOffset);
  // A line whose points coincide has no direction and draws nothing.
  if (!VqCompPoint(p1, p2)) return;
  // The two end colours are laid out as corners to share the scaling; just TL and TR, the colours
  // at Point1 and Point2, are read afterwards.
  XCorners c = ViewsScaleByOwners(
      {_this->Color1, _this->Color2, _this->Color2, _this->Color1}, aOpacity);
  XBool blend = aBlend && (_this->viewState & CoreViewStateAlphaBlended);
  if (IsThick(_this))
    GraphicsCanvas__DrawThickLine(aCanvas, aClip, p1, p2, _this->Width1,
                                  _this->Width2, c.TL, c.TR, blend);
  else
    GraphicsCanvas__DrawLine(aCanvas, aClip, p1, p2, c.TL, c.TR, blend);
}

// The quad of a thick line: each end pushed out by half its width across
// the line's direction.
XRect ViewsLine_GetExtent(ViewsLine _this) {
  XPoint a = _this->Point1;
  XPoint b = _this->Point2;
  // Coinciding points must leave here, since the length below would be 0 and is divided by.
  if (!IsThick(_this) || !VqCompPoint(a, b))
    return CoreLineView_GetExtent(_this);
  XFloat dx = (XFloat)(b.X - a.X);
  XFloat dy = (XFloat)(b.Y - a.Y);
  XFloat length = sqrtf(dx * dx + dy * dy);
  XFloat ux = dx / length;
  XFloat uy = dy / length;
  XFloat r1 = _this->Width1 * 0.5f;
  XFloat r2 = _this->Width2 * 0.5f;
  // The offset across the line is the unit direction turned by 90 degrees. From (0, 0) to (10, 0)
  // with both widths 4, ux is 1 and r1 and r2 are 2, so y runs from -2 to 2 and the result is (0,
  // -2) to (11, 3).
  const XFloat xs[4] = {a.X + r1 * uy, b.X + r2 * uy, b.X - r2 * uy,
                        a.X - r1 * uy};
  const XFloat ys[4] = {a.Y - r1 * ux, b.Y - r2 * ux, b.Y + r2 * ux,
                        a.Y + r1 * ux};
  XFloat x1 = xs[0], x2 = xs[0], y1 = ys[0], y2 = ys[0];
  for (int i = 1; i < 4; i++) {
    x1 = fminf(x1, xs[i]);
    x2 = fmaxf(x2, xs[i]);
    y1 = fminf(y1, ys[i]);
    y2 = fmaxf(y2, ys[i]);
  }
  return {{(XInt32)x1, (XInt32)y1}, {(XInt32)x2 + 1, (XInt32)y2 + 1}};
}

// Attaching and detaching both build their slot here, so they name the same object and method.
static XSlot ObserverSlot(ViewsLine _this) {
  return VqNewSlot(_this, VqProc<ViewsLine_observerSlot>);
}

void ViewsLine_OnSetWidth(ViewsLine _this, XInt32 value) {
  // Zero and negative widths become 1, a thin line.
  XInt32 w = value > 0 ? value : 1;
  if (_this->Width1 == w && _this->Width2 == w) return;
  // The extent depends on the width, so the old area is invalidated before the change and the new
  // one after it.
  CoreView_invalidateExtent(_this);
  _this->Width1 = w;
  _this->Width2 = w;
  CoreView_invalidateExtent(_this);
  // The thick line draws through the engine's white stripe; a mutable one
  // redraws the line when it changes.
  if (value > 1 && !_this->whiteBitmap) {
    _this->whiteBitmap =
        VqLoadResourceOf(&ResourcesWhiteBitmapStripe, ResourcesBitmap);
    if (_this->whiteBitmap && _this->whiteBitmap->Mutable)
      VqAttachObjObserver(ObserverSlot(_this), _this->whiteBitmap, 0);
  } else if (value <= 1 && _this->whiteBitmap) {
    if (_this->whiteBitmap->Mutable)
      VqDetachObjObserver(ObserverSlot(_this), _this->whiteBitmap, 0);
    // Let go only after the observer is detached, which still needs the bitmap.
    _this->whiteBitmap = nullptr;
  }
}

void ViewsLine_OnSetColor(ViewsLine _this, XColor value) {
  if (!VqCompColor(_this->Color1, value) && !VqCompColor(_this->Color2, value))
    return;
  // The colours do not affect the extent, so a single invalidation will do.
  _this->Color1 = value;
  _this->Color2 = value;
  CoreView_invalidateExtent(_this);
}

void ViewsLine_observerSlot(ViewsLine _this, XObject) {
  CoreView_invalidateExtent(_this);
}

// Entries are matched by position; GetExtent is replaced because a thick line reaches beyond its
// two points.
const XDescriptor<_vmt_ViewsLine> __vmt_ViewsLine = {
    VqClassHead<_obj_ViewsLine, _obj_CoreLineView>("Views::Line",
                                                   &__vmt_CoreLineView),
    VqProc<ViewsLine__Init>,
    VqProc<ViewsLine__ReInit>,
    VqProc<ViewsLine__Done>,
    VqProc<CoreLineView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<ViewsLine_Draw>,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreLineView_ArrangeView>,
    VqProc<CoreLineView_MoveView>,
    VqProc<ViewsLine_GetExtent>,
    CoreView_ChangeViewState,
    0};
