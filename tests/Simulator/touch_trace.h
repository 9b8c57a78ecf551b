// The lines the firmware's touch trace prints, as tests read them back.
#pragma once

#include <cstdio>
#include <string>

// The loop reads the controller once a pass, and a pass lasts no longer
// than one frame of the 60 Hz display or its idle wait of 10 ms: an event
// shows at most this long after its input.
constexpr unsigned LongestPassMs = 17;

struct TouchTraceLine {
  unsigned atMs;
  std::string event;
};

// "input 0.630 s: touch move finger 0 at 120, 100" gives 630 and the text
// after the colon; false for any other line.
inline bool ReadTouchTrace(const std::string& aLine, TouchTraceLine& aTraced) {
  unsigned seconds = 0, ms = 0;
  int eventAt = 0;
  if (std::sscanf(aLine.c_str(), "input %u.%3u s: %n", &seconds, &ms,
                  &eventAt) != 2 ||
      eventAt == 0)
    return false;
  aTraced = {seconds * 1000 + ms, aLine.substr(eventAt)};
  return true;
}
