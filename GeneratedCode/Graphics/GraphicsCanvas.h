// A bitmap that can be drawn into. Every view draws through one: each
// drawing method checks its arguments and forwards to one engine operation.
// A canvas either owns a bitmap it creates at its frame size, or is lent
// one (the screen's back buffer) with AttachBitmap for the length of an
// update.
#pragma once

#include "ResourcesBitmap.h"

struct _obj_GraphicsCanvas;
typedef _obj_GraphicsCanvas* GraphicsCanvas;
// Paths and fonts appear in this header only as pointers, so forward declarations are enough and
// users of a canvas don't pull in those headers. GraphicsPath.h repeats the same typedef, which
// C++ accepts as long as both name the same type.
struct _obj_GraphicsPath;
typedef _obj_GraphicsPath* GraphicsPath;
struct _obj_ResourcesFont;
typedef _obj_ResourcesFont* ResourcesFont;

// Which parts of a bitmap frame DrawBitmapFrame draws.
typedef XSet GraphicsEdges;
// One bit per part, so parts combine with |: left, right and interior give 1 | 4 | 16 = 21, the
// four edges without the interior 15. A further part would need the next free bit, 32.
constexpr GraphicsEdges GraphicsEdgesLeft = 1;
constexpr GraphicsEdges GraphicsEdgesTop = 2;
constexpr GraphicsEdges GraphicsEdgesRight = 4;
constexpr GraphicsEdges GraphicsEdgesBottom = 8;
constexpr GraphicsEdges GraphicsEdgesInterior = 16;

typedef XEnum GraphicsFillRule;
// The rules differ where contours overlap. For a small loop inside a larger one running the same
// way, a point in the middle is enclosed twice: two is even, so this rule leaves a hole there.
constexpr GraphicsFillRule GraphicsFillRuleEvenOdd = 0;
// Direction counts here: the same point has winding 1 + 1 = 2 and is filled. Run the inner loop
// the other way and 1 - 1 = 0 leaves the hole.
constexpr GraphicsFillRule GraphicsFillRuleNonZero = 1;

typedef XEnum GraphicsPathCap;
constexpr GraphicsPathCap GraphicsPathCapFlat = 0;
constexpr GraphicsPathCap GraphicsPathCapSquare = 1;
constexpr GraphicsPathCap GraphicsPathCapRound = 2;
constexpr GraphicsPathCap GraphicsPathCapTriangle = 3;

typedef XEnum GraphicsPathJoin;
constexpr GraphicsPathJoin GraphicsPathJoinBevel = 0;
constexpr GraphicsPathJoin GraphicsPathJoinMiter = 1;
constexpr GraphicsPathJoin GraphicsPathJoinRound = 2;

// The views' text orientation; the canvas is the first to need it.
typedef XEnum ViewsOrientation;
// The value counts quarter turns, so value * 90 is the angle in degrees: 3 * 90 = 270.
constexpr ViewsOrientation ViewsOrientationNormal = 0;
constexpr ViewsOrientation ViewsOrientationRotated_90 = 1;
constexpr ViewsOrientation ViewsOrientationRotated_180 = 2;
constexpr ViewsOrientation ViewsOrientationRotated_270 = 3;

// A canvas is a bitmap by inheritance, so it can be passed as the aBitmap of another canvas's
// drawing call, and code that takes a ResourcesBitmap finds its bitmap handle and FrameSize in the
// same fields as those of a loaded resource.
struct _obj_GraphicsCanvas : _obj_ResourcesBitmap {
  XSection _Objects;
  XSection _Slots;
  XSlot OnDraw; // signalled by Update when the owner is to draw
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XRect InvalidArea;
  XInt32 DstFrameNr;
  // Matters for teardown: ResourcesBitmap__Done frees whatever the inherited bitmap field holds,
  // so a lent handle must be out of that field before that runs.
  XBool attached; // the bitmap is lent, not owned
};

// No slots are added, so the bitmap's table type serves as it is, and
// ResourcesBitmap__OnSetFrameSize and ResourcesBitmap__Update look up the same two slots for a
// canvas. A new overridable canvas method would need a table struct of its own, extending this
// one.
typedef _vmt_ResourcesBitmap _vmt_GraphicsCanvas;

extern const XDescriptor<_vmt_GraphicsCanvas> __vmt_GraphicsCanvas;

void GraphicsCanvas__Init(GraphicsCanvas _this, XObject aLink, XHandle aArg);
void GraphicsCanvas__ReInit(GraphicsCanvas _this);
void GraphicsCanvas__Done(GraphicsCanvas _this);

// Counterpart of ResourcesBitmap_OnSetFrameSize, which stops the system because a resource's size
// is fixed; a canvas creates its own bitmap and so needs a different body.
void GraphicsCanvas_OnSetFrameSize(GraphicsCanvas _this, XPoint value);
// Same signature as the table's Update slot. The plain bitmap's version is empty, so a caller of
// ResourcesBitmap__Update needn't ask which kind it holds.
void GraphicsCanvas_Update(GraphicsCanvas _this);

// aBitmap is an engine XBitmap; both return the canvas.
GraphicsCanvas GraphicsCanvas_AttachBitmap(GraphicsCanvas _this,
                                           XHandle aBitmap);
// Ends the loan begun by AttachBitmap. Pair the two around the drawing: the bitmap still belongs
// to the lender.
GraphicsCanvas GraphicsCanvas_DetachBitmap(GraphicsCanvas _this);

// aOffset and aCount select the characters out of aString. The four colours go clockwise from the
// top left corner, TL, TR, BR, BL, an order shared by the rectangle-based calls below; pass one
// colour four times for a uniform result.
void GraphicsCanvas_DrawText(GraphicsCanvas _this, XRect aClip,
                             ResourcesFont aFont, XString aString,
                             XInt32 aOffset, XInt32 aCount, XRect aDstRect,
                             XPoint aSrcPos, XInt32 aMinWidth,
                             ViewsOrientation aOrientation, XColor aColorTL,
                             XColor aColorTR, XColor aColorBR, XColor aColorBL,
                             XBool aBlend);
// aFrameNr picks the frame of the source bitmap, not of the canvas. aEdges is a set of
// GraphicsEdges bits, so 0 names no part at all.
void GraphicsCanvas_DrawBitmapFrame(GraphicsCanvas _this, XRect aClip,
                                    ResourcesBitmap aBitmap, XInt32 aFrameNr,
                                    XRect aDstRect, GraphicsEdges aEdges,
                                    XColor aColorTL, XColor aColorTR,
                                    XColor aColorBR, XColor aColorBL,
                                    XBool aBlend);
// The engine's stroke style code of the caps and the join, for views that
// stroke paths into masks themselves.
XInt32 GraphicsCanvas_strokeStyle(GraphicsPathCap aStartCap,
                                  GraphicsPathCap aEndCap,
                                  GraphicsPathJoin aJoin);
// aBlend and aAntialiased are neighbours of the same type, here and in FillPath, so the compiler
// won't notice a swap; nor will it for the two caps, which differ only in the end of the line they
// style.
void GraphicsCanvas_StrokePath(
    GraphicsCanvas _this, XRect aClip, GraphicsPath aPath, XRect aDstRect,
    XBool aFlipY, XPoint aOffset, XFloat aWidth, GraphicsPathCap aStartCapStyle,
    GraphicsPathCap aEndCapStyle, GraphicsPathJoin aJoinStyle,
    XFloat aMiterLimit, XColor aColorTL, XColor aColorTR, XColor aColorBR,
    XColor aColorBL, XBool aBlend, XBool aAntialiased);
void GraphicsCanvas_FillPath(GraphicsCanvas _this, XRect aClip,
                             GraphicsPath aPath, XRect aDstRect, XBool aFlipY,
                             XPoint aOffset, XColor aColorTL, XColor aColorTR,
                             XColor aColorBR, XColor aColorBL, XBool aBlend,
                             XBool aAntialiased, GraphicsFillRule aFillRule);
// Each of the four destination points is an X, Y, W triple, twelve floats in all, and aColor1 to
// aColor4 go with points 1 to 4. Reorder points and colours together.
void GraphicsCanvas_WarpBitmap(GraphicsCanvas _this, XRect aClip,
                               ResourcesBitmap aBitmap, XInt32 aFrameNr,
                               XFloat aDstX1, XFloat aDstY1, XFloat aDstW1,
                               XFloat aDstX2, XFloat aDstY2, XFloat aDstW2,
                               XFloat aDstX3, XFloat aDstY3, XFloat aDstW3,
                               XFloat aDstX4, XFloat aDstY4, XFloat aDstW4,
                               XRect aSrcRect, XColor aColor1, XColor aColor2,
                               XColor aColor3, XColor aColor4, XBool aBlend,
                               XBool aFilter);
// Source and destination are both full rectangles, so their sizes may differ: a 20 x 10 aSrcRect
// into a 40 x 20 aDstRect doubles the picture. aFilter exists here and in WarpBitmap, where pixels
// need not map one to one.
void GraphicsCanvas_ScaleBitmap(GraphicsCanvas _this, XRect aClip,
                                ResourcesBitmap aBitmap, XInt32 aFrameNr,
                                XRect aDstRect, XRect aSrcRect, XColor aColorTL,
                                XColor aColorTR, XColor aColorBR,
                                XColor aColorBL, XBool aBlend, XBool aFilter);
// Only a source position is given, so the size comes from aDstRect: with aSrcPos (8, 0) and a 40 x
// 20 aDstRect, source columns 8 to 47 and rows 0 to 19 are used. For another size use ScaleBitmap.
void GraphicsCanvas_CopyBitmap(GraphicsCanvas _this, XRect aClip,
                               ResourcesBitmap aBitmap, XInt32 aFrameNr,
                               XRect aDstRect, XPoint aSrcPos, XColor aColorTL,
                               XColor aColorTR, XColor aColorBR,
                               XColor aColorBL, XBool aBlend);
// aClip and aDstRect share a type but not a job: aDstRect places the shape and its corner colours,
// aClip only limits which pixels may change. Narrowing aClip for a partial redraw leaves the
// colours in place; narrowing aDstRect would shift them.
void GraphicsCanvas_FillRectangle(GraphicsCanvas _this, XRect aClip,
                                  XRect aDstRect, XColor aColorTL,
                                  XColor aColorTR, XColor aColorBR,
                                  XColor aColorBL, XBool aBlend);
void GraphicsCanvas_DrawThickLine(GraphicsCanvas _this, XRect aClip,
                                  XPoint aDstPos1, XPoint aDstPos2,
                                  XInt32 aWidth1, XInt32 aWidth2,
                                  XColor aColor1, XColor aColor2, XBool aBlend);
void GraphicsCanvas_DrawLine(GraphicsCanvas _this, XRect aClip, XPoint aDstPos1,
                             XPoint aDstPos2, XColor aColor1, XColor aColor2,
                             XBool aBlend);

// Entries. None of these is overridden, so they call the bodies directly.
inline GraphicsCanvas GraphicsCanvas__AttachBitmap(GraphicsCanvas _this,
                                                   XHandle aBitmap) {
  return GraphicsCanvas_AttachBitmap(_this, aBitmap);
}

inline GraphicsCanvas GraphicsCanvas__DetachBitmap(GraphicsCanvas _this) {
  return GraphicsCanvas_DetachBitmap(_this);
}

inline void GraphicsCanvas__DrawText(
    GraphicsCanvas _this, XRect aClip, ResourcesFont aFont, XString aString,
    XInt32 aOffset, XInt32 aCount, XRect aDstRect, XPoint aSrcPos,
    XInt32 aMinWidth, ViewsOrientation aOrientation, XColor aColorTL,
    XColor aColorTR, XColor aColorBR, XColor aColorBL, XBool aBlend) {
  GraphicsCanvas_DrawText(_this, aClip, aFont, aString, aOffset, aCount,
                          aDstRect, aSrcPos, aMinWidth, aOrientation, aColorTL,
                          aColorTR, aColorBR, aColorBL, aBlend);
}

inline void GraphicsCanvas__DrawBitmapFrame(
    GraphicsCanvas _this, XRect aClip, ResourcesBitmap aBitmap, XInt32 aFrameNr,
    XRect aDstRect, GraphicsEdges aEdges, XColor aColorTL, XColor aColorTR,
    XColor aColorBR, XColor aColorBL, XBool aBlend) {
  GraphicsCanvas_DrawBitmapFrame(_this, aClip, aBitmap, aFrameNr, aDstRect,
                                 aEdges, aColorTL, aColorTR, aColorBR, aColorBL,
                                 aBlend);
}

inline void GraphicsCanvas__StrokePath(
    GraphicsCanvas _this, XRect aClip, GraphicsPath aPath, XRect aDstRect,
    XBool aFlipY, XPoint aOffset, XFloat aWidth, GraphicsPathCap aStartCapStyle,
    GraphicsPathCap aEndCapStyle, GraphicsPathJoin aJoinStyle,
    XFloat aMiterLimit, XColor aColorTL, XColor aColorTR, XColor aColorBR,
    XColor aColorBL, XBool aBlend, XBool aAntialiased) {
  GraphicsCanvas_StrokePath(_this, aClip, aPath, aDstRect, aFlipY, aOffset,
                            aWidth, aStartCapStyle, aEndCapStyle, aJoinStyle,
                            aMiterLimit, aColorTL, aColorTR, aColorBR, aColorBL,
                            aBlend, aAntialiased);
}

inline void GraphicsCanvas__FillPath(GraphicsCanvas _this, XRect aClip,
                                     GraphicsPath aPath, XRect aDstRect,
                                     XBool aFlipY, XPoint aOffset,
                                     XColor aColorTL, XColor aColorTR,
                                     XColor aColorBR, XColor aColorBL,
                                     XBool aBlend, XBool aAntialiased,
                                     GraphicsFillRule aFillRule) {
  GraphicsCanvas_FillPath(_this, aClip, aPath, aDstRect, aFlipY, aOffset,
                          aColorTL, aColorTR, aColorBR, aColorBL, aBlend,
                          aAntialiased, aFillRule);
}

inline void GraphicsCanvas__WarpBitmap(
    GraphicsCanvas _this, XRect aClip, ResourcesBitmap aBitmap, XInt32 aFrameNr,
    XFloat aDstX1, XFloat aDstY1, XFloat aDstW1, XFloat aDstX2, XFloat aDstY2,
    XFloat aDstW2, XFloat aDstX3, XFloat aDstY3, XFloat aDstW3, XFloat aDstX4,
    XFloat aDstY4, XFloat aDstW4, XRect aSrcRect, XColor aColor1,
    XColor aColor2, XColor aColor3, XColor aColor4, XBool aBlend,
    XBool aFilter) {
  GraphicsCanvas_WarpBitmap(_this, aClip, aBitmap, aFrameNr, aDstX1, aDstY1,
                            aDstW1, aDstX2, aDstY2, aDstW2, aDstX3, aDstY3,
                            aDstW3, aDstX4, aDstY4, aDstW4, aSrcRect, aColor1,
                            aColor2, aColor3, aColor4, aBlend, aFilter);
}

inline void GraphicsCanvas__ScaleBitmap(
    GraphicsCanvas _this, XRect aClip, ResourcesBitmap aBitmap, XInt32 aFrameNr,
    XRect aDstRect, XRect aSrcRect, XColor aColorTL, XColor aColorTR,
    XColor aColorBR, XColor aColorBL, XBool aBlend, XBool aFilter) {
  GraphicsCanvas_ScaleBitmap(_this, aClip, aBitmap, aFrameNr, aDstRect,
                             aSrcRect, aColorTL, aColorTR, aColorBR, aColorBL,
                             aBlend, aFilter);
}

inline void GraphicsCanvas__CopyBitmap(GraphicsCanvas _this, XRect aClip,
                                       ResourcesBitmap aBitmap, XInt32 aFrameNr,
                                       XRect aDstRect, XPoint aSrcPos,
                                       XColor aColorTL, XColor aColorTR,
                                       XColor aColorBR, XColor aColorBL,
                                       XBool aBlend) {
  GraphicsCanvas_CopyBitmap(_this, aClip, aBitmap, aFrameNr, aDstRect, aSrcPos,
                            aColorTL, aColorTR, aColorBR, aColorBL, aBlend);
}

inline void GraphicsCanvas__FillRectangle(GraphicsCanvas _this, XRect aClip,
                                          XRect aDstRect, XColor aColorTL,
                                          XColor aColorTR, XColor aColorBR,
                                          XColor aColorBL, XBool aBlend) {
  GraphicsCanvas_FillRectangle(_this, aClip, aDstRect, aColorTL, aColorTR,
                               aColorBR, aColorBL, aBlend);
}

// Width and colour come in pairs, one for each end, so aWidth1 = 2 with aWidth2 = 6 describes a
// line that widens on its way from aDstPos1 to aDstPos2.
inline void GraphicsCanvas__DrawThickLine(GraphicsCanvas _this, XRect aClip,
                                          XPoint aDstPos1, XPoint aDstPos2,
                                          XInt32 aWidth1, XInt32 aWidth2,
                                          XColor aColor1, XColor aColor2,
                                          XBool aBlend) {
  GraphicsCanvas_DrawThickLine(_this, aClip, aDstPos1, aDstPos2, aWidth1,
                               aWidth2, aColor1, aColor2, aBlend);
}

inline void GraphicsCanvas__DrawLine(GraphicsCanvas _this, XRect aClip,
                                     XPoint aDstPos1, XPoint aDstPos2,
                                     XColor aColor1, XColor aColor2,
                                     XBool aBlend) {
  GraphicsCanvas_DrawLine(_this, aClip, aDstPos1, aDstPos2, aColor1, aColor2,
                          aBlend);
}
