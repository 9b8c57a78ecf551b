#include "placeholders.h"

// Stands for the viewport record, which does not exist yet.
static XUInt32 ViewportStandIn;

int VqInitGraphicsEngine(void*) { return 1; }
void VqDoneGraphicsEngine() {}

XViewport* VqInitViewport(XPoint, XRect, int, int, void*, void*, void*,
                          XViewportProc) {
  return reinterpret_cast<XViewport*>(&ViewportStandIn);
}

void VqDoneViewport(XViewport*) {}
XBitmap* VqBeginUpdate(XViewport*) { return nullptr; }
XBitmap* VqBeginUpdateArea(XViewport*, XRect) { return nullptr; }
void VqEndUpdate(XViewport*, XRect) {}

void CoreRoot__Initialize(CoreRoot, XPoint) {}
XBool CoreRoot__DriveMultiTouchHitting(CoreRoot, XBool, XInt32, XPoint) {
  return 0;
}
XBool CoreRoot__DriveMultiTouchMovement(CoreRoot, XInt32, XPoint) { return 0; }
XBool CoreRoot__DoesNeedUpdate(CoreRoot) { return 0; }
XRect CoreRoot__UpdateGE20(CoreRoot, GraphicsCanvas) { return {}; }
XInt32 CoreRoot__BeginUpdate(CoreRoot) { return 0; }
XRect CoreRoot__GetUpdateRegion(CoreRoot, XInt32) { return {}; }
XRect CoreRoot__UpdateCanvas(CoreRoot, GraphicsCanvas, XPoint) { return {}; }
void CoreRoot__EndUpdate(CoreRoot) {}
void GraphicsCanvas__AttachBitmap(GraphicsCanvas, XHandle) {}
void GraphicsCanvas__DetachBitmap(GraphicsCanvas) {}
