// Vector paths: sub-paths of floating-point nodes into which lines, Bezier
// curves, arcs and copies are flattened as they are added, a current
// transformation matrix with a stack, paths from SVG path data, and the
// polygon lists that filling and stroking hand to the polygon rasteriser.
#pragma once

#include <stddef.h>

#include "vqtypes.h"

// One saved matrix; the top of the stack is the newest.
struct XPathMatrix {
  XPathMatrix* Next;
  XFloat Matrix[6];
};
static_assert(sizeof(XPathMatrix) == 28);

// One block: the header, then the nodes. Node i is (Data[2i], Data[2i+1]);
// there is room for Capacity + 2 nodes (node 0, one per edge, and the spare
// node of the closing edge).
struct XSubPath {
  XInt32 Capacity;
  XInt32 NoOfEdges;
  XBool HasData;
  XBool IsOpened;
  XBool IsClosed;
  XBool IsValid;
  XRect Bounds;
  XFloat Data[];
};
static_assert(sizeof(XSubPath) == 28);
static_assert(offsetof(XSubPath, HasData) == 8 && offsetof(XSubPath, Bounds) == 12);
static_assert(offsetof(XSubPath, Data) == 28);

// One block: the header, then the sub-path table. The counts and Bounds are
// a cache, valid while IsValid is set. Matrix maps (x, y) to
// (m0 x + m1 y + m2, m3 x + m4 y + m5).
struct XPath {
  XInt32 MaxNoOfSubPaths;
  XInt32 NoOfOpenedPaths;
  XInt32 NoOfClosedPaths;
  XInt32 NoOfEdges;
  XBool IsValid;
  XRect Bounds;
  XFloat Matrix[6];
  XPathMatrix* MatrixStack;
  XSubPath* SubPaths[];
};
static_assert(sizeof(XPath) == 64);
static_assert(offsetof(XPath, IsValid) == 16 && offsetof(XPath, Bounds) == 20);
static_assert(offsetof(XPath, Matrix) == 36 && offsetof(XPath, MatrixStack) == 60);
static_assert(offsetof(XPath, SubPaths) == 64);

// Error codes.
constexpr int VQ_ERROR_NO_PATH_MEMORY = 27;
constexpr int VQ_ERROR_NO_SUBPATH_MEMORY = 28;
constexpr int VQ_ERROR_NO_PATH_MATRIX_MEMORY = 29;

// Stroke style: start cap in bits 0-7, end cap in bits 8-15, join in bits
// 16-23.
constexpr int VQ_PATH_CAP_START_FLAT = 0;
constexpr int VQ_PATH_CAP_START_SQUARE = 1;
constexpr int VQ_PATH_CAP_START_TRIANGLE = 2;
constexpr int VQ_PATH_CAP_START_ROUND = 3;
constexpr int VQ_PATH_CAP_END_FLAT = 0;
constexpr int VQ_PATH_CAP_END_SQUARE = 0x100;
constexpr int VQ_PATH_CAP_END_TRIANGLE = 0x200;
constexpr int VQ_PATH_CAP_END_ROUND = 0x300;
constexpr int VQ_PATH_JOIN_BEVEL = 0;
constexpr int VQ_PATH_JOIN_MITER = 0x10000;
constexpr int VQ_PATH_JOIN_ROUND = 0x20000;
constexpr int VQ_PATH_CAP_FLAT = 0;
constexpr int VQ_PATH_CAP_SQUARE = 0x101;
constexpr int VQ_PATH_CAP_TRIANGLE = 0x202;
constexpr int VQ_PATH_CAP_ROUND = 0x303;

// SVG parser results.
constexpr int VQ_SVG_PARSER_SUCCESS = 0;
constexpr int VQ_SVG_PARSER_EMPTY_STRING = 1;
constexpr int VQ_SVG_PARSER_SYNTAX_ERROR = 2;
constexpr int VQ_SVG_PARSER_INVALID_ARGUMENT = 3;
constexpr int VQ_SVG_PARSER_OUT_OF_MEMORY = 4;

extern XInt32 VqSVGParserStatus;
extern XInt32 VqSVGParserErrorPos;

// Paths and sub-paths. A null path is accepted everywhere and does nothing.
// The additions return the node the new edges start from, or 0 when
// nothing was added.
XPath* VqCreatePath(XInt32 aMaxNoOfSubPaths);
void VqFreePath(XPath* aPath);
XInt32 VqGetMaxNoOfSubPaths(XPath* aPath);
XBool VqInitSubPath(XPath* aPath, XInt32 aSubPathNo, XInt32 aMaxNoOfEdges);
void VqBeginSubPath(XPath* aPath, XInt32 aSubPathNo, XFloat aX, XFloat aY);
XInt32 VqAddSubPathLine(XPath* aPath, XInt32 aSubPathNo, XFloat aX, XFloat aY);
XInt32 VqAddSubPathBezier2(XPath* aPath, XInt32 aSubPathNo, XFloat aCpX,
                           XFloat aCpY, XFloat aX, XFloat aY,
                           XInt32 aNoOfEdges);
XInt32 VqAddSubPathBezier3(XPath* aPath, XInt32 aSubPathNo, XFloat aCp1X,
                           XFloat aCp1Y, XFloat aCp2X, XFloat aCp2Y, XFloat aX,
                           XFloat aY, XInt32 aNoOfEdges);
XInt32 VqAddSubPathArc(XPath* aPath, XInt32 aSubPathNo, XFloat aCenterX,
                       XFloat aCenterY, XFloat aRadiusX, XFloat aRadiusY,
                       XFloat aStartAngle, XFloat aEndAngle, XInt32 aNoOfEdges);
XInt32 VqAddSubPathCopy(XPath* aDstPath, XInt32 aDstSubPathNo,
                        XPath* aSrcPath, XInt32 aSrcSubPathNo,
                        XInt32 aFirstNode, XInt32 aNoOfEdges);
void VqCloseSubPath(XPath* aPath, XInt32 aSubPathNo);
XInt32 VqShiftSubPathNodes(XPath* aPath, XInt32 aSubPathNo, XInt32 aNoOfNodes,
                           XFloat aOffsetX, XFloat aOffsetY);
void VqSetSubPathNode(XPath* aPath, XInt32 aSubPathNo, XInt32 aNodeNo,
                      XFloat aX, XFloat aY);
XFloat VqGetSubPathNodeX(XPath* aPath, XInt32 aSubPathNo, XInt32 aNodeNo);
XFloat VqGetSubPathNodeY(XPath* aPath, XInt32 aSubPathNo, XInt32 aNodeNo);
XInt32 VqGetNoOfSubPathEdges(XPath* aPath, XInt32 aSubPathNo);
XInt32 VqGetNoOfFreeSubPathEdges(XPath* aPath, XInt32 aSubPathNo);
XBool VqIsSubPathClosed(XPath* aPath, XInt32 aSubPathNo);
XRect VqGetSubPathBounds(XPath* aPath, XInt32 aSubPathNo);
XRect VqGetPathBounds(XPath* aPath);

// The matrix operations multiply from the right: points added later are
// transformed by the last operation first. Angles in degrees.
void VqInitPathMatrix(XPath* aPath);
void VqTranslatePathMatrix(XPath* aPath, XFloat aDeltaX, XFloat aDeltaY);
void VqScalePathMatrix(XPath* aPath, XFloat aScaleX, XFloat aScaleY);
void VqRotatePathMatrix(XPath* aPath, XFloat aAngle);
void VqPushPathMatrix(XPath* aPath);
void VqPopPathMatrix(XPath* aPath);

// SVG path data, 16-bit characters, zero-terminated.
XPath* VqCreatePathFromSVGString(const XChar* aString, XFloat aScaleX,
                                 XFloat aScaleY, XFloat aOffsetX,
                                 XFloat aOffsetY, XFloat aAngle);
XInt32 VqGetSVGParserStatus();
XInt32 VqGetSVGParserErrorPos();

// --- Geometry shared by the fill and stroke operations ---------------------
//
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
