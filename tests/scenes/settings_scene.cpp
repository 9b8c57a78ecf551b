#include "settings_scene.h"

#include "soc_ft5406.h"

// The panel measures the screen's y along its own x.
static void PressEdges(XUInt32 aMs, void*) {
  if (aMs == 1000) soc::TouchPanelDown(0, 250, 240);
  if (aMs == 2000) soc::TouchPanelDown(0, 10, 240);
  if (aMs == 1100 || aMs == 2100) soc::TouchPanelRelease(0);
}

int RunSettingsScene(void (*aShown)(XInt32, XUInt32, void*), void* aContext) {
  return RunClockScene(0, SettingsSceneMomentMs, SettingsSceneMoments,
                       {PressEdges, aShown, aContext});
}
