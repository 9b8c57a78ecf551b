// An engine path as an object. Every change posts onUpdate, which tells the
// path's observers (the views showing it) once per pass, however many
// changes were made.
#pragma once

#include "vqobject.h"

struct _obj_GraphicsPath;
typedef _obj_GraphicsPath* GraphicsPath;

// Holds no copy of the geometry, only the handle, so points and curves can't be read back from
// these fields.
struct _obj_GraphicsPath : _obj_XObject {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  // Set once SetMaxNoOfSubPaths, or InitSubPath for sub path 0, creates the path, and 0 again if a
  // later creation fails. Owned by this object and freed in Done; a change of capacity replaces
  // it, so don't keep a copy of the handle.
  XHandle path; // the engine XPath, or 0
};

typedef _vmt_XObject _vmt_GraphicsPath;

extern const XDescriptor<_vmt_GraphicsPath> __vmt_GraphicsPath;

void GraphicsPath__Init(GraphicsPath _this, XObject aLink, XHandle aArg);
void GraphicsPath__ReInit(GraphicsPath _this);
void GraphicsPath__Done(GraphicsPath _this);

// Whether an engine path exists afterwards.
XBool GraphicsPath_SetMaxNoOfSubPaths(GraphicsPath _this,
                                      XInt32 aMaxNoOfSubPaths);
// The result is the engine's answer. aSubPathNo counts from 0, so with a capacity of 3 the numbers
// run from 0 to 2.
XBool GraphicsPath_InitSubPath(GraphicsPath _this, XInt32 aSubPathNo,
                               XInt32 aMaxNoOfEdges);
// The first AddLine or AddBezier3 continues from this point, as those take only their end point
// and any control points.
void GraphicsPath_Begin(GraphicsPath _this, XInt32 aSubPathNo, XFloat aX,
                        XFloat aY);
XInt32 GraphicsPath_AddLine(GraphicsPath _this, XInt32 aSubPathNo, XFloat aX,
                            XFloat aY);
// CP1 and CP2 are the two control points, aX and aY the end point. aNoOfEdges is how many edges
// stand for the curve: more look smoother but take more of the aMaxNoOfEdges given to InitSubPath.
XInt32 GraphicsPath_AddBezier3(GraphicsPath _this, XInt32 aSubPathNo,
                               XFloat aCP1X, XFloat aCP1Y, XFloat aCP2X,
                               XFloat aCP2Y, XFloat aX, XFloat aY,
                               XInt32 aNoOfEdges);
// Separate radii allow elliptical arcs; equal radii give a circular one.
XInt32 GraphicsPath_AddArc(GraphicsPath _this, XInt32 aSubPathNo,
                           XFloat aCenterX, XFloat aCenterY, XFloat aRadiusX,
                           XFloat aRadiusY, XFloat aStartAngle,
                           XFloat aEndAngle, XInt32 aNoOfEdges);
void GraphicsPath_Close(GraphicsPath _this, XInt32 aSubPathNo);
// Slot: notifies the path's observers.
void GraphicsPath_onUpdate(GraphicsPath _this, XObject sender);

// The class adds no slots to XObject's method table, so this entry and those below call the bodies
// directly instead of looking them up.
inline XBool GraphicsPath__SetMaxNoOfSubPaths(GraphicsPath _this,
                                              XInt32 aMaxNoOfSubPaths) {
  return GraphicsPath_SetMaxNoOfSubPaths(_this, aMaxNoOfSubPaths);
}

inline XBool GraphicsPath__InitSubPath(GraphicsPath _this, XInt32 aSubPathNo,
                                       XInt32 aMaxNoOfEdges) {
  return GraphicsPath_InitSubPath(_this, aSubPathNo, aMaxNoOfEdges);
}

inline void GraphicsPath__Begin(GraphicsPath _this, XInt32 aSubPathNo,
                                XFloat aX, XFloat aY) {
  GraphicsPath_Begin(_this, aSubPathNo, aX, aY);
}

inline XInt32 GraphicsPath__AddLine(GraphicsPath _this, XInt32 aSubPathNo,
                                    XFloat aX, XFloat aY) {
  return GraphicsPath_AddLine(_this, aSubPathNo, aX, aY);
}

inline XInt32 GraphicsPath__AddBezier3(GraphicsPath _this, XInt32 aSubPathNo,
                                       XFloat aCP1X, XFloat aCP1Y, XFloat aCP2X,
                                       XFloat aCP2Y, XFloat aX, XFloat aY,
                                       XInt32 aNoOfEdges) {
  return GraphicsPath_AddBezier3(_this, aSubPathNo, aCP1X, aCP1Y, aCP2X, aCP2Y,
                                 aX, aY, aNoOfEdges);
}

inline XInt32 GraphicsPath__AddArc(GraphicsPath _this, XInt32 aSubPathNo,
                                   XFloat aCenterX, XFloat aCenterY,
                                   XFloat aRadiusX, XFloat aRadiusY,
                                   XFloat aStartAngle, XFloat aEndAngle,
                                   XInt32 aNoOfEdges) {
  return GraphicsPath_AddArc(_this, aSubPathNo, aCenterX, aCenterY, aRadiusX,
                             aRadiusY, aStartAngle, aEndAngle, aNoOfEdges);
}

inline void GraphicsPath__Close(GraphicsPath _this, XInt32 aSubPathNo) {
  GraphicsPath_Close(_this, aSubPathNo);
}
