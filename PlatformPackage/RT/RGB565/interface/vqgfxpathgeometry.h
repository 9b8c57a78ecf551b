// Geometry shared by the path fill and stroke operations: bounds, polygon
// lists and stroke outlines. Private to the engine.
#pragma once

#include "vqgfxpath.h"

// Polygon lists are what the polygon rasteriser reads: per polygon its edge
// count E, then E + 1 points (x, y) in 1/16 pixel, the last equal to the
// first; a 0 ends the list. Placement: a node (x, y) lands at
// (aX0 + trunc(16 x), aY0 + aYSign * trunc(16 y)), aYSign being +1, or -1 to
// flip y.

// Refreshes the counts and bounds of the path and its sub-paths.
void UpdatePathBounds(XPath* aPath);

// Float to integer, truncating towards zero; saturates instead of
// overflowing, and takes not-a-number as 0.
XInt32 PathFloatToInt(XFloat aValue);

// The polygon of one sub-path (open ones closed implicitly); writes at most
// PathPolygonWords(edges) words. Returns the words written, 0 when dropped.
inline XInt32 PathPolygonWords(XInt32 aNoOfEdges) {
  return 2 * (aNoOfEdges + 3);
}
XInt32 BuildPathPolygon(const XSubPath* aSubPath, XInt32 aX0, XInt32 aY0,
                        XInt32 aYSign, XInt32* aDst);

// Room for the polygon list of the whole path (terminator included), in
// 32-bit words; UpdatePathBounds first.
XInt32 GetPathPolygonsWords(const XPath* aPath);
// The whole fill list, terminated. Returns the words written including the
// terminator, or 0 (nothing written) when aCapacity words are too few.
XInt32 VqGetPathPolygons(XPath* aPath, XInt32 aX0, XInt32 aY0, XInt32 aYSign,
                         XInt32* aDst, XInt32 aCapacity);

// Stroke parameters after the style rules: narrow strokes give up round
// parts, round parts get W segments per half turn.
struct XStrokeStyle {
  XInt32 StartCap; // 0 flat, 1 square, 2 triangle, 3 round
  XInt32 EndCap;
  XInt32 Join;       // 0 bevel, 1 miter, 2 round
  XFloat HalfWidth;  // L
  XFloat MiterLimit;
  XInt32 Segments;   // W
  XFloat StepCos;    // of 180 / W degrees
  XFloat StepSin;
};

void InitStrokeStyle(XFloat aWidth, XInt32 aStyle, XFloat aMiterLimit,
                     XStrokeStyle* aStroke);
// Pixels the outline may reach beyond the nodes.
XInt32 GetStrokeMargin(const XStrokeStyle* aStroke);
// Room for the outline polygons of one sub-path, in 32-bit words.
XInt32 StrokeOutlineWords(const XSubPath* aSubPath, const XStrokeStyle* aStroke);
// The outline polygons of one sub-path. Returns the words written (never
// more than StrokeOutlineWords), 0 when nothing remains.
XInt32 BuildStrokeOutline(const XSubPath* aSubPath, const XStrokeStyle* aStroke,
                          XInt32 aX0, XInt32 aY0, XInt32 aYSign, XInt32* aDst);
// Room for the outline list of the whole path, terminator included;
// UpdatePathBounds first.
XInt32 GetStrokeOutlineWords(const XPath* aPath, const XStrokeStyle* aStroke);
// The whole outline list, terminated, to be filled with the non-zero rule.
// Returns the words written including the terminator, or 0 (nothing
// written) for a width of 0 or less or when aCapacity words are too few.
XInt32 VqGetStrokeOutline(XPath* aPath, XFloat aWidth, XInt32 aStyle,
                          XFloat aMiterLimit, XInt32 aX0, XInt32 aY0,
                          XInt32 aYSign, XInt32* aDst, XInt32 aCapacity);
