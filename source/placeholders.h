// Stand-ins for the parts of the system that are not built yet: the graphics
// engine and the class library's root view. Each does nothing and succeeds; the modules
// that implement them replace the declarations here one by one.
#pragma once

#include "ApplicationApplication.h"

// Graphics engine and viewport.
struct XViewport;
struct XBitmap;
typedef void (*XViewportProc)(XViewport* aViewport, XHandle aHandle);

int VqInitGraphicsEngine(void* aArgs);
void VqDoneGraphicsEngine();
XViewport* VqInitViewport(XPoint aSize, XRect aExtent, int aOrientation,
                          int aOpacity, void* aDisplay1, void* aDisplay2,
                          void* aDisplay3, XViewportProc aViewportProc);
void VqDoneViewport(XViewport* aViewport);
XBitmap* VqBeginUpdate(XViewport* aViewport);
XBitmap* VqBeginUpdateArea(XViewport* aViewport, XRect aArea);
void VqEndUpdate(XViewport* aViewport, XRect aArea);

// The class library's root view and canvas.
typedef XObject CoreRoot;

void CoreRoot__Initialize(CoreRoot aThis, XPoint aSize);
XBool CoreRoot__DriveMultiTouchHitting(CoreRoot aThis, XBool aDown,
                                       XInt32 aFinger, XPoint aPos);
XBool CoreRoot__DriveMultiTouchMovement(CoreRoot aThis, XInt32 aFinger,
                                        XPoint aPos);
XBool CoreRoot__DoesNeedUpdate(CoreRoot aThis);
XRect CoreRoot__UpdateGE20(CoreRoot aThis, GraphicsCanvas aCanvas);
XInt32 CoreRoot__BeginUpdate(CoreRoot aThis);
XRect CoreRoot__GetUpdateRegion(CoreRoot aThis, XInt32 aRegion);
XRect CoreRoot__UpdateCanvas(CoreRoot aThis, GraphicsCanvas aCanvas,
                             XPoint aOffset);
void CoreRoot__EndUpdate(CoreRoot aThis);
void GraphicsCanvas__AttachBitmap(GraphicsCanvas aThis, XHandle aBitmap);
void GraphicsCanvas__DetachBitmap(GraphicsCanvas aThis);
