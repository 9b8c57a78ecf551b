// One run of the firmware on the simulated board, as the front end and the
// whole-firmware tests drive it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "options.h"
#include "script.h"

// Entry of the firmware (its `main`, renamed for the host).
int VqFirmwareMain();

class Simulation {
public:
  // Returns an empty text on success, else the one message naming what is
  // wrong with the set-up (a script line, an unwritable console file).
  std::string Prepare(const Options& aOptions);

  // Runs the firmware until the duration is over or it returns; a firmware
  // that halts ends the process with status 3.
  int Run();

private:
  static void WriteConsole(char aChar, void* aContext);
  static void Apply(void* aEvent);

  Options options;
  std::vector<ScriptEvent> events;
  FILE* console = stdout;
};
