/*
 * Wraps an engine path so that views can watch it. The editing methods post a change signal and
 * hand their arguments to the engine path behind the handle, which SetMaxNoOfSubPaths creates. A
 * shape is built in order: InitSubPath, Begin, then lines, curves or arcs, and Close for a closed
 * outline. The posted signal comes back later as onUpdate, which notifies the observers.
 */
#include "GraphicsPath.h"

#include "vqgfxpath.h"
#include "vqslot.h"

static XPath* EnginePath(GraphicsPath _this) {
  return reinterpret_cast<XPath*>(_this->path);
}

// Observers learn of changes once per pass: posting coalesces.
static void PostUpdate(GraphicsPath _this) {
  VqPostSignal(VqNewSlot(_this, VqProc<GraphicsPath_onUpdate>), _this);
}

void GraphicsPath__Init(GraphicsPath _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  // Set after XObject__Init, so the object ends up with this class's tables rather than its
  // parent's.
  _this->GCT = &__vmt_GraphicsPath;
  _this->VMT = &__vmt_GraphicsPath;
}

void GraphicsPath__ReInit(GraphicsPath _this) {
  XObject__ReInit(_this);
}

void GraphicsPath__Done(GraphicsPath _this) {
  VqFreePath(EnginePath(_this));
  _this->path = 0;
  // From here on the object counts as a plain XObject, so the parent's teardown can't dispatch
  // into a path already freed.
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

XBool GraphicsPath_SetMaxNoOfSubPaths(GraphicsPath _this,
                                      XInt32 aMaxNoOfSubPaths) {
  if (aMaxNoOfSubPaths < 1) aMaxNoOfSubPaths = 1;
  // Same capacity: the existing path stays with its contents, and no signal is posted.
  if (_this->path &&
      VqGetMaxNoOfSubPaths(EnginePath(_this)) == aMaxNoOfSubPaths)
    return 1;
  // Any other capacity starts over. Going from 1 to 3 sub paths discards what sub path 0 held, so
  // set the capacity before adding geometry.
  VqFreePath(EnginePath(_this));
  _this->path = reinterpret_cast<XHandle>(VqCreatePath(aMaxNoOfSubPaths));
  PostUpdate(_this);
  return _this->path != 0;
}

XBool GraphicsPath_InitSubPath(GraphicsPath _this, XInt32 aSubPathNo,
                               XInt32 aMaxNoOfEdges) {
  PostUpdate(_this);
  // With no path yet, sub path 0 gets one with room for a single sub path. A higher number needs a
  // SetMaxNoOfSubPaths call first.
  if (aSubPathNo == 0 && !_this->path)
    GraphicsPath_SetMaxNoOfSubPaths(_this, 1);
  return VqInitSubPath(EnginePath(_this), aSubPathNo, aMaxNoOfEdges);
}

void GraphicsPath_Begin(GraphicsPath _this, XInt32 aSubPathNo, XFloat aX,
                        XFloat aY) {
  PostUpdate(_this);
  VqBeginSubPath(EnginePath(_this), aSubPathNo, aX, aY);
}

XInt32 GraphicsPath_AddLine(GraphicsPath _this, XInt32 aSubPathNo, XFloat aX,
                            XFloat aY) {
  PostUpdate(_this);
  return VqAddSubPathLine(EnginePath(_this), aSubPathNo, aX, aY);
}

XInt32 GraphicsPath_AddBezier3(GraphicsPath _this, XInt32 aSubPathNo,
                               XFloat aCP1X, XFloat aCP1Y, XFloat aCP2X,
                               XFloat aCP2Y, XFloat aX, XFloat aY,
                               XInt32 aNoOfEdges) {
  PostUpdate(_this);
  return VqAddSubPathBezier3(EnginePath(_this), aSubPathNo, aCP1X, aCP1Y, aCP2X,
                             aCP2Y, aX, aY, aNoOfEdges);
}

XInt32 GraphicsPath_AddArc(GraphicsPath _this, XInt32 aSubPathNo,
                           XFloat aCenterX, XFloat aCenterY, XFloat aRadiusX,
                           XFloat aRadiusY, XFloat aStartAngle,
                           XFloat aEndAngle, XInt32 aNoOfEdges) {
  PostUpdate(_this);
  return VqAddSubPathArc(EnginePath(_this), aSubPathNo, aCenterX, aCenterY,
                         aRadiusX, aRadiusY, aStartAngle, aEndAngle,
                         aNoOfEdges);
}

void GraphicsPath_Close(GraphicsPath _this, XInt32 aSubPathNo) {
  PostUpdate(_this);
  VqCloseSubPath(EnginePath(_this), aSubPathNo);
}

void GraphicsPath_onUpdate(GraphicsPath _this, XObject) {
  VqNotifyObjObservers(_this, 0);
}

const XDescriptor<_vmt_GraphicsPath> __vmt_GraphicsPath = {
    VqClassHead<_obj_GraphicsPath, _obj_XObject>("Graphics::Path",
                                                 &__vmt_XObject),
    VqProc<GraphicsPath__Init>, VqProc<GraphicsPath__ReInit>,
    VqProc<GraphicsPath__Done>, 0};
