// Nine-part frames: corners copied, edges and interior tiled, so that a small
// source stretches to any size without scaling its pixels.
#include "vqgfx.h"

namespace {

// The four colours of the whole destination rectangle, to be evaluated at
// the corners of each piece.
struct XFrameGradient {
  XColor TL, TR, BR, BL;
  XRect Rect;
  bool Solid;
};

struct XPieceColors {
  XColor TL, TR, BR, BL;
};

} // namespace

static int Lerp(int aFrom, int aTo, int aDistance, int aLength) {
  return aFrom + (aTo - aFrom) * aDistance / aLength;
}

static XColor LerpColor(XColor aFrom, XColor aTo, int aDistance,
                        int aLength) {
  return XColor{static_cast<XUInt8>(Lerp(aFrom.Red, aTo.Red, aDistance, aLength)),
                static_cast<XUInt8>(
                    Lerp(aFrom.Green, aTo.Green, aDistance, aLength)),
                static_cast<XUInt8>(Lerp(aFrom.Blue, aTo.Blue, aDistance, aLength)),
                static_cast<XUInt8>(
                    Lerp(aFrom.Alpha, aTo.Alpha, aDistance, aLength))};
}

// The gradient's value at a point of the destination rectangle: first along
// the top and bottom edges, then vertically between the two.
static XColor ColorAt(const XFrameGradient& aGradient, int aX, int aY) {
  const XRect& r = aGradient.Rect;
  const int width = r.Point2.X - r.Point1.X;
  const int height = r.Point2.Y - r.Point1.Y;
  const int dx = aX - r.Point1.X, dy = aY - r.Point1.Y;
  const XColor top = LerpColor(aGradient.TL, aGradient.TR, dx, width);
  const XColor bottom = LerpColor(aGradient.BL, aGradient.BR, dx, width);
  return LerpColor(top, bottom, dy, height);
}

static XPieceColors PieceColors(const XFrameGradient& aGradient,
                                const XRect& aPiece) {
  if (aGradient.Solid)
    return {aGradient.TL, aGradient.TR, aGradient.BR, aGradient.BL};
  return {ColorAt(aGradient, aPiece.Point1.X, aPiece.Point1.Y),
          ColorAt(aGradient, aPiece.Point2.X, aPiece.Point1.Y),
          ColorAt(aGradient, aPiece.Point2.X, aPiece.Point2.Y),
          ColorAt(aGradient, aPiece.Point1.X, aPiece.Point2.Y)};
}

static bool SameColor(XColor aA, XColor aB) {
  return aA.Red == aB.Red && aA.Green == aB.Green && aA.Blue == aB.Blue &&
         aA.Alpha == aB.Alpha;
}

static XRect Rect(int aX1, int aY1, int aX2, int aY2) {
  return XRect{{aX1, aY1}, {aX2, aY2}};
}

void VqDrawBitmapFrame(XBitmap* aDst, XBitmap* aSrc, XInt32 aDstFrameNo,
                       XInt32 aSrcFrameNo, XRect aClipRect, XRect aDstRect,
                       XRect aSrcRect, XBool aDrawLeftEdge,
                       XBool aDrawTopEdge, XBool aDrawRightEdge,
                       XBool aDrawBottomEdge, XBool aDrawInterior,
                       XColor aColorTL, XColor aColorTR, XColor aColorBR,
                       XColor aColorBL, XBool aBlend) {
  const int dw = aDstRect.Point2.X - aDstRect.Point1.X;
  const int dh = aDstRect.Point2.Y - aDstRect.Point1.Y;
  if (dw <= 0 || dh <= 0)
    return;
  const int sw = aSrcRect.Point2.X - aSrcRect.Point1.X;
  const int sh = aSrcRect.Point2.Y - aSrcRect.Point1.Y;
  const int ew = sw / 3, eh = sh / 3;
  const int mw = sw - 2 * ew, mh = sh - 2 * eh;
  if (mw < 1 || mh < 1)
    return;

  if (aDrawLeftEdge && aDrawTopEdge && aDrawRightEdge && aDrawBottomEdge &&
      aDrawInterior && dw == sw && dh == sh) {
    VqCopyBitmap(aDst, aSrc, aDstFrameNo, aSrcFrameNo, aClipRect, aDstRect,
                 aSrcRect.Point1, aColorTL, aColorTR, aColorBR, aColorBL,
                 aBlend);
    return;
  }

  const XFrameGradient gradient = {
      aColorTL, aColorTR, aColorBR, aColorBL, aDstRect,
      SameColor(aColorTL, aColorTR) && SameColor(aColorTR, aColorBR) &&
          SameColor(aColorBR, aColorBL)};

  // Source columns x0..x3 and rows y0..y3: edge, middle, edge.
  const int sx0 = aSrcRect.Point1.X, sx1 = sx0 + ew, sx2 = sx1 + mw,
            sx3 = aSrcRect.Point2.X;
  const int sy0 = aSrcRect.Point1.Y, sy1 = sy0 + eh, sy2 = sy1 + mh,
            sy3 = aSrcRect.Point2.Y;
  // Destination: an edge not drawn gives its room to the middle.
  const int dx0 = aDstRect.Point1.X, dx3 = aDstRect.Point2.X;
  const int dy0 = aDstRect.Point1.Y, dy3 = aDstRect.Point2.Y;
  const int dx1 = dx0 + (aDrawLeftEdge ? ew : 0);
  const int dx2 = dx3 - (aDrawRightEdge ? ew : 0);
  const int dy1 = dy0 + (aDrawTopEdge ? eh : 0);
  const int dy2 = dy3 - (aDrawBottomEdge ? eh : 0);

  const auto copy = [&](const XRect& aPiece, XPoint aSrcPos) {
    const XPieceColors c = PieceColors(gradient, aPiece);
    VqCopyBitmap(aDst, aSrc, aDstFrameNo, aSrcFrameNo, aClipRect, aPiece,
                 aSrcPos, c.TL, c.TR, c.BR, c.BL, aBlend);
  };
  if (aDrawLeftEdge && aDrawTopEdge)
    copy(Rect(dx0, dy0, dx1, dy1), {sx0, sy0});
  if (aDrawRightEdge && aDrawTopEdge)
    copy(Rect(dx2, dy0, dx3, dy1), {sx2, sy0});
  if (aDrawRightEdge && aDrawBottomEdge)
    copy(Rect(dx2, dy2, dx3, dy3), {sx2, sy2});
  if (aDrawLeftEdge && aDrawBottomEdge)
    copy(Rect(dx0, dy2, dx1, dy3), {sx0, sy2});

  // Tiles start at the piece's top-left, unless only the opposite edge is
  // drawn: then the middle ends flush against that edge. The offset is
  // taken modulo the tiled source piece, so a whole number of middles ends
  // exactly at the piece's far side.
  const bool alignBottom = !aDrawTopEdge && aDrawBottomEdge;
  const bool alignRight = !aDrawLeftEdge && aDrawRightEdge;
  const int ofsX = alignRight ? mw - (dx2 - dx1) : 0;
  const int ofsY = alignBottom ? mh - (dy2 - dy1) : 0;
  const auto tile = [&](const XRect& aPiece, const XRect& aSrcPiece,
                        XPoint aOffset) {
    const XPieceColors c = PieceColors(gradient, aPiece);
    VqTileBitmap(aDst, aSrc, aDstFrameNo, aSrcFrameNo, aClipRect, aPiece,
                 aSrcPiece, aOffset, c.TL, c.TR, c.BR, c.BL, aBlend);
  };
  if (aDrawLeftEdge)
    tile(Rect(dx0, dy1, dx1, dy2), Rect(sx0, sy1, sx1, sy2), {0, ofsY});
  if (aDrawRightEdge)
    tile(Rect(dx2, dy1, dx3, dy2), Rect(sx2, sy1, sx3, sy2), {0, ofsY});
  if (aDrawTopEdge)
    tile(Rect(dx1, dy0, dx2, dy1), Rect(sx1, sy0, sx2, sy1), {ofsX, 0});
  if (aDrawBottomEdge)
    tile(Rect(dx1, dy2, dx2, dy3), Rect(sx1, sy2, sx2, sy3), {ofsX, 0});
  if (aDrawInterior)
    tile(Rect(dx1, dy1, dx2, dy2), Rect(sx1, sy1, sx2, sy2), {ofsX, ofsY});
}
