// The panel in a window on the host's display: the mouse is finger 0 on the
// touch panel, B is the user button, S saves a screenshot; closing the
// window ends the run.
#pragma once

#include <memory>
#include <string>

class Window {
public:
  Window();
  ~Window();

  // Returns an empty text when the window is open, else why it is not. The
  // S key's screenshots go into aScreenshotFolder (empty: the current one).
  std::string Open(int aScale, const std::string& aScreenshotFolder);

  // Hands the host's input to the board and shows the panel's current
  // frame; called about 60 times a second of SoC time.
  void Update();

private:
  struct State;
  std::unique_ptr<State> state;
};
