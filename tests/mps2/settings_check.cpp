// The settings scene on the emulated board. The command line names the
// frame files' prefix before the run's options; at each of the scene's
// moments the picture the LCD scans out goes to the host as PREFIX_MS.bmp.
#include "scene_frames.h"
#include "settings_scene.h"
#include "vqdebug.h"

int main() {
  char* prefix = nullptr;
  if (SceneArguments(&prefix, 1) != 1) {
    VqPrint("usage: settings_check PREFIX [options]\n");
    return 2;
  }
  return RunSettingsScene(WriteSceneFrame, prefix) ? 0 : 1;
}
