// Engine start and stop, the engine's configuration words and the user
// colour operations of palette screens, which this screen does not have.
#include "vqgfx.h"

#include "vqbmpaccess.h"
#include "vqdebug.h"
#include "vqextfnt.h"
#include "vqextgfx.h"
#include "vqfntaccess.h"
#include "vqgfxattrtext.h"
#include "vqgfxbidi.h"
#include "vqgfxconfig.h"
#include "vqgfxerrors.h"
#include "vqgfxtasks.h"

XInt32 VqLazyLoadBitmaps = 1;
XInt32 VqLazyLoadBitmapsIfAnimatedOnly = 1;
XInt32 VqDiscardBitmaps = 1;
XInt32 VqDiscardBitmapsIfAnimatedOnly = 1;
XInt32 VqDiscardBitmapsIfNotUsedInCurrentUpdate = 0;
XInt32 VqDiscardBitmapsIfNotUsedInRecentUpdates = 0;
XInt32 VqPreserveFramebufferContent = 0;
XInt32 VqFullOffScreenBufferUpdate = 0;
XInt32 VqUpdateCycle = 0;
XBool VqPrintGfxTasks = 0;

// Undoes the steps from the resource access down, as far as they ran.
static int Fail(int aCode, int aFontsUp, int aBitmapsUp) {
  if (aFontsUp)
    VqFntDone();
  if (aBitmapsUp)
    VqBmpDone();
  if (aCode != VQ_ERROR_INIT_GFX && aCode != VQ_ERROR_INIT_GFX_CORE)
    VqDoneGfxCore();
  VqError(aCode);
  return 0;
}

int VqInitGraphicsEngine(void* aArgs) {
  // Surfaces are stamped with the update they were used in, counted from
  // the engine's start.
  VqUpdateCycle = 0;
  if (!GfxInitGfx(aArgs))
    return Fail(VQ_ERROR_INIT_GFX, 0, 0);
  if (!VqInitGfxCore())
    return Fail(VQ_ERROR_INIT_GFX_CORE, 0, 0);
  if (!VqBmpInit())
    return Fail(VQ_ERROR_INIT_BMP, 0, 0);
  if (!VqFntInit())
    return Fail(VQ_ERROR_INIT_FNT, 0, 1);
  if (!VqInitBidi())
    return Fail(VQ_ERROR_INIT_BIDI, 1, 1);
  if (!VqInitAttrText())
    return Fail(VQ_ERROR_INIT_ATTR_TEXT, 1, 1);
  if (!VqGfxTasksInit())
    return Fail(VQ_ERROR_INIT_GFX_TASKS, 1, 1);
  return 1;
}

void VqDoneGraphicsEngine() {
  VqFntDone();
  VqBmpDone();
  VqDoneGfxCore();
}

void VqEnableGfxTaskTracing(XBool aEnable) {
  VqPrintGfxTasks = aEnable;
  VqError(VQ_ERROR_NO_TASK_TRACING);
}

XUInt32 VqIndexToColor(XInt32) {
  return 0;
}

XInt32 VqColorToIndex(XColor) {
  return 0;
}

XInt32 VqAllocUserColor(XColor) {
  return 0;
}

void VqFreeUserColor(XInt32) {}

void VqSetUserColor(XInt32, XColor) {}

XInt32 VqFindUserColor(XColor) {
  return 0;
}
