// The soak run: the whole firmware, from its own entry through its own main
// loop, headless in virtual time, driven by the application's auto demo and
// a touch storm on the simulated panel, and watched after every pass.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console_watch.h"
#include "memory_trend.h"
#include "screen_watch.h"
#include "soak_progress.h"
#include "touch_storm.h"

struct SoakConfig {
  uint64_t durationMs = 600000;
  uint32_t seed = 1;
  // The real-time clock at power-up: shortly before midnight, so that a
  // ten-minute run sees the date change.
  uint32_t rtcSeconds = 1709164500; // 2024-02-28 23:55:00
  bool storm = true;
  bool autoDemo = true;
  // Screens the auto demo must have shown by the end (class names as their
  // descriptors give them); checked only while the auto demo runs.
  std::vector<std::string> expectedScreens;
  // Rest levels before this set the baseline of object and string memory.
  uint64_t warmUpMs = 120000;
  int64_t objectSlack = 1024;
  int64_t stringSlack = 512;
  // The firmware is at rest once the first screen has been shown this long
  // with no finger on the panel and no dialog change under way.
  uint64_t restMs = 300;
  // The minute samples as comma-separated values; empty writes none.
  std::string samplesFile;
  // Where the console's start-up text, its faults and the summary go.
  FILE* out = stdout;
  // Where progress lines go while the run lasts; none when null.
  FILE* progress = nullptr;
  // Called after each pass's checks, with the board time.
  std::function<void(uint64_t aNowMs)> afterPass;
};

// The memory counters at the end of a minute of board time.
struct MemorySample {
  uint64_t minute;
  int64_t objects, noOfObjects;
  int64_t strings, noOfStrings;
  int64_t resources;
  int64_t memoryPeak;
};

struct SoakResult {
  uint64_t boardMs = 0;
  double wallSeconds = 0;
  uint64_t passes = 0;
  uint64_t frames = 0; // buffers the LCD took over
  bool autoDemo = false;
  uint64_t heapFaults = 0;
  uint64_t firstHeapFaultMs = 0;
  std::vector<MemorySample> samples;
  int64_t memoryPeak = 0;
  // The heap's used blocks, headers included, at the end of a pass.
  int64_t heapInUseMost = 0;
  StormStats storm;
  // Presses while a dialog change was under way, and releases of fingers
  // whose screen had been replaced since their press.
  uint64_t pressesInChanges = 0;
  uint64_t releasesOnGoneScreens = 0;
  std::map<std::string, uint64_t> screens;
  std::vector<std::string> missingScreens;
  // What failed, one line each; empty when the run passed.
  std::vector<std::string> failures;

  bool Passed() const { return failures.empty(); }
};

class SoakRun : private TouchSink {
public:
  explicit SoakRun(const SoakConfig& aConfig);

  // Powers the board up and boots the firmware afresh, so that soaks may
  // follow one another in a process; one at a time, as the SoC is global.
  SoakResult Run();

  // Wall time, passes, frames, screens, memory and the verdict.
  void PrintSummary() const;

  // The checks after each main-loop pass.
  void AfterPass();

private:
  // The storm's fingers on the simulated panel, as a user's would be.
  void Down(int aFinger, int aX, int aY) override;
  void Move(int aFinger, int aX, int aY) override;
  void Up(int aFinger) override;

  static void ConsoleChar(char aChar, void* aRun);
  static void StormTick(void* aRun);
  static void MinuteDue(void* aRun);
  void TakeRestLevel(uint64_t aNowMs);
  void TakeSample(uint64_t aMinute);
  void Fail(const std::string& aWhat);
  void Finish();
  void WriteSamples() const;
  double WallSeconds() const;

  SoakConfig config;
  SoakResult result;
  ConsoleWatch console;
  ScreenWatch screens;
  TouchStorm storm;
  SoakProgress progress;
  std::chrono::steady_clock::time_point wallStart;
  MemoryTrend trend;
  XObject pressedOn[TouchStorm::MaxFingers] = {};
  uint32_t lastScanOut = 0;
  bool homeKnown = false;
  std::string home; // the first screen shown; empty for none
  uint64_t restSinceMs = 0;
  bool resting = false;
  bool restTaken = false;
  bool minuteDue = false;
  uint64_t minutes = 0;
  uint64_t startMs = 0;
};
