/*
 * The calls with a result return zero or an empty rectangle, so VqProcess sees no touch work and
 * no need to update, and the main loop draws nothing.
 */
#include "placeholders.h"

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
