/*
 * Runs a scene on the simulator and collects its console text and pictures in one result. Running
 * points at that local result only during the run, so KeepSceneFrame must be called from within
 * the scene.
 */
#include "scene_run.h"

#include "sim_soc.h"

static SceneRun* Running;

static void Collect(char aChar, void* aConsole) {
  *static_cast<std::string*>(aConsole) += aChar;
}

void KeepSceneFrame(XInt32, XUInt32 aMs, void*) {
  ScenePanel panel(sim::LcdWidth * sim::LcdHeight);
  sim::LcdFrame(panel.data());
  // A moment shown twice keeps the later picture.
  Running->shown[aMs] = panel;
}

SceneRun RunSceneOnSim(int (*aScene)()) {
  SceneRun run;
  Running = &run;
  sim::Config config;
  config.rtcSeconds = SceneRunStart;
  config.console = Collect;
  config.consoleContext = &run.console;
  sim::PowerUp(config);
  run.result = sim::Run(aScene);
  Running = nullptr;
  return run;
}

pngimage::Image ScenePicture(const ScenePanel& aPanel) {
  return pngimage::FromPixels(aPanel.data(), 2 * sim::LcdWidth, sim::LcdWidth,
                              sim::LcdHeight, pngimage::PixelFormat::RGB565);
}
