// The screens the application shows: the top dialog of the root's groups,
// named by its class, whatever the application calls its screens.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "CoreTypes.h"

class ScreenWatch {
public:
  // Looks at the root and its child groups after a pass.
  void Look(CoreRoot aRoot);

  // The class name of the top dialog, or null while no group shows one.
  const char* Current() const { return current; }
  // The top dialog object; a new one at each change of screen.
  XObject Top() const { return top; }
  // No dialog change is under way (no fader queued or running).
  bool Settled() const { return settled; }
  // How often each screen came to the top.
  const std::map<std::string, uint64_t>& Visited() const { return visited; }

private:
  const char* current = nullptr;
  CoreGroup shownBy = nullptr;
  XObject top = nullptr;
  bool settled = true;
  std::map<std::string, uint64_t> visited;
};
