/*
 * Spaces progress lines over a run and words them. The caller asks Due first; Report then prints
 * and moves nextMs past the board time.
 */
#include "soak_progress.h"

#include <algorithm>
#include <cmath>

static const uint64_t MsPerMinute = 60000;
static const uint64_t Steps = 24;

// Integer division rounds the step down to whole minutes: a run of 100 gives 4, and one of ten
// gives 0, raised to 1. nextMs reads stepMs, so stepMs must be declared before it.
SoakProgress::SoakProgress(uint64_t aDurationMs, FILE* aOut)
    : durationMs(aDurationMs),
      stepMs(std::max(MsPerMinute,
                      aDurationMs / Steps / MsPerMinute * MsPerMinute)),
      nextMs(stepMs), out(aOut) {}

void SoakProgress::Report(uint64_t aBoardMs, double aWallSeconds) {
  std::fprintf(out, "%s\n", Line(aBoardMs, durationMs, aWallSeconds).c_str());
  std::fflush(out);
  // A pass that jumped several steps gets one line, not one for each.
  while (nextMs <= aBoardMs)
    nextMs += stepMs;
}

// Hours, minutes and seconds as "H:MM:SS".
static std::string Clock(uint64_t aSeconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%llu:%02u:%02u",
                static_cast<unsigned long long>(aSeconds / 3600),
                unsigned(aSeconds / 60 % 60), unsigned(aSeconds % 60));
  return text;
}

std::string SoakProgress::Line(uint64_t aBoardMs, uint64_t aDurationMs,
                               double aWallSeconds) {
  const double left = aBoardMs > 0 ? aWallSeconds *
                                         double(aDurationMs - aBoardMs) /
                                         double(aBoardMs)
                                   : 0.0;
  return "tempix_soak: " + Clock(aBoardMs / 1000) + " of " +
         Clock(aDurationMs / 1000) + " board time after " +
         Clock(uint64_t(std::lround(aWallSeconds))) + ", about " +
         Clock(uint64_t(std::lround(left))) + " left";
}
