/*
 * Raises a baseline through the warm-up, then compares each later level with it; once judging
 * starts the baseline stays fixed.
 */
#include "memory_trend.h"

#include <algorithm>

MemoryTrend::MemoryTrend(uint64_t aWarmUpMs, int64_t aObjectSlack,
                         int64_t aStringSlack)
    : warmUpMs(aWarmUpMs), objectSlack(aObjectSlack),
      stringSlack(aStringSlack) {}

bool MemoryTrend::Take(const MemoryLevel& aLevel) {
  last = aLevel;
  // With a warm-up of 120000 ms, a first level at 130000 still sets the baseline, and the second
  // is judged.
  if (levels++ == 0 || (!judging && aLevel.atMs < warmUpMs)) {
    if (levels == 1)
      baseline = aLevel;
    baseline.atMs = aLevel.atMs;
    baseline.objects = std::max(baseline.objects, aLevel.objects);
    baseline.strings = std::max(baseline.strings, aLevel.strings);
    return true;
  }

  if (!judging)
    highest = aLevel;
  judging = true;
  highest.objects = std::max(highest.objects, aLevel.objects);
  highest.strings = std::max(highest.strings, aLevel.strings);

  // A level of exactly baseline plus slack still passes.
  const bool growth = aLevel.objects > baseline.objects + objectSlack ||
                      aLevel.strings > baseline.strings + stringSlack;
  if (growth && !grew) {
    grew = true;
    firstGrowth = aLevel;
  }
  return !growth;
}
