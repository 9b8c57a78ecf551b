// Stand-ins for the class library's root view, which is not built yet. Each
// does nothing and succeeds; the class library replaces them.
#pragma once

#include "ApplicationApplication.h"
#include "GraphicsCanvas.h"

// Engine records the main loop refers to.
struct XViewport;
struct XBitmap;

// The class library's root view.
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
