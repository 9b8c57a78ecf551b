// One run of the firmware on the simulated board, as the front end and the
// whole-firmware tests drive it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "options.h"
#include "script.h"
#include "window.h"

// Entry of the firmware (its `main`, renamed for the host).
int VqFirmwareMain();

class Simulation {
public:
  Simulation();
  ~Simulation();

  // Returns an empty text on success, else the one message naming what is
  // wrong with the set-up (a script line, an unwritable console file, a
  // missing output folder, a screenshot after the end of the run, --window
  // without a window). Warns on stderr about input after the end.
  std::string Prepare(const Options& aOptions);

  // Whether the run shows a window (in real time) rather than running
  // headless (in virtual time); known after Prepare.
  bool Windowed() const { return window != nullptr; }

  // Powers the board up and schedules the script, screenshots, recording
  // and window updates; more actions may be added with sim::At before
  // RunFirmware.
  void PowerUp();

  // Runs the firmware until the duration is over, the window is closed or
  // the firmware returns; a firmware that halts ends the process with
  // status 3. Returns the firmware's status, or 1 when it was 0 but an
  // output file (console, screenshot, frame) could not be written.
  int RunFirmware();

  // PowerUp and RunFirmware.
  int Run();

private:
  // A script event or a --screenshot, on its way to the board.
  struct Scheduled {
    Simulation* simulation;
    ScriptEvent event;
  };

  static void WriteConsole(char aChar, void* aSimulation);
  static void Apply(void* aScheduled);
  static void EndNak(void* aSimulation);
  static void RecordFrame(void* aSimulation);
  static void UpdateWindow(void* aSimulation);
  std::string CheckOutputFiles() const;
  std::string CheckDuration() const;
  void Write(const std::string& aFile);
  void ConsoleLost(int aError);

  Options options;
  std::vector<ScriptEvent> events;
  std::vector<Scheduled> scheduled;
  FILE* console = stdout;
  std::string consoleName = "stdout";
  std::unique_ptr<Window> window;
  int recordedFrames = 0;
  bool consoleLost = false;
  bool outputLost = false;
  // The touch controller answers again from then on; naks may overlap.
  uint64_t nakEndMs = 0;
};
