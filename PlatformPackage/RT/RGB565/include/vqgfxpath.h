// Vector paths: sub-paths of floating-point nodes into which lines, Bezier
// curves, arcs and copies are flattened as they are added, a current
// transformation matrix with a stack, paths from SVG path data, and the
// polygon lists that filling and stroking hand to the polygon rasteriser.
#pragma once

#include <stddef.h>

#include "vqgfxerrors.h"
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

// Paths and sub-paths. A null path, a sub-path number outside the path and
// a sub-path without a block are accepted everywhere and do nothing (0).
// Points added are transformed by the path's matrix first; nodes are kept
// in floating point, in the path's own units.
// A path with room for aMaxNoOfSubPaths sub-paths, owned by the caller until
// VqFreePath. Null on error 27.
XPath* VqCreatePath(XInt32 aMaxNoOfSubPaths);
// Frees the path, its sub-paths and its matrix stack; null is ignored.
void VqFreePath(XPath* aPath);
XInt32 VqGetMaxNoOfSubPaths(XPath* aPath);
// Empties the sub-path and gives it room for aMaxNoOfEdges edges (0 frees
// it); a block of the same capacity is kept. False on error 28.
XBool VqInitSubPath(XPath* aPath, XInt32 aSubPathNo, XInt32 aMaxNoOfEdges);
// Starts the sub-path anew at (aX, aY), dropping its edges.
void VqBeginSubPath(XPath* aPath, XInt32 aSubPathNo, XFloat aX, XFloat aY);
// The additions flatten into aNoOfEdges straight edges from the last node,
// if the sub-path has room for them; each returns the node the new edges
// start from, or 0 when nothing was added. Arc angles in degrees.
XInt32 VqAddSubPathLine(XPath* aPath, XInt32 aSubPathNo, XFloat aX, XFloat aY);
XInt32 VqAddSubPathBezier2(XPath* aPath, XInt32 aSubPathNo, XFloat aCpX,
                           XFloat aCpY, XFloat aX, XFloat aY,
                           XInt32 aNoOfEdges);
XInt32 VqAddSubPathBezier3(XPath* aPath, XInt32 aSubPathNo, XFloat aCp1X,
                           XFloat aCp1Y, XFloat aCp2X, XFloat aCp2Y, XFloat aX,
                           XFloat aY, XInt32 aNoOfEdges);
// With data already there, one more edge joins the arc's start.
XInt32 VqAddSubPathArc(XPath* aPath, XInt32 aSubPathNo, XFloat aCenterX,
                       XFloat aCenterY, XFloat aRadiusX, XFloat aRadiusY,
                       XFloat aStartAngle, XFloat aEndAngle, XInt32 aNoOfEdges);
// aNoOfEdges edges of the source sub-path from node aFirstNode on (< 0: to
// its end), through the destination's matrix; both may be the same.
XInt32 VqAddSubPathCopy(XPath* aDstPath, XInt32 aDstSubPathNo,
                        XPath* aSrcPath, XInt32 aSrcSubPathNo,
                        XInt32 aFirstNode, XInt32 aNoOfEdges);
// Closes the sub-path with an edge back to its first node (none if it is
// there already); a closed sub-path takes no more edges.
void VqCloseSubPath(XPath* aPath, XInt32 aSubPathNo);
// Drops the first aNoOfNodes edges of an open sub-path and moves the rest by
// the offset; returns the edges dropped.
XInt32 VqShiftSubPathNodes(XPath* aPath, XInt32 aSubPathNo, XInt32 aNoOfNodes,
                           XFloat aOffsetX, XFloat aOffsetY);
// Node 0 to the edge count; a closed sub-path keeps its ends equal.
void VqSetSubPathNode(XPath* aPath, XInt32 aSubPathNo, XInt32 aNodeNo,
                      XFloat aX, XFloat aY);
XFloat VqGetSubPathNodeX(XPath* aPath, XInt32 aSubPathNo, XInt32 aNodeNo);
XFloat VqGetSubPathNodeY(XPath* aPath, XInt32 aSubPathNo, XInt32 aNodeNo);
XInt32 VqGetNoOfSubPathEdges(XPath* aPath, XInt32 aSubPathNo);
// Edges that can still be added; 0 once closed.
XInt32 VqGetNoOfFreeSubPathEdges(XPath* aPath, XInt32 aSubPathNo);
XBool VqIsSubPathClosed(XPath* aPath, XInt32 aSubPathNo);
// Whole pixels covering the nodes (Point2 exclusive); empty without edges.
XRect VqGetSubPathBounds(XPath* aPath, XInt32 aSubPathNo);
XRect VqGetPathBounds(XPath* aPath);

// The matrix operations multiply from the right: points added later are
// transformed by the last operation first. Angles in degrees.
void VqInitPathMatrix(XPath* aPath);
void VqTranslatePathMatrix(XPath* aPath, XFloat aDeltaX, XFloat aDeltaY);
void VqScalePathMatrix(XPath* aPath, XFloat aScaleX, XFloat aScaleY);
void VqRotatePathMatrix(XPath* aPath, XFloat aAngle);
// Saves the matrix (error 29: nothing saved); pop restores the last saved
// one, or the identity when none is saved.
void VqPushPathMatrix(XPath* aPath);
void VqPopPathMatrix(XPath* aPath);

// A new path from SVG path data (16-bit characters, zero-terminated), each
// point scaled, rotated by aAngle degrees and offset; owned by the caller.
// A syntax error keeps what was parsed before it; null for empty data, data
// not starting with a move, or no memory. The getters below tell why.
XPath* VqCreatePathFromSVGString(const XChar* aString, XFloat aScaleX,
                                 XFloat aScaleY, XFloat aOffsetX,
                                 XFloat aOffsetY, XFloat aAngle);
// VQ_SVG_PARSER_* of the last parse, and the character index it stopped at.
XInt32 VqGetSVGParserStatus();
XInt32 VqGetSVGParserErrorPos();
