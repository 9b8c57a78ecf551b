// A path that builds itself from a few properties as an arc, a segment, a
// pie slice or a ring sector, optionally with rounded ends. Setters only
// post updatePath, so several changes in one pass cost one rebuild.
#pragma once

#include "GraphicsPath.h"

struct _obj_GraphicsArcPath;
typedef _obj_GraphicsArcPath* GraphicsArcPath;

typedef XEnum GraphicsArcStyle;
constexpr GraphicsArcStyle GraphicsArcStyleArc = 0;
constexpr GraphicsArcStyle GraphicsArcStyleSegment = 1;
constexpr GraphicsArcStyle GraphicsArcStylePie = 2;
constexpr GraphicsArcStyle GraphicsArcStylePieRounded = 3;
constexpr GraphicsArcStyle GraphicsArcStylePieRoundedStart = 4;
constexpr GraphicsArcStyle GraphicsArcStylePieRoundedEnd = 5;

struct _obj_GraphicsArcPath : _obj_GraphicsPath {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 NoOfEdges; // per arc; 0 chooses by the radius
  XFloat EndAngle;  // degrees
  XFloat StartAngle;
  XFloat InnerRadiusY;
  XFloat InnerRadiusX;
  XFloat RadiusY;
  XFloat RadiusX;
  GraphicsArcStyle Style;
};

typedef _vmt_GraphicsPath _vmt_GraphicsArcPath;

extern const XDescriptor<_vmt_GraphicsArcPath> __vmt_GraphicsArcPath;

void GraphicsArcPath__Init(GraphicsArcPath _this, XObject aLink, XHandle aArg);
void GraphicsArcPath__ReInit(GraphicsArcPath _this);
void GraphicsArcPath__Done(GraphicsArcPath _this);

void GraphicsArcPath_OnSetNoOfEdges(GraphicsArcPath _this, XInt32 value);
void GraphicsArcPath_OnSetEndAngle(GraphicsArcPath _this, XFloat value);
void GraphicsArcPath_OnSetStartAngle(GraphicsArcPath _this, XFloat value);
void GraphicsArcPath_OnSetRadiusY(GraphicsArcPath _this, XFloat value);
void GraphicsArcPath_OnSetRadiusX(GraphicsArcPath _this, XFloat value);
// Both radii at once.
void GraphicsArcPath_OnSetRadius(GraphicsArcPath _this, XFloat value);
void GraphicsArcPath_OnSetStyle(GraphicsArcPath _this, GraphicsArcStyle value);
// Slot: rebuilds the engine path from the properties.
void GraphicsArcPath_updatePath(GraphicsArcPath _this, XObject sender);

inline void GraphicsArcPath__OnSetNoOfEdges(GraphicsArcPath _this,
                                            XInt32 value) {
  GraphicsArcPath_OnSetNoOfEdges(_this, value);
}

inline void GraphicsArcPath__OnSetEndAngle(GraphicsArcPath _this,
                                           XFloat value) {
  GraphicsArcPath_OnSetEndAngle(_this, value);
}

inline void GraphicsArcPath__OnSetStartAngle(GraphicsArcPath _this,
                                             XFloat value) {
  GraphicsArcPath_OnSetStartAngle(_this, value);
}

inline void GraphicsArcPath__OnSetRadiusY(GraphicsArcPath _this, XFloat value) {
  GraphicsArcPath_OnSetRadiusY(_this, value);
}

inline void GraphicsArcPath__OnSetRadiusX(GraphicsArcPath _this, XFloat value) {
  GraphicsArcPath_OnSetRadiusX(_this, value);
}

inline void GraphicsArcPath__OnSetRadius(GraphicsArcPath _this, XFloat value) {
  GraphicsArcPath_OnSetRadius(_this, value);
}

inline void GraphicsArcPath__OnSetStyle(GraphicsArcPath _this,
                                        GraphicsArcStyle value) {
  GraphicsArcPath_OnSetStyle(_this, value);
}
