/*
 * Draws text, bitmaps, paths, lines and rectangles into a bitmap through the graphics engine. A
 * drawing method gets its target from Destination, which may first create it through Update, and
 * quietly returns if target or source is missing. The bitmap is either the canvas's own, made from
 * FrameSize, or a lent one set by AttachBitmap and marked by attached. Own bitmaps are freed on a
 * size change; lent ones are just forgotten, and must be detached before the canvas can change
 * size or take another. Update also signals OnDraw when part of the canvas is invalid.
 */
#include "GraphicsCanvas.h"

#include "GraphicsPath.h"
#include "GraphicsRes.h"
#include "ResourcesFont.h"
#include "ResourcesRes.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfx.h"
#include "vqgfxfont.h"
#include "vqgfxpath.h"
#include "vqslot.h"
#include "vqstring.h"

// Scale, warp and thick-line requests wider or higher than this are
// skipped.
static constexpr XFloat MaxExtent = 4096;

// The engine's codes by cap (flat, square, round, triangle), by join
// (bevel, miter, round) and by text orientation; anything else is flat,
// bevel or upright.
static const XInt32 StartCaps[] = {
    VQ_PATH_CAP_START_FLAT, VQ_PATH_CAP_START_SQUARE, VQ_PATH_CAP_START_ROUND,
    VQ_PATH_CAP_START_TRIANGLE};
static const XInt32 EndCaps[] = {VQ_PATH_CAP_END_FLAT, VQ_PATH_CAP_END_SQUARE,
                                 VQ_PATH_CAP_END_ROUND,
                                 VQ_PATH_CAP_END_TRIANGLE};
static const XInt32 Joins[] = {VQ_PATH_JOIN_BEVEL, VQ_PATH_JOIN_MITER,
                               VQ_PATH_JOIN_ROUND};

// Indexed by the orientation value, so 3 stands for 270 degrees.
static const XInt32 Degrees[] = {0, 90, 180, 270};

template <size_t N>
static XInt32 CodeOf(const XInt32 (&aCodes)[N], XEnum aValue) {
  // The table size is deduced, so a longer table widens the accepted range by itself. Values
  // beyond it give 0.
  return aValue < N ? aCodes[aValue] : 0;
}

static XBool IsPositive(XPoint aSize) {
  return aSize.X > 0 && aSize.Y > 0;
}

// True for inverted rectangles as well as for those without width or height.
static XBool IsEmpty(XRect aRect) {
  return aRect.Point2.X <= aRect.Point1.X || aRect.Point2.Y <= aRect.Point1.Y;
}

// The bitmap to draw into, created on demand; null when there is none.
static XBitmap* Destination(GraphicsCanvas _this) {
  // Reaches GraphicsCanvas_Update through the method table. Drawing from an OnDraw handler does
  // not recurse, because the bitmap already exists by then.
  if (!_this->bitmap) ResourcesBitmap__Update(_this);
  return reinterpret_cast<XBitmap*>(_this->bitmap);
}

// The engine bitmap of a source object when it has the frame, else null.
static XBitmap* Source(ResourcesBitmap aBitmap, XInt32 aFrameNr) {
  // Unlike Destination this creates nothing, so a source canvas whose bitmap has not been made yet
  // counts as missing.
  if (!aBitmap || !aBitmap->bitmap || aFrameNr < 0 ||
      aFrameNr >= aBitmap->NoOfFrames)
    return nullptr;
  return reinterpret_cast<XBitmap*>(aBitmap->bitmap);
}

static XPath* EnginePath(GraphicsPath aPath) {
  return aPath ? reinterpret_cast<XPath*>(aPath->path) : nullptr;
}

// Callers rely on this not returning: the lines after a call assume that the tested condition is
// false.
[[noreturn]] static void Throw(const XVariant& aMessage) {
  VqThrow(VqGetVariantOfString(&aMessage));
}

static void Trace(const XVariant& aMessage) {
  VqTrace("%s", VqGetVariantOfString(&aMessage));
}

// Returns the canvas to an empty state without freeing the bitmap, which belongs to whoever lent
// it. Calling this on an own bitmap would leak it.
static void Forget(GraphicsCanvas _this) {
  _this->bitmap = 0;
  _this->attached = 0;
  _this->FrameDelay = 0;
  _this->Animated = 0;
  _this->NoOfFrames = 1;
  _this->FrameSize = XPoint{0, 0};
}

void GraphicsCanvas__Init(GraphicsCanvas _this, XObject aLink, XHandle aArg) {
  ResourcesBitmap__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_GraphicsCanvas;
  _this->VMT = &__vmt_GraphicsCanvas;
  _this->Mutable = 1;
}

void GraphicsCanvas__ReInit(GraphicsCanvas _this) {
  ResourcesBitmap__ReInit(_this);
}

// A lent bitmap is dropped first, so that the base frees only an own one.
void GraphicsCanvas__Done(GraphicsCanvas _this) {
  if (_this->attached) Forget(_this);
  _this->VMT = &__vmt_ResourcesBitmap;
  ResourcesBitmap__Done(_this);
}

void GraphicsCanvas_OnSetFrameSize(GraphicsCanvas _this, XPoint value) {
  // A size is either positive both ways or 0 by 0: 10 by -1 becomes 0 by 0.
  if (!IsPositive(value)) value = XPoint{0, 0};
  // Comes before the attached test, so setting the present size again is allowed even on a lent
  // bitmap.
  if (value.X == _this->FrameSize.X && value.Y == _this->FrameSize.Y) return;
  if (_this->attached) Throw(GraphicsCanvasResizeAttached);
  _this->FrameSize = value;
  _this->Animated =
      IsPositive(value) && _this->FrameDelay > 0 && _this->NoOfFrames > 1;
  // Can only be an own bitmap here, as the throw above rules out a lent one. Its content is lost;
  // clearing the handle makes the next Update or drawing call create one of the new size.
  if (_this->bitmap) VqFreeBitmap(reinterpret_cast<XBitmap*>(_this->bitmap));
  _this->bitmap = 0;
}

// Works in two steps: create the bitmap if there is a size but no bitmap, then let OnDraw fill
// whatever is invalid.
void GraphicsCanvas_Update(GraphicsCanvas _this) {
  if (!_this->bitmap && IsPositive(_this->FrameSize)) {
    XBitmap* bitmap = VqCreateBitmap(VQ_PIXEL_FORMAT_NATIVE, _this->FrameSize,
                                     _this->FrameDelay, _this->NoOfFrames);
    _this->bitmap = reinterpret_cast<XHandle>(bitmap);
    // A failed creation leaves an empty canvas, so later drawing calls find no size and do not try
    // again until a new size is set.
    if (!bitmap) {
      _this->FrameSize = XPoint{0, 0};
      _this->FrameDelay = 0;
      _this->NoOfFrames = 1;
      _this->Animated = 0;
    }
    // A new bitmap has to be drawn in full. After a failure FrameSize is 0 by 0, so this area is
    // empty and no signal follows.
    _this->InvalidArea = XRect{{0, 0}, _this->FrameSize};
  }
  if (!IsEmpty(_this->InvalidArea) && IsPositive(_this->FrameSize))
    VqSignal(_this->OnDraw, _this);
  // Cleared after the signal, so that InvalidArea is still set while OnDraw runs.
  _this->InvalidArea = XRect{};
}

GraphicsCanvas GraphicsCanvas_AttachBitmap(GraphicsCanvas _this,
                                           XHandle aBitmap) {
  // Refuses any bitmap already held, own or lent, even if aBitmap is null. On an empty canvas a
  // null handle changes nothing.
  if (_this->bitmap) Throw(GraphicsCanvasAlreadyAttached);
  if (!aBitmap) return _this;
  const XBitmap* bitmap = reinterpret_cast<const XBitmap*>(aBitmap);
  _this->bitmap = aBitmap;
  _this->attached = 1;
  // The properties are copied from the lent bitmap so that frame checks and drawing work with its
  // real values. FrameSize is assigned directly because its setter throws while attached is set.
  _this->NoOfFrames = bitmap->NoOfVirtFrames;
  _this->FrameDelay = bitmap->FrameDelay;
  _this->FrameSize = bitmap->FrameSize;
  _this->Animated = _this->FrameDelay > 0 && _this->NoOfFrames > 1;
  return _this;
}

GraphicsCanvas GraphicsCanvas_DetachBitmap(GraphicsCanvas _this) {
  // An own bitmap cannot be detached and throws here. Afterwards the lender still has to dispose
  // of the bitmap.
  if (!_this->attached) Throw(GraphicsCanvasNoBitmap);
  Forget(_this);
  return _this;
}

void GraphicsCanvas_DrawText(GraphicsCanvas _this, XRect aClip,
                             ResourcesFont aFont, XString aString,
                             XInt32 aOffset, XInt32 aCount, XRect aDstRect,
                             XPoint aSrcPos, XInt32 aMinWidth,
                             ViewsOrientation aOrientation, XColor aColorTL,
                             XColor aColorTR, XColor aColorBR, XColor aColorBL,
                             XBool aBlend) {
  XBitmap* dst = Destination(_this);
  if (!dst || !aFont || !aFont->font) return;
  // A negative offset counts as 0. The length is looked up just for positive offsets: in a string
  // of 5 characters offsets 1 to 4 pass and 5 draws nothing, which keeps the pointer below within
  // the text.
  if (aOffset < 0) aOffset = 0;
  if (aOffset > 0 && aOffset >= VqGetStringLength(aString)) return;
  VqDrawText(dst, reinterpret_cast<XFont*>(aFont->font), aString + aOffset,
             aCount, _this->DstFrameNr, aClip, aDstRect, aSrcPos, aMinWidth,
             CodeOf(Degrees, aOrientation), aColorTL, aColorTR, aColorBR,
             aColorBL, aBlend);
}

void GraphicsCanvas_DrawBitmapFrame(GraphicsCanvas _this, XRect aClip,
                                    ResourcesBitmap aBitmap, XInt32 aFrameNr,
                                    XRect aDstRect, GraphicsEdges aEdges,
                                    XColor aColorTL, XColor aColorTR,
                                    XColor aColorBR, XColor aColorBL,
                                    XBool aBlend) {
  XBitmap* dst = Destination(_this);
  XBitmap* src = Source(aBitmap, aFrameNr);
  // Without any edge flag, not even the interior, there is nothing to draw.
  if (!dst || !src || !aEdges) return;
  // The source is the whole frame, and each edge bit becomes a separate 0 or 1 for the engine.
  VqDrawBitmapFrame(
      dst, src, _this->DstFrameNr, aFrameNr, aClip, aDstRect,
      XRect{{0, 0}, aBitmap->FrameSize}, (aEdges & GraphicsEdgesLeft) != 0,
      (aEdges & GraphicsEdgesTop) != 0, (aEdges & GraphicsEdgesRight) != 0,
      (aEdges & GraphicsEdgesBottom) != 0,
      (aEdges & GraphicsEdgesInterior) != 0, aColorTL, aColorTR, aColorBR,
      aColorBL, aBlend);
}

XInt32 GraphicsCanvas_strokeStyle(GraphicsPathCap aStartCap,
                                  GraphicsPathCap aEndCap,
                                  GraphicsPathJoin aJoin) {
  // The three codes are merged into one value, as the engine takes the whole stroke style in a
  // single argument.
  return CodeOf(StartCaps, aStartCap) | CodeOf(EndCaps, aEndCap) |
         CodeOf(Joins, aJoin);
}

void GraphicsCanvas_StrokePath(
    GraphicsCanvas _this, XRect aClip, GraphicsPath aPath, XRect aDstRect,
    XBool aFlipY, XPoint aOffset, XFloat aWidth, GraphicsPathCap aStartCapStyle,
    GraphicsPathCap aEndCapStyle, GraphicsPathJoin aJoinStyle,
    XFloat aMiterLimit, XColor aColorTL, XColor aColorTR, XColor aColorBR,
    XColor aColorBL, XBool aBlend, XBool aAntialiased) {
  XBitmap* dst = Destination(_this);
  XPath* path = EnginePath(aPath);
  if (!dst || !path) return;
  VqStrokePath(
      dst, path, _this->DstFrameNr, aClip, aDstRect, aFlipY, aOffset, aWidth,
      GraphicsCanvas_strokeStyle(aStartCapStyle, aEndCapStyle, aJoinStyle),
      aMiterLimit, aColorTL, aColorTR, aColorBR, aColorBL, aBlend,
      aAntialiased);
}

void GraphicsCanvas_FillPath(GraphicsCanvas _this, XRect aClip,
                             GraphicsPath aPath, XRect aDstRect, XBool aFlipY,
                             XPoint aOffset, XColor aColorTL, XColor aColorTR,
                             XColor aColorBR, XColor aColorBL, XBool aBlend,
                             XBool aAntialiased, GraphicsFillRule aFillRule) {
  XBitmap* dst = Destination(_this);
  XPath* path = EnginePath(aPath);
  if (!dst || !path) return;
  // The fill rule is passed as a flag: 1 for non-zero, 0 for any other value.
  VqFillPath(dst, path, _this->DstFrameNr, aClip, aDstRect, aFlipY, aOffset,
             aColorTL, aColorTR, aColorBR, aColorBL, aBlend, aAntialiased,
             aFillRule == GraphicsFillRuleNonZero);
}

// Distance between the smallest and largest of four values: 10, 90, 100 and 5 give 95.
static XFloat Spread(XFloat a1, XFloat a2, XFloat a3, XFloat a4) {
  const XFloat values[4] = {a1, a2, a3, a4};
  XFloat low = a1, high = a1;
  for (XFloat a : values) {
    low = a < low ? a : low;
    high = a > high ? a : high;
  }
  return high - low;
}

void GraphicsCanvas_WarpBitmap(GraphicsCanvas _this, XRect aClip,
                               ResourcesBitmap aBitmap, XInt32 aFrameNr,
                               XFloat aDstX1, XFloat aDstY1, XFloat aDstW1,
                               XFloat aDstX2, XFloat aDstY2, XFloat aDstW2,
                               XFloat aDstX3, XFloat aDstY3, XFloat aDstW3,
                               XFloat aDstX4, XFloat aDstY4, XFloat aDstW4,
                               XRect aSrcRect, XColor aColor1, XColor aColor2,
                               XColor aColor3, XColor aColor4, XBool aBlend,
                               XBool aFilter) {
  XBitmap* dst = Destination(_this);
  XBitmap* src = Source(aBitmap, aFrameNr);
  if (!dst || !src) return;
  // Measures the box around the four target corners, whatever the clip. Exactly 4096 still passes;
  // anything larger is reported by a trace and dropped without an exception.
  if (Spread(aDstX1, aDstX2, aDstX3, aDstX4) > MaxExtent ||
      Spread(aDstY1, aDstY2, aDstY3, aDstY4) > MaxExtent) {
    Trace(GraphicsCanvasWarpTooLarge);
    return;
  }
  VqWarpBitmap(dst, src, _this->DstFrameNr, aFrameNr, aDstX1, aDstY1, aDstW1,
               aDstX2, aDstY2, aDstW2, aDstX3, aDstY3, aDstW3, aDstX4, aDstY4,
               aDstW4, aClip, aSrcRect, aColor1, aColor2, aColor3, aColor4,
               aBlend, aFilter);
}

void GraphicsCanvas_ScaleBitmap(GraphicsCanvas _this, XRect aClip,
                                ResourcesBitmap aBitmap, XInt32 aFrameNr,
                                XRect aDstRect, XRect aSrcRect, XColor aColorTL,
                                XColor aColorTR, XColor aColorBR,
                                XColor aColorBL, XBool aBlend, XBool aFilter) {
  XBitmap* dst = Destination(_this);
  XBitmap* src = Source(aBitmap, aFrameNr);
  if (!dst || !src) return;
  // Width and height may be negative, which mirrors the image: X from 200 to 100 gives -100 and
  // puts the left source edge on the right. That is why the limit is tested in both directions.
  const XInt32 width = aDstRect.Point2.X - aDstRect.Point1.X;
  const XInt32 height = aDstRect.Point2.Y - aDstRect.Point1.Y;
  const XInt32 limit = (XInt32)MaxExtent;
  if (width > limit || height > limit || width < -limit || height < -limit) {
    Trace(GraphicsCanvasScaleTooLarge);
    return;
  }
  const XFloat left = (XFloat)aDstRect.Point1.X;
  const XFloat top = (XFloat)aDstRect.Point1.Y;
  const XFloat right = (XFloat)aDstRect.Point2.X;
  const XFloat bottom = (XFloat)aDstRect.Point2.Y;
  // Corners go clockwise from the top left, matching the colour order. The same W of 1 at each
  // corner means no perspective.
  VqWarpBitmap(dst, src, _this->DstFrameNr, aFrameNr, left, top, 1, right, top,
               1, right, bottom, 1, left, bottom, 1, aClip, aSrcRect, aColorTL,
               aColorTR, aColorBR, aColorBL, aBlend, aFilter);
}

void GraphicsCanvas_CopyBitmap(GraphicsCanvas _this, XRect aClip,
                               ResourcesBitmap aBitmap, XInt32 aFrameNr,
                               XRect aDstRect, XPoint aSrcPos, XColor aColorTL,
                               XColor aColorTR, XColor aColorBR,
                               XColor aColorBL, XBool aBlend) {
  XBitmap* dst = Destination(_this);
  XBitmap* src = Source(aBitmap, aFrameNr);
  if (!dst || !src) return;
  // Takes a source position instead of a source rectangle, so nothing is scaled, and MaxExtent is
  // not tested.
  VqCopyBitmap(dst, src, _this->DstFrameNr, aFrameNr, aClip, aDstRect, aSrcPos,
               aColorTL, aColorTR, aColorBR, aColorBL, aBlend);
}

void GraphicsCanvas_FillRectangle(GraphicsCanvas _this, XRect aClip,
                                  XRect aDstRect, XColor aColorTL,
                                  XColor aColorTR, XColor aColorBR,
                                  XColor aColorBL, XBool aBlend) {
  XBitmap* dst = Destination(_this);
  if (!dst) return;
  VqFillRectangle(dst, _this->DstFrameNr, aClip, aDstRect, aColorTL, aColorTR,
                  aColorBR, aColorBL, aBlend);
}

// A quad around the line, its ends as wide as the widths, warped from the
// solid inner part of the stripe bitmap.
void GraphicsCanvas_DrawThickLine(GraphicsCanvas _this, XRect aClip,
                                  XPoint aDstPos1, XPoint aDstPos2,
                                  XInt32 aWidth1, XInt32 aWidth2,
                                  XColor aColor1, XColor aColor2,
                                  XBool aBlend) {
  XBitmap* dst = Destination(_this);
  // Equal end points give no direction, and the division by length below would be by zero.
  if (!dst || (aDstPos1.X == aDstPos2.X && aDstPos1.Y == aDstPos2.Y)) return;
  const XFloat x1 = (XFloat)aDstPos1.X, y1 = (XFloat)aDstPos1.Y;
  const XFloat x2 = (XFloat)aDstPos2.X, y2 = (XFloat)aDstPos2.Y;
  const XFloat dx = x2 - x1, dy = y2 - y1;
  const XFloat length = VqMathSqrt(dx * dx + dy * dy);
  if ((XFloat)aWidth1 > MaxExtent || (XFloat)aWidth2 > MaxExtent ||
      length > MaxExtent) {
    Trace(GraphicsCanvasThickLineTooLarge);
    return;
  }
  ResourcesBitmap stripe =
      VqLoadResourceOf(&ResourcesWhiteBitmapStripe, ResourcesBitmap);
  XBitmap* src = Source(stripe, 0);
  if (!src) return;
  // Half widths, with 1 as the smallest width, so a width of 0 or less still gives a line one unit
  // wide.
  const XFloat e = (XFloat)(aWidth1 < 1 ? 1 : aWidth1) * 0.5f;
  const XFloat f = (XFloat)(aWidth2 < 1 ? 1 : aWidth2) * 0.5f;
  const XFloat ux = dx / length, uy = dy / length;
  // For a frame of 16 by 16 this is 1 to 14, clear of the border pixels.
  const XRect inner = {{1, 1},
                       {stripe->FrameSize.X - 2, stripe->FrameSize.Y - 2}};
  // The offset (uy, -ux) is at right angles to the line. From (0, 0) to (10, 0) with both widths
  // 4, the corners are (0, -2), (10, -2), (10, 2) and (0, 2). The first and last belong to the
  // start, hence the colour order 1, 2, 2, 1.
  VqWarpBitmap(dst, src, _this->DstFrameNr, 0, x1 + e * uy, y1 - e * ux, 1,
               x2 + f * uy, y2 - f * ux, 1, x2 - f * uy, y2 + f * ux, 1,
               x1 - e * uy, y1 + e * ux, 1, aClip, inner, aColor1, aColor2,
               aColor2, aColor1, aBlend, 0);
}

// Leaves the line to the engine, without a width and without the tests for length or equal end
// points made for thick lines.
void GraphicsCanvas_DrawLine(GraphicsCanvas _this, XRect aClip, XPoint aDstPos1,
                             XPoint aDstPos2, XColor aColor1, XColor aColor2,
                             XBool aBlend) {
  XBitmap* dst = Destination(_this);
  if (!dst) return;
  VqDrawLine(dst, _this->DstFrameNr, aClip, aDstPos1, aDstPos2, aColor1,
             aColor2, aBlend);
}

// OnSetFrameSize and Update take the slots of ResourcesBitmap here, which is how calls made on the
// base type, such as the one in Destination, arrive at the canvas versions.
const XDescriptor<_vmt_GraphicsCanvas> __vmt_GraphicsCanvas = {
    VqClassHead<_obj_GraphicsCanvas, _obj_ResourcesBitmap>(
        "Graphics::Canvas", &__vmt_ResourcesBitmap),
    VqProc<GraphicsCanvas__Init>,
    VqProc<GraphicsCanvas__ReInit>,
    VqProc<GraphicsCanvas__Done>,
    VqProc<GraphicsCanvas_OnSetFrameSize>,
    VqProc<GraphicsCanvas_Update>,
    0};
