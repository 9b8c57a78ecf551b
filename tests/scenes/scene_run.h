// A scene run on the simulated SoC, as the frames tests run the scenes
// they share with the emulated board: the board powered up at 2024-02-29
// 12:24:56, the scene run to its end, its console and the panel at each of
// its moments kept for the test to compare.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "png_image.h"
#include "vqtypes.h"

constexpr uint32_t SceneRunStart = 1709209496; // 2024-02-29 12:24:56

typedef std::vector<uint16_t> ScenePanel; // RGB565, rows packed

struct SceneRun {
  int result = -1; // what the scene returned
  std::string console;
  std::map<uint32_t, ScenePanel> shown; // by the moment, in ms
};

// The scene's Shown hook: keeps what the panel scans out now as the
// picture of aMs. aScene below must run its scene with it.
void KeepSceneFrame(XInt32 aBackground, XUInt32 aMs, void* aContext);

// Powers the simulated board up and runs aScene on it.
SceneRun RunSceneOnSim(int (*aScene)());

// A kept panel as a picture, for golden comparisons.
pngimage::Image ScenePicture(const ScenePanel& aPanel);
