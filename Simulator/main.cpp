/*
 * Runs the simulator from the command line: bad options or a failed Prepare end it with status 2
 * before Run, whose result otherwise becomes the exit status.
 */
#include <cstdio>

#include "simulation.h"

int main(int aArgc, char** aArgv) {
  const ParsedOptions parsed = ParseOptions(aArgc, aArgv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tempix_sim: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(UsageText, stdout);
    return 0;
  }

  Simulation simulation;
  const std::string problem = simulation.Prepare(parsed.options);
  if (!problem.empty()) {
    std::fprintf(stderr, "tempix_sim: %s\n", problem.c_str());
    return 2;
  }
  return simulation.Run();
}
