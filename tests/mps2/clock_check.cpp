// The clock scene on the emulated board. The command line names the frame
// files' prefix and the background (0, 1 or 2) before the run's options;
// at each of the scene's moments the picture the LCD scans out goes to the
// host as PREFIX_MS.bmp.
#include "clock_scene.h"
#include "scene_frames.h"
#include "vqdebug.h"

int main() {
  char* words[2] = {};
  const int count = SceneArguments(words, 2);
  const char* background = count == 2 ? words[1] : "";
  if (count != 2 || background[0] < '0' || background[0] > '2' ||
      background[1]) {
    VqPrint("usage: clock_check PREFIX 0|1|2 [options]\n");
    return 2;
  }
  return RunClockScene(background[0] - '0', ClockSceneMomentMs,
                       ClockSceneMoments, {nullptr, WriteSceneFrame, words[0]})
             ? 0
             : 1;
}
