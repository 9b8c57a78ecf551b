// Progress of a long soak for whoever waits for it: a line at every
// twenty-fourth of the board time (a whole minute at least), with the wall
// time so far and an estimate of what is left at the pace so far.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class SoakProgress {
public:
  SoakProgress(uint64_t aDurationMs, FILE* aOut);

  uint64_t StepMs() const { return stepMs; }

  // Whether the board time reached the next step short of the end (the
  // summary reports the end).
  bool Due(uint64_t aBoardMs) const {
    return aBoardMs >= nextMs && aBoardMs < durationMs;
  }
  // Prints the line of a due step and moves on to the next one.
  void Report(uint64_t aBoardMs, double aWallSeconds);

  // "tempix_soak: 3:00:00 of 24:00:00 board time after 0:10:45, about
  // 1:15:15 left".
  static std::string Line(uint64_t aBoardMs, uint64_t aDurationMs,
                          double aWallSeconds);

private:
  uint64_t durationMs;
  uint64_t stepMs;
  uint64_t nextMs;
  FILE* out;
};
